// The chart wizard's type and appearance rules over a chart table.
#include "project/tables/ChartPages.h"

#include "foundation/resources/StringTable.h"

const std::vector<ChartTypeEntry>& GetChartTypePageEntries() {
  static const std::vector<ChartTypeEntry> entries = [] {
    static constexpr int kCodes[] = {20, 21, 36, 24, 28, 30, 38, 37, 33, 39, 40, 35};
    std::vector<ChartTypeEntry> list;
    UINT caption = 3181;
    for (int code : kCodes) {
      const char16_t* text = FindResourceString(caption++);
      list.push_back({code, text ? CString(text) : CString()});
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
