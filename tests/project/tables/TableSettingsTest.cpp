// The rules between a table's stored settings: kind tests, the connection
// fallback, chart types and defaults, page sizes and their one-line form, the
// report layout, record ownership, the captcha switch, the diagram box, the
// creation of a new table, labels and the table-list write switch.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/items/LabelItems.h"
#include "project/tables/DBTablesWriteScope.h"
#include "project/tables/FieldList.h"
#include "project/tables/PageSizeText.h"
#include "project/tables/TableInfo.h"
#include "project/tables/TableTabs.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

using nlohmann::json;

class TableProject : public ::testing::Test {
 protected:
  void SetUp() override {
    document = testitems::LoadDocument(
        "<project><m_strDefaultConnID>conn1</m_strDefaultConnID><tables /></project>");
    workspace.BuildObjectTree(document, false, false);
  }
  // A table element appended to the project, empty (so filled with defaults).
  TableInfo NewTable(const CString& name, int type = TableInfo::kTable) {
    auto tables = workspace.GetTables()->GetTables();
    auto it = tables.Add();
    TableInfo table(it.GetNode(), &workspace);
    table.SetDataSourceTable(name);
    table.SetType(type);
    return table;
  }
  static CField AddField(TableInfo& table, const CString& name, int type, bool autoInc = false) {
    return tabletest::AddField(table, name, type, u"", autoInc);
  }

  tabletest::ScopedMemoryDesigner designer;
  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
};

TEST_F(TableProject, AdminAndOrdinaryTablesCompareNamesExactly) {
  struct Case {
    const char16_t* name;
    bool admin;
    bool ordinary;
  };
  const Case cases[] = {
      {u"admin_users", true, true},       {u"admin_usergroups", true, true}, {u"admin_rights", true, false},
      {u"admin_members", true, false},    {u"admin_admembers", true, false}, {u"Admin_Users", false, true},
      {u"ADMIN_RIGHTS", false, true},     {u"orders", false, true},          {u"", false, true},
  };
  TableInfo table = NewTable(u"x");
  for (const Case& c : cases) {
    table.SetDataSourceTable(c.name);
    EXPECT_EQ(table.IsAdminTable(), c.admin) << ToUtf8String(CString(c.name));
    EXPECT_EQ(table.IsOrdinaryTable(), c.ordinary) << ToUtf8String(CString(c.name));
  }
}

TEST_F(TableProject, SearchIsAvailableForAdminTablesReportsChartsAndListPages) {
  struct Case {
    const char16_t* name;
    int type;
    json list;
    bool available;
  };
  const Case cases[] = {
      {u"t1", TableInfo::kTable, json(), true},          {u"t2", TableInfo::kTable, json(false), false},
      {u"t3", TableInfo::kTable, json(true), true},      {u"t4", TableInfo::kTable, json(0), true},
      {u"t5", TableInfo::kReport, json(false), true},    {u"t6", TableInfo::kChart, json(false), true},
      {u"admin_users", TableInfo::kTable, json(false), true},
  };
  for (const Case& c : cases) {
    TableInfo table = NewTable(c.name, c.type);
    if (!c.list.is_null()) table.SetPropertyValue(u"List", c.list);
    EXPECT_EQ(table.IsSearchAvailable(), c.available) << ToUtf8String(CString(c.name));
  }
}

TEST_F(TableProject, TheConnectionFallsBackToTheProjectDefaultUntilOneIsStored) {
  TableInfo table = NewTable(u"orders");
  struct Step {
    const char* projectDefault;
    const char16_t* stored;
    const char16_t* effective;
  };
  const Step steps[] = {{"conn1", u"", u"conn1"}, {"conn9", u"", u"conn9"}, {"conn9", u"own", u"own"},
                        {"conn1", u"own", u"own"}, {"", u"", u""}};
  pugi::xml_node defaultConn = document->GetDocument().first_element_by_path("project/m_strDefaultConnID");
  for (const Step& s : steps) {
    defaultConn.text().set(s.projectDefault);
    table.SetConnectionID(s.stored);
    EXPECT_EQ(table.GetConnectionID(), CString(s.effective)) << s.projectDefault;
    EXPECT_EQ(table.GetStoredConnectionID(), CString(s.stored));
  }
}

TEST_F(TableProject, ChartTypesOutsideTheTableAreRefused) {
  TableInfo chart = NewTable(u"c", TableInfo::kChart);
  struct Case {
    int code;
    const char16_t* id;
    const char16_t* name;
  };
  const Case valid[] = {{20, u"2d_pie", u"2DPie"},  {24, u"2d_column", u"2DColumn"}, {32, u"step_line", u"StepLine"},
                        {38, u"gauge", u"Gauge"}, {40, u"candle", u"Candle"}};
  for (const Case& c : valid) {
    EXPECT_TRUE(chart.SetChartType(c.code)) << c.code;
    EXPECT_EQ(chart.GetChartType(), c.code);
    EXPECT_EQ(chart.GetString(TableInfo::Key::strChartID), CString(c.id));
    EXPECT_EQ(TableInfo::ChartTypeNameOf(c.code), CString(c.name));
    EXPECT_EQ(chart.GetString(TableInfo::Key::m_strChartType), CString(u"2DColumn")) << "the name is the page's to write";
  }
  for (int code : {19, 41, -1, 0, 2147483647, -2147483647 - 1}) {
    EXPECT_FALSE(chart.SetChartType(code)) << code;
    EXPECT_FALSE(chart.SetChartID(code)) << code;
    EXPECT_EQ(chart.GetChartType(), 40) << code;
    EXPECT_EQ(chart.GetString(TableInfo::Key::strChartID), CString(u"candle")) << code;
    EXPECT_EQ(TableInfo::ChartIdOf(code), CString()) << code;
  }
}

TEST(ChartAppearanceTest, ShapesAndStylesAreStoredAsPositions) {
  struct Case {
    const char16_t* option;
    const char16_t* stored;
    const char16_t* shownAgain;
  };
  const Case shapes[] = {{u"Column", u"0", u"Column"}, {u"Pyramid", u"3", u"Pyramid"},
                         {u"column", u"column", u"column"}, {u"", u"", u""}, {u"4", u"4", u"4"}};
  for (const Case& c : shapes) {
    EXPECT_EQ(TableInfo::ChartShapeToStored(c.option), CString(c.stored)) << ToUtf8String(CString(c.option));
    EXPECT_EQ(TableInfo::StoredChartShapeToOption(c.stored), CString(c.shownAgain));
  }
  EXPECT_EQ(TableInfo::StoredChartShapeToOption(u"Column"), CString(u"Column")) << "the stored default";
  const Case styles[] = {{u"None", u"0", u"None"}, {u"AquaDark", u"2", u"AquaDark"}, {u"Cone", u"Cone", u"Cone"},
                         {u"3", u"3", u"3"}};
  for (const Case& c : styles) {
    EXPECT_EQ(TableInfo::ChartStyleToStored(c.option), CString(c.stored)) << ToUtf8String(CString(c.option));
    EXPECT_EQ(TableInfo::StoredChartStyleToOption(c.stored), CString(c.shownAgain));
  }
}

TEST_F(TableProject, ANewChartTakesItsSeriesAndLabelFromItsFields) {
  struct FieldSpec {
    const char16_t* name;
    int type;
    bool autoInc;
  };
  struct Case {
    const char* what;
    std::vector<FieldSpec> fields;
    std::vector<CString> series;
    const char16_t* label;
  };
  const Case cases[] = {
      {"id, name, amount", {{u"id", 3, true}, {u"name", 200, false}, {u"amount", 131, false}}, {u"amount"}, u"name"},
      {"id, name", {{u"id", 3, true}, {u"name", 200, false}}, {u"id"}, u"name"},
      {"no strings", {{u"id", 3, true}, {u"photo", 205, false}, {u"when", 7, false}}, {u"id"}, u"when"},
      {"only a picture", {{u"photo", 205, false}}, {}, u""},
      {"auto-increment only", {{u"id", 3, true}}, {u"id"}, u"id"},
  };
  int index = 0;
  for (const Case& c : cases) {
    TableInfo chart = NewTable(FormatString(u"chart%d", index++), TableInfo::kChart);
    for (const FieldSpec& f : c.fields) AddField(chart, f.name, f.type, f.autoInc);
    chart.InitChartDefaults();
    std::vector<CString> series;
    auto list = chart.GetChartDataSeries();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) series.push_back(it.Get()->GetDataField());
    EXPECT_EQ(series, c.series) << c.what;
    EXPECT_EQ(chart.GetChartLabelField(), CString(c.label)) << c.what;
    EXPECT_EQ(chart.GetChartHeader().GetText(), chart.GetDataSourceTable()) << c.what;
    EXPECT_EQ(chart.GetChartFooter().GetText(), CString(u"Legend Title")) << c.what;
    EXPECT_EQ(chart.GetChartYAxisLabel().GetText(), series.empty() ? CString() : series[0]) << c.what;
  }
  TableInfo table = NewTable(u"plain");
  AddField(table, u"amount", 131);
  table.InitChartDefaults();
  EXPECT_TRUE(table.GetChartDataSeries().IsEmpty()) << "only charts";
}

TEST_F(TableProject, ANewTableIsFilledByKind) {
  int structureCalls = 0;
  TableInfo::SetStructureInitializer([&structureCalls, this](TableInfo& table) {
    ++structureCalls;
    AddField(table, u"id", 3, true);
    AddField(table, u"total", 5);
  });
  struct Case {
    int kind;
    bool rowHighlite;
    bool printAll;
    bool showDetails;
    int series;
  };
  const Case cases[] = {{TableInfo::kTable, true, true, false, 0},
                        {TableInfo::kReport, true, true, true, 0},
                        {TableInfo::kChart, true, false, false, 1},
                        {TableInfo::kDashboard, true, true, false, 0}};
  for (const Case& c : cases) {
    auto tables = workspace.GetTables()->GetTables();
    TableInfo table(tables.Add().GetNode(), &workspace);
    CString name = FormatString(u"T%d", c.kind);
    table.Init(name, u"source", c.kind);
    EXPECT_EQ(table.GetType(), c.kind);
    CString lower = name;
    lower.MakeLower();
    EXPECT_TRUE(tables.Find(lower).IsValid()) << "entered in the index under the name";
    EXPECT_EQ(table.GetOriginalTable(), CString(u"source"));
    EXPECT_EQ(table.GetRowHighlite(), c.rowHighlite);
    EXPECT_FALSE(table.GetCaseSensitiveSearch());
    EXPECT_EQ(table.GetPrintAll(), c.printAll);
    EXPECT_EQ(table.GetReportShowDetails(), c.showDetails);
    EXPECT_EQ(table.GetChartDataSeries().Count(), c.series);
    EXPECT_EQ(table.GetRecsPerPage(), (std::vector<CString>{u"10", u"20", u"30", u"50", u"100", u"500", u"-1"}));
    EXPECT_EQ(table.GetGroupsPerPage(), (std::vector<CString>{u"1", u"3", u"5", u"10", u"50", u"100", u"-1"}));
    const auto& palette = TableInfo::GetChildColorPalette();
    EXPECT_NE(std::find(palette.begin(), palette.end(), table.GetChildColor()), palette.end())
        << ToUtf8String(table.GetChildColor());
    if (c.kind == TableInfo::kDashboard) {
      EXPECT_TRUE(project::FindChildElement(table.GetNodeAddress(), TableInfo::Key::m_pDashboard));
    }
  }
  EXPECT_EQ(structureCalls, 4);
  TableInfo::SetStructureInitializer(nullptr);
}

TEST_F(TableProject, ChildColoursAreDrawnFromThePalette) {
  TableInfo table = NewTable(u"t");
  const auto& palette = TableInfo::GetChildColorPalette();
  ASSERT_EQ(palette.size(), 29u);
  std::set<CString> seen;
  for (int i = 0; i < 400; ++i) {
    table.SetRandomChildColor();
    CString color = table.GetChildColor();
    ASSERT_EQ(color.GetLength(), 6);
    ASSERT_NE(std::find(palette.begin(), palette.end(), color), palette.end()) << ToUtf8String(color);
    seen.insert(color);
  }
  EXPECT_GT(seen.size(), 20u) << "the draw spreads over the palette";
}

TEST(PageSizeTextTest, ListsShowAsOneLineAndReadBack) {
  struct Case {
    std::vector<CString> sizes;
    const char16_t* text;
  };
  const Case shown[] = {{{u"10", u"-1"}, u"10,all"},
                        {{u"5"}, u"5"},
                        {{u"-1"}, u"all"},
                        {{}, u""},
                        {{u"10", u"20", u"30", u"50", u"100", u"500", u"-1"}, u"10,20,30,50,100,500,all"}};
  for (const Case& c : shown) EXPECT_EQ(FormatPageSizes(c.sizes), CString(c.text)) << ToUtf8String(CString(c.text));

  const Case read[] = {{{u"5", u"-1", u"-1"}, u"5; all, 0"},
                       {{}, u""},
                       {{}, u" ,;:. "},
                       {{u"10", u"-1"}, u"10,all"},
                       {{u"10", u"20"}, u"10.20"},
                       {{u"-1", u"7"}, u"x 7"},
                       {{u"-1"}, u"All"},
                       {{u"12"}, u"12abc"},
                       {{u"-5"}, u"-5"},
                       {{u"2147483647"}, u"99999999999999"}};
  for (const Case& c : read) EXPECT_EQ(ParsePageSizes(c.text), c.sizes) << ToUtf8String(CString(c.text));
}

TEST_F(TableProject, TheReportLayoutFollowsItsGroupFields) {
  struct Case {
    int layout;
    bool groups;
    int expected;
  };
  const Case cases[] = {{2, false, 6}, {6, false, 6}, {6, true, 0}, {3, true, 3}};
  int index = 0;
  for (const Case& c : cases) {
    TableInfo report = NewTable(FormatString(u"r%d", index++), TableInfo::kReport);
    report.SetReportLayout(c.layout);
    report.SetReportCrossTab(true);
    if (c.groups) report.GetReportGroupFields().Add().Get()->SetKeyString(ReportGroupField::Key::m_strGroupField, u"g");
    report.SetRecordsOrGroupsPerPage(42);
    report.SyncReportLayoutWithGroups();
    EXPECT_EQ(report.GetReportLayout(), c.expected) << c.layout << " " << c.groups;
    EXPECT_FALSE(report.IsReportCrossTab());
    EXPECT_EQ(report.GetNumberOfGroups(), c.groups ? 42 : 5);
    EXPECT_EQ(report.GetNumberOfRecords(), c.groups ? 20 : 42);
    EXPECT_EQ(report.GetRecordsOrGroupsPerPage(), 42);
  }
}

TEST_F(TableProject, FieldsAreInsertedByPositionAndReorderedByNames) {
  TableInfo table = NewTable(u"t");
  for (const char16_t* name : {u"a", u"b", u"c"}) AddField(table, name, 200);
  auto names = [&table] {
    std::vector<CString> all;
    auto fields = table.GetFields();
    for (auto it = fields.Begin(); it.IsValid(); it.Next()) all.push_back(it.Get()->GetName());
    return all;
  };
  FieldList fields = table.GetFields();
  EXPECT_EQ(InsertNamedField(fields, 0, u"first").Get()->GetName(), CString(u"first"));
  InsertNamedField(fields, 2, u"middle");
  InsertNamedField(fields, 99, u"last");
  EXPECT_EQ(names(), (std::vector<CString>{u"first", u"a", u"middle", u"b", u"c", u"last"}));
  EXPECT_EQ(fields.Find(u"middle").Get()->GetString(CField::Key::m_strUploadFolder), CString(u"files"))
      << "found by its key, with the defaults of a new field";

  struct Case {
    std::vector<CString> order;
    bool reordered;
  };
  const Case cases[] = {
      {{u"c", u"b", u"a"}, false},                                          // too few
      {{u"c", u"b", u"a", u"first", u"middle", u"nope"}, false},            // a name no field has
      {{u"c", u"c", u"a", u"first", u"middle", u"last"}, false},            // a name twice
      {{u"last", u"c", u"b", u"middle", u"a", u"first"}, true},
  };
  std::vector<CString> current = names();
  for (const Case& c : cases) {
    EXPECT_EQ(ReorderFieldsByNames(fields, c.order), c.reordered);
    if (c.reordered) current = c.order;
    EXPECT_EQ(names(), current);
  }
  EXPECT_EQ(fields.Find(u"b").Get()->GetName(), CString(u"b")) << "the key index still finds every field";
}

TEST_F(TableProject, RecordOwnershipKeepsItsOwnerFieldsOffTheAddPage) {
  TableInfo table = NewTable(u"orders");
  AddField(table, u"owner", 3);
  AddField(table, u"user", 3);
  table.SaveRecordOwnership(1, u"owner", u"user");
  EXPECT_EQ(table.GetSecOptions(), 1);
  EXPECT_EQ(table.GetMainTableOwnerID(), CString(u"owner"));
  EXPECT_EQ(table.GetUsersTableOwnerID(), CString(u"user"));
  json owner = designer.store->Peek(u"orders", "fields", u"owner");
  EXPECT_EQ(owner, (json{{"AddPage", false}, {"InlineAdd", false}}));

  // The same owner again leaves the field's page flags alone.
  designer.store->SetFieldProp(u"orders", u"owner", "AddPage", true);
  table.SaveRecordOwnership(2, u"owner", u"");
  EXPECT_EQ(designer.store->Peek(u"orders", "fields", u"owner")["AddPage"], true);
  EXPECT_EQ(table.GetUsersTableOwnerID(), CString(u"user")) << "no users-table field chosen: kept";
  table.SaveRecordOwnership(1, u"", u"other");
  EXPECT_EQ(table.GetUsersTableOwnerID(), CString(u"user")) << "without a main owner nothing changes";
  table.SaveRecordOwnership(0, u"owner", u"user");
  EXPECT_EQ(table.GetSecOptions(), 0);
  EXPECT_EQ(table.GetMainTableOwnerID(), CString());
  EXPECT_EQ(table.GetUsersTableOwnerID(), CString());
}

TEST_F(TableProject, TheCaptchaSwitchWritesTheDesignerSettingAndTheFlag) {
  TableInfo table = NewTable(u"orders");
  struct Case {
    int pageType;
    const char* setting;
    bool add;
    bool edit;
  };
  const Case cases[] = {{TableInfo::kAddPage, "CaptchaEnabledOnAdd", true, false},
                        {TableInfo::kEditPage, "CaptchaEnabledOnEdit", true, true},
                        {2, nullptr, true, true},
                        {TableInfo::kRegisterPage, nullptr, true, true}};
  for (const Case& c : cases) {
    table.SetCaptchaEnabledOnPage(c.pageType, true);
    if (c.setting) {
      EXPECT_EQ(designer.store->Peek(u"orders", "table")[c.setting], true) << c.pageType;
    }
    EXPECT_EQ(table.GetBool(TableInfo::Key::m_bCaptchaEnabledOnAdd), c.add) << c.pageType;
    EXPECT_EQ(table.GetBool(TableInfo::Key::m_bCaptchaEnabledOnEdit), c.edit) << c.pageType;
  }
  EXPECT_EQ(designer.store->Peek(u"orders", "table").size(), 2u);
}

TEST_F(TableProject, DiagramBoxesAreStoredOrSizedAfterTheTable) {
  struct Case {
    RECT stored;
    bool fresh;
    bool dashboard;
    int nameLength;
    int rows;
    RECT box;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, false, false, 6, 5, {0, 0, 120, 135}},
      {{0, 0, 0, 0}, false, false, 20, 20, {0, 0, 175, 200}},
      {{10, 20, 210, 160}, false, false, 6, 5, {10, 20, 210, 160}},
      {{10, 20, 210, 160}, true, false, 6, 5, {0, 0, 120, 135}},
      {{10, 20, 210, 0}, false, false, 6, 5, {0, 0, 120, 135}},
      {{10, 20, 210, 60}, false, true, 6, 0, {0, 0, 120, 59}},
      {{10, 20, 210, 61}, false, true, 6, 0, {10, 20, 210, 61}},
      {{0, -2147483647 - 1, 5, 2147483647}, false, true, 6, 3, {0, -2147483647 - 1, 5, 2147483647}},
      {{0, 0, 0, 0}, false, false, 0, -3, {0, 0, 120, 40}},
  };
  TableInfo table = NewTable(u"orders");
  for (const Case& c : cases) {
    table.SetDiagramRect(c.stored.left, c.stored.top, c.stored.right, c.stored.bottom);
    RECT box = table.GetDiagramCoordinates().GetBox(c.fresh, c.dashboard, c.nameLength, c.rows);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{c.box.left, c.box.top, c.box.right, c.box.bottom}))
        << c.stored.right << " " << c.stored.bottom << " " << c.fresh << c.dashboard;
  }
}

TEST_F(TableProject, RemovingAFieldTakesItsFirstEntryOffEachPagesTabs) {
  auto document2 = testitems::LoadDocument(
      "<project><tables><v><m_strDataSourceTable>t</m_strDataSourceTable>"
      "<m_arrEditTabs>"
      "<v><m_strTabId>a</m_strTabId><m_arrFields><v><m_strName>x</m_strName><m_nType>3</m_nType></v>"
      "<v><m_strName>X</m_strName><m_nType>0</m_nType></v></m_arrFields></v>"
      "<v><m_strTabId>b</m_strTabId><m_arrFields><v><m_strName>x</m_strName><m_nType>0</m_nType></v>"
      "<v><m_strName>x</m_strName><m_nType>0</m_nType></v></m_arrFields></v>"
      "<v><m_strTabId>c</m_strTabId><m_arrFields><v><m_strName>x</m_strName><m_nType>0</m_nType></v>"
      "</m_arrFields></v></m_arrEditTabs>"
      "<m_arrAddTabs><v><m_strTabId>d</m_strTabId><m_arrFields><v><m_strName>x</m_strName><m_nType>0</m_nType></v>"
      "</m_arrFields></v></m_arrAddTabs>"
      "<m_pAltTabs><m_arrEditTabs><v><m_strTabId>e</m_strTabId><m_arrFields><v><m_strName>x</m_strName>"
      "<m_nType>0</m_nType></v></m_arrFields></v></m_arrEditTabs></m_pAltTabs>"
      "</v></tables></project>");
  project::Workspace second;
  second.BuildObjectTree(document2, false, false);
  TableInfo table(second.GetTables()->GetTables().Begin().GetNode(), &second);
  table.RemoveFieldFromTabs(u"x");
  auto names = [](project::PropertyContainerVector<FormFieldsTab> tabs) {
    std::vector<std::vector<CString>> all;
    for (auto tab = tabs.Begin(); tab.IsValid(); tab.Next()) {
      std::vector<CString> entries;
      auto list = tab.Get()->GetEntries();
      for (auto e = list.Begin(); e.IsValid(); e.Next()) entries.push_back(e.Get()->GetName());
      all.push_back(entries);
    }
    return all;
  };
  EXPECT_EQ(names(table.GetEditTabsOwn()),
            (std::vector<std::vector<CString>>{{u"x", u"X"}, {u"x"}, {u"x"}}));
  EXPECT_EQ(names(table.GetAddTabsOwn()), (std::vector<std::vector<CString>>{{}}));
  EXPECT_EQ(names(table.GetAltTabs().GetEditTabs()), (std::vector<std::vector<CString>>{{u"x"}}))
      << "the alternative set stays";
}

TEST_F(TableProject, LayoutEntriesPairWithTabsOfTheirKindByExactId) {
  TableInfo table = NewTable(u"t");
  auto tabs = table.GetEditTabsOwn();
  struct TabSpec {
    const char16_t* id;
    int type;
  };
  for (const TabSpec& t : {TabSpec{u"one", 0}, TabSpec{u"two", 0}, TabSpec{u"two", 1}, TabSpec{u"three", 2}}) {
    auto tab = tabs.Add();
    tab.Get()->SetTabId(t.id);
    tab.Get()->SetType(t.type);
  }
  struct Case {
    const char16_t* id;
    int type;
    int tabIndex;  // -1: no tab
  };
  const Case cases[] = {{u"one", 1, 0},   {u"two", 2, 2},  {u"two", 1, 1}, {u"three", 3, 3},
                        {u"ONE", 1, -1}, {u"one", 2, -1}, {u"one", 0, -1}, {u"one", 4, -1}, {u"one", 7, -1}};
  auto layout = table.GetEditPageLayout();
  for (const Case& c : cases) {
    auto entry = layout.Add();
    entry.Get()->SetString(TabbedPageLayoutItem::Key::id, c.id);
    entry.Get()->SetInt(TabbedPageLayoutItem::Key::type, c.type);
    auto found = FindLayoutTab(tabs, *entry.Get());
    int index = -1;
    int i = 0;
    for (auto tab = tabs.Begin(); tab.IsValid(); tab.Next(), ++i) {
      if (tab.GetNode() == found.GetNode()) index = i;
    }
    EXPECT_EQ(index, c.tabIndex) << ToUtf8String(CString(c.id)) << " " << c.type;
  }
}

TEST_F(TableProject, TableLabelsAreFoundInAnyCase) {
  auto labelsDocument = testitems::LoadDocument(
      "<project><m_ProjectLabels><m_arrLanguageLabels><v><m_strLanguage>English</m_strLanguage>"
      "<m_arrTableLabels /></v></m_arrLanguageLabels></m_ProjectLabels></project>");
  pugi::xml_node labelsElement = labelsDocument->GetDocument().first_element_by_path("project/m_ProjectLabels");
  CProjectLabels labels(labelsElement, &workspace);
  auto language = labels.GetLanguageLabels().Begin();
  auto tableLabels = language.Get()->GetTableLabels();
  auto added = tableLabels.Add();
  CTableLabels& orders = *added.Get();
  EXPECT_EQ(orders.GetTableName(), CString());
  EXPECT_EQ(orders.GetTableLabel(), CString());
  EXPECT_TRUE(orders.GetNodeAddress().child("m_arrFieldLabels"));
  EXPECT_TRUE(orders.GetNodeAddress().child("m_arrPageTitleLabels"));
  orders.SetTableName(u"orders");
  orders.SetTableLabel(u"Orders");
  EXPECT_EQ(tableLabels.Find(u"ORDERS").Get()->GetTableLabel(), CString(u"Orders"));
  orders.SetTableName(u"sales");
  EXPECT_FALSE(tableLabels.Find(u"orders").IsValid()) << "the key index follows the key";
  EXPECT_TRUE(tableLabels.Find(u"Sales").IsValid());
}

TEST(DBTablesWriteScopeTest, DescriptionsAreWrittenOnlyInsideAListWrite) {
  // A writer of one description as the database layer's honours the switch.
  auto writeDescription = [](pugi::xml_node item, const char* name) {
    if (!DBTablesWriteScope::IsListWriteUnderway()) return;
    item.append_child("name").text().set(name);
  };
  auto document = testitems::LoadDocument("<project><storage><dbTables><v>old</v></dbTables></storage></project>");
  pugi::xml_node storage = document->GetDocument().first_element_by_path("project/storage");
  const std::string before = document->GetXmlText();
  writeDescription(storage, "single");
  EXPECT_EQ(document->GetXmlText(), before) << "outside a list write nothing is written";
  EXPECT_FALSE(DBTablesWriteScope::IsListWriteUnderway());

  const char* names[] = {"a", "b"};
  WriteDBTablesList(storage, PropertyName("dbTables"), 2,
                    [&](int index, pugi::xml_node item) { writeDescription(item, names[index]); });
  EXPECT_EQ(testitems::Print(storage), "<storage><dbTables><v><name>a</name></v><v><name>b</name></v></dbTables></storage>");
  EXPECT_FALSE(DBTablesWriteScope::IsListWriteUnderway());

  // A list write that fails half-way still ends the scope.
  EXPECT_THROW(WriteDBTablesList(storage, PropertyName("dbTables"), 3,
                                 [&](int index, pugi::xml_node item) {
                                   if (index == 1) throw std::runtime_error("read failed");
                                   writeDescription(item, "c");
                                 }),
               std::runtime_error);
  EXPECT_FALSE(DBTablesWriteScope::IsListWriteUnderway());
  const std::string afterFailure = document->GetXmlText();
  writeDescription(storage, "single");
  EXPECT_EQ(document->GetXmlText(), afterFailure);

  {
    DBTablesWriteScope outer;
    { DBTablesWriteScope inner; }
    EXPECT_TRUE(DBTablesWriteScope::IsListWriteUnderway()) << "an inner scope does not end the outer write";
  }
  EXPECT_FALSE(DBTablesWriteScope::IsListWriteUnderway());
}

}  // namespace
