// The table item's own children, the walkers' iterator names, the rename of
// a table's database table through the project, unique short names and the
// layout list of pages without one.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/TablesLookupIterator.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

class TableItemTest : public ::testing::Test {
 protected:
  void SetUp() override { Load("<project><m_strDefaultConnID>conn1</m_strDefaultConnID><tables /></project>"); }
  void Load(const std::string& text) {
    document = testitems::LoadDocument(text);
    workspace.BuildObjectTree(document, false, false);
    storage = workspace.GetTables();
    ASSERT_NE(storage, nullptr);
  }
  TableInfo NewTable(const CString& name, const CString& shortName = u"") {
    auto it = storage->GetTables().Add();
    TableInfo table(it.GetNode(), &workspace);
    table.SetDataSourceTable(name);
    table.SetShortTableName(shortName);
    return table;
  }

  tabletest::ScopedMemoryDesigner designer;
  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
  CBuilderStorage* storage = nullptr;
};

TEST_F(TableItemTest, BuildingATableAddsItsEventHandlersAndDiagramBoxOnceAndNotWhileReadersShareTheDocument) {
  Load(
      "<project><tables>"
      "<v><m_strDataSourceTable>a</m_strDataSourceTable></v>"
      "<v><m_strDataSourceTable>b</m_strDataSourceTable><m_arrEventHandlers><v><m_strName>h</m_strName></v>"
      "</m_arrEventHandlers></v>"
      "<v><m_strDataSourceTable>c</m_strDataSourceTable></v>"
      "</tables></project>");
  auto tables = storage->GetTables();
  pugi::xml_node a = tables.Find(u"a").GetNode();
  pugi::xml_node b = tables.Find(u"b").GetNode();
  pugi::xml_node c = tables.Find(u"c").GetNode();

  for (int round = 0; round < 2; ++round) {
    TableInfo first(a, &workspace);
    TableInfo second(b, &workspace);
  }
  // An element with children gets the two children and nothing else.
  EXPECT_EQ(std::distance(a.begin(), a.end()), 3);
  EXPECT_TRUE(a.child("m_arrEventHandlers"));
  EXPECT_TRUE(a.child("m_arrEventHandlers").first_child().empty());
  EXPECT_TRUE(a.child("DiagramCoordinates"));
  EXPECT_FALSE(a.child("m_strSQL"));
  // Handlers already there are kept and read through the view.
  TableInfo withHandler(b, &workspace);
  auto handlers = withHandler.GetEventHandlers().GetHandlers();
  ASSERT_TRUE(handlers.Begin().IsValid());
  EXPECT_EQ(handlers.Begin().Get()->GetName(), CString(u"h"));
  EXPECT_EQ(std::count_if(b.begin(), b.end(),
                          [](pugi::xml_node n) { return std::string_view(n.name()) == "m_arrEventHandlers"; }),
            1);

  std::string before;
  {
    project::SharedReadingScope reading(*document);
    before = document->GetXmlText();
    TableInfo reader(c, &workspace);
    EXPECT_EQ(reader.GetDataSourceTable(), CString(u"c"));
    EXPECT_EQ(document->GetXmlText(), before);
  }
  EXPECT_FALSE(c.child("m_arrEventHandlers"));
}

TEST_F(TableItemTest, TheIteratorNamesGiveTheItemOrNullAndFindFieldsAndTablesByKey) {
  TableInfo orders = NewTable(u"Orders");
  tabletest::AddField(orders, u"OrderID", 3);
  tabletest::AddField(orders, u"Order Date", 135);
  NewTable(u"customers");
  auto tables = storage->GetTables();

  struct Case {
    const char16_t* table;
    const char16_t* found;  // null: at the end
  };
  const Case lookups[] = {
      {u"orders", u"Orders"}, {u"ORDERS", u"Orders"}, {u"Customers", u"customers"}, {u"order", nullptr}, {u"", nullptr},
  };
  for (const Case& c : lookups) {
    SCOPED_TRACE(ToUtf8String(CString(c.table)));
    auto it = TablesLookupIterator::Begin(tables, c.table);
    if (c.found) {
      ASSERT_NE(it.GetOrNull(), nullptr);
      EXPECT_EQ(it.Deref()->GetDataSourceTable(), CString(c.found));
      EXPECT_EQ(it.GetOrNull(), it.Deref()) << "one item per place";
    } else {
      EXPECT_EQ(it.GetOrNull(), nullptr);
      EXPECT_EQ(it.Deref(), nullptr);
    }
  }
  EXPECT_EQ(tables.Count(), 2) << "looking up adds no table";

  struct FieldCase {
    const char16_t* key;
    bool found;
  };
  // The field list's key is exact: no identifier form and no case folding.
  const FieldCase fields[] = {{u"OrderID", true}, {u"Order Date", true}, {u"orderid", false}, {u"Order_Date", false}};
  auto at = TablesLookupIterator::Begin(tables, u"Orders");
  for (const FieldCase& f : fields) {
    auto field = at.FromChild(f.key);
    EXPECT_EQ(field.IsValid(), f.found) << ToUtf8String(CString(f.key));
    if (f.found) {
      EXPECT_EQ(field.Get()->GetName(), CString(f.key));
    }
  }
  auto end = TablesLookupIterator::Begin(tables, u"nothing");
  EXPECT_FALSE(end.FromChild(u"OrderID").IsValid());

  // A walk ends with null.
  int walked = 0;
  for (auto it = tables.Begin(); it.GetOrNull(); it.Next()) ++walked;
  EXPECT_EQ(walked, 2);
}

struct RenameCall {
  CString connection, oldName, newName, storedAtCall;
};

TEST_F(TableItemTest, ChangingTheDatabaseTableTellsTheProjectFirstOnlyWhenAsked) {
  std::vector<RenameCall> calls;
  TableInfo table = NewTable(u"orders1");
  pugi::xml_node element = table.GetNodeAddress();
  TableInfo::SetSourceTableRenamer([&](project::IWorkspace* ws, const CString& connection, const CString& oldName,
                                       const CString& newName) {
    EXPECT_EQ(ws, &workspace);
    calls.push_back({connection, oldName, newName, TableInfo(element, ws).GetOriginalTable()});
  });

  table.SetOriginalTable(u"orders", false);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(table.GetOriginalTable(), CString(u"orders"));

  table.SetOriginalTable(u"Orders", true);
  ASSERT_EQ(calls.size(), 1u);
  // The project's default connection stands for a table without its own.
  EXPECT_EQ(calls[0].connection, CString(u"conn1"));
  EXPECT_EQ(calls[0].oldName, CString(u"orders"));
  EXPECT_EQ(calls[0].newName, CString(u"Orders"));
  EXPECT_EQ(calls[0].storedAtCall, CString(u"orders")) << "told before the table changes";
  EXPECT_EQ(table.GetOriginalTable(), CString(u"Orders"));

  table.SetConnectionAndOriginalTable(u"conn2", u"dbo.orders");
  EXPECT_EQ(calls.size(), 1u) << "moving to another connection renames nothing";
  EXPECT_EQ(table.GetStoredConnectionID(), CString(u"conn2"));
  EXPECT_EQ(table.GetOriginalTable(), CString(u"dbo.orders"));

  table.SetOriginalTable(u"dbo.orders_new", true);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].connection, CString(u"conn2"));

  TableInfo::SetSourceTableRenamer(nullptr);
  table.SetOriginalTable(u"x", true);
  EXPECT_EQ(table.GetOriginalTable(), CString(u"x")) << "without a renamer the table still changes";
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TableItemTest, UniqueShortNamesAreLowerCaseIdentifiersNumberedPastEveryTakenName) {
  NewTable(u"a", u"orders");
  NewTable(u"b", u"ORDERS1");
  NewTable(u"c", u"order_details");
  NewTable(u"d", u"");
  struct Case {
    const char16_t* base;
    bool dropSchema;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"orders", false, u"orders2"},                // orders and ORDERS1 are taken
      {u"Orders", false, u"orders2"},                // in any letter case
      {u"Order Details", false, u"order_details1"},  //
      {u"dbo.Order Details", true, u"order_details1"},
      {u"dbo.Order Details", false, u"dbo_order_details"},
      {u"dbo.s2.t", true, u"s2_t"},  // only the first part goes
      {u"noschema", true, u"noschema"},
      {u"Straße-1", false, u"stra_e_1"},
      {u"", false, u"1"},  // the empty short name of d is taken
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storage->MakeUniqueTableName(c.base, c.dropSchema), CString(c.expected))
        << ToUtf8String(CString(c.base));
  }
  // The table being named does not collide with itself.
  TableInfo orders(storage->GetTables().Find(u"a").GetNode(), &workspace);
  EXPECT_EQ(storage->MakeUniqueTableName(u"Orders", false, orders.GetNodeAddress()), CString(u"orders"));
}

TEST_F(TableItemTest, ASecondAndThirdTableOfTheSameIdentifierGetOneAndTwo) {
  tabletest::ScopedConnections connections;
  connections.Add(u"conn1")->databaseType = 0;  // MySQL: no schemas
  connections.Add(u"mssql")->databaseType = kDatabaseMSSQL;
  const char16_t* names[] = {u"Order Details", u"order-details", u"ORDER DETAILS"};
  const char16_t* expected[] = {u"order_details", u"order_details1", u"order_details2"};
  for (int i = 0; i < 3; ++i) {
    TableInfo table = NewTable(names[i]);
    AssignUniqueShortTableName(table);
    EXPECT_EQ(table.GetShortTableName(), CString(expected[i]));
  }
  struct KindCase {
    int kind;
    const char16_t* expected;
  };
  // The schema goes for Oracle, SQL Server, PostgreSQL, Informix and DB2.
  const KindCase kinds[] = {{0, u"sales_totals"}, {1, u"totals"}, {2, u"totals"}, {3, u"sales_totals"},
                            {4, u"totals"},       {5, u"totals"}, {6, u"sales_totals"}, {7, u"totals"},
                            {-1, u"sales_totals"}};
  for (const KindCase& k : kinds) {
    connections.Add(u"k")->databaseType = k.kind;
    TableInfo table = NewTable(FormatString(u"sales.totals%d", k.kind));
    table.SetConnectionID(u"k");
    table.SetDataSourceTable(u"sales.totals");
    AssignUniqueShortTableName(table);
    EXPECT_EQ(table.GetShortTableName(), CString(k.expected)) << k.kind;
    table.SetShortTableName(u"");  // so that the next kind starts afresh
  }
  // A connection that is not found keeps the schema.
  TableInfo unknown = NewTable(u"x.y");
  unknown.SetConnectionID(u"gone");
  AssignUniqueShortTableName(unknown);
  EXPECT_EQ(unknown.GetShortTableName(), CString(u"x_y"));
}

TEST_F(TableItemTest, PagesWithoutTabsShareOneEmptyLayoutListThatTakesNothing) {
  TableInfo table = NewTable(u"t");
  auto add = table.GetPageLayout(TableInfo::kAddPage);
  ASSERT_TRUE(add.Add().IsValid());
  struct Case {
    int pageType;
    int count;
  };
  const Case cases[] = {{9, 1}, {10, 0}, {12, 0}, {3, 0}, {11, 0}, {0, 0}, {-1, 0}, {25, 0}};
  for (const Case& c : cases) EXPECT_EQ(table.GetPageLayout(c.pageType).Count(), c.count) << c.pageType;

  auto list = table.GetPageLayout(11);
  EXPECT_FALSE(list.GetNode());
  EXPECT_EQ(list.GetNode(), TableInfo::GetEmptyPageLayout().GetNode());
  EXPECT_FALSE(list.Add().IsValid());
  EXPECT_FALSE(list.Find(u"").IsValid());
  EXPECT_TRUE(TableInfo::GetEmptyPageLayout().IsEmpty());
  EXPECT_FALSE(table.GetNodeAddress().child("m_arrListPageLayout"));
}

TEST_F(TableItemTest, ACaptchaOnTheProjectsOwnPagesGoesToTheBuilderSettingsNotToTheTable) {
  TableInfo table = NewTable(u"orders");
  CScriptBuilder* builder = workspace.GetBuilder();
  ASSERT_NE(builder, nullptr);
  struct Case {
    int pageType;
    bool enabled;
    bool login, registration, remind;  // the builder's flags afterwards
    bool add, edit;                    // the table's flags afterwards
  };
  const Case cases[] = {
      {TableInfo::kLoginPage, true, true, false, false, false, false},
      {TableInfo::kRegisterPage, true, true, true, false, false, false},
      {TableInfo::kRemindPage, true, true, true, true, false, false},
      {11, true, true, true, true, false, false},  // the list page has no captcha
      {0, true, true, true, true, false, false},
      {TableInfo::kAddPage, true, true, true, true, true, false},
      {TableInfo::kLoginPage, false, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageType);
    table.SetCaptchaEnabledOnPage(c.pageType, c.enabled);
    CCaptchaSettings captcha = builder->GetCaptchaSettings();
    EXPECT_EQ(captcha.IsEnabledOnPage(TableInfo::kLoginPage), c.login);
    EXPECT_EQ(captcha.IsEnabledOnPage(TableInfo::kRegisterPage), c.registration);
    EXPECT_EQ(captcha.IsEnabledOnPage(TableInfo::kRemindPage), c.remind);
    EXPECT_EQ(table.GetBool(TableInfo::Key::m_bCaptchaEnabledOnAdd), c.add);
    EXPECT_EQ(table.GetBool(TableInfo::Key::m_bCaptchaEnabledOnEdit), c.edit);
  }
  // The table's designer store got the add page's setting alone.
  EXPECT_EQ(designer.store->Peek(u"orders", "table"), (nlohmann::json{{"CaptchaEnabledOnAdd", true}}));

  // The builder's own switches follow as well.
  EXPECT_FALSE(builder->IsCaptchaEnabledOnPage(TableInfo::kLoginPage));
  EXPECT_TRUE(builder->IsCaptchaEnabledOnPage(TableInfo::kRegisterPage));
  EXPECT_TRUE(builder->IsCaptchaEnabledOnPage(TableInfo::kRemindPage));

  const std::pair<int, const char16_t*> names[] = {{2, u"CaptchaEnabledOnLogin"}, {3, u"CaptchaEnabledOnRegister"},
                                                   {5, u"CaptchaEnabledOnRemind"}, {9, u"CaptchaEnabledOnAdd"},
                                                   {10, u"CaptchaEnabledOnEdit"},  {12, u""}};
  for (const auto& [pageType, name] : names) EXPECT_EQ(TableInfo::CaptchaSettingName(pageType), CString(name));
}

TEST_F(TableItemTest, TheBuildersLandingTableAndTempFolderAndATablesGeocodingFieldsAreRead) {
  Load(
      "<project><m_strLandingTable>orders</m_strLandingTable><tables><v>"
      "<m_strDataSourceTable>stores</m_strDataSourceTable><m_GeocodingSettings><m_strLatField>lat</m_strLatField>"
      "<m_strLonField>lng</m_strLonField></m_GeocodingSettings></v></tables></project>");
  CScriptBuilder* builder = workspace.GetBuilder();
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(builder->GetLandingTable(), CString(u"orders"));
  EXPECT_EQ(builder->GetTempDir(), CString(u"tmp"));
  builder->SetTempDir(u"scratch");
  EXPECT_EQ(CString(FromUtf8String(testitems::At(*document, "project/m_strTempDir").child_value())),
            CString(u"scratch"));

  TableInfo stores(storage->GetTables().Find(u"stores").GetNode(), &workspace);
  CGeocodingSettings geocoding = stores.Get_m_GeocodingSettings();
  EXPECT_EQ(geocoding.Get_m_strLatField(), CString(u"lat"));
  EXPECT_EQ(geocoding.Get_m_strLonField(), CString(u"lng"));
  TableInfo fresh = NewTable(u"fresh");
  EXPECT_EQ(fresh.Get_m_GeocodingSettings().Get_m_strLatField(), CString());
}

}  // namespace
