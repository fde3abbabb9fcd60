// The chart parameters page over a chart's data series: the family each
// chart type gets, the rows that qualify, what a saved series holds, and the
// rows a stored chart opens with.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/properties/ScopeFlags.h"
#include "project/tables/ChartParameters.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

const CString kNone = u"(none)";

ChartSeriesRow Row(const CString& field, const CString& size = u"", const CString& open = u"", const CString& high = u"",
                   const CString& low = u"", const CString& close = u"", const CString& min = u"",
                   const CString& max = u"", std::vector<GaugeZoneRow> zones = {}) {
  return ChartSeriesRow{field, size, open, high, low, close, min, max, std::move(zones)};
}

class ChartParametersTest : public tabletest::FixtureProjectTest {
 protected:
  void SetUp() override { LoadFixture("all_kinds.zavk"); }
  struct Stored {
    CString field, size, open, high, low, close, min, max;
    std::vector<CString> zones;  // begin-end-colour
    friend bool operator==(const Stored&, const Stored&) = default;
  };
  static Stored S(const CString& field, const CString& size = u"", const CString& open = u"", const CString& high = u"",
                  const CString& low = u"", const CString& close = u"", const CString& min = u"",
                  const CString& max = u"", std::vector<CString> zones = {}) {
    return Stored{field, size, open, high, low, close, min, max, std::move(zones)};
  }
  static std::vector<Stored> Series(TableInfo& table) {
    std::vector<Stored> result;
    auto series = table.GetChartDataSeries();
    for (auto it = series.Begin(); it.IsValid(); it.Next()) {
      CChartDataSeries* s = it.Get();
      Stored stored{s->GetDataField(), s->GetBubbleSize(), s->GetOpen(), s->GetHigh(), s->GetLow(),
                    s->GetClose(),     s->GetMinValue(),   s->GetMaxValue(), {}};
      auto zones = s->GetColorZones();
      for (auto z = zones.Begin(); z.IsValid(); z.Next()) {
        stored.zones.push_back(z.Get()->GetBegin() + u"-" + z.Get()->GetEnd() + u"-" +
                               z.Get()->GetString(GaugeColorZone::Key::m_strColor));
      }
      result.push_back(std::move(stored));
    }
    return result;
  }

};

TEST_F(ChartParametersTest, EachChartTypeGetsItsFamilysEditor) {
  for (int type = 0; type <= 45; ++type) {
    ChartFamily expected = type == 37   ? ChartFamily::kBubble
                           : type == 38 ? ChartFamily::kGauge
                           : (type == 39 || type == 40) ? ChartFamily::kFinancial
                                                        : ChartFamily::kCommon;
    EXPECT_EQ(ChartFamilyOf(type), expected) << type;
  }
}

TEST_F(ChartParametersTest, OnlyQualifyingRowsBecomeSeriesWithTheirFamilysValuesAlone) {
  TableInfo chart = Table(u"sales_gauge");
  ChartParameters page(chart, kNone);
  const ChartSeriesRow full = Row(u"Amount", u"Size", u"O", u"H", u"L", u"C", u"1", u"9", {{u"1", u"5", RGB(1, 2, 255)}});
  struct Case {
    const char* what;
    ChartFamily family;
    std::vector<ChartSeriesRow> rows;
    std::vector<Stored> expected;
  };
  const Case cases[] = {
      {"common: the field alone", ChartFamily::kCommon, {full}, {S(u"Amount")}},
      {"common: empty fields make nothing", ChartFamily::kCommon, {Row(u""), Row(u"")}, {}},
      {"common: rows in order", ChartFamily::kCommon, {Row(u"b"), Row(u""), Row(u"a")}, {S(u"b"), S(u"a")}},
      {"bubble: field and size", ChartFamily::kBubble, {full}, {S(u"Amount", u"Size")}},
      {"bubble: an empty size is kept empty", ChartFamily::kBubble, {Row(u"x")}, {S(u"x")}},
      {"bubble: no field, no series", ChartFamily::kBubble, {Row(u"", u"Size")}, {}},
      {"financial: the four selectors", ChartFamily::kFinancial, {full}, {S(u"", u"", u"O", u"H", u"L", u"C")}},
      {"financial: one selector on the first entry or on none makes no series",
       ChartFamily::kFinancial,
       {Row(u"", u"", u"O", u"H", kNone, u"C"), Row(u"", u"", u"O", u"", u"L", u"C")},
       {}},
      {"gauge: field, scale and zones", ChartFamily::kGauge, {full},
       {S(u"Amount", u"", u"", u"", u"", u"", u"1", u"9", {u"1-5-0102FF"})}},
      {"gauge: the first entry makes no series", ChartFamily::kGauge, {Row(kNone, u"", u"", u"", u"", u"", u"1")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page.SaveRows(c.family, c.rows);
    EXPECT_EQ(Series(chart), c.expected);
  }
}

TEST_F(ChartParametersTest, AStoredGaugeOpensWithItsRowsAndSavesBackTheSameValues) {
  TableInfo chart = Table(u"sales_gauge");
  ChartParameters page(chart, kNone);
  std::vector<ChartSeriesRow> rows = page.LoadRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].field, CString(u"Amount"));
  EXPECT_EQ(rows[0].minValue, CString(u"0"));
  EXPECT_EQ(rows[0].maxValue, CString(u"5000"));
  // "#00ff00" is read as the same colour as "00FF00".
  EXPECT_EQ(rows[0].zones, (std::vector<GaugeZoneRow>{{u"0", u"1000", RGB(255, 0, 0)}, {u"1000", u"5000", RGB(0, 255, 0)}}));

  project::SetNodeModifiedState(chart.GetNodeAddress(), project::ModifiedState::Clean);
  page.SaveRows(ChartFamily::kGauge, rows);
  EXPECT_EQ(page.LoadRows(), rows);
  EXPECT_EQ(Series(chart)[0].zones, (std::vector<CString>{u"0-1000-FF0000", u"1000-5000-00FF00"}));
  EXPECT_EQ(project::GetNodeModifiedState(chart.GetNodeAddress()), project::ModifiedState::Modified)
      << "saving the series marks the chart";

  // The same rows saved as a common chart keep the field alone.
  page.SaveRows(ChartFamily::kCommon, rows);
  EXPECT_EQ(Series(chart), (std::vector<Stored>{S(u"Amount")}));
  EXPECT_TRUE(chart.GetChartDataSeries().Begin().Get()->GetColorZones().IsEmpty());
}

TEST_F(ChartParametersTest, TheLabelFieldIsStoredOnlyForAChosenField) {
  TableInfo chart = Table(u"sales_gauge");
  chart.SetChartLabelField(u"before");
  ChartParameters page(chart, kNone);
  struct Case {
    const char16_t* choice;
    const char16_t* stored;
  };
  const Case cases[] = {{u"", u"before"}, {u"(none)", u"before"}, {u"Amount", u"Amount"}, {u"", u"Amount"}};
  for (const Case& c : cases) {
    page.SaveLabelField(c.choice);
    EXPECT_EQ(chart.GetChartLabelField(), CString(c.stored)) << ToUtf8String(CString(c.choice));
  }
}

}  // namespace
