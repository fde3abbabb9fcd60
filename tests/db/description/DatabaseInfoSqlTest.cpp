// The description's SQL services over real SQLite files: running script files
// with their progress, quoting per engine, SELECT text, unique names,
// scripts of a table, new database files and journal files.
#include <gtest/gtest.h>

#include <utility>

#include "db/description/DatabaseInfo.h"
#include "db/description/DBResultSet.h"
#include "db/description/SqlNames.h"
#include "platform/MessageBox.h"
#include "project/LoadStatus.h"
#include "tests/db/readers/SQLiteTestFile.h"
#include "tests/db/sql/SqlTrees.h"
#include "tests/support/TestSupport.h"

namespace {

using db_testing::SQLiteTestFile;
using db_testing::Utf8;

// What a progress window would have been told, in order.
class RecordedProgress : public INotifyLoadStatus {
 public:
  void Begin(const CString& title) override { events.push_back("begin " + Utf8(title)); }
  void End() override { events.push_back("end"); }
  void Update(const CString& text, double percent) override {
    events.push_back("status " + Utf8(text) + " " + std::to_string(static_cast<int>(percent)));
  }
  std::vector<std::string> events;
};

CString Fixture(const char* name) {
  return testing_support::ProgramPath(testing_support::TestDir() / "db/description/fixtures" / name);
}

class DatabaseInfoSqlTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(info.Connect(file.ConnectionString())) << Utf8(info.GetLastError()); }

  SQLiteTestFile file{"CREATE TABLE orders (id INTEGER PRIMARY KEY, \"order\" TEXT, total REAL);"
                      "CREATE VIEW big_orders AS SELECT id, total FROM orders WHERE total > 100;"
                      "INSERT INTO orders VALUES (1, 'a', 5), (2, 'b', 500), (3, 'a', 7);"};
  DatabaseInfo info{u"sql"};
  platform::ScriptedMessageBoxDriver boxes;
};

TEST_F(DatabaseInfoSqlTest, AScriptRunsStatementByStatementWithItsProgress) {
  RecordedProgress progress;
  // The fixture's lines end in "\n" alone.
  ASSERT_TRUE(info.RunSqlScript(Fixture("shop_script.sql"), &progress)) << Utf8(info.GetLastError());
  EXPECT_EQ(progress.events, (std::vector<std::string>{"begin Loading Project ...", "status Creating table carts  100",
                                                       "status Populating table carts  100",
                                                       "status Creating table lines  100",
                                                       "status Populating table lines  100"}));
  EXPECT_EQ(file.Column("SELECT owner FROM carts ORDER BY id"), (std::vector<std::string>{"ada", "bob"}));
  EXPECT_EQ(file.Value("SELECT sku FROM lines"), "K-1");
  EXPECT_EQ(boxes.CallCount(), 0u);
}

TEST_F(DatabaseInfoSqlTest, TheFirstFailingStatementStopsTheScript) {
  RecordedProgress progress;
  EXPECT_FALSE(info.RunSqlScript(Fixture("failing_script.sql"), &progress));
  // What ran before stays; nothing after runs.
  EXPECT_EQ(file.Value("SELECT count(*) FROM first_ok"), "1");
  EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master WHERE name='never_made'"), "0");
  ASSERT_FALSE(progress.events.empty());
  EXPECT_EQ(progress.events.back(), "end");
  ASSERT_EQ(boxes.CallCount(), 1u);
  auto call = boxes.Calls()[0];
  EXPECT_TRUE(call.type & MB_ICONERROR);
  EXPECT_EQ(call.text.Left(26), u"Error creating tables:\r\n\r\n");
  EXPECT_NE(call.text.Find(u"no_such_table"), -1) << Utf8(call.text);
}

TEST_F(DatabaseInfoSqlTest, ALongErrorIsCutInItsBox) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir / "long.sql", "INSERT INTO t" + std::string(1500, 'x') + " (a) VALUES (1);\n");
  EXPECT_FALSE(info.RunSqlScript(testing_support::ProgramPath(dir / "long.sql"), nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  CString shown = boxes.Calls()[0].text;
  EXPECT_EQ(shown.GetLength(), 1003);
  EXPECT_EQ(shown.Right(3), u"...");
  EXPECT_GT(info.GetLastError().GetLength(), 1000) << "the last error keeps the whole text";
}

TEST_F(DatabaseInfoSqlTest, AScriptThatCannotBeReadFails) {
  RecordedProgress progress;
  EXPECT_FALSE(info.RunSqlScript(Fixture("no_such_script.sql"), &progress));
  EXPECT_NE(info.GetLastError().Find(u"Cannot open script file."), -1) << Utf8(info.GetLastError());
  EXPECT_EQ(progress.events.back(), "end");
  EXPECT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master"), "2") << "nothing ran";
}

TEST(DatabaseInfoSqlScriptTest, SqlServerScriptsAreCutOnlyAtLinesOfGo) {
  testing_support::TempDir dir;
  // A ";" at a line end and lines that merely begin with GO stay inside the
  // statement on SQL Server; on other engines the ";" line end cuts.
  const std::string script =
      "CREATE TABLE notes (body TEXT)\r\nGO\r\n"
      "INSERT INTO notes (body) VALUES ('one;\r\nGO on\r\nGOTO')\r\nGO\r\n"
      "INSERT INTO notes (body) VALUES ('two')";
  testing_support::WriteBytes(dir / "go.sql", script);
  platform::ScriptedMessageBoxDriver boxes;
  sql_testing::ShopConnection sqlServer(2);
  ASSERT_TRUE(sqlServer.info()->RunSqlScript(testing_support::ProgramPath(dir / "go.sql"), nullptr))
      << Utf8(sqlServer.info()->GetLastError());
  DBResultSet rows;
  ASSERT_TRUE(sqlServer.info()->QueryRows(u"SELECT body FROM notes ORDER BY rowid", rows, -1, 0, -1));
  ASSERT_EQ(rows.GetRowCount(), 2);
  EXPECT_EQ(Utf8(rows.GetValue(0, 0)), "one;\r\nGO on\r\nGOTO");
  EXPECT_EQ(Utf8(rows.GetValue(1, 0)), "two");

  sql_testing::ShopConnection sqlite(6);
  EXPECT_FALSE(sqlite.info()->RunSqlScript(testing_support::ProgramPath(dir / "go.sql"), nullptr));
  EXPECT_EQ(boxes.CallCount(), 1u);
}

TEST(DatabaseInfoSqlQuotingTest, EachEngineQuotesWhatItCannotReadBare) {
  // For each name, the engines that must see it quoted. The kinds: MySQL 0,
  // Oracle 1, SQL Server 2, Access 3, PostgreSQL 4, Informix 5, SQLite 6,
  // DB2 7, iSeries 18.
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 18};
  struct Case {
    const char16_t* name;
    std::vector<int> quotedOn;
  };
  const std::vector<int> all(std::begin(kinds), std::end(kinds));
  const Case cases[] = {
      {u"orders", {1, 7, 18}},
      {u"ORDERS", {4, 5}},
      {u"Orders", {1, 4, 5, 7, 18}},
      {u"cust_id2", {1, 7, 18}},
      {u"CUST_ID2", {4, 5}},
      {u"order", all},
      {u"Select", all},
      {u"2nd", all},
      {u"_hidden", all},
      {u"first name", all},
      {u"price$", all},
      {u"na\u00efve", all},
      {u"", {}},
  };
  sql_testing::ShopConnection shop;
  DatabaseInfo& info = *shop.info();
  for (const Case& c : cases) {
    for (int kind : kinds) {
      bool quoted = std::find(c.quotedOn.begin(), c.quotedOn.end(), kind) != c.quotedOn.end();
      EXPECT_EQ(IdentifierNeedsQuotes(c.name, kind), quoted) << "kind " << kind << " " << Utf8(c.name);
      shop.SetKind(kind);
      CString expected = quoted ? u"\"" + CString(c.name) + u"\"" : CString(c.name);
      EXPECT_EQ(Utf8(info.QuoteIfNeeded(c.name)), Utf8(expected)) << "kind " << kind;
    }
  }
  // A schema before a reserved word: only the word needs quotes.
  shop.SetKind(0);
  EXPECT_EQ(Utf8(info.QuoteQualifiedIfNeeded(u"sales.order")), "sales.\"order\"");
}

TEST_F(DatabaseInfoSqlTest, TheSelectOfATableListsItsFieldsOneALine) {
  DBTableInfo table;
  table.SetName(u"sales", u"order");
  table.dbfields.resize(2);
  table.dbfields[0].name = u"id";
  table.dbfields[1].name = u"2nd total";
  EXPECT_EQ(Utf8(info.BuildSelectSql(table)), "SELECT\r\n\tid,\r\n\t\"2nd total\"\r\nFROM sales.\"order\" ");

  EXPECT_EQ(Utf8(info.GetSelectSql(u"orders")), "SELECT\r\n\tid,\r\n\t\"order\",\r\n\ttotal\r\nFROM orders ");
  EXPECT_EQ(info.GetSelectSql(u"missing"), u"");
  EXPECT_TRUE(info.HasError());

  DatabaseInfo offline(u"offline");
  EXPECT_EQ(offline.BuildSelectSql(table), u"");
  EXPECT_EQ(Utf8(offline.GetLastError()), "Not connected to the database");
  EXPECT_EQ(offline.GetLastErrorCode(), -1);
}

TEST_F(DatabaseInfoSqlTest, AUniqueTableNameTakesTheFirstFreeCounter) {
  EXPECT_EQ(Utf8(info.MakeUniqueTableName(u"fresh", u"%s%d")), "fresh");
  EXPECT_EQ(Utf8(info.MakeUniqueTableName(u"orders", u"%s%d")), "orders1");
  file.Exec("CREATE TABLE orders1 (id INTEGER); CREATE TABLE copy_2_of_orders (id INTEGER);");
  info.ClearCachedTableLists();
  EXPECT_EQ(Utf8(info.MakeUniqueTableName(u"orders", u"%s%d")), "orders2");
  EXPECT_EQ(Utf8(info.MakeUniqueTableName(u"orders", u"copy_%d_of_%s")), "copy__of_orders");
}

TEST(DatabaseInfoSqlNamesTest, SchemaPrefixesAndQuotes) {
  struct Case {
    const char16_t* name;
    const char* schema;
    const char* rest;
  };
  const Case cases[] = {{u"dbo.orders", "dbo", "orders"},
                        {u"orders", "", "orders"},
                        {u"a.b.c", "a", "b.c"},
                        {u".x", "", "x"},
                        {u"", "", ""}};
  for (const Case& c : cases) {
    CString schema = u"stale";
    EXPECT_EQ(Utf8(SplitSchemaPrefix(c.name, &schema)), c.rest) << Utf8(c.name);
    EXPECT_EQ(Utf8(schema), c.schema) << Utf8(c.name);
    EXPECT_EQ(Utf8(SplitSchemaPrefix(c.name, nullptr)), c.rest);
  }
  EXPECT_EQ(Utf8(StripIdentifierQuotes(u"[dbo].[my table]", u"[", u"]")), "dbo.my table");
  EXPECT_EQ(Utf8(StripIdentifierQuotes(u"`a`.`b`", u"`", u"`")), "a.b");

  const auto& names = GetEncryptionAlgorithmNames();
  std::vector<std::pair<int, std::string>> listed;
  for (const auto& [code, name] : names) listed.emplace_back(code, Utf8(name));
  EXPECT_EQ(listed, (std::vector<std::pair<int, std::string>>{
                        {0, "none"}, {1, "DES"}, {128, "AES-128"}, {192, "AES-192"}, {256, "AES-256"}}));
}

TEST_F(DatabaseInfoSqlTest, ScriptsOfATableOrView) {
  EXPECT_NE(info.GetCreateTableScript(u"orders").Find(u"CREATE TABLE"), -1);
  EXPECT_EQ(info.GetCreateTableScript(u"big_orders"), u"") << "a view has no table script";
  EXPECT_EQ(info.GetCreateViewScript(u"orders"), u"") << "a table has no view script";
  EXPECT_EQ(Utf8(info.GetDropTableScript(u"big_orders")), "DROP VIEW \"big_orders\";\r\n");
  EXPECT_EQ(Utf8(info.GetRowCountSql(u"orders")), "SELECT COUNT(*) FROM \"orders\"");

  EXPECT_EQ(info.GetCreateTableScript(u"missing"), u"");
  EXPECT_TRUE(info.HasError()) << "the failed read stays as the error";

  std::atomic<bool> cancelled{true};
  EXPECT_EQ(info.GetDataInsertScript(u"orders", -1, &cancelled), u"");
  CString rows = info.GetDataInsertScript(u"orders", 2, nullptr);
  EXPECT_EQ(rows.Replace(CString(u"INSERT INTO \"orders\""), CString(u"")), 2) << "at most two rows";
}

TEST_F(DatabaseInfoSqlTest, ColumnValuesAreAppended) {
  std::vector<CString> values{u"kept"};
  EncryptionParams plain;
  ASSERT_TRUE(info.ReadColumnValues(u"orders", u"order", values, true, plain)) << Utf8(info.GetLastError());
  std::sort(values.begin() + 1, values.end());
  EXPECT_EQ(values, (std::vector<CString>{u"kept", u"a", u"b"}));
  EXPECT_FALSE(info.ReadColumnValues(u"missing", u"order", values, false, plain));
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(DatabaseInfoSqlTest, StructureChangesGoThroughTheReader) {
  DBFieldInfo note;
  note.name = u"note";
  note.type = 202;
  note.size = 20;
  ASSERT_TRUE(info.AddColumn(u"orders", note)) << Utf8(info.GetLastError());
  ASSERT_TRUE(info.RenameColumn(u"orders", u"note", u"remark")) << Utf8(info.GetLastError());
  ASSERT_TRUE(info.RenameTable(u"orders", u"purchases")) << Utf8(info.GetLastError());
  EXPECT_EQ(file.Value("SELECT count(remark) + count(*) FROM purchases"), "3");
  ASSERT_TRUE(info.DropTable(u"purchases")) << Utf8(info.GetLastError());
  EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master WHERE name='purchases'"), "0");
  EXPECT_FALSE(info.DropColumn(u"gone", u"x") && info.RenameTable(u"gone", u"still_gone"));

  // Without a reader each says so rather than crash.
  DatabaseInfo offline(u"offline");
  EXPECT_FALSE(offline.CreateTable(DBTableInfo()));
  EXPECT_EQ(Utf8(offline.GetLastError()), "Not connected to the database");
  EXPECT_FALSE(offline.DropTable(u"x"));
  EXPECT_EQ(offline.GetLastErrorCode(), -1);
  EXPECT_EQ(Utf8(offline.FormatColumnType(u"VARCHAR", 10, 0)), "VARCHAR");
}

TEST(DatabaseInfoSqlFileTest, AnEmptySQLiteFileIsADatabase) {
  testing_support::TempDir dir;
  DatabaseInfo info(u"new");
  CString path = testing_support::ProgramPath(dir / "fresh.sqlite");
  ASSERT_TRUE(info.CreateDatabaseFile(1, path, CString())) << Utf8(info.GetLastError());
  EXPECT_EQ(testing_support::ReadBytes(dir / "fresh.sqlite").substr(0, 15), "SQLite format 3");

  EXPECT_FALSE(info.CreateDatabaseFile(1, testing_support::ProgramPath(dir / "no/such/folder/x.sqlite"), CString()));
  EXPECT_NE(info.GetLastError().Find(u"x.sqlite"), -1) << Utf8(info.GetLastError());
  for (int kind : {0, 2, 7}) {
    EXPECT_FALSE(info.CreateDatabaseFile(kind, testing_support::ProgramPath(dir / "other.db"), u"pw")) << kind;
    EXPECT_EQ(info.GetLastErrorCode(), -1);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "other.db"));
}

TEST_F(DatabaseInfoSqlTest, AJournalFileRecreatesTables) {
  pugi::xml_document journal;
  info.ExportTablesAsOperations(journal.append_child("database"), {u"orders"}, true);
  testing_support::TempDir dir;
  ASSERT_TRUE(journal.save_file((dir / "journal.xml").c_str()));

  SQLiteTestFile other;
  DatabaseInfo copy(u"copy");
  ASSERT_TRUE(copy.Connect(other.ConnectionString()));
  RecordedProgress progress;
  ASSERT_TRUE(copy.ImportDatabaseScript(testing_support::ProgramPath(dir / "journal.xml"), &progress))
      << Utf8(copy.GetLastError());
  EXPECT_EQ(other.Value("SELECT sum(total) FROM orders"), "512.0");
  EXPECT_EQ(progress.events,
            (std::vector<std::string>{"begin Loading Project ...", "status Importing database... 50"}));

  testing_support::WriteBytes(dir / "broken.xml", "<database><operations>");
  CString broken = testing_support::ProgramPath(dir / "broken.xml");
  EXPECT_FALSE(copy.ImportDatabaseScript(broken, nullptr));
  EXPECT_EQ(Utf8(copy.GetLastError()), "Error parsing database script: " + Utf8(broken) + "\r\n");
}

}  // namespace
