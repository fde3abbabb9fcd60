// The common reader operations: quoting, literals, scripts, name resolution
// and the row statements, the last ones against real SQLite files.
#include "db/readers/DBInfoFetcher.h"

#include <gtest/gtest.h>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "project/connections/DatabaseRecords.h"
#include "db/readers/IdentifierQuotes.h"
#include "tests/db/readers/SQLiteTestFile.h"

using db_testing::SQLiteTestFile;
using db_testing::Utf8;

namespace {

// The SQLite reader with the quotes and default schema of a server engine,
// for the base bodies that depend on them.
class BracketReader : public DBIFSQLite {
 public:
  explicit BracketReader(const CString& defaultSchema = CString()) {
    m_strLeftQuote = u"[";
    m_strRightQuote = u"]";
    m_strDefaultSchema = defaultSchema;
  }
};

DBResultSet Rows(std::vector<CString> names, std::vector<int> types, std::vector<std::vector<const char16_t*>> cells) {
  DBResultSet rows;
  for (auto& name : names) rows.names.push_back(name);
  for (int type : types) rows.types.push_back(type);
  for (auto& cellRow : cells) {
    DBRecord record;
    for (const char16_t* cell : cellRow) record.Add(cell ? DBField(cell) : DBField::Null());
    rows.rows.push_back(record);
  }
  return rows;
}

}  // namespace

TEST(DBInfoFetcherTest, QuotesSplitsAndUnquotesNames) {
  BracketReader brackets;
  struct Case {
    const char16_t* name;
    const char16_t* quoted;
  } identifiers[] = {{u"col", u"[col]"}, {u"[col]", u"[col]"}, {u"col]", u"[col]"}, {u"[col", u"[col]"}, {u"", u""}};
  for (const Case& c : identifiers) EXPECT_EQ(brackets.QuoteIdentifier(c.name), c.quoted) << Utf8(c.name);

  EXPECT_EQ(brackets.QuoteTableName(u"db.dbo.t"), u"[db].[dbo.t]");
  EXPECT_EQ(brackets.QuoteTableName(u"[a.b]"), u"[a].[b]");
  EXPECT_EQ(brackets.QuoteTableName(u"t"), u"[t]");
  EXPECT_EQ(brackets.UnquoteIdentifier(u"[a]]b[c]"), u"abc");

  CString schema, table;
  brackets.SplitTableName(u"[dbo].[my.table]", schema, table);
  EXPECT_EQ(schema, u"dbo");
  EXPECT_EQ(table, u"my.table");
  SplitQualifiedName(u"\"plain\"", schema, table, u"\"", u"\"");
  EXPECT_EQ(schema, u"");
  EXPECT_EQ(table, u"plain");
  EXPECT_EQ(RemoveIdentifierQuotes(u"`a`", u"", u""), u"`a`");
}

TEST(DBInfoFetcherTest, LiteralsQuoteTextsAndLetOnlyPlainNumbersThroughBare) {
  DBIFSQLite reader;
  struct Case {
    const char16_t* value;
    int type;
    const char16_t* literal;
  } cases[] = {
      {u"O'Brien", 200, u"'O''Brien'"},
      {u"   ", 3, u"NULL"},
      {u"42", 200, u"'42'"},
      {u" 42 ", 3, u"42"},
      {u"-1.5e3", 5, u"-1.5e3"},
      {u".5", 131, u".5"},
      {u"", 200, u"''"},
      {u"1; DROP TABLE t", 3, u"'1; DROP TABLE t'"},
      {u"1)--", 5, u"'1)--'"},
      {u"0x10", 3, u"'0x10'"},
      {u"1e", 5, u"'1e'"},
      {u"2 OR 1=1", 20, u"'2 OR 1=1'"},
  };
  for (const Case& c : cases) EXPECT_EQ(reader.GetSqlLiteral(c.value, c.type), c.literal) << Utf8(c.value);
}

TEST(DBInfoFetcherTest, InsertedNumbersCannotCarryStatements) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER, name TEXT); CREATE TABLE keep(x); INSERT INTO keep VALUES (1);");
  auto reader = file.Connect();
  DBResultSet rows = Rows({u"id", u"name"}, {3, 200},
                          {{u"1", u"plain"}, {u"2); DROP TABLE keep; --", u"x"}, {nullptr, u"null id"}});
  reader->InsertRecord(u"t", rows, u"", u"", true);
  EXPECT_EQ(file.Value("SELECT count(*) FROM keep"), "1");
  EXPECT_EQ(file.Rows("SELECT id, name FROM t ORDER BY rowid"),
            (std::vector<std::vector<std::string>>{
                {"1", "plain"}, {"2); DROP TABLE keep; --", "x"}, {"<null>", "null id"}}));
}

TEST(DBInfoFetcherTest, InsertLeavesOutColumnsFilledByTheDatabase) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT);");
  auto reader = file.Connect();
  DBResultSet rows = Rows({u"id", u"name"}, {3, 200}, {{u"77", u"first"}, {u"78", u"second"}});
  reader->InsertRecord(u"t", rows, u"", u"", false);
  EXPECT_EQ(file.Rows("SELECT id, name FROM t ORDER BY id"),
            (std::vector<std::vector<std::string>>{{"1", "first"}, {"2", "second"}}));
}

TEST(DBInfoFetcherTest, UpdateChangesOnlyTheRowItsKeyNames) {
  SQLiteTestFile file("CREATE TABLE t(a INTEGER, b INTEGER, name TEXT, PRIMARY KEY(a, b));"
                      "INSERT INTO t VALUES (1, 1, 'one'), (1, 2, 'two'), (2, 1, 'three');");
  auto reader = file.Connect();
  reader->UpdateRecord(u"t", Rows({u"name", u"B", u"a"}, {200, 3, 3}, {{u"changed", u"2", u"1"}}), u"", u"", false);
  EXPECT_EQ(file.Column("SELECT name FROM t ORDER BY a, b"), (std::vector<std::string>{"one", "changed", "three"}));
}

TEST(DBInfoFetcherTest, UpdateRefusesRowsItCannotName) {
  SQLiteTestFile file("CREATE TABLE keyed(id INTEGER PRIMARY KEY, name TEXT);"
                      "CREATE TABLE loose(id INTEGER, name TEXT);"
                      "INSERT INTO keyed VALUES (1, 'a'), (2, 'b');"
                      "INSERT INTO loose VALUES (1, 'a'), (2, 'b');");
  auto reader = file.Connect();
  struct Case {
    const char* why;
    const char16_t* table;
    DBResultSet rows;
  } cases[] = {
      {"no key column in the row", u"keyed", Rows({u"name"}, {200}, {{u"x"}})},
      {"a null key", u"keyed", Rows({u"id", u"name"}, {3, 200}, {{nullptr, u"x"}})},
      {"a table without a key", u"loose", Rows({u"id", u"name"}, {3, 200}, {{u"1", u"x"}})},
      {"no row at all", u"keyed", Rows({u"id", u"name"}, {3, 200}, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_THROW(reader->UpdateRecord(c.table, c.rows, u"", u"", false), DBException);
  }
  EXPECT_EQ(file.Column("SELECT name FROM keyed ORDER BY id"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(file.Column("SELECT name FROM loose ORDER BY id"), (std::vector<std::string>{"a", "b"}));
}

TEST(DBInfoFetcherTest, ScriptsDropCountAndForeignKeys) {
  BracketReader reader;
  DBTableInfo table;
  table.name = u"orders";
  table.schema = u"";
  table.type = 1;
  EXPECT_EQ(reader.GetDropTableScript(table), u"DROP VIEW [orders];\r\n");
  table.type = 2;
  EXPECT_EQ(reader.GetDropTableScript(table), u"DROP TABLE [orders];\r\n");
  EXPECT_EQ(reader.GetRowCountSql(table), u"SELECT COUNT(*) FROM [orders]");

  DBFKInfo key;
  key.name = u"fk_customer";
  key.refTable = u"customers";
  key.del_rule = 1;
  key.upd_rule = 2;
  DBFKColumn pair;
  pair.column = u"customer";
  pair.ref_column = u"id";
  key.dbfkcolumns.push_back(pair);
  table.dbfkeys.push_back(key);
  EXPECT_EQ(reader.GetTableForeignKeysScript(table),
            u"ALTER TABLE [orders] ADD CONSTRAINT [fk_customer] FOREIGN KEY([customer]) REFERENCES [customers]([id])  "
            u"ON DELETE CASCADE  ON UPDATE SET NULL; \r\n");
  // A key over a primary-key column gets no rules.
  table.dbkeys.push_back(u"customer");
  EXPECT_EQ(reader.GetForeignKeyConstraintScript(table, key),
            u"ALTER TABLE [orders] ADD CONSTRAINT [fk_customer] FOREIGN KEY([customer]) REFERENCES [customers]([id])  ; "
            u"\r\n");
}

TEST(DBInfoFetcherTest, DataScriptSkipsUnknownColumnsAndWritesNulls) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER, name TEXT, extra TEXT);"
                      "INSERT INTO t VALUES (1, 'it''s', 'x'), (2, NULL, 'y');");
  auto reader = file.Connect();
  DBTableInfo table;
  reader->ReadTableStructure(u"t", table);
  table.dbfields.pop_back();  // "extra" is not part of the description
  EXPECT_EQ(Utf8(reader->GetDataInsertScript(table, -1, nullptr)),
            "INSERT INTO \"t\" (\"id\",\"name\") VALUES (1,'it''s');\r\n"
            "INSERT INTO \"t\" (\"id\",\"name\") VALUES (2,NULL);\r\n");
  std::atomic<bool> cancel{true};
  EXPECT_EQ(reader->GetDataInsertScript(table, -1, &cancel), u"");
}

TEST(DBInfoFetcherTest, DropTableDropsTablesAndViewsByTheirKind) {
  SQLiteTestFile file("CREATE TABLE t(x); CREATE VIEW v AS SELECT x FROM t;");
  auto reader = file.Connect();
  reader->DropTable(u"v");
  reader->DropTable(u"t");
  EXPECT_EQ(file.Value("SELECT count(*) FROM sqlite_master"), "0");
  EXPECT_THROW(reader->DropTable(u"t"), DBException);
}

TEST(DBInfoFetcherTest, ResolvesNamesAndSchemas) {
  std::vector<CString> names;
  for (const char16_t* name : {u"dbo.T", u"x.T", u"other"}) names.push_back(name);

  BracketReader unconnected(u"dbo");
  CString name = u"OTHER";
  EXPECT_TRUE(unconnected.ResolveTableName(name, names));
  EXPECT_EQ(name, u"other");
  name = u"T";
  EXPECT_FALSE(unconnected.ResolveTableName(name, names));  // only the exact match without a connection

  SQLiteTestFile file;
  BracketReader withSchema(u"x");
  withSchema.Connect(file.ConnectionString());
  name = u"t";
  EXPECT_TRUE(withSchema.ResolveTableName(name, names));
  EXPECT_EQ(name, u"x.T");
  BracketReader noSchema;
  noSchema.Connect(file.ConnectionString());
  name = u"t";
  EXPECT_TRUE(noSchema.ResolveTableName(name, names));
  EXPECT_EQ(name, u"dbo.T");

  CString schema = u"sales";
  EXPECT_TRUE(withSchema.SchemaExists(schema));
  EXPECT_EQ(schema, u"x");
  EXPECT_EQ(withSchema.BuildQualifiedName(schema, u"t"), u"x.t");
  schema = u"sales";
  EXPECT_FALSE(noSchema.SchemaExists(schema));
  EXPECT_EQ(schema, u"");
  EXPECT_EQ(noSchema.BuildQualifiedName(schema, u"t"), u"t");
}

TEST(DBInfoFetcherTest, UnsupportedOperationsSaySo) {
  SQLiteTestFile file;
  auto reader = file.Connect();
  DBFKInfo key;
  try {
    reader->UnsupportedKeyOperation(u"a", u"b");
    FAIL();
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage(), u"The current database does not support this operation");
    EXPECT_EQ(e.GetCode(), -1);
  }
  DBIFSQLite unconnected;
  EXPECT_FALSE(unconnected.HasTransport());
  EXPECT_THROW(unconnected.Execute(u"SELECT 1"), DBException);
  EXPECT_FALSE(unconnected.CopyDatabaseToFile(u"Z:\\tmp\\never.sqlite"));
  EXPECT_TRUE(reader->HasTransport());
  EXPECT_TRUE(reader->AcceptsConnectionString(u"sqlite;Z:\\\\elsewhere.db"));
  EXPECT_FALSE(reader->AcceptsConnectionString(u"mysql;h;u;p;3306;d;;1"));
}
