// The chart wizard's type and appearance rules over a chart table.
#include "project/tables/ChartPages.h"

#include "foundation/resources/StringIds.h"
#include "foundation/resources/StringTable.h"

const std::vector<ChartTypeEntry>& GetChartTypePageEntries() {
  static const std::vector<ChartTypeEntry> entries = [] {
    static constexpr struct {
      int code;
      UINT caption;
    } kTypes[] = {{20, IDS_CHART_PIE},     {21, IDS_CHART_DOUGHNUT},    {36, IDS_CHART_ACCUMULATION},
                  {24, IDS_CHART_COLUMNS}, {28, IDS_CHART_BARS},        {30, IDS_CHART_LINE},
                  {38, IDS_CHART_GAUGE},   {37, IDS_CHART_BUBBLE},      {33, IDS_CHART_AREA},
                  {39, IDS_CHART_OHLC},    {40, IDS_CHART_CANDLESTICK}, {35, IDS_CHART_COMBINED}};
    std::vector<ChartTypeEntry> list;
    for (const auto& type : kTypes) {
      const char16_t* text = FindResourceString(type.caption);
      list.push_back({type.code, text ? CString(text) : CString()});
    }
    return list;
  }();
  return entries;
}

bool StoreChosenChartType(TableInfo& table, int code) {
  if (!table.SetChartType(code)) return false;
  table.SetChartTypeName(TableInfo::ChartTypeNameOf(table.GetChartType()));
  return true;
}

bool ShowsChartYAxisLabel(TableInfo& table) {
  return table.GetChartDataSeries().Count() > 1 && table.GetChartType() != 38;
}

bool StoreChartYAxisLabel(TableInfo& table, const MultilanguageString& label) {
  if (table.GetChartDataSeries().Count() <= 1) return false;
  table.SetChartYAxisLabel(label);
  return true;
}

CString ChartLabelIdentifier(TableInfo& table, const CString& suffix) {
  CString name = table.GetDataSourceTable() + suffix;
  name.MakeUpper();
  name.Replace(u" ", u"_");
  return name;
}
