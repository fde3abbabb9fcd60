// A project with tables of every kind loaded into a workspace: every item
// and list is built and the text is written back unchanged; empty table and
// field elements get the declared defaults; settings are copied from table
// to table; and the change marks that building and editing leave.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/FieldTemporaryContainer.h"
#include "project/tables/PartialBuildState.h"
#include "project/tables/TableInfo.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

using project::GetNodeModifiedState;
using project::ModifiedState;
using project::SetNodeModifiedState;

class AllKindsProject : public ::testing::Test {
 protected:
  void SetUp() override {
    text = tabletest::FixtureText("all_kinds.zavk");
    document = testitems::LoadDocument(text);
    workspace.BuildObjectTree(document, false, false);
    tables = workspace.GetTables();
    ASSERT_NE(tables, nullptr);
  }
  TableInfo Table(const char16_t* name) {
    auto it = tables->GetTables().Find(name);
    EXPECT_TRUE(it.IsValid()) << ToUtf8String(CString(name));
    return TableInfo(it.GetNode(), &workspace);
  }
  // Marks every table clean, so that a test sees only its own marks.
  void MarkAllClean() {
    auto list = tables->GetTables();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) SetNodeModifiedState(it.GetNode(), ModifiedState::Clean);
  }

  std::string text;
  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
  CBuilderStorage* tables = nullptr;
};

TEST_F(AllKindsProject, EveryItemAndListIsBuiltAndTheTextIsWrittenBackUnchanged) {
  int kinds[6] = {};
  int fields = 0, formats = 0, zones = 0, tabEntries = 0, seriesZones = 0, layoutEntries = 0;
  auto list = tables->GetTables();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    TableInfo* table = it.Get();
    ASSERT_GE(table->GetType(), 0);
    ASSERT_LE(table->GetType(), 5);
    ++kinds[table->GetType()];
    auto tableFields = table->GetFields();
    for (auto f = tableFields.Begin(); f.IsValid(); f.Next()) {
      ++fields;
      formats += f.Get()->GetEditFormats().Count() + f.Get()->GetViewFormats().Count();
      zones += f.Get()->GetZones().Count();
      f.Get()->GetFilterFormat();
    }
    for (auto tabs : {table->GetEditTabsOwn(), table->GetAddTabsOwn(), table->GetViewTabsOwn(),
                      table->GetRegisterTabsOwn(), table->GetAltTabs().GetEditTabs()}) {
      for (auto tab = tabs.Begin(); tab.IsValid(); tab.Next()) tabEntries += tab.Get()->GetFields().Count();
    }
    for (auto layout : {table->GetEditPageLayout(), table->GetAddPageLayout(), table->GetViewPageLayout(),
                        table->GetRegisterPageLayout()}) {
      layoutEntries += layout.Count();
    }
    auto series = table->GetChartDataSeries();
    for (auto s = series.Begin(); s.IsValid(); s.Next()) seriesZones += s.Get()->GetColorZones().Count();
    table->GetDeletedFields().Count();
    table->GetOrderIndexes().Count();
    table->GetMasterTables().Count();
    table->GetReportGroupFields().Count();
    table->GetWhereTabs().Count();
    table->GetQueryContext().Count();
    table->GetDiagramCoordinates();
    // And every item of every declared list, whatever its class.
    testitems::BuildEveryItem(TableInfo::kClassTag, it.GetNode(), &workspace);
  }
  for (int kind = 0; kind <= 5; ++kind) EXPECT_EQ(kinds[kind], 1) << "kind " << kind;
  EXPECT_EQ(fields, 7);
  EXPECT_EQ(formats, 4);
  EXPECT_EQ(zones, 2);
  EXPECT_EQ(tabEntries, 5);
  EXPECT_EQ(layoutEntries, 3);
  EXPECT_EQ(seriesZones, 2);

  CScriptBuilder* builder = workspace.GetBuilder();
  ASSERT_NE(builder, nullptr);
  CProjectLabels labels(project::FindChildElement(builder->GetNodeAddress(), CScriptBuilder::Key::m_ProjectLabels),
                        &workspace);
  auto languages = labels.GetLanguageLabels();
  ASSERT_TRUE(languages.Begin().IsValid());
  auto orderLabels = languages.Begin().Get()->GetTableLabels().Find(u"ORDERS");
  ASSERT_TRUE(orderLabels.IsValid());
  EXPECT_EQ(orderLabels.Get()->GetTableLabel(), CString(u"Orders"));
  EXPECT_EQ(orderLabels.Get()->GetFieldLabels().Count(), 2) << "field labels differing in case are two entries";
  EXPECT_EQ(orderLabels.Get()->GetFieldLabels().Find(u"orderid").Get()->GetLabel(), CString(u"lower case id"));
  EXPECT_EQ(orderLabels.Get()->GetPageTitleLabels().Find(u"list").Get()->GetTitle(), CString(u"All orders"));
  testitems::BuildEveryItem(CScriptBuilder::kClassTag, builder->GetNodeAddress(), &workspace);

  CDeletedStorage deleted(document->GetDocument().first_element_by_path("project/DeletedTablesInfo"), &workspace);
  auto deletedTables = deleted.GetDeletedTables();
  ASSERT_TRUE(deletedTables.Find(u"SUPPLIERS").IsValid());
  EXPECT_EQ(deletedTables.Find(u"SUPPLIERS").Get()->GetFields().Count(), 1);

  EXPECT_EQ(document->GetXmlText(), text);
}

TEST_F(AllKindsProject, TheStoredSettingsReadBack) {
  TableInfo orders = Table(u"orders");
  EXPECT_EQ(orders.GetKeyFields(), std::vector<CString>{u"OrderID"});
  EXPECT_EQ(orders.GetChildColor(), CString(u"5F9EA0"));
  EXPECT_EQ(orders.GetPartialBuildState(), 0);
  auto id = orders.GetFields().Find(u"OrderID");
  ASSERT_TRUE(id.IsValid());
  EXPECT_EQ(id.Get()->GetHiddenDevices(), (std::set<int>{1, 3}));
  EXPECT_EQ(id.Get()->GetZones().Find(u"view").Get()->GetString(CFieldZone::Key::m_zoneName), CString(u"details"));
  EXPECT_EQ(id.Get()->GetFilterFormat().GetFilterFormat(), CString(u"Values list"));

  auto series = Table(u"sales_gauge").GetChartDataSeries();
  auto zones = series.Begin().Get()->GetColorZones();
  auto first = zones.Begin();
  EXPECT_EQ(first.Get()->GetColor(), RGB(255, 0, 0));
  first.Next();
  EXPECT_EQ(first.Get()->GetColor(), RGB(0, 255, 0)) << "a '#' prefix and lower-case digits";

  TableInfo view = Table(u"orders1");
  EXPECT_EQ(view.GetSourceTableName(), CString(u"orders"));
  EXPECT_EQ(view.GetConnectionID(), CString(u"conn2"));
  EXPECT_EQ(Table(u"overview").GetSourceTableName(), CString()) << "a dashboard reads no table";
  EXPECT_TRUE(Table(u"orders_report").HasReportGroupFields());
}

// The defaults of empty table and field elements, as the golden file lists
// them; the page switches and the other exported values are never created.
TEST(EmptyElementsTest, EmptyTableAndFieldElementsGetTheDeclaredDefaults) {
  auto document = testitems::LoadDocument(tabletest::FixtureText("empty_elements.zavk"));
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  auto tables = workspace.GetTables()->GetTables();
  for (auto it = tables.Begin(); it.IsValid(); it.Next()) {
    auto fields = it.Get()->GetFields();
    for (auto f = fields.Begin(); f.IsValid(); f.Next()) f.Get();
  }
  pugi::xml_node tablesElement = document->GetDocument().first_element_by_path("project/tables");
  for (const char* never : {"m_bEdit", "m_bAdd", "m_bDelete", "m_bView", "m_bCopy", "m_bList", "m_bExportTo",
                            "m_bImport", "m_bPrinterFriendly", "m_bInlineAdd", "m_bInlineEdit",
                            "m_bEnableUpdateSelected"}) {
    EXPECT_TRUE(tablesElement.select_nodes((std::string("//") + never).c_str()).empty()) << never;
  }
  pugi::xml_node table = tablesElement.first_child();
  EXPECT_EQ(std::string(table.child_value("m_bShowFieldsInDiagram")), "1");
  EXPECT_EQ(std::string(table.child_value("m_nCaptchaOrderOnAdd")), "2147483647");
  EXPECT_EQ(std::string(table.child("m_pAltTabs").child("m_arrRegisterTabs").name()), "m_arrRegisterTabs");
  EXPECT_EQ(std::string(table.child("DiagramCoordinates").child_value("x2")), "0");

  project::ProjectDocument printed;
  printed.GetDocument().append_copy(tablesElement);
  EXPECT_TRUE(testing_support::MatchesGolden(printed.GetXmlText(), testing_support::TestDir() /
                                                                      "project/tables/fixtures/empty_elements.golden"));
}

TEST_F(AllKindsProject, CopyingSettingsSkipsTheKeyAndCopiesListsByPosition) {
  TableInfo orders = Table(u"orders");
  TableInfo target = Table(u"orders1");
  // Five view formats on the target's field against three on the source's.
  auto targetField = target.GetFields().Begin();
  auto targetFormats = targetField.Get()->GetViewFormats();
  for (const char16_t* page : {u"a", u"b", u"c", u"d", u"e"}) {
    targetFormats.Add().Get()->SetKeyString(CListFormatObj::Key::m_page, page);
  }
  ASSERT_EQ(targetFormats.Count(), 5);

  target.CopyPropertiesFrom(orders.GetNodeAddress(), true);

  EXPECT_EQ(target.GetDataSourceTable(), CString(u"orders1")) << "the key stays";
  EXPECT_TRUE(tables->GetTables().Find(u"orders1").IsValid());
  EXPECT_EQ(tables->GetTables().Find(u"orders").GetNode(), orders.GetNodeAddress());
  EXPECT_EQ(target.GetSQL(), orders.GetSQL());
  EXPECT_EQ(target.GetKeyFields(), orders.GetKeyFields());
  EXPECT_EQ(target.GetStoredConnectionID(), CString()) << "an empty source value is copied as well";
  EXPECT_FALSE(project::FindChildElement(target.GetNodeAddress(), TableInfo::Key::m_bEdit))
      << "page switches are not copied";

  auto fields = target.GetFields();
  ASSERT_EQ(fields.Count(), 3);
  auto first = fields.Begin();
  EXPECT_EQ(first.Get()->GetName(), CString(u"OrderID"));
  EXPECT_EQ(first.GetNode(), targetField.GetNode()) << "the target's item keeps its element";
  std::vector<CString> pages;
  auto views = first.Get()->GetViewFormats();
  for (auto v = views.Begin(); v.IsValid(); v.Next()) pages.push_back(v.Get()->GetPage());
  EXPECT_EQ(pages, (std::vector<CString>{u"list", u"view", u"print"}));
  EXPECT_TRUE(views.Find(u"print").IsValid());
  EXPECT_FALSE(views.Find(u"d").IsValid()) << "the erased items left the key index";
  EXPECT_TRUE(fields.Find(u"Amount").IsValid());
  EXPECT_FALSE(fields.Find(u"Order ID").IsValid());
  EXPECT_EQ(first.Get()->GetZones().Count(), 2);
  EXPECT_EQ(target.GetAltTabs().GetEditTabs().Count(), 1);
  EXPECT_EQ(target.GetEditPageLayout().Count(), 3);
  EXPECT_TRUE(target.GetEditPageLayout().Find(u"captcha").IsValid());
}

// Which changes mark the table modified: the table's own settings and those
// of its fields, formats, tabs, series and zones; not tab entries, layout
// entries, order-by columns, the diagram box or the build state.
TEST_F(AllKindsProject, ChangesMarkTheTableOnlyWhereTheyMatterToTheBuild) {
  struct Case {
    const char* what;
    const char16_t* table;
    std::function<void(TableInfo&)> change;
    ModifiedState marked;
  };
  const Case cases[] = {
      {"tab entry", u"orders",
       [](TableInfo& t) { t.GetEditTabsOwn().Begin().Get()->GetFields().Begin().Get()->SetName(u"Other"); },
       ModifiedState::Clean},
      {"layout entry", u"orders",
       [](TableInfo& t) { t.GetEditPageLayout().Begin().Get()->SetInt(TabbedPageLayoutItem::Key::order, 9); },
       ModifiedState::Clean},
      {"order-by column", u"orders",
       [](TableInfo& t) { t.GetOrderIndexes().Begin().Get()->SetInt(OrderByColumn::Key::m_nIndex, 5); },
       ModifiedState::Clean},
      {"diagram box", u"orders", [](TableInfo& t) { t.SetDiagramRect(10, 20, 210, 160); }, ModifiedState::Clean},
      {"build state", u"orders", [](TableInfo& t) { t.SetPartialBuildState(7); }, ModifiedState::Clean},
      {"alternative tab", u"orders", [](TableInfo& t) { t.GetAltTabs().GetEditTabs().Begin().Get()->SetOrder(3); },
       ModifiedState::Clean},
      {"same text", u"orders", [](TableInfo& t) { t.SetSQL(t.GetSQL()); }, ModifiedState::Clean},
      {"table setting", u"orders", [](TableInfo& t) { t.SetListAJAX(true); }, ModifiedState::Modified},
      {"field", u"orders", [](TableInfo& t) { t.GetFields().Begin().Get()->SetDataType(20); }, ModifiedState::Modified},
      {"edit format", u"orders",
       [](TableInfo& t) {
         t.GetFields().Begin().Get()->GetEditFormats().Begin().Get()->SetString(CEditFormatObj::Key::m_nSize, u"5");
       },
       ModifiedState::Modified},
      {"tab", u"orders", [](TableInfo& t) { t.GetEditTabsOwn().Begin().Get()->SetGroupId(4); },
       ModifiedState::Modified},
      {"erased tab", u"orders",
       [](TableInfo& t) {
         auto tabs = t.GetEditTabsOwn();
         auto first = tabs.Begin();
         tabs.Erase(first);
       },
       ModifiedState::Modified},
      {"series", u"sales_gauge", [](TableInfo& t) { t.GetChartDataSeries().Begin().Get()->SetMaxValue(u"9"); },
       ModifiedState::Modified},
      {"gauge zone", u"sales_gauge",
       [](TableInfo& t) {
         t.GetChartDataSeries().Begin().Get()->GetColorZones().Begin().Get()->SetColor(RGB(1, 2, 255));
       },
       ModifiedState::Modified},
  };
  for (const Case& c : cases) {
    MarkAllClean();
    TableInfo table = Table(c.table);
    c.change(table);
    EXPECT_EQ(GetNodeModifiedState(table.GetNodeAddress()), c.marked) << c.what;
  }
  EXPECT_EQ(Table(u"sales_gauge").GetChartDataSeries().Begin().Get()->GetColorZones().Begin().Get()->GetString(
                GaugeColorZone::Key::m_strColor),
            CString(u"0102FF"));
}

// A field finds its table by where it stands, also after the project was
// saved and opened again and its tables' states came back from the file.
TEST_F(AllKindsProject, FieldsKeepTheirTableAfterSaveAndReopen) {
  MarkAllClean();
  SetNodeModifiedState(Table(u"orders").GetNodeAddress(), ModifiedState::Modified);
  StorePartialBuildStates(*tables);
  EXPECT_EQ(Table(u"orders").GetPartialBuildState(), 1);
  EXPECT_EQ(Table(u"orders1").GetPartialBuildState(), 0);
  std::string saved = document->GetXmlText();

  auto reopened = testitems::LoadDocument(saved);
  project::Workspace second;
  second.BuildObjectTree(reopened, false, false);
  RestorePartialBuildStates(*second.GetTables());
  auto orders = second.GetTables()->GetTables().Find(u"orders");
  auto dashboard = second.GetTables()->GetTables().Find(u"overview");
  EXPECT_EQ(GetNodeModifiedState(orders.GetNode()), ModifiedState::Modified);
  EXPECT_EQ(GetNodeModifiedState(dashboard.GetNode()), ModifiedState::Clean);

  // A table without the stored state counts as modified; -1 (no state kept
  // when it was saved) comes back as -1.
  pugi::xml_node global = second.GetTables()->GetTables().Find(u"<global>").GetNode();
  project::RemoveChildElement(global, project::FindChildElement(global, TableInfo::Key::m_nPartialBuildState));
  pugi::xml_node report = second.GetTables()->GetTables().Find(u"orders_report").GetNode();
  TableInfo(report, &second).SetPartialBuildState(-1);
  RestorePartialBuildStates(*second.GetTables());
  EXPECT_EQ(GetNodeModifiedState(global), ModifiedState::Modified);
  EXPECT_EQ(GetNodeModifiedState(report), ModifiedState::NotKept);

  auto field = TableInfo(report, &second).GetFields().Begin();
  std::unique_ptr<TableInfo> owner = field.Get()->GetTableInfo();
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->GetDataSourceTable(), CString(u"orders_report"));
  auto deletedField = orders.Get()->GetDeletedFields().Begin();
  ASSERT_NE(deletedField.Get()->GetTableInfo(), nullptr);
  EXPECT_EQ(deletedField.Get()->GetTableInfo()->GetDataSourceTable(), CString(u"orders"));
}

// While build workers read the document, reading any setting, list or
// sub-item of a table or field writes nothing.
TEST_F(AllKindsProject, ReadsDuringSharedReadingNeverWrite) {
  // An element with a few children: nothing is filled in, yet every list
  // and sub-item of it is missing.
  pugi::xml_node tablesElement = document->GetDocument().first_element_by_path("project/tables");
  pugi::xml_node bare = project::AppendChildElement(tablesElement, project::keys::v);
  project::AppendChildElement(bare, TableInfo::Key::m_strDataSourceTable).text().set("bare");
  pugi::xml_node fieldList = project::AppendChildElement(bare, TableInfo::Key::m_arrFieldObj);
  project::AppendChildElement(project::AppendChildElement(fieldList, project::keys::v), CField::Key::m_strName)
      .text()
      .set("f");
  project::AppendChildElement(bare, TableInfo::Key::DiagramCoordinates);
  const std::string before = document->GetXmlText();
  {
    project::SharedReadingScope reading(*document);
    // What the bare table lacks reads as its declared default.
    TableInfo bareTable(bare, &workspace);
    EXPECT_EQ(bareTable.GetPartialBuildState(), 1);
    EXPECT_EQ(bareTable.GetChartType(), 24);
    EXPECT_EQ(bareTable.GetString(TableInfo::Key::strChartID), CString(u"2d_column"));
    EXPECT_EQ(bareTable.GetCaptchaOrderOnAdd(), 2147483647);
    EXPECT_EQ(bareTable.GetXMLTopNode(), CString(u"rs"));
    EXPECT_TRUE(bareTable.GetPrintAll());
    EXPECT_FALSE(bareTable.GetListAJAX());
    EXPECT_EQ(bareTable.GetLimitRecords(), 0u);
    EXPECT_EQ(bareTable.GetRowsToFetch(), 200u);
    EXPECT_EQ(bareTable.GetDataSourceTable(), CString(u"bare")) << "a stored value is read as stored";
    CField bareField(bare.child("m_arrFieldObj").first_child(), &workspace);
    EXPECT_EQ(bareField.GetUploadFolder(), CString(u"files"));
    EXPECT_EQ(bareField.GetCodeUploadFolderLanguage(), CString(u"cs"));
    EXPECT_TRUE(bareField.GetBool(CField::Key::m_bGoogleLikeSearch));
    EXPECT_EQ(bareField.GetString(PropertyName("m_notDeclared")), CString());
    auto list = tables->GetTables();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      TableInfo* table = it.Get();
      for (const PropertyDescriptor& d : GetRegisteredProperties(TableInfo::kClassTag)) table->GetString(d.name);
      table->GetAltTabs().GetEditTabs().Count();
      table->Get_m_GeocodingSettings().IsEnabled();
      table->GetDashboard();
      table->GetEditTabsOwn().Count();
      table->GetEditPageLayout().Find(u"x");
      table->GetChartDataSeries().Count();
      table->FindField(u"Order_Date");
      auto fields = table->GetFields();
      for (auto f = fields.Begin(); f.IsValid(); f.Next()) {
        for (const PropertyDescriptor& d : GetRegisteredProperties(CField::kClassTag)) f.Get()->GetString(d.name);
        f.Get()->GetZones().Count();
        f.Get()->GetEditFormats().Find(u"edit");
        f.Get()->GetViewFormats().Count();
        f.Get()->GetFilterFormat().GetFilterFormat();
        f.Get()->GetTableInfo();
      }
    }
  }
  EXPECT_EQ(document->GetXmlText(), before);
}

}  // namespace
