// The builder following a renamed or removed database table through the
// project, over a project whose two connections are real SQLite files: the
// lookups, queries, login, saved-searches and audit tables, the table cache
// and the last build's record of built tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "db/description/DatabaseInfo.h"
#include "project/ProjectDocument.h"
#include "project/connections/ConnectionStrings.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "tests/project/TestItems.h"
#include "tests/project/builder/ShopProjectFolder.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using testitems::At;

std::string U8(const CString& text) { return ToUtf8String(text); }


void Exec(const fs::path& file, const char* sql) {
  SqliteDatabase database;
  ASSERT_TRUE(database.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  ASSERT_TRUE(database.Exec(sql)) << ToUtf8String(database.Error());
}

// A lookup of the field customer_id of orders on a page, reading a table of
// a connection.
std::string Lookup(const char* page, const char* table, const char* connection) {
  return std::string("<v><m_page>") + page + "</m_page><m_strEditFormat>Lookup wizard</m_strEditFormat>" +
         "<m_pLookupObj><m_nLookupType>1</m_nLookupType><m_strTable>" + table + "</m_strTable>" +
         "<m_strConnectionID>" + connection + "</m_strConnectionID><m_arrLookupAutocompletionPairs><v>" +
         "<m_strMasterField>customer_id</m_strMasterField><m_strLookupField>name</m_strLookupField></v>" +
         "</m_arrLookupAutocompletionPairs></m_pLookupObj></v>";
}

std::string Table(const char* name, const char* original, const char* connection, const std::string& sql,
                  const std::string& extra = std::string()) {
  return std::string("<v><m_strDataSourceTable>") + name + "</m_strDataSourceTable><m_strOriginalTable>" + original +
         "</m_strOriginalTable><m_strConnectionID>" + connection + "</m_strConnectionID><m_strSQL>" + sql +
         "</m_strSQL>" + extra + "</v>";
}

class ReferenceUpkeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Folder());
    Exec(Folder() / "shop.sqlite",
         "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT, password TEXT);"
         "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER);"
         "CREATE TABLE products (id INTEGER PRIMARY KEY, title TEXT);");
    Exec(Folder() / "other.sqlite", "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT);");
    ConnectionManager::SetDatabaseInfoFactory(MakeConnectionDatabaseInfo);
  }
  void TearDown() override {
    workspace.reset();
    ConnectionManager::SetDatabaseInfoFactory(nullptr);
  }

  fs::path Folder() const { return temp.path() / "project"; }

  // The statement the connection gives for a table of shop.sqlite as it is now.
  std::string SelectOf(const char* table) {
    DatabaseInfo info(u"probe");
    EXPECT_TRUE(info.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(Folder() / "shop.sqlite")})));
    return U8(info.GetTableSelectStatement(FromUtf8String(table)));
  }

  // orders with lookups of customers on both connections; "Customers" over
  // the database table customers with the table's own statement, and the
  // query "Good customers" over it; customers is also the login, saved-search
  // and both audit tables.
  void Open(const std::string& customersSql, const std::string& extraTables = std::string(),
            const std::string& extraSettings = std::string()) {
    const std::string text =
        "<project><m_strDefaultConnID>conn1</m_strDefaultConnID><m_arrConnections>"
        "<v><m_strID>conn1</m_strID><m_strName>shop</m_strName>"
        "<m_strConnectionString>sqlite;shop.sqlite</m_strConnectionString></v>"
        "<v><m_strID>conn2</m_strID><m_strName>other</m_strName>"
        "<m_strConnectionString>sqlite;other.sqlite</m_strConnectionString></v></m_arrConnections><tables>" +
        Table("orders", "orders", "conn1", "select * from orders",
              "<m_arrFieldObj><v><m_strName>customer_id</m_strName><m_editFormats>" +
                  Lookup("edit", "customers", "conn1") + Lookup("add", "customers", "conn2") +
                  Lookup("search", "customers", "") + "</m_editFormats></v></m_arrFieldObj>") +
        Table("Customers", "customers", "conn1", customersSql) +
        Table("Good customers", "customers", "conn1",
              "SELECT customers.id, customers.name FROM customers WHERE customers.id IN "
              "(SELECT customer_id FROM orders) ORDER BY customers.name") +
        Table("products", "products", "conn1", "select * from products") + extraTables +
        "</tables>" + extraSettings +
        "<m_nLoginMethod>1</m_nLoginMethod><m_strLoginTable>customers</m_strLoginTable>"
        "<m_strLoginTableConnectionID>conn1</m_strLoginTableConnectionID>"
        "<m_strLoginDataSource>Customers</m_strLoginDataSource>"
        "<m_strSavedSearchesTable>customers</m_strSavedSearchesTable>"
        "<AuditTrailSettings><sLockingTable>customers</sLockingTable>"
        "<m_strLockingTableConnectionID>conn1</m_strLockingTableConnectionID>"
        "<sLogTable>customers</sLogTable><m_strLogTableConnectionID>conn1</m_strLogTableConnectionID>"
        "</AuditTrailSettings>"
        "<BuildInfo><m_builtDBTables><v>customers</v><v>orders</v></m_builtDBTables></BuildInfo></project>";
    document = testitems::LoadDocument(text);
    workspace = std::make_unique<testitems::FolderWorkspace>();
    workspace->folder = AbsolutePath(testing_support::ProgramPath(Folder()));
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    ASSERT_NE(builder, nullptr);
    // Every table complete with its defaults, as a project saved by the
    // program holds them.
    for (TableHandle table = workspace->GetTables()->FirstTable(); table.IsValid(); table.Next()) table.Get();
  }

  std::string Text(const char* path) { return At(*document, path).text().get(); }
  pugi::xml_node Format(int index) {
    pugi::xml_node node = At(*document, "project/tables").child("v").child("m_arrFieldObj").child("v")
                              .child("m_editFormats").first_child();
    for (int i = 0; i < index; ++i) node = node.next_sibling();
    return node.child("m_pLookupObj");
  }
  size_t AutofillPairs(int format) {
    size_t count = 0;
    for (pugi::xml_node pair : Format(format).child("m_arrLookupAutocompletionPairs").children("v")) count += pair ? 1 : 0;
    return count;
  }
  pugi::xml_node TableNode(const char* name) {
    for (pugi::xml_node table : At(*document, "project/tables").children("v")) {
      if (std::string(table.child("m_strDataSourceTable").text().get()) == name) return table;
    }
    return pugi::xml_node();
  }
  std::set<std::string> BuiltTables() {
    std::set<CString> tables;
    builder->GetBuildInfo()->GetBuiltDBTables(tables);
    std::set<std::string> names;
    for (const CString& name : tables) names.insert(U8(name));
    return names;
  }
  DatabaseInfo& Shop() {
    auto* info = dynamic_cast<DatabaseInfo*>(workspace->FindConnection(u"conn1"));
    EXPECT_NE(info, nullptr);
    return *info;
  }
  // The project text without the connections' saved structures.
  std::string TextWithoutCaches() {
    pugi::xml_document copy;
    copy.load_string(document->GetXmlText().c_str());
    for (pugi::xml_node connection : copy.child("project").child("m_arrConnections").children("v")) {
      connection.remove_child("dbtables");
    }
    std::ostringstream out;
    copy.save(out);
    return out.str();
  }
  std::set<std::string> SavedStructures() {
    std::set<std::string> names;
    pugi::xml_node connection = At(*document, "project/m_arrConnections").child("v");
    for (pugi::xml_node table : connection.child("dbtables").children("v")) names.insert(table.child("name").text().get());
    return names;
  }

  testing_support::TempDir temp;
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<testitems::FolderWorkspace> workspace;
  CScriptBuilder* builder = nullptr;
};

TEST_F(ReferenceUpkeepTest, ARenamedTableIsFollowedByEverySettingOnItsConnection) {
  Open("SELECT id FROM customers");
  Exec(Folder() / "shop.sqlite", "ALTER TABLE customers RENAME TO clients;");
  builder->RenameTableReferences(u"conn1", u"customers", u"clients");

  // The lookups of conn1, also the one that names no connection and so
  // reads its table's; the lookup of conn2 stays.
  EXPECT_EQ(std::string(Format(0).child("m_strTable").text().get()), "clients");
  EXPECT_EQ(std::string(Format(1).child("m_strTable").text().get()), "customers");
  EXPECT_EQ(std::string(Format(2).child("m_strTable").text().get()), "clients");
  EXPECT_EQ(AutofillPairs(0), 1u) << "a renamed table keeps its fields";

  pugi::xml_node query = TableNode("Good customers");
  const std::string sql = query.child("m_strSQL").text().get();
  EXPECT_EQ(sql.find("customers."), std::string::npos) << sql;
  EXPECT_EQ(sql.find("FROM customers"), std::string::npos) << sql;
  EXPECT_NE(sql.find("FROM clients WHERE clients.id IN (SELECT customer_id FROM orders) ORDER BY clients.name"),
            std::string::npos)
      << sql;
  EXPECT_EQ(std::string(query.child("m_strOriginalTable").text().get()), "clients");
  EXPECT_EQ(std::string(TableNode("Customers").child("m_strSQL").text().get()), "SELECT id FROM clients");
  // Another table's query stays as it was.
  EXPECT_EQ(std::string(TableNode("orders").child("m_strSQL").text().get()), "select * from orders");

  EXPECT_EQ(Text("project/m_strLoginTable"), "clients");
  EXPECT_EQ(Text("project/m_strSavedSearchesTable"), "clients");
  EXPECT_EQ(Text("project/AuditTrailSettings/sLockingTable"), "clients");
  EXPECT_EQ(Text("project/AuditTrailSettings/sLogTable"), "clients");
  EXPECT_EQ(BuiltTables(), (std::set<std::string>{"orders"}));
}

TEST_F(ReferenceUpkeepTest, ATableThatWasTheOldTablesOwnStatementTakesTheNewTablesStatement) {
  const std::string oldSelect = SelectOf("customers");
  ASSERT_NE(oldSelect.find("password"), std::string::npos) << oldSelect;
  Open(oldSelect);
  // The connection knows the table before it is renamed, as the program
  // does when the developer renames it.
  DBTableInfo structure;
  ASSERT_TRUE(Shop().ReadTableStructure(u"customers", structure));
  Exec(Folder() / "shop.sqlite", "ALTER TABLE customers RENAME TO clients; ALTER TABLE clients ADD COLUMN email TEXT;");
  const std::string newSelect = SelectOf("clients");
  ASSERT_NE(newSelect.find("email"), std::string::npos) << newSelect;

  builder->RenameTableReferences(u"conn1", u"customers", u"clients");
  EXPECT_EQ(std::string(TableNode("Customers").child("m_strSQL").text().get()), newSelect);
}

TEST_F(ReferenceUpkeepTest, ATableGivenANewSourceTableCarriesTheRenameThroughTheProject) {
  Open("SELECT id FROM customers");
  Exec(Folder() / "shop.sqlite", "ALTER TABLE customers RENAME TO clients;");
  CScriptBuilder::FollowSourceTableRenames();
  TableHandle customers = workspace->GetTables()->FindTable(u"Customers");
  ASSERT_TRUE(customers.IsValid());
  customers.Get()->SetOriginalTable(u"clients", true);
  TableInfo::SetSourceTableRenamer(nullptr);

  EXPECT_EQ(std::string(Format(0).child("m_strTable").text().get()), "clients");
  EXPECT_EQ(Text("project/m_strLoginTable"), "clients");
  EXPECT_EQ(std::string(TableNode("Good customers").child("m_strOriginalTable").text().get()), "clients");
  EXPECT_EQ(std::string(TableNode("Customers").child("m_strOriginalTable").text().get()), "clients");
}

TEST_F(ReferenceUpkeepTest, ARenameOnTheOtherConnectionLeavesTheFirstAlone) {
  Open("SELECT id FROM customers");
  Exec(Folder() / "other.sqlite", "ALTER TABLE customers RENAME TO clients;");
  builder->RenameTableReferences(u"conn2", u"customers", u"clients");
  EXPECT_EQ(std::string(Format(1).child("m_strTable").text().get()), "clients");
  EXPECT_EQ(std::string(Format(0).child("m_strTable").text().get()), "customers");
  EXPECT_EQ(Text("project/m_strLoginTable"), "customers");
  EXPECT_EQ(Text("project/AuditTrailSettings/sLogTable"), "customers");
  EXPECT_EQ(std::string(TableNode("Good customers").child("m_strOriginalTable").text().get()), "customers");
}

TEST_F(ReferenceUpkeepTest, RemovingAWholeConnectionEmptiesEverySettingThatLayOnIt) {
  Open("SELECT id FROM customers");
  EXPECT_TRUE(builder->RemoveTableReferences(u"conn1", CString()));

  EXPECT_FALSE(TableNode("Customers")) << "the login table leaves the project";
  EXPECT_TRUE(TableNode("orders"));
  for (const char* key : {"project/m_strLoginTable", "project/m_strLoginTableConnectionID",
                          "project/m_strLoginDataSource", "project/m_strSavedSearchesTable",
                          "project/m_strSavedSearchesConnectionID", "project/AuditTrailSettings/sLockingTable",
                          "project/AuditTrailSettings/m_strLockingTableConnectionID",
                          "project/AuditTrailSettings/sLogTable",
                          "project/AuditTrailSettings/m_strLogTableConnectionID"}) {
    EXPECT_EQ(Text(key), "") << key;
  }
  // Lookups of the connection lose table and connection; conn2's stays.
  EXPECT_EQ(std::string(Format(0).child("m_strTable").text().get()), "");
  EXPECT_EQ(std::string(Format(0).child("m_strConnectionID").text().get()), "");
  EXPECT_EQ(std::string(Format(1).child("m_strTable").text().get()), "customers");
  EXPECT_EQ(std::string(Format(1).child("m_strConnectionID").text().get()), "conn2");
  EXPECT_EQ(AutofillPairs(0), 0u);
  EXPECT_EQ(AutofillPairs(1), 1u);
}

TEST_F(ReferenceUpkeepTest, UserGroupsOnARemovedConnectionSwitchDynamicPermissionsOffWithTheirTables) {
  const std::string permissionTables = Table("admin_rights", "ugrights", "conn2", "select * from ugrights") +
                                       Table("admin_members", "ugmembers", "conn2", "select * from ugmembers");
  const std::string userGroups =
      "<m_bDynamicPermissions>1</m_bDynamicPermissions><m_strUGConnectionID>conn2</m_strUGConnectionID>"
      "<m_strUGGroups>uggroups</m_strUGGroups><m_strUGMembers>ugmembers</m_strUGMembers>"
      "<m_strUGRights>ugrights</m_strUGRights>";
  struct Case {
    const char* what;
    const char* connection;
    const char* table;  // empty: the whole connection
    bool switchedOff;
  } cases[] = {
      {"the user groups' connection", "conn2", "", true},
      {"one of the user-group tables", "conn2", "ugmembers", true},
      {"another table of that connection", "conn2", "customers", false},
      {"the other connection", "conn1", "", false},
  };
  for (const Case& c : cases) {
    Open("SELECT id FROM customers", permissionTables, userGroups);
    builder->RemoveTableReferences(FromUtf8String(c.connection), FromUtf8String(c.table));
    EXPECT_EQ(builder->GetDynamicPermissions(), !c.switchedOff) << c.what;
    EXPECT_EQ(Text("project/m_strUGConnectionID"), c.switchedOff ? "" : "conn2") << c.what;
    // The permission tables go to the deleted tables with the switch.
    EXPECT_EQ(!TableNode("admin_rights"), c.switchedOff) << c.what;
    EXPECT_EQ(!TableNode("admin_members"), c.switchedOff) << c.what;
    EXPECT_EQ(workspace->GetDeletedTables()->DeletedTableExists(u"admin_rights"), c.switchedOff) << c.what;
  }
}

TEST_F(ReferenceUpkeepTest, RemovingTheLoginConnectionTakesTheLoginTableOutEvenWhenTheConnectionIsGone) {
  Open("SELECT id FROM customers");
  auto connections = builder->GetConnectionManager()->GetConnections();
  auto first = connections.Find(u"conn1");
  ASSERT_TRUE(first.IsValid());
  connections.Erase(first);
  builder->GetConnectionManager()->SetDefaultConnID(u"conn2");

  EXPECT_TRUE(builder->RemoveTableReferences(u"conn1", CString()));
  EXPECT_EQ(Text("project/m_strLoginTable"), "");
  EXPECT_EQ(Text("project/m_strLoginTableConnectionID"), "");
  EXPECT_FALSE(builder->GetLoginTable().IsValid());
  // The default connection now is conn2: nothing of it was touched.
  EXPECT_EQ(std::string(Format(1).child("m_strTable").text().get()), "customers");
}

TEST_F(ReferenceUpkeepTest, RemovingOneTableEmptiesOnlyWhatNamedIt) {
  struct Case {
    const char* table;
    bool loginGoes;
  };
  for (const Case& c : {Case{"products", false}, Case{"customers", true}}) {
    SCOPED_TRACE(c.table);
    Open("SELECT id FROM customers");
    DBTableInfo structure;
    ASSERT_TRUE(Shop().ReadTableStructure(FromUtf8String(c.table), structure));
    ASSERT_TRUE(Shop().ReadTableStructure(u"orders", structure));
    Shop().SaveTableCache();
    ASSERT_EQ(SavedStructures().count(c.table), 1u);
    const std::string before = TextWithoutCaches();

    EXPECT_EQ(builder->RemoveTableReferences(u"conn1", FromUtf8String(c.table)), c.loginGoes);
    EXPECT_EQ(SavedStructures().count(c.table), 0u);
    EXPECT_EQ(SavedStructures().count("orders"), 1u);
    if (!c.loginGoes) {
      EXPECT_EQ(TextWithoutCaches(), before);
      continue;
    }
    EXPECT_EQ(Text("project/m_strLoginTable"), "");
    EXPECT_EQ(Text("project/m_strLoginTableConnectionID"), "conn1") << "the connection stays";
    EXPECT_EQ(Text("project/m_strSavedSearchesTable"), "");
    EXPECT_EQ(Text("project/AuditTrailSettings/sLogTable"), "");
    EXPECT_EQ(Text("project/AuditTrailSettings/m_strLogTableConnectionID"), "conn1");
    EXPECT_EQ(std::string(Format(0).child("m_strTable").text().get()), "");
    EXPECT_EQ(std::string(Format(0).child("m_strConnectionID").text().get()), "conn1");
    EXPECT_EQ(AutofillPairs(0), 0u);
    EXPECT_EQ(BuiltTables(), (std::set<std::string>{"orders"}));
  }
}

TEST_F(ReferenceUpkeepTest, MovingTablesToDeletedRecordsTheCachedStructures) {
  Open("SELECT id FROM customers");
  DBTableInfo structure;
  ASSERT_TRUE(Shop().ReadTableStructure(u"orders", structure));
  ASSERT_TRUE(Shop().ReadTableStructure(u"customers", structure));
  builder->MoveTablesToDeleted();

  CDeletedStorage* deleted = workspace->GetDeletedTables();
  ASSERT_NE(deleted, nullptr);
  for (const char16_t* name : {u"orders", u"customers"}) {
    DBTableInfo cached;
    ASSERT_TRUE(Shop().GetCachedTableStructure(name, cached));
    DBTableInfo recorded;
    ASSERT_TRUE(deleted->GetTableStructure(cached.GetQualifiedName(), recorded)) << U8(name);
    EXPECT_EQ(recorded.dbfields.size(), cached.dbfields.size());
  }
  // products was never read: nothing is cached, nothing recorded.
  DBTableInfo none;
  EXPECT_FALSE(Shop().GetCachedTableStructure(u"products", none));
  EXPECT_FALSE(deleted->GetTableStructure(u"products", none));
}

TEST_F(ReferenceUpkeepTest, SetTextSettingForgetsOneTableOrAll) {
  Open("SELECT id FROM customers");
  DBTableInfo structure;
  ASSERT_TRUE(Shop().ReadTableStructure(u"orders", structure));
  ASSERT_TRUE(Shop().ReadTableStructure(u"customers", structure));

  builder->SetTextSetting(Shop(), u"orders");
  EXPECT_FALSE(Shop().GetCachedTableStructure(u"orders", structure));
  EXPECT_TRUE(Shop().GetCachedTableStructure(u"customers", structure));
  EXPECT_EQ(BuiltTables(), (std::set<std::string>{"customers"}));

  builder->SetTextSetting(Shop(), CString());
  EXPECT_FALSE(Shop().GetCachedTableStructure(u"customers", structure));
  EXPECT_TRUE(BuiltTables().empty());
}

}  // namespace
