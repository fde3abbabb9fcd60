// What the chart parameters page of the chart wizard reads and stores: the
// rows of its family's editor, filled from the chart's data series and
// turned back into series, and the label field.
#pragma once

#include <vector>

#include "platform/WinTypes.h"
#include "project/tables/TableInfo.h"

// The editor a chart type gets on the page.
enum class ChartFamily { kCommon, kBubble, kFinancial, kGauge };
ChartFamily ChartFamilyOf(int chartType);

struct GaugeZoneRow {
  CString begin;
  CString end;
  COLORREF color = 0;
  friend bool operator==(const GaugeZoneRow&, const GaugeZoneRow&) = default;
};

// One row of an editor. Which members a family shows: common the field;
// bubble the field and the size selector; financial the four selectors;
// gauge the field selector, the scale ends and the zones. Selector members
// hold the text of the chosen entry, empty when none is chosen.
struct ChartSeriesRow {
  CString field;
  CString bubbleSize;
  CString open;
  CString high;
  CString low;
  CString close;
  CString minValue;
  CString maxValue;
  std::vector<GaugeZoneRow> zones;
  friend bool operator==(const ChartSeriesRow&, const ChartSeriesRow&) = default;
};

class ChartParameters {
 public:
  // `firstEntry` is the text of the first entry of the page's field
  // selectors (the entry that stands for no field).
  ChartParameters(TableInfo& table, const CString& firstEntry) : m_table(table), m_firstEntry(firstEntry) {}

  // One row per stored series, in list order, with every value the series
  // holds (the family's editor shows what it uses).
  std::vector<ChartSeriesRow> LoadRows();
  // Replaces the chart's series by one series per row that qualifies for the
  // family, in row order; values the family does not use keep their
  // defaults, so a chart switched to another family keeps only that
  // family's values.
  void SaveRows(ChartFamily family, const std::vector<ChartSeriesRow>& rows);
  // Whether a row makes a series in the family's editor.
  bool Qualifies(ChartFamily family, const ChartSeriesRow& row) const;
  // Stores the label field when the choice is a field: neither no choice nor
  // the first entry.
  void SaveLabelField(const CString& choice);

 private:
  bool IsChosen(const CString& selector) const { return !selector.IsEmpty() && selector != m_firstEntry; }

  TableInfo& m_table;
  CString m_firstEntry;
};
