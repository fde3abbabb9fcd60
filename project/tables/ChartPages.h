// What the chart type and chart appearance pages of the chart wizard offer,
// read and store beside the plain settings: the chart types the type page
// lists, the type chosen there, the Y-axis label that only charts of several
// series carry, and the custom-label names of the chart's texts.
#pragma once

#include <vector>

#include "project/tables/TableInfo.h"

struct ChartTypeEntry {
  int code;
  CString caption;
  friend bool operator==(const ChartTypeEntry&, const ChartTypeEntry&) = default;
};

// The twelve chart types of the type page, in the page's order, with their
// captions; the other codes are valid stored values but not offered there.
const std::vector<ChartTypeEntry>& GetChartTypePageEntries();

// Leaving the type page with an entry chosen: the code (with its
// identifier), then the name of the code read back. A code outside 20 to 40
// changes nothing and gives false.
bool StoreChosenChartType(TableInfo& table, int code);

// The appearance page shows the Y-axis label of a chart with more than one
// data series that is not a gauge, and stores it for every chart with more
// than one series; a chart of one series keeps the label it has.
bool ShowsChartYAxisLabel(TableInfo& table);
bool StoreChartYAxisLabel(TableInfo& table, const MultilanguageString& label);

// The name of the custom label that a chart text becomes: the table's data
// source name and the suffix ("_HEADER", "_FOOTER", "_YAXIS"), in upper case,
// every blank replaced by "_".
CString ChartLabelIdentifier(TableInfo& table, const CString& suffix);
