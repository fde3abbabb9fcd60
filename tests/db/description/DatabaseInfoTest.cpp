// The description of one connection over real SQLite files: listings and
// structures, the cache that outlives a failed connection, the last error,
// and the export of tables as a journal.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "db/description/DBResultSet.h"
#include "db/description/DatabaseInfo.h"
#include "project/connections/ConnectionStrings.h"
#include "project/store/SqliteDatabase.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<CString>;

std::vector<CString> Arr(std::initializer_list<const char16_t*> texts) {
  std::vector<CString> array;
  for (const char16_t* text : texts) array.push_back(text);
  return array;
}

std::vector<std::string> Utf8(const Texts& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) out.push_back(ToUtf8String(text));
  return out;
}

std::string XmlOf(pugi::xml_node node) {
  std::ostringstream out;
  node.print(out, "  ");
  return out.str();
}

// A database file made from the fixture scripts.
fs::path MakeDatabase(const fs::path& file, std::initializer_list<const char*> scripts) {
  SqliteDatabase db;
  EXPECT_TRUE(db.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) << ToUtf8String(db.Error());
  for (const char* script : scripts) {
    std::string sql = testing_support::ReadBytes(testing_support::TestDir() / "db/fixtures" / script);
    EXPECT_TRUE(db.Exec(sql.c_str())) << script << ": " << ToUtf8String(db.Error());
  }
  return file;
}

CString SqliteConnection(const fs::path& file) {
  return JoinConnectionString({u"sqlite", testing_support::ProgramPath(file)});
}

class DatabaseInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { file = MakeDatabase(dir / "shop.sqlite", {"shop_tables.sql", "shop_view.sql"}); }

  testing_support::TempDir dir;
  fs::path file;
};

TEST_F(DatabaseInfoTest, ListsTablesAndViewsAndReadsTheirStructures) {
  DatabaseInfo database(u"conn1");
  EXPECT_FALSE(database.IsConnected());
  ASSERT_TRUE(database.Connect(SqliteConnection(file))) << ToUtf8String(database.GetLastError());
  EXPECT_TRUE(database.IsConnected());
  EXPECT_EQ(database.GetDatabaseType(), 6);
  EXPECT_EQ(database.GetDatabaseTypeName(), u"SQLite");

  Texts names;
  Texts types;
  ASSERT_TRUE(database.ListTables(names, &types, false)) << ToUtf8String(database.GetLastError());
  std::map<std::string, std::string> listed;
  for (size_t i = 0; i < names.size(); ++i) listed[ToUtf8String(names[i])] = ToUtf8String(types[i]);
  EXPECT_EQ(listed, (std::map<std::string, std::string>{
                        {"big_orders", "VIEW"}, {"customers", "TABLE"}, {"notes", "TABLE"}, {"orders", "TABLE"}}));

  DBTableInfo orders;
  ASSERT_TRUE(database.ReadTableStructure(u"orders", orders)) << ToUtf8String(database.GetLastError());
  EXPECT_EQ(orders.GetQualifiedName(), u"orders");
  EXPECT_EQ(orders.type, 0);
  std::vector<std::string> columns;
  for (const DBFieldInfo& field : orders.dbfields) columns.push_back(ToUtf8String(field.name));
  EXPECT_EQ(columns, (std::vector<std::string>{"order_id", "customer_id", "placed", "total"}));
  EXPECT_EQ(Utf8(orders.dbkeys), (std::vector<std::string>{"order_id"}));
  EXPECT_FALSE(orders.dbfields[1].nullable);

  DBTableInfo view;
  ASSERT_TRUE(database.ReadTableStructure(u"big_orders", view));
  EXPECT_EQ(view.type, 1) << "the listing's type text makes it a view";
  EXPECT_EQ(view.dbfields.size(), 2u);

  // The questions answered from a structure or a listing.
  Texts fields;
  ASSERT_TRUE(database.ListFieldNames(u"customers", fields));
  EXPECT_EQ(Utf8(fields), (std::vector<std::string>{"id", "name", "city"}));
  EXPECT_TRUE(database.FieldExists(u"\"customers\"", u"NAME"));
  EXPECT_FALSE(database.FieldExists(u"customers", u"email"));
  bool exists = false;
  ASSERT_TRUE(database.TableExists(u"ORDERS", exists));
  EXPECT_TRUE(exists);
  ASSERT_TRUE(database.TableExists(u"invoices", exists));
  EXPECT_FALSE(exists);
  EXPECT_EQ(database.GetTableType(u"big_orders"), 1);
  CString resolved = u"CUSTOMERS";
  EXPECT_TRUE(database.ResolveTableName(resolved));
  EXPECT_EQ(resolved, u"customers");
}

TEST_F(DatabaseInfoTest, AStructureIsReadOnceAndServedFromTheCacheAfterwards) {
  DatabaseInfo database(u"conn1");
  ASSERT_TRUE(database.Connect(SqliteConnection(file)));
  DBTableInfo notes;
  ASSERT_TRUE(database.ReadTableStructure(u"notes", notes));

  // A change behind the description's back is not seen while the cache holds
  // the table, and is seen once the cache is bypassed or forgets it.
  ASSERT_TRUE(database.Execute(u"ALTER TABLE notes ADD COLUMN author TEXT")) << ToUtf8String(database.GetLastError());
  DBTableInfo again;
  ASSERT_TRUE(database.ReadTableStructure(u"NOTES", again));
  EXPECT_EQ(again.dbfields.size(), 2u);
  {
    TableCacheSuspension fresh;
    ASSERT_TRUE(database.ReadTableStructure(u"notes", again));
    EXPECT_EQ(again.dbfields.size(), 3u);
  }
  ASSERT_TRUE(database.ReadTableStructure(u"notes", again));
  EXPECT_EQ(again.dbfields.size(), 2u) << "a read while the cache is off does not fill it";
  database.ForgetCachedStructures(u"Notes");
  ASSERT_TRUE(database.ReadTableStructure(u"notes", again));
  EXPECT_EQ(again.dbfields.size(), 3u);
}

TEST_F(DatabaseInfoTest, ANewConnectionStringForgetsWhatTheOldDatabaseSaid) {
  fs::path other = MakeDatabase(dir / "other.sqlite", {"shop_tables.sql"});
  DatabaseInfo database(u"conn1");
  ASSERT_TRUE(database.Connect(SqliteConnection(file)));
  DBTableInfo table;
  ASSERT_TRUE(database.ReadTableStructure(u"big_orders", table));
  Texts names;
  ASSERT_TRUE(database.ListTables(names, nullptr, false));

  // The same text again is no change: connected, cache kept.
  ASSERT_TRUE(database.Connect(SqliteConnection(file)));
  EXPECT_TRUE(database.GetCachedTableStructure(u"big_orders", table));

  database.SetConnectionString(SqliteConnection(other));
  EXPECT_FALSE(database.IsConnected());
  EXPECT_FALSE(database.GetCachedTableStructure(u"big_orders", table));
  ASSERT_TRUE(database.Connect(SqliteConnection(other)));
  ASSERT_TRUE(database.ListTables(names, nullptr, false));
  EXPECT_EQ(names.size(), 3u) << "the other database's list, not the cached one";
  EXPECT_EQ(std::count(names.begin(), names.end(), CString(u"big_orders")), 0);
  EXPECT_FALSE(database.ReadTableStructure(u"big_orders", table));
}

TEST_F(DatabaseInfoTest, DisconnectSavesTheStructuresAndAFailedConnectionAnswersFromThem) {
  pugi::xml_document project;
  pugi::xml_node connection = project.append_child("v");
  {
    DatabaseInfo database(u"conn1");
    database.ReadCacheXml(connection);
    ASSERT_TRUE(database.Connect(SqliteConnection(file)));
    DBTableInfo table;
    for (const char16_t* name : {u"customers", u"orders", u"big_orders"}) {
      ASSERT_TRUE(database.ReadTableStructure(name, table)) << ToUtf8String(name);
    }
    database.Disconnect();
    EXPECT_FALSE(database.IsConnected());
    EXPECT_FALSE(database.HasReader());
    EXPECT_EQ(database.GetConnectionString(), SqliteConnection(file)) << "the string stays";
  }
  pugi::xml_node saved = connection.child("dbtables");
  ASSERT_EQ(std::distance(saved.children("v").begin(), saved.children("v").end()), 3) << XmlOf(connection);

  // A folder that is not there cannot take a new database.
  DatabaseInfo nowhere(u"conn1");
  EXPECT_FALSE(nowhere.Connect(SqliteConnection(dir / "gone" / "shop.sqlite")));
  EXPECT_EQ(nowhere.GetState(), DatabaseInfo::kConnectFailed);
  EXPECT_NE(nowhere.GetConnectErrorCode(), 0);
  EXPECT_FALSE(fs::exists(dir / "gone"));

  // The project is opened where its database cannot be found. Where the
  // folder is there, only a connection that may not create the file keeps an
  // empty database from taking the real one's place.
  DatabaseInfo offline(u"conn1");
  offline.ReadCacheXml(connection);
  CString absent = SqliteConnection(dir / "absent.sqlite");
  EXPECT_FALSE(offline.ConnectWithoutCreating(absent));
  EXPECT_FALSE(fs::exists(dir / "absent.sqlite"));
  EXPECT_EQ(offline.GetState(), DatabaseInfo::kConnectFailed);
  EXPECT_TRUE(offline.HasError());
  EXPECT_NE(offline.GetLastError().Find(u"absent.sqlite"), -1) << ToUtf8String(offline.GetLastError());

  Texts names;
  Texts types;
  ASSERT_TRUE(offline.ListTables(names, &types, false)) << ToUtf8String(offline.GetLastError());
  EXPECT_EQ(Utf8(names), (std::vector<std::string>{"big_orders", "customers", "orders"}));
  EXPECT_EQ(Utf8(types), (std::vector<std::string>{"VIEW", "TABLE", "TABLE"}));
  DBTableInfo orders;
  ASSERT_TRUE(offline.ReadTableStructure(u"orders", orders));
  EXPECT_EQ(orders.dbfields.size(), 4u);
  EXPECT_FALSE(offline.ReadTableStructure(u"notes", orders)) << "never read, so not saved";
  EXPECT_TRUE(offline.HasError());

  // The same text again tries the database again: it is there now.
  MakeDatabase(dir / "absent.sqlite", {"shop_tables.sql"});
  EXPECT_TRUE(offline.ConnectWithoutCreating(absent)) << ToUtf8String(offline.GetLastError());
  EXPECT_TRUE(offline.IsConnected());
  names.clear();
  ASSERT_TRUE(offline.ListTables(names, &types, false));
  EXPECT_EQ(names.size(), 3u) << "connected, the database answers again";
}

TEST_F(DatabaseInfoTest, FailuresBelowBecomeTheLastErrorWithThePasswordMasked) {
  DatabaseInfo database(u"conn1");
  EXPECT_EQ(database.GetLastError(), u"Not connected to the database");
  Texts names;
  EXPECT_FALSE(database.ListTables(names, nullptr, false)) << "no reader before a connection string";
  EXPECT_EQ(database.GetLastErrorCode(), -1);
  EXPECT_EQ(database.GetLastError(), u"Not connected to the database");

  // A string whose kind cannot be told, and one whose database cannot be
  // reached: both are failed connections, and neither shows its password.
  const CString unreadable = u"";
  EXPECT_FALSE(database.Connect(unreadable));
  EXPECT_EQ(database.GetState(), DatabaseInfo::kConnectFailed);
  EXPECT_TRUE(database.HasError());
  for (const char16_t* secret : {u"mysql;localhost;root;s3cret;3306;shop;;0", u"custom;Driver={Nothing};Pwd=s3cret",
                                 u"postgre;localhost;admin;s3cret;5432;shop"}) {
    DatabaseInfo server(u"conn2");
    EXPECT_FALSE(server.Connect(secret)) << ToUtf8String(secret);
    EXPECT_EQ(server.GetState(), DatabaseInfo::kConnectFailed);
    EXPECT_TRUE(server.HasError());
    EXPECT_EQ(server.GetLastError().Find(u"s3cret"), -1) << ToUtf8String(server.GetLastError());
    Texts none;
    EXPECT_TRUE(server.ListTables(none, nullptr, false)) << "offline, an empty cache is an empty answer";
    EXPECT_TRUE(none.empty());
  }

  ASSERT_TRUE(database.Connect(SqliteConnection(file)));
  DBTableInfo table;
  EXPECT_FALSE(database.ReadTableStructure(u"invoices", table));
  EXPECT_TRUE(database.HasError());
  EXPECT_FALSE(database.Execute(u"INSERT INTO nowhere VALUES (1)"));
  EXPECT_NE(database.GetLastError().Find(u"nowhere"), -1) << ToUtf8String(database.GetLastError());
  EXPECT_NE(database.GetLastErrorCode(), 0);
  EXPECT_TRUE(database.Execute(u"DELETE FROM notes")) << "the description stays usable";
  EXPECT_FALSE(database.HasError());
  DBResultSet rows;
  EXPECT_FALSE(database.QueryRows(u"SELECT * FROM nowhere", rows, -1, 0, -1));
  EXPECT_EQ(rows.GetRowCount(), 0);
}

// The operations of a journal, by their "type", in order.
std::vector<std::string> OperationTypes(pugi::xml_node element) {
  std::vector<std::string> types;
  for (pugi::xml_node op : element.child("operations").children("operation"))
    types.push_back(op.attribute("type").value());
  return types;
}

TEST_F(DatabaseInfoTest, ExportedTablesRecreateThemselvesInAnotherDatabase) {
  fs::path plain = MakeDatabase(dir / "plain.sqlite", {"shop_tables.sql"});
  DatabaseInfo source(u"source");
  ASSERT_TRUE(source.Connect(SqliteConnection(plain)));
  pugi::xml_document first;
  source.ExportAllTablesAsOperations(first.append_child("database"), true, false);
  ASSERT_FALSE(source.HasError()) << ToUtf8String(source.GetLastError());

  std::vector<std::string> types = OperationTypes(first.child("database"));
  // The orders' foreign key travels too, after every table and row.
  EXPECT_EQ(types, (std::vector<std::string>{"CREATE_TABLE", "INSERT_RECORD", "CREATE_TABLE", "INSERT_RECORD",
                                             "CREATE_TABLE", "INSERT_RECORD", "CREATE_FK"}));

  fs::path copyFile = dir / "copy.sqlite";
  DatabaseInfo copy(u"copy");
  ASSERT_TRUE(copy.Connect(SqliteConnection(copyFile))) << ToUtf8String(copy.GetLastError());
  ASSERT_TRUE(copy.ApplyOperationsXml(first.child("database"))) << ToUtf8String(copy.GetLastError());
  copy.ClearCachedTableLists();
  pugi::xml_document second;
  copy.ExportAllTablesAsOperations(second.append_child("database"), true, false);
  EXPECT_EQ(XmlOf(second), XmlOf(first));

  // The rows arrived as they were, quotes, ampersands and NULLs included.
  DBResultSet rows;
  ASSERT_TRUE(copy.QueryRows(u"SELECT name, city FROM customers ORDER BY id", rows, -1, 0, -1));
  ASSERT_EQ(rows.GetRowCount(), 2);
  EXPECT_EQ(rows.GetValue(0, 0), u"Ada's Bakery");
  EXPECT_EQ(rows.GetValue(1, 0), u"Brown & Co");
  EXPECT_TRUE(rows.GetRow(1).GetField(1).isNull);
}

TEST_F(DatabaseInfoTest, ForeignKeysFollowEveryTableAndRowOfTheExport) {
  // The project saved the orders table with its foreign key; the rows come
  // from the database.
  pugi::xml_document project;
  pugi::xml_node connection = project.append_child("v");
  {
    DatabaseInfo reader(u"conn1");
    ASSERT_TRUE(reader.Connect(SqliteConnection(file)));
    DBTableInfo orders;
    ASSERT_TRUE(reader.ReadTableStructure(u"orders", orders));
    DBFKInfo key;
    key.name = u"fk_orders_customers";
    key.refTable = u"customers";
    key.dbfkcolumns.emplace_back(u"customer_id", u"id");
    orders.dbfkeys.push_back(key);
    orders.WriteXml(connection.append_child("dbtables").append_child("v"));
  }
  DatabaseInfo database(u"conn1");
  database.ReadCacheXml(connection);
  ASSERT_TRUE(database.Connect(SqliteConnection(file)));

  pugi::xml_document journal;
  database.ExportTablesAsOperations(journal.append_child("database"), Arr({u"orders", u"invoices", u"customers"}),
                                    true);
  // Two keys: the one the file declares and the one the project added.
  EXPECT_EQ(OperationTypes(journal.child("database")),
            (std::vector<std::string>{"CREATE_TABLE", "INSERT_RECORD", "CREATE_TABLE", "INSERT_RECORD", "CREATE_FK",
                                      "CREATE_FK"}))
      << "a table that cannot be read is left out; the keys wait for the table they refer to";
  pugi::xml_node key = journal.child("database").child("operations").last_child();
  EXPECT_EQ(std::string(key.child_value("tablename")), "orders");
  EXPECT_EQ(std::string(key.child("fk").child_value("refTable")), "customers");

  // Without rows the journal holds the tables and the key alone.
  pugi::xml_document plain;
  database.ExportTablesAsOperations(plain.append_child("database"), Arr({u"orders", u"customers"}), false);
  EXPECT_EQ(OperationTypes(plain.child("database")),
            (std::vector<std::string>{"CREATE_TABLE", "CREATE_TABLE", "CREATE_FK", "CREATE_FK"}));
}

}  // namespace
