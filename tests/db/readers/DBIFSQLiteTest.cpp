// The SQLite reader on real database files: the catalogue, paging, the
// CREATE TABLE script, and the table rebuild behind column changes.
#include "db/readers/DBIFSQLite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/SQLiteTestFile.h"

using db_testing::SQLiteTestFile;
using db_testing::Utf8;

namespace {

// A table with an index on its middle column, a trigger that writes into
// another table, and a view over it.
const char* const kShopSetup =
    "CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, a VARCHAR(20) NOT NULL DEFAULT 'none', b INTEGER);"
    "CREATE TABLE log(note TEXT);"
    "CREATE INDEX t_a ON t(a);"
    "CREATE UNIQUE INDEX t_b ON t(b);"
    "CREATE TRIGGER t_added AFTER INSERT ON t BEGIN INSERT INTO log VALUES ('added ' || new.id); END;"
    "CREATE VIEW t_view AS SELECT id, a FROM t;"
    "INSERT INTO t(a, b) VALUES ('one', 1), ('two', 2), ('three', NULL);"
    "DELETE FROM log;";

std::string Schema(SQLiteTestFile& file, const std::string& type, const std::string& name) {
  return file.Value("SELECT sql FROM sqlite_master WHERE type='" + type + "' AND name='" + name + "'");
}

std::vector<std::string> ColumnNames(SQLiteTestFile& file, const std::string& table) {
  return file.Column("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid");
}

}  // namespace

TEST(DBIFSQLiteTest, ListsTablesBeforeViewsEachByName) {
  SQLiteTestFile file("CREATE TABLE zeta(x); CREATE TABLE alpha(x); CREATE VIEW beta AS SELECT 1;");
  auto reader = file.Connect();
  std::vector<CString> names, types;
  reader->ListTables(names, &types);
  ASSERT_EQ(static_cast<int>(names.size()), 3);
  EXPECT_EQ(names[0], u"alpha");
  EXPECT_EQ(names[1], u"zeta");
  EXPECT_EQ(names[2], u"beta");
  EXPECT_EQ(types[0], u"TABLE");
  EXPECT_EQ(types[2], u"VIEW");
}

TEST(DBIFSQLiteTest, ReadsColumnsKeysDefaultsAndAutoIncrement) {
  SQLiteTestFile file(
      "CREATE TABLE orders(id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(20) NOT NULL DEFAULT 'x''y',"
      " price DECIMAL(10,2), made DATETIME, raw, note TEXT DEFAULT NULL);"
      "CREATE TABLE lines(\"order\" INTEGER, line INTEGER, qty REAL, PRIMARY KEY(line, \"order\"));"
      "CREATE TABLE plain(id INTEGER PRIMARY KEY, autoincrement_note TEXT DEFAULT 'AUTOINCREMENT');");
  auto reader = file.Connect();

  DBTableInfo orders;
  reader->ReadTableStructure(u"orders", orders);
  EXPECT_EQ(orders.name, u"orders");
  ASSERT_EQ(orders.dbfields.size(), 6u);
  struct Expected {
    const char16_t* name;
    const char16_t* typeName;
    int type;
    bool nullable;
    bool autoInc;
    const char16_t* defaultValue;
  };
  const Expected expected[] = {
      {u"id", u"INTEGER", 3, true, true, u""},        {u"name", u"VARCHAR(20)", 202, false, false, u"'x''y'"},
      {u"price", u"DECIMAL(10,2)", 131, true, false, u""}, {u"made", u"DATETIME", 135, true, false, u""},
      {u"raw", u"BLOB", 205, true, false, u""},       {u"note", u"TEXT", 202, true, false, u"NULL"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(Utf8(expected[i].name));
    const DBFieldInfo& field = orders.dbfields[i];
    EXPECT_EQ(field.name, expected[i].name);
    EXPECT_EQ(field.typeName, expected[i].typeName);
    EXPECT_EQ(field.type, expected[i].type);
    EXPECT_EQ(static_cast<bool>(field.nullable), expected[i].nullable);
    EXPECT_EQ(static_cast<bool>(field.autoInc), expected[i].autoInc);
    EXPECT_EQ(field.defaultValue, expected[i].defaultValue);
  }
  ASSERT_EQ(orders.dbkeys.size(), 1u);
  EXPECT_EQ(orders.dbkeys[0], u"id");

  // Key columns come in key order, not column order.
  DBTableInfo lines;
  reader->ReadTableStructure(u"lines", lines);
  ASSERT_EQ(lines.dbkeys.size(), 2u);
  EXPECT_EQ(lines.dbkeys[0], u"line");
  EXPECT_EQ(lines.dbkeys[1], u"order");

  // The word in a name or a literal does not make the key count up.
  DBTableInfo plain;
  reader->ReadTableStructure(u"plain", plain);
  EXPECT_FALSE(plain.dbfields[0].autoInc);

  DBTableInfo missing;
  EXPECT_THROW(reader->ReadTableStructure(u"nowhere", missing), DBException);
}

TEST(DBIFSQLiteTest, PagesSelectsWithLimitAndLeavesOtherStatementsAlone) {
  SQLiteTestFile file("CREATE TABLE n(v INTEGER); INSERT INTO n VALUES (1),(2),(3),(4),(5),(6);");
  auto reader = file.Connect();
  struct Case {
    const char16_t* sql;
    int maxRows;
    int skip;
    std::vector<CString> values;
  } cases[] = {
      {u"SELECT v FROM n ORDER BY v", 2, 1, {u"2", u"3"}},
      {u"select v from n order by v;", -1, 4, {u"5", u"6"}},
      {u"SELECT v FROM n ORDER BY v -- last", 1, 0, {u"1"}},
      {u"SELECT v FROM n ORDER BY v LIMIT 3", 2, 0, {u"1", u"2"}},
      {u"SELECT v FROM n WHERE v IN (SELECT v FROM n LIMIT 2) ORDER BY v", 5, 1, {u"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.sql));
    DBResultSet rows;
    reader->QueryRows(c.sql, rows, c.maxRows, c.skip, static_cast<unsigned>(-1));
    ASSERT_EQ(rows.GetRowCount(), static_cast<int>(c.values.size()));
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(rows.GetValue(static_cast<int>(i), 0), c.values[i]);
  }
  DBResultSet none;
  reader->QueryRows(u"SELECT v FROM n", none, 0, 0, static_cast<unsigned>(-1));
  EXPECT_EQ(none.GetRowCount(), 0);
  ASSERT_EQ(none.names.size(), 1u);
  EXPECT_EQ(none.names[0], u"v");
}

TEST(DBIFSQLiteTest, CreateTableScriptWritesKeysAndKeepsDeclaredTypes) {
  DBIFSQLite reader;
  DBTableInfo table;
  table.name = u"t";
  DBFieldInfo id;
  id.name = u"id";
  id.type = 3;
  id.typeName = u"INTEGER";
  id.autoInc = 1;
  id.nullable = 0;
  DBFieldInfo a;
  a.name = u"a";
  a.type = 202;
  a.defaultValue = u"it's";
  table.dbfields = {id, a};
  table.dbkeys = {u"id"};
  EXPECT_EQ(Utf8(reader.GetCreateTableScript(table)),
            "CREATE TABLE \"t\"(\r\n\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT\r\n"
            ", \"a\" TEXT DEFAULT 'it''s'\r\n);\r\n");
  table.dbkeys = {u"id", u"a"};
  EXPECT_EQ(Utf8(reader.GetCreateTableScript(table)),
            "CREATE TABLE \"t\"(\r\n\"id\" INTEGER NOT NULL\r\n, \"a\" TEXT DEFAULT 'it''s'\r\n"
            ", PRIMARY KEY(\"id\", \"a\")\r\n);\r\n");
}

TEST(DBIFSQLiteTest, CreatedTableReadsBackAsItWasDescribed) {
  SQLiteTestFile file("CREATE TABLE src(id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(20) NOT NULL DEFAULT "
                      "'a''b', qty REAL DEFAULT -1.5, at DATETIME DEFAULT CURRENT_TIMESTAMP);");
  auto reader = file.Connect();
  DBTableInfo source;
  reader->ReadTableStructure(u"src", source);
  DBTableInfo copy(source);
  copy.name = u"dst";
  reader->CreateTable(copy);
  DBTableInfo back;
  reader->ReadTableStructure(u"dst", back);
  ASSERT_EQ(back.dbfields.size(), source.dbfields.size());
  for (size_t i = 0; i < back.dbfields.size(); ++i) {
    SCOPED_TRACE(Utf8(source.dbfields[i].name));
    EXPECT_EQ(back.dbfields[i].name, source.dbfields[i].name);
    EXPECT_EQ(back.dbfields[i].typeName, source.dbfields[i].typeName);
    EXPECT_EQ(back.dbfields[i].defaultValue, source.dbfields[i].defaultValue);
    EXPECT_EQ(back.dbfields[i].nullable, source.dbfields[i].nullable);
    EXPECT_EQ(back.dbfields[i].autoInc, source.dbfields[i].autoInc);
  }
  file.Exec("INSERT INTO dst(id) VALUES (7)");
  EXPECT_EQ(file.Rows("SELECT name, qty FROM dst")[0], (std::vector<std::string>{"a'b", "-1.5"}));
}

TEST(DBIFSQLiteTest, CreateTableRefusesANameInUseAndKeepsItsRows) {
  SQLiteTestFile file("CREATE TABLE Customers(id INTEGER PRIMARY KEY, name TEXT);"
                      "INSERT INTO Customers VALUES (1, 'Ann'), (2, 'Bob');"
                      "CREATE VIEW v AS SELECT 1 AS x;");
  auto reader = file.Connect();
  DBTableInfo table;
  table.name = u"customers";  // SQLite's names ignore case
  DBFieldInfo id;
  id.name = u"id";
  id.type = 3;
  table.dbfields = {id};
  try {
    reader->CreateTable(table);
    FAIL() << "an existing table was replaced";
  } catch (const DBException& e) {
    EXPECT_NE(Utf8(e.GetMessage()).find("customers already exists"), std::string::npos) << Utf8(e.GetMessage());
  }
  EXPECT_EQ(file.Value("SELECT count(*) FROM Customers"), "2");
  EXPECT_EQ(ColumnNames(file, "Customers"), (std::vector<std::string>{"id", "name"}));
  table.name = u"v";
  EXPECT_THROW(reader->CreateTable(table), DBException);
}

TEST(DBIFSQLiteTest, RenamingAMiddleColumnKeepsRowsIndexesTriggersAndViews) {
  SQLiteTestFile file(kShopSetup);
  auto reader = file.Connect();
  reader->RenameColumn(u"t", u"A", u"x");  // found whatever the case of the name given

  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "x", "b"}));
  EXPECT_EQ(file.Rows("SELECT id, x, b FROM t ORDER BY id"),
            (std::vector<std::vector<std::string>>{{"1", "one", "1"}, {"2", "two", "2"}, {"3", "three", "<null>"}}));
  EXPECT_NE(Schema(file, "index", "t_a").find("x"), std::string::npos) << Schema(file, "index", "t_a");
  EXPECT_EQ(Schema(file, "index", "t_b"), "CREATE UNIQUE INDEX t_b ON t(b)");
  EXPECT_NE(Schema(file, "trigger", "t_added"), "<no row>");
  EXPECT_EQ(file.Column("SELECT x FROM t_view ORDER BY id"), (std::vector<std::string>{"one", "two", "three"}));
  // The key still counts up, the NOT NULL and the default stay.
  DBTableInfo t;
  reader->ReadTableStructure(u"t", t);
  ASSERT_EQ(t.dbkeys.size(), 1u);
  EXPECT_EQ(t.dbkeys[0], u"id");
  EXPECT_TRUE(t.dbfields[0].autoInc);
  EXPECT_FALSE(t.dbfields[1].nullable);
  EXPECT_EQ(t.dbfields[1].defaultValue, u"'none'");
  file.Exec("INSERT INTO t(b) VALUES (9)");
  EXPECT_EQ(file.Value("SELECT id || ' ' || x FROM t WHERE b = 9"), "4 none");
  EXPECT_EQ(file.Column("SELECT note FROM log"), (std::vector<std::string>{"added 4"}));
  EXPECT_THROW(file.Exec("INSERT INTO t(x, b) VALUES ('dup', 9)"), std::runtime_error);  // the unique index holds
  EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master WHERE name LIKE '\\_t\\_old%' ESCAPE '\\'"), "0");
}

TEST(DBIFSQLiteTest, RenamingAKeyColumnKeepsTheKey) {
  SQLiteTestFile file(kShopSetup);
  auto reader = file.Connect();
  reader->RenameColumn(u"t", u"id", u"ident");
  DBTableInfo t;
  reader->ReadTableStructure(u"t", t);
  ASSERT_EQ(t.dbkeys.size(), 1u);
  EXPECT_EQ(t.dbkeys[0], u"ident");
  EXPECT_TRUE(t.dbfields[0].autoInc);
  file.Exec("INSERT INTO t(a) VALUES ('four')");
  EXPECT_EQ(file.Value("SELECT ident FROM t WHERE a = 'four'"), "4");

  file.Exec("CREATE TABLE pair(x INTEGER, y INTEGER, PRIMARY KEY(x, y)); INSERT INTO pair VALUES (1, 1), (1, 2);");
  reader->RenameColumn(u"pair", u"y", u"z");
  DBTableInfo pair;
  reader->ReadTableStructure(u"pair", pair);
  EXPECT_EQ(pair.dbkeys, (std::vector<CString>{u"x", u"z"}));
  EXPECT_THROW(file.Exec("INSERT INTO pair VALUES (1, 2)"), std::runtime_error);
}

TEST(DBIFSQLiteTest, ChangingATypeAndDroppingAColumnKeepIndexesAndTriggers) {
  SQLiteTestFile file(kShopSetup);
  auto reader = file.Connect();
  DBTableInfo t;
  reader->ReadTableStructure(u"t", t);
  DBFieldInfo b = t.dbfields[2];
  b.type = 202;
  b.typeName = u"TEXT";
  reader->ChangeColumn(u"t", u"b", b, 2);
  EXPECT_EQ(file.Value("SELECT type FROM pragma_table_info('t') WHERE name='b'"), "TEXT");
  EXPECT_EQ(file.Value("SELECT typeof(b) FROM t WHERE id=1"), "text");
  EXPECT_EQ(file.Value("SELECT type FROM pragma_table_info('t') WHERE name='a'"), "VARCHAR(20)");

  // The unique index on b goes with b; the index on a and the trigger stay.
  file.Exec("DROP INDEX t_b");
  reader->DropColumn(u"t", u"B");
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a"}));
  EXPECT_EQ(file.Column("SELECT a FROM t ORDER BY id"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Schema(file, "index", "t_a"), "CREATE INDEX t_a ON t(a)");
  file.Exec("INSERT INTO t(a) VALUES ('four')");
  EXPECT_EQ(file.Column("SELECT note FROM log"), (std::vector<std::string>{"added 4"}));

  // A UNIQUE constraint of the definition keeps holding.
  file.Exec("CREATE TABLE u(id INTEGER PRIMARY KEY, code TEXT UNIQUE, note TEXT); INSERT INTO u VALUES (1, 'A', 'x');");
  reader->DropColumn(u"u", u"note");
  EXPECT_EQ(ColumnNames(file, "u"), (std::vector<std::string>{"id", "code"}));
  EXPECT_THROW(file.Exec("INSERT INTO u(code) VALUES ('A')"), std::runtime_error);

  // A missing column is left alone.
  reader->DropColumn(u"t", u"nothing");
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a"}));
}

TEST(DBIFSQLiteTest, DroppingAnIndexedColumnIsRefusedAndChangesNothing) {
  SQLiteTestFile file(kShopSetup);
  auto reader = file.Connect();
  try {
    reader->DropColumn(u"t", u"b");
    FAIL() << "the unique index on b was lost";
  } catch (const DBException& e) {
    std::string message = Utf8(e.GetMessage());
    EXPECT_NE(message.find("t_b"), std::string::npos) << message;
    EXPECT_EQ(message.find("_old_"), std::string::npos) << message;
  }
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a", "b"}));
  EXPECT_EQ(Schema(file, "index", "t_b"), "CREATE UNIQUE INDEX t_b ON t(b)");
}

TEST(DBIFSQLiteTest, AFailingCopyRollsTheWholeRebuildBackAndNamesTheRealTable) {
  SQLiteTestFile file(kShopSetup);
  auto reader = file.Connect();
  std::string before = Schema(file, "table", "t");
  DBTableInfo t;
  reader->ReadTableStructure(u"t", t);
  DBFieldInfo b = t.dbfields[2];
  b.name = u"bb";
  b.nullable = 0;  // row 3 holds NULL in b
  try {
    reader->ChangeColumn(u"t", u"b", b, 1 | 16);
    FAIL() << "the copy should have failed";
  } catch (const DBException& e) {
    std::string message = Utf8(e.GetMessage());
    EXPECT_NE(message.find("NOT NULL constraint failed: t.bb"), std::string::npos) << message;
    EXPECT_EQ(message.find("_old_"), std::string::npos) << message;
  }
  EXPECT_EQ(Schema(file, "table", "t"), before);
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a", "b"}));
  EXPECT_EQ(file.Value("SELECT count(*) FROM t"), "3");
  EXPECT_EQ(Schema(file, "index", "t_b"), "CREATE UNIQUE INDEX t_b ON t(b)");
  EXPECT_NE(Schema(file, "trigger", "t_added"), "<no row>");
  EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master WHERE name LIKE '\\_t\\_old%' ESCAPE '\\'"), "0");
  // The connection is usable afterwards: no transaction is left open.
  reader->Execute(u"INSERT INTO log VALUES ('after')");
  EXPECT_EQ(file.Value("SELECT count(*) FROM log"), "1");
}

TEST(DBIFSQLiteTest, MissingColumnsAreReportedBeforeAnythingRuns) {
  SQLiteTestFile file(kShopSetup);
  auto reader = file.Connect();
  DBFieldInfo field;
  field.name = u"z";
  try {
    reader->RenameColumn(u"t", u"nothing", u"z");
    FAIL();
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage(), u"Field nothing does not exits");
    EXPECT_EQ(e.GetCode(), -1);
  }
  EXPECT_THROW(reader->ChangeColumn(u"t", u"A", field, 1), DBException);  // exact name only
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a", "b"}));
}

TEST(DBIFSQLiteTest, AddsAndRenamesTables) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER);");
  auto reader = file.Connect();
  DBFieldInfo note;
  note.name = u"note";
  note.type = 200;
  reader->AddColumn(u"t", note);
  reader->RenameTable(u"t", u"main.renamed");
  EXPECT_EQ(ColumnNames(file, "renamed"), (std::vector<std::string>{"id", "note"}));
  EXPECT_EQ(file.Value("SELECT type FROM pragma_table_info('renamed') WHERE name='note'"), "TEXT");
}

TEST(DBIFSQLiteTest, ChecksFilesWithoutCreatingThem) {
  testing_support::TempDir dir;
  auto missing = dir / "missing.sqlite";
  EXPECT_FALSE(IsSQLiteDatabaseFile(testing_support::ProgramPath(missing)));
  EXPECT_FALSE(std::filesystem::exists(missing));

  auto text = dir / "notes.txt";
  std::ofstream(text) << "These are not the pages of a database, though there are enough of them to look like one.";
  EXPECT_FALSE(IsSQLiteDatabaseFile(testing_support::ProgramPath(text)));

  SQLiteTestFile file("CREATE TABLE t(x);");
  EXPECT_TRUE(IsSQLiteDatabaseFile(testing_support::ProgramPath(file.path())));
}

TEST(DBIFSQLiteTest, ConnectionStringsAndTypes) {
  DBIFSQLite reader;
  std::vector<CString> file;
  for (const char16_t* part : {u"file", u"C:\\data\\shop.sqlite", u"", u"", u"", u"0", u""}) file.push_back(part);
  EXPECT_EQ(reader.ToCustomConnectionString(JoinConnectionString(file)), u"sqlite;C:\\\\data\\\\shop.sqlite");
  EXPECT_EQ(reader.BuildConnectionString(u"sqlite;C:\\\\data\\\\shop.sqlite"),
            u"custom;DRIVER={SQLite3 ODBC Driver};Database=C:\\data\\shop.sqlite");
  EXPECT_EQ(reader.BuildConnectionString(u"mysql;h;u;p;3306;d;;1"), u"");

  struct TypeCase {
    const char16_t* name;
    int ado;
  } types[] = {{u"bigint", 3},  {u"NVARCHAR(9)", 202}, {u"double precision", 5}, {u"boolean", 131},
               {u"DATETIME", 135}, {u"date", 7},       {u"TIMESTAMP", 134},     {u"blob", 205},
               {u"geometry", 13}};
  for (const TypeCase& c : types) EXPECT_EQ(reader.TypeNameToAdoType(c.name), c.ado) << Utf8(c.name);
  EXPECT_EQ(reader.AdoTypeToTypeName(202), u"TEXT");
  EXPECT_EQ(reader.AdoTypeToTypeName(134), u"DATETIME");
  EXPECT_EQ(reader.AdoTypeToTypeName(20), u"adIUnknown");
  EXPECT_EQ(reader.GetSqlLiteral(u"0A0b", 205), u"x'0A0b'");
  EXPECT_EQ(reader.GetSqlLiteral(u"0A'); DROP TABLE t; --", 205), u"'0A''); DROP TABLE t; --'");
}
