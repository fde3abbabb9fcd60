// The SQLite transport over real database files in a temporary folder:
// connecting, statements, queries with their limits and value forms, the
// library's error codes, column descriptions and copies.
#include "db/transports/DBTLSQLite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ProgramPath;
using testing_support::TempDir;

CString SqliteString(const std::filesystem::path& file) { return JoinConnectionString({u"sqlite", ProgramPath(file)}); }

// The exception a call throws; fails the test when it throws none.
template <typename Call>
DBException Thrown(Call call) {
  try {
    call();
  } catch (const DBException& e) {
    return e;
  }
  ADD_FAILURE() << "no DBException";
  return DBException(CString(), 0);
}

std::vector<CString> Column(const DBResultSet& result, int column) {
  std::vector<CString> values;
  EXPECT_TRUE(result.GetColumnValues(column, values));
  return values;
}

class SQLiteTransport : public ::testing::Test {
 protected:
  void SetUp() override {
    transport.Connect(SqliteString(file));
    transport.Execute(
        u"CREATE TABLE goods(id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(40) NOT NULL DEFAULT 'none',"
        u" price NUMERIC, picture BLOB, noted DATETIME);"
        u"INSERT INTO goods(name, price, picture, noted) VALUES ('tea', 2.5, x'00FF10ab7e', '2024-05-01 10:00:00');"
        u"INSERT INTO goods(name, price, picture) VALUES ('', NULL, NULL);"
        u"INSERT INTO goods(name, price) VALUES ('cocoa', 12);"
        u"INSERT INTO goods(name, price) VALUES ('rice', 3);"
        u"INSERT INTO goods(name, price) VALUES ('salt', 1);");
  }

  DBResultSet Query(const CString& sql, int maxRows = -1, int skip = 0, unsigned maxBinary = kDBNoBinaryLimit) {
    DBResultSet result;
    transport.Query(sql, result, maxRows, skip, maxBinary, false);
    return result;
  }

  TempDir dir;
  std::filesystem::path file = dir / "shop.db";
  DBTLSQLite transport;
};

TEST_F(SQLiteTransport, ConnectsCreatesTheFileAndReadsEveryValueAsText) {
  EXPECT_TRUE(transport.IsConnected());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(transport.GetConnectionString(), SqliteString(file));

  DBResultSet result = Query(u"SELECT name, price, picture, noted, id * 2 AS twice FROM goods ORDER BY id");
  EXPECT_EQ(result.names, (std::vector<CString>{u"name", u"price", u"picture", u"noted", u"twice"}));
  // An expression column has no declared type and counts as text.
  EXPECT_EQ(result.types, (std::vector<int>{adVarWChar, adNumeric, adLongVarBinary, adDBTimeStamp, adVarWChar}));
  ASSERT_EQ(result.GetRowCount(), 5);
  EXPECT_EQ(result.GetValue(0, 0), CString(u"tea"));
  EXPECT_EQ(result.GetValue(0, 1), CString(u"2.5"));
  EXPECT_EQ(result.GetValue(0, 2), CString(u"00FF10AB7E"));
  EXPECT_EQ(result.GetValue(0, 3), CString(u"2024-05-01 10:00:00"));
  EXPECT_EQ(result.GetValue(0, 4), CString(u"2"));
  // An empty text is a value; NULL is flagged.
  EXPECT_FALSE(result.IsNull(1, 0));
  EXPECT_EQ(result.GetValue(1, 0), CString());
  EXPECT_TRUE(result.IsNull(1, 1));
  EXPECT_TRUE(result.IsNull(1, 2));
  EXPECT_EQ(result.GetValue(2, 1), CString(u"12"));
}

TEST_F(SQLiteTransport, QueryPassesOverSkippedRowsAndStopsAtTheLimit) {
  struct Case {
    int maxRows;
    int skip;
    std::vector<CString> names;
  } cases[] = {
      {-1, 0, {u"tea", u"", u"cocoa", u"rice", u"salt"}},
      {2, 0, {u"tea", u""}},
      {2, 3, {u"rice", u"salt"}},
      {10, 4, {u"salt"}},
      {-1, 5, {}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "maxRows " << c.maxRows << " skip " << c.skip);
    DBResultSet result = Query(u"SELECT name FROM goods ORDER BY id", c.maxRows, c.skip);
    EXPECT_EQ(result.names, std::vector<CString>{u"name"});
    EXPECT_EQ(result.GetRowCount(), static_cast<int>(c.names.size()));
    if (result.GetRowCount() > 0) {
      EXPECT_EQ(Column(result, 0), c.names);
    }
  }
}

TEST_F(SQLiteTransport, BinaryValuesAreCutToTheByteLimit) {
  EXPECT_EQ(Query(u"SELECT picture FROM goods WHERE id = 1", -1, 0, 3).GetValue(0, 0), CString(u"00FF10"));
  EXPECT_EQ(Query(u"SELECT picture FROM goods WHERE id = 1", -1, 0, 0).GetValue(0, 0), CString());
  EXPECT_EQ(Query(u"SELECT picture FROM goods WHERE id = 1").GetValue(0, 0), CString(u"00FF10AB7E"));
}

TEST_F(SQLiteTransport, QueryRunsTheFirstStatementAndExecuteRunsThemAll) {
  DBResultSet result = Query(u"SELECT 1 AS one; SELECT 2 AS two");
  EXPECT_EQ(result.names, std::vector<CString>{u"one"});
  EXPECT_EQ(result.GetRowCount(), 1);

  transport.Execute(u"DELETE FROM goods WHERE id = 1; DELETE FROM goods WHERE id = 2");
  EXPECT_EQ(Query(u"SELECT count(*) FROM goods").GetValue(0, 0), CString(u"3"));

  // Nothing but a comment is no statement: no columns, no rows, no error.
  DBResultSet empty = Query(u"-- nothing here");
  EXPECT_TRUE(empty.names.empty());
  EXPECT_EQ(empty.GetRowCount(), 0);
}

TEST_F(SQLiteTransport, FailuresCarrySQLiteMessagesAndCodes) {
  DBException missing = Thrown([&] { transport.Execute(u"DELETE FROM nowhere"); });
  EXPECT_EQ(missing.code, SQLITE_ERROR);
  EXPECT_GE(missing.message.Find(u"no such table: nowhere"), 0) << ToUtf8String(missing.message);

  DBException constraint = Thrown([&] { transport.Execute(u"INSERT INTO goods(id, name) VALUES (1, 'again')"); });
  EXPECT_EQ(constraint.code, SQLITE_CONSTRAINT);
  EXPECT_GE(constraint.message.Find(u"UNIQUE"), 0) << ToUtf8String(constraint.message);

  DBException syntax = Thrown([&] { Query(u"SELEC name FROM goods"); });
  EXPECT_EQ(syntax.code, SQLITE_ERROR);
  EXPECT_GE(syntax.message.Find(u"syntax error"), 0) << ToUtf8String(syntax.message);

  // A failure while stepping keeps the rows read before it.
  transport.Execute(u"CREATE TABLE n(x INTEGER); INSERT INTO n VALUES (-5), (-9223372036854775808)");
  DBResultSet partial;
  DBException overflow = Thrown([&] { transport.Query(u"SELECT abs(x) FROM n ORDER BY rowid", partial, -1, 0, 0, false); });
  EXPECT_EQ(overflow.code, SQLITE_ERROR);
  EXPECT_GE(overflow.message.Find(u"integer overflow"), 0) << ToUtf8String(overflow.message);
  ASSERT_EQ(partial.GetRowCount(), 1);
  EXPECT_EQ(partial.GetValue(0, 0), CString(u"5"));
}

TEST(SQLiteTransportConnect, RefusesStringsItCannotParseAndFilesItCannotOpen) {
  TempDir dir;
  DBTLSQLite transport;
  DBException unparsable = Thrown([&] { transport.Connect(u"sqlite;a;b"); });
  EXPECT_EQ(unparsable.code, -1);
  EXPECT_EQ(unparsable.message, CString(u"Unable to parse connection string:\r\nsqlite;a;b"));
  EXPECT_FALSE(transport.IsConnected());

  // The message repeats the string, but never its password.
  EXPECT_EQ(Thrown([&] { transport.Connect(u"mysql;h;me;s3cret;3306"); }).message,
            CString(u"Unable to parse connection string:\r\nmysql;h;me;****;3306"));

  DBException cannotOpen = Thrown([&] { transport.Connect(SqliteString(dir / "no-such-folder" / "x.db")); });
  EXPECT_EQ(cannotOpen.code, SQLITE_CANTOPEN);
  EXPECT_FALSE(cannotOpen.message.IsEmpty());
  EXPECT_FALSE(transport.IsConnected());

  // A file that is not a database opens (SQLite reads lazily) and fails on first use.
  testing_support::WriteBytes(dir / "text.db", std::string(4096, 'x'));
  transport.Connect(SqliteString(dir / "text.db"));
  DBException notADatabase = Thrown([&] { transport.Execute(u"SELECT 1 FROM sqlite_master"); });
  EXPECT_EQ(notADatabase.code, SQLITE_NOTADB);
}

TEST_F(SQLiteTransport, ClosesAndConnectsAgainWithItsOwnString) {
  transport.Close();
  EXPECT_FALSE(transport.IsConnected());
  transport.Close();  // closing twice is harmless
  // Statements on a closed transport fail as SQLite fails a call without a connection.
  EXPECT_EQ(Thrown([&] { transport.Execute(u"SELECT 1"); }).code, SQLITE_MISUSE);
  EXPECT_EQ(Thrown([&] { Query(u"SELECT 1"); }).code, SQLITE_MISUSE);
  transport.Connect(transport.GetConnectionString());
  EXPECT_TRUE(transport.IsConnected());
  EXPECT_EQ(Query(u"SELECT count(*) FROM goods").GetValue(0, 0), CString(u"5"));
  // Connecting while connected closes first and opens the new file.
  transport.Connect(SqliteString(dir / "other.db"));
  EXPECT_THROW(Query(u"SELECT * FROM goods"), DBException);
}

TEST_F(SQLiteTransport, DescribesTheColumnsOfTablesAndViews) {
  std::vector<SQLiteColumnInfo> columns = transport.GetTableColumns(u"goods");
  ASSERT_EQ(columns.size(), 5u);
  EXPECT_EQ(columns[0].name, CString(u"id"));
  EXPECT_EQ(columns[0].secondName, CString(u"id"));
  EXPECT_EQ(columns[0].declaredType, CString(u"INTEGER"));
  EXPECT_TRUE(columns[0].primaryKey);
  EXPECT_TRUE(columns[0].autoIncrement);
  EXPECT_EQ(columns[1].declaredType, CString(u"VARCHAR(40)"));
  EXPECT_TRUE(columns[1].notNull);
  EXPECT_FALSE(columns[1].primaryKey);
  EXPECT_EQ(columns[1].defaultValue, CString(u"'none'"));
  EXPECT_EQ(columns[3].declaredType, CString(u"BLOB"));
  EXPECT_FALSE(columns[3].notNull);

  // A view's expression columns have no metadata: the declared types come
  // from the table_info pragma (empty for an expression).
  transport.Execute(u"CREATE VIEW cheap AS SELECT name, price * 2 AS doubled FROM goods WHERE price < 5");
  std::vector<SQLiteColumnInfo> view = transport.GetTableColumns(u"cheap");
  ASSERT_EQ(view.size(), 2u);
  EXPECT_EQ(view[0].name, CString(u"name"));
  EXPECT_EQ(view[0].declaredType, CString(u"VARCHAR(40)"));
  EXPECT_EQ(view[1].name, CString(u"doubled"));
  EXPECT_TRUE(view[1].declaredType.IsEmpty());

  EXPECT_THROW(transport.GetTableColumns(u"nowhere"), DBException);
}

TEST_F(SQLiteTransport, CopiesTheOpenDatabaseIntoAnotherFile) {
  std::filesystem::path copy = dir / "copy.db";
  ASSERT_TRUE(transport.CopyDatabaseToFile(ProgramPath(copy)));
  DBTLSQLite reader;
  reader.Connect(SqliteString(copy));
  DBResultSet result;
  reader.Query(u"SELECT name FROM goods ORDER BY id", result, -1, 0, kDBNoBinaryLimit, false);
  EXPECT_EQ(Column(result, 0), (std::vector<CString>{u"tea", u"", u"cocoa", u"rice", u"salt"}));

  // A file that cannot be made answers false and leaves the open database alone.
  EXPECT_FALSE(transport.CopyDatabaseToFile(ProgramPath(dir / "missing" / "copy.db")));
  EXPECT_EQ(Query(u"SELECT count(*) FROM goods").GetValue(0, 0), CString(u"5"));
  // Nor does copying onto its own file lose anything, whatever the answer.
  transport.CopyDatabaseToFile(ProgramPath(file));
  EXPECT_EQ(Query(u"SELECT group_concat(name, ',') FROM (SELECT name FROM goods ORDER BY id)").GetValue(0, 0),
            CString(u"tea,,cocoa,rice,salt"));
  // A file that is no database is not overwritten.
  testing_support::WriteBytes(dir / "notes.txt", std::string(4096, 'n'));
  EXPECT_FALSE(transport.CopyDatabaseToFile(ProgramPath(dir / "notes.txt")));
  EXPECT_EQ(testing_support::ReadBytes(dir / "notes.txt"), std::string(4096, 'n'));
  // Without a connection there is nothing to copy.
  DBTLSQLite closed;
  EXPECT_FALSE(closed.CopyDatabaseToFile(ProgramPath(dir / "none.db")));
  EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));
}

TEST_F(SQLiteTransport, LeavesCatalogueWorkToSqlAndTransactionsToStatements) {
  std::vector<CString> names;
  DBException tables = Thrown([&] { transport.ListTables(names, nullptr); });
  EXPECT_EQ(tables.message, CString(u"Unable to get tables list"));
  EXPECT_EQ(tables.code, -1);
  DBTableInfo info;
  EXPECT_EQ(Thrown([&] { transport.ListColumns(u"goods", CString(), info); }).message,
            CString(u"Unable to get table info"));
  EXPECT_EQ(Thrown([&] { transport.RenameTableViaCatalog(u"goods", u"wares"); }).message,
            CString(u"The current database does not support this operation"));
  int mask = 3;
  EXPECT_EQ(Thrown([&] { transport.ChangeColumnViaCatalog(u"goods", u"name", DBFieldInfo(), mask); }).code, -1);
  EXPECT_EQ(mask, 3);
  // The bracket calls do nothing, so a caller may use them on every transport.
  transport.BeginTransaction();
  transport.Execute(u"DELETE FROM goods");
  transport.RollbackTransaction();
  EXPECT_EQ(Query(u"SELECT count(*) FROM goods").GetValue(0, 0), CString(u"0"));
  transport.CommitTransaction();
  EXPECT_TRUE(transport.CanEditColumnAttribute());
  EXPECT_TRUE(transport.GetDatabaseFileName().IsEmpty());
}

TEST(SQLiteTransportTypes, DeclaredTypesMapToAdoCodes) {
  struct Case {
    const char16_t* declared;
    int ado;
  } cases[] = {
      {u"INTEGER", adInteger},       {u"BIGINT", adInteger},         {u"POINT", adInteger},
      {u"VARCHAR(20)", adVarWChar},  {u"NCHAR", adVarWChar},         {u"TEXT", adVarWChar},
      {u"TEXT(10)", adVarWChar},     {u"FLOAT", adDouble},           {u"FLOAT(8)", adVarWChar},
      {u"REAL", adDouble},           {u"DOUBLE PRECISION", adDouble}, {u"boolean", adNumeric},
      {u"Numeric", adNumeric},       {u"DECIMAL(10,2)", adNumeric},  {u"DATETIME", adDBTimeStamp},
      {u"TIMESTAMP", adDBTime},      {u"DATE", adDate},              {u"BLOB", adLongVarBinary},
      {u"", adVarWChar},             {u"something", adVarWChar},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DBTLSQLite::DeclaredTypeToAdoType(c.declared), c.ado) << ToUtf8String(CString(c.declared));
  }
}

TEST(SQLiteTransportStrings, AcceptsOnlySqliteStrings) {
  DBTLSQLite transport;
  EXPECT_TRUE(transport.AcceptsConnectionString(u"sqlite;Z:\\tmp\\a.db"));
  EXPECT_FALSE(transport.AcceptsConnectionString(u"SQLite;Z:\\tmp\\a.db"));
  EXPECT_FALSE(transport.AcceptsConnectionString(u"mysql;h;u;p;3306;db;;1"));
  EXPECT_TRUE(transport.Open(u"sqlite;Z:\\\\tmp\\\\a\\;b.db"));
  EXPECT_EQ(transport.GetDatabasePath(), CString(u"Z:\\tmp\\a;b.db"));
  EXPECT_FALSE(transport.Open(u"sqlite"));
  EXPECT_FALSE(transport.IsConnected());
}

}  // namespace

namespace {

// Table names go into the transport's own statements between double quotes;
// a quote inside the name must not end the identifier early.
TEST(SQLiteTransportNames, DescribesTablesWhoseNamesHoldQuotes) {
  TempDir dir;
  DBTLSQLite transport;
  transport.Connect(SqliteString(dir / "names.db"));
  transport.Execute(u"CREATE TABLE \"we\"\"ird\"(\"a\"\"b\" INTEGER DEFAULT 7, plain TEXT)");
  transport.Execute(u"CREATE TABLE \"x\"(victim TEXT)");

  std::vector<SQLiteColumnInfo> columns = transport.GetTableColumns(u"we\"ird");
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].name, CString(u"a\"b"));
  EXPECT_EQ(columns[0].declaredType, CString(u"INTEGER"));
  EXPECT_EQ(columns[0].defaultValue, CString(u"7"));
  EXPECT_EQ(columns[1].name, CString(u"plain"));

  // A name built to close the quote and name another table describes no
  // table rather than the other one.
  EXPECT_THROW(transport.GetTableColumns(u"nothing\" UNION SELECT * FROM \"x"), DBException);
}

}  // namespace
