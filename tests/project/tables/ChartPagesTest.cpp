// The chart wizard's type page entries and choice, the Y-axis label that
// only charts of several series carry, and the custom-label names of a
// chart's texts, over the gauge chart of the all-kinds fixture.
#include <gtest/gtest.h>

#include <set>

#include "project/items/BuilderStorage.h"
#include "project/tables/ChartPages.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

class ChartPagesTest : public tabletest::FixtureProjectTest {
 protected:
  void SetUp() override { LoadFixture("all_kinds.zavk"); }
  TableInfo Chart() { return Table(u"sales_gauge"); }
};

TEST_F(ChartPagesTest, TheTypePageListsTwelveTypesInItsOwnOrder) {
  const auto& entries = GetChartTypePageEntries();
  std::vector<int> codes;
  for (const auto& e : entries) codes.push_back(e.code);
  EXPECT_EQ(codes, (std::vector<int>{20, 21, 36, 24, 28, 30, 38, 37, 33, 39, 40, 35}));
  EXPECT_EQ(entries[0], (ChartTypeEntry{20, u"Pie"}));
  EXPECT_EQ(entries[2], (ChartTypeEntry{36, u"Accumulation\r\n(Pyramid, Cone)"}));
  EXPECT_EQ(entries[3], (ChartTypeEntry{24, u"Columns\r\n(2D, 3D, Stacked)"}));
  EXPECT_EQ(entries[10], (ChartTypeEntry{40, u"Financial - Candlestick"}));
  EXPECT_EQ(entries[11], (ChartTypeEntry{35, u"Combined"}));
}

TEST_F(ChartPagesTest, ChoosingATypeStoresItsCodeIdentifierAndNameAndRefusesCodesOutsideTheTable) {
  TableInfo chart = Chart();
  struct Case {
    int code;
    bool stored;
    int type;
    const char16_t* id;
    const char16_t* name;
  };
  const Case cases[] = {
      {24, true, 24, u"2d_column", u"2DColumn"}, {38, true, 38, u"gauge", u"Gauge"},
      {19, false, 38, u"gauge", u"Gauge"},       {41, false, 38, u"gauge", u"Gauge"},
      {-1, false, 38, u"gauge", u"Gauge"},       {40, true, 40, u"candle", u"Candle"},
      {32, true, 32, u"step_line", u"StepLine"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoreChosenChartType(chart, c.code), c.stored) << c.code;
    EXPECT_EQ(chart.GetChartType(), c.type) << c.code;
    EXPECT_EQ(chart.GetString(TableInfo::Key::strChartID), CString(c.id)) << c.code;
    EXPECT_EQ(chart.GetString(TableInfo::Key::m_strChartType), CString(c.name)) << c.code;
  }
}

TEST_F(ChartPagesTest, TheYAxisLabelBelongsToChartsOfSeveralSeries) {
  TableInfo chart = Chart();
  ASSERT_EQ(chart.GetChartDataSeries().Count(), 1);
  chart.SetChartYAxisLabel(MultilanguageString(u"kept", MultilanguageString::kLiteral));
  const MultilanguageString label(u"SALES_GAUGE_YAXIS", MultilanguageString::kCustomLabel);

  StoreChosenChartType(chart, 24);
  EXPECT_FALSE(ShowsChartYAxisLabel(chart));
  EXPECT_FALSE(StoreChartYAxisLabel(chart, label));
  EXPECT_EQ(chart.GetChartYAxisLabel().GetText(), CString(u"kept"));

  chart.AddDataSeries(u"Amount");
  EXPECT_TRUE(ShowsChartYAxisLabel(chart));
  StoreChosenChartType(chart, 38);
  EXPECT_FALSE(ShowsChartYAxisLabel(chart)) << "a gauge never shows it";
  EXPECT_TRUE(StoreChartYAxisLabel(chart, label)) << "but stores it";
  EXPECT_EQ(chart.GetChartYAxisLabel().GetText(), CString(u"SALES_GAUGE_YAXIS"));
  EXPECT_TRUE(chart.GetChartYAxisLabel().IsCustomLabel());
}

TEST_F(ChartPagesTest, ChartTextLabelsAreNamedAfterTheTableInUpperCaseWithoutBlanks) {
  TableInfo chart = Chart();
  struct Case {
    const char16_t* table;
    const char16_t* suffix;
    const char16_t* expected;
  };
  const Case cases[] = {{u"sales_gauge", u"_HEADER", u"SALES_GAUGE_HEADER"},
                        {u"Sales by Month", u"_FOOTER", u"SALES_BY_MONTH_FOOTER"},
                        {u"  two  blanks", u"_YAXIS", u"__TWO__BLANKS_YAXIS"}};
  for (const Case& c : cases) {
    chart.SetDataSourceTable(c.table);
    EXPECT_EQ(ChartLabelIdentifier(chart, c.suffix), CString(c.expected));
  }
}

}  // namespace
