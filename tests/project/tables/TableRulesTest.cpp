// The rules that live beside the keys of tables and their parts: the stored
// form of a field's search operators, interval limits, the lookup table
// setter, the change marks of a table and the layout of a new dashboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "project/tables/Dashboard.h"
#include "project/tables/Field.h"
#include "project/tables/FieldFormats.h"
#include "project/tables/Lookup.h"
#include "project/tables/TableInfo.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::LoadDocument;
using testitems::Print;
using Ops = std::vector<CString>;

const Ops kTextDefaults = {u"Contains", u"Equals", u"Starts with", u"NOT Empty"};

Ops AllOperators() { return CField::GetSearchOperators(); }

TEST(SearchOperatorsTest, TheSetIsStoredInItsShortestForm) {
  struct Case {
    const char* what;
    Ops chosen;
    const char* all;       // m_bAllSearchOptionsSelected as stored
    const char* options;   // m_searchOptions as stored
    Ops read;              // what reading gives back
  } cases[] = {
      {"every operator", AllOperators(), "1", "<m_searchOptions/>", AllOperators()},
      {"every operator, in another order, twice over",
       [] {
         Ops ops = AllOperators();
         std::reverse(ops.begin(), ops.end());
         ops.push_back(u"Equals");
         return ops;
       }(),
       "1", "<m_searchOptions/>", AllOperators()},
      {"the default set of the kind", {u"NOT Empty", u"Equals", u"Contains", u"Starts with"}, "0",
       "<m_searchOptions/>", kTextDefaults},
      {"a subset, kept in the operators' order", {u"Between", u"Equals"}, "0",
       "<m_searchOptions><v>Equals</v><v>Between</v></m_searchOptions>", {u"Equals", u"Between"}},
      {"unknown texts are no operators", {u"Like", u"Empty"}, "0",
       "<m_searchOptions><v>Empty</v></m_searchOptions>", {u"Empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto document = LoadDocument("<r><v/></r>");
    CField field(At(*document, "r/v"), nullptr);
    field.SetSearchOptions(c.chosen, kTextDefaults);
    EXPECT_STREQ(At(*document, "r/v/m_bAllSearchOptionsSelected").child_value(), c.all);
    EXPECT_EQ(Print(At(*document, "r/v/m_searchOptions")), c.options);
    EXPECT_EQ(field.GetSearchOptions(kTextDefaults), c.read);
  }
}

TEST(SearchOperatorsTest, TheDefaultOperatorFallsBackAndIsWrittenBack) {
  struct Case {
    const char* stored;  // m_strSearchOption
    Ops set;
    const char* resolved;
  } cases[] = {
      {"Between", {u"Contains", u"Between"}, "Between"},
      {"Between", {u"Equals", u"Contains"}, "Contains"},
      {"Between", {u"Equals", u"Empty"}, "Equals"},
      {"", {u"NOT Empty", u"More than"}, "NOT Empty"},
      {"Contains", {u"More than", u"Less than"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto document = LoadDocument("<r><v/></r>");
    CField field(At(*document, "r/v"), nullptr);
    field.SetSearchOptions(c.set, kTextDefaults);
    field.SetString(CField::Key::m_strSearchOption, CString(FromUtf8String(c.stored)));
    EXPECT_EQ(field.ResolveSearchOption(kTextDefaults), CString(FromUtf8String(c.resolved)));
    EXPECT_STREQ(At(*document, "r/v/m_strSearchOption").child_value(), c.resolved);
  }
  // A stored field without a list reads the default set of its kind.
  auto document = LoadDocument("<r><v><m_strName>a</m_strName></v></r>");
  CField field(At(*document, "r/v"), nullptr);
  EXPECT_EQ(field.GetSearchOptions(kTextDefaults), kTextDefaults);
}

TEST(SearchOperatorsTest, HiddenDevicesAreASetOfNumbers) {
  auto document = LoadDocument("<r><v/></r>");
  CField field(At(*document, "r/v"), nullptr);
  field.SetHiddenDevices({5, 3});
  EXPECT_EQ(Print(At(*document, "r/v/m_arrListOfDevicesWithHiddenFields")),
            "<m_arrListOfDevicesWithHiddenFields><v>3</v><v>5</v></m_arrListOfDevicesWithHiddenFields>");
  EXPECT_EQ(field.GetHiddenDevices(), (std::set<int>{3, 5}));
}

TEST(IntervalLimitsTest, RemainderIsSetOnBothLimitsTogether) {
  struct Case {
    int lowerBefore, upperBefore;
    int lower;  // chosen for the lower limit
    int lowerAfter, upperAfter;
  } cases[] = {
      {0, 1, 3, 3, 3},  // choosing Remainder takes the upper limit along
      {3, 3, 1, 1, 2},  // leaving it turns the upper Remainder into 2
      {3, 3, 3, 3, 3},
      {1, 1, 2, 2, 1},  // other changes leave the upper limit alone
      {3, 1, 0, 0, 1},  // an upper limit that is not Remainder stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lowerBefore << "," << c.upperBefore << " -> " << c.lower);
    auto document = LoadDocument("<r><v/></r>");
    CIntervalDataObj interval(At(*document, "r/v"), nullptr);
    interval.SetInt(CIntervalDataObj::Key::m_nLowerLimitType, c.lowerBefore);
    interval.SetUpperLimitType(c.upperBefore);
    interval.SetLowerLimitType(c.lower);
    EXPECT_EQ(interval.GetLowerLimitType(), c.lowerAfter);
    EXPECT_EQ(interval.GetUpperLimitType(), c.upperAfter);
  }
}

TEST(SliderStepTest, AZeroDecimalStepBecomesTheSmallestStep) {
  struct Case {
    const char* text;
    bool decimal;
    const char16_t* separator;
    const char* stored;
  } cases[] = {
      {"0", true, u".", "0.01"},   {"0,0", true, u",", "0,01"}, {"abc", true, u".", "0.01"},
      {"0.5", true, u".", "0.5"},  {"12", false, u".", "12"},   {"-4", false, u".", "0"},
      {"99999999999", false, u".", "4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto document = LoadDocument("<r><v/></r>");
    CFilterFormatObj filter(At(*document, "r/v"), nullptr);
    filter.SetSliderStep(FromUtf8String(c.text), c.decimal, c.separator);
    EXPECT_STREQ(At(*document, "r/v/m_mixSliderStepValue").child_value(), c.stored);
  }
}

TEST(LookupTest, AnotherLookupTableEmptiesTheAutofillPairsOnly) {
  auto document = LoadDocument(
      "<r><v><m_nLookupType>1</m_nLookupType><m_strTable>Orders</m_strTable>"
      "<m_strConnectionID>c1</m_strConnectionID>"
      "<m_arrDependentFields><v><m_strMasterField>a</m_strMasterField></v></m_arrDependentFields>"
      "<m_arrLookupAutocompletionPairs><v><m_strMasterField>b</m_strMasterField></v>"
      "</m_arrLookupAutocompletionPairs></v></r>");
  CLookupObj lookup(At(*document, "r/v"), nullptr);
  lookup.SetLookupTable(u"Orders", u"c2");
  EXPECT_EQ(lookup.GetAutocompletionPairs().Count(), 1) << "the same table changes nothing";
  EXPECT_EQ(lookup.GetConnectionID(), CString(u"c1"));
  lookup.SetLookupTable(u"orders", u"c2");
  EXPECT_EQ(lookup.GetTable(), CString(u"orders")) << "table names are compared exactly";
  EXPECT_EQ(lookup.GetConnectionID(), CString(u"c2"));
  EXPECT_EQ(lookup.GetAutocompletionPairs().Count(), 0);
  EXPECT_EQ(lookup.GetDependentFields().Count(), 1);

  // A lookup of a removed project table reads the database table of that name.
  lookup.SetLookupType(CLookupObj::kProjectTable);
  lookup.OnProjectTableRemoved(u"Customers");
  EXPECT_EQ(lookup.GetLookupType(), CLookupObj::kProjectTable);
  lookup.OnProjectTableRemoved(u"ORDERS");
  EXPECT_EQ(lookup.GetLookupType(), CLookupObj::kDatabaseTable);
  EXPECT_EQ(lookup.GetTable(), CString(u"orders"));
}

TEST(TableChangeMarksTest, OnlyRealChangesOfOtherKeysMarkATableModified) {
  struct Case {
    const char* what;
    void (*change)(TableInfo&);
    project::ModifiedState marked;
  } cases[] = {
      {"the partial build state", [](TableInfo& t) { t.SetPartialBuildState(7); }, project::ModifiedState::Clean},
      {"the same short name", [](TableInfo& t) { t.SetShortTableName(u"orders"); }, project::ModifiedState::Clean},
      {"another short name", [](TableInfo& t) { t.SetShortTableName(u"o"); }, project::ModifiedState::Modified},
      {"a number", [](TableInfo& t) { t.SetInt(TableInfo::Key::m_nType, 2); }, project::ModifiedState::Modified},
      {"the same number", [](TableInfo& t) { t.SetInt(TableInfo::Key::m_nType, 0); }, project::ModifiedState::Clean},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto document = LoadDocument(
        "<project><tables><v><m_strDataSourceTable>Orders</m_strDataSourceTable>"
        "<m_strShortTableName>orders</m_strShortTableName><m_nType>0</m_nType>"
        "<m_nPartialBuildState>1</m_nPartialBuildState></v></tables></project>");
    pugi::xml_node element = At(*document, "project/tables/v");
    TableInfo table(element, nullptr);
    project::SetNodeModifiedState(element, project::ModifiedState::Clean);
    c.change(table);
    EXPECT_EQ(project::GetNodeModifiedState(element), c.marked);
  }
}

TEST(DashboardTest, ANewDashboardIsATwoByTwoGridWithoutElements) {
  auto document = LoadDocument("<project><tables><v/></tables></project>");
  TableInfo table(At(*document, "project/tables/v"), nullptr);
  CDashboard before = table.GetDashboard();
  before.GetElements().Add();
  before.GetLayoutGrid().Add().Get()->Place(4, 4, 2, 2);
  table.InitDashboard();
  EXPECT_EQ(table.GetType(), TableInfo::kDashboard);
  CDashboard dashboard = table.GetDashboard();
  EXPECT_EQ(dashboard.GetRowCount(), 2);
  EXPECT_EQ(dashboard.GetColumnCount(), 2);
  EXPECT_EQ(dashboard.GetElements().Count(), 0);
  std::vector<std::string> cells;
  for (auto it = dashboard.GetLayoutGrid().Begin(); it.IsValid(); it.Next()) {
    CDashboardCell* cell = it.Get();
    cells.push_back(std::to_string(cell->GetRow()) + "," + std::to_string(cell->GetCol()) + " " +
                    std::to_string(cell->GetRowspan()) + "x" + std::to_string(cell->GetColspan()));
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"0,0 1x1", "0,1 1x1", "1,0 1x1", "1,1 1x1"}));
}

TEST(DashboardTest, ElementTypesHaveTheirWordsAndOldSearchFieldsTheirFlag) {
  struct Case {
    int type;
    const char16_t* word;
  } cases[] = {{0, u"list"}, {1, u"chart"}, {5, u"details"}, {7, u"snippet"}, {8, u""}, {-1, u""}};
  for (const Case& c : cases) EXPECT_EQ(DashboardElementTypeName(c.type), CString(c.word)) << c.type;

  auto document = LoadDocument(
      "<r><v><m_strName>a</m_strName><m_bAdvancedSearch>1</m_bAdvancedSearch></v>"
      "<v><m_strName>b</m_strName></v></r>");
  CDashboardField old(At(*document, "r/v"), nullptr);
  EXPECT_EQ(old.GetPropertyValues()["AdvancedSearchPage"], true);
  CDashboardField current(At(*document, "r/v").next_sibling(), nullptr);
  EXPECT_EQ(current.GetPropertyValues()["AdvancedSearchPage"], false);
}

TEST(TablePageSwitchesTest, StoredSwitchesAreReportedUnderTheirShortNames) {
  auto document = LoadDocument(
      "<project><tables><v><m_strDataSourceTable>Orders</m_strDataSourceTable><m_bEdit>1</m_bEdit>"
      "<m_bExportTo>0</m_bExportTo></v></tables></project>");
  TableInfo table(At(*document, "project/tables/v"), nullptr);
  nlohmann::json values = table.GetPropertyValues();
  EXPECT_EQ(values["Edit"], "1");
  EXPECT_EQ(values["ExportTo"], "0");
  EXPECT_EQ(values["Add"], "") << "a missing switch reads empty";
  EXPECT_FALSE(values.contains("m_bEdit"));
}

}  // namespace
