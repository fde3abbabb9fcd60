// The ODBC transport through the real driver manager and the SQLite3 ODBC
// driver over a real database file: values, paging, long and binary data,
// catalogue lists, errors and the stored forms of a connection.
#include "db/transports/DBTLODBC.h"

#include <gtest/gtest.h>

#include "tests/db/readers/SQLiteTestFile.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionProperties.h"

namespace {

using db_testing::SQLiteTestFile;
using db_testing::Utf8;

const char* kSchema =
    "CREATE TABLE customers (id INTEGER PRIMARY KEY, name VARCHAR(50), note TEXT, photo BLOB, price DOUBLE);"
    "CREATE TABLE people (id INTEGER, region INTEGER, label VARCHAR(20), PRIMARY KEY (id, region));"
    "CREATE TABLE orders (oid INTEGER PRIMARY KEY, buyer INTEGER REFERENCES customers(id) ON DELETE CASCADE,"
    "  seller INTEGER REFERENCES customers(id) ON DELETE SET NULL, pid INTEGER, pregion INTEGER,"
    "  FOREIGN KEY (pid, pregion) REFERENCES people(id, region));"
    "CREATE VIEW names AS SELECT name FROM customers;"
    "INSERT INTO customers (id, name, note) VALUES (1, 'first', NULL), (2, '', 'x'), (3, 'third', 'y'),"
    "  (4, 'fourth', 'z'), (5, 'fifth', 'w');";

CString OdbcText(const SQLiteTestFile& file) {
  return u"custom;Driver={SQLite3};Database=" + FromUtf8String(file.path().string());
}

class DBTLODBCSQLiteTest : public ::testing::Test {
 protected:
  DBTLODBCSQLiteTest() : m_file(kSchema) { m_odbc.Connect(OdbcText(m_file)); }

  DBResultSet Query(const std::string& sql, int maxRows = -1, int skip = 0, unsigned maxBinary = kDBNoBinaryLimit) {
    DBResultSet result;
    m_odbc.Query(FromUtf8String(sql), result, maxRows, skip, maxBinary, false);
    return result;
  }

  SQLiteTestFile m_file;
  DBTLODBC m_odbc;
};

TEST_F(DBTLODBCSQLiteTest, ConnectsExecutesAndQueries) {
  EXPECT_TRUE(m_odbc.IsConnected());
  m_odbc.Execute(u"INSERT INTO customers (id, name) VALUES (6, 'sixth')");
  EXPECT_EQ(m_file.Value("SELECT name FROM customers WHERE id = 6"), "sixth");

  DBResultSet result = Query("SELECT id, name FROM customers ORDER BY id");
  ASSERT_EQ(result.names, (std::vector<CString>{u"id", u"name"}));
  ASSERT_EQ(result.GetRowCount(), 6);
  EXPECT_EQ(result.GetValue(5, 1), u"sixth");

  m_odbc.Close();
  EXPECT_FALSE(m_odbc.IsConnected());
  // A statement connects again on its own with the text held.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM customers").GetValue(0, 0), u"6");
  EXPECT_TRUE(m_odbc.IsConnected());
}

TEST_F(DBTLODBCSQLiteTest, PagesWithMaxRowsAndSkip) {
  struct Case {
    int maxRows;
    int skip;
    std::vector<CString> ids;
  };
  const Case cases[] = {
      {-1, 0, {u"1", u"2", u"3", u"4", u"5"}},
      {0, 0, {}},
      {2, 0, {u"1", u"2"}},
      {2, 1, {u"2", u"3"}},
      {-1, 3, {u"4", u"5"}},
      {10, 4, {u"5"}},
      {3, 5, {}},
      {3, 50, {}},
  };
  for (const Case& c : cases) {
    DBResultSet result = Query("SELECT id FROM customers ORDER BY id", c.maxRows, c.skip);
    std::vector<CString> ids;
    result.GetColumnValues(0, ids);
    EXPECT_EQ(ids, c.ids) << "maxRows " << c.maxRows << " skip " << c.skip;
    // The columns are described even when no row comes back.
    EXPECT_EQ(result.names.size(), 1u);
  }
}

TEST_F(DBTLODBCSQLiteTest, AppendsToTheResultItIsGiven) {
  DBResultSet result;
  m_odbc.Query(u"SELECT id FROM customers WHERE id = 1", result, -1, 0, kDBNoBinaryLimit, false);
  m_odbc.Query(u"SELECT id FROM customers WHERE id = 2", result, -1, 0, kDBNoBinaryLimit, false);
  ASSERT_EQ(result.GetRowCount(), 2);
  EXPECT_EQ(result.GetValue(1, 0), u"2");
}

TEST_F(DBTLODBCSQLiteTest, TellsNullFromEmptyText) {
  DBResultSet result = Query("SELECT name, note, photo FROM customers WHERE id IN (1, 2) ORDER BY id");
  ASSERT_EQ(result.GetRowCount(), 2);
  EXPECT_FALSE(result.IsNull(0, 0));
  EXPECT_TRUE(result.IsNull(0, 1));
  EXPECT_TRUE(result.IsNull(0, 2)) << "a NULL binary cell";
  EXPECT_FALSE(result.IsNull(1, 0));
  EXPECT_EQ(result.GetValue(1, 0), u"");
  EXPECT_EQ(result.GetValue(1, 1), u"x");
}

// Text around the size of the first read, and far beyond it, comes back whole.
TEST_F(DBTLODBCSQLiteTest, LongTextComesBackWhole) {
  for (int length : {1, 1022, 1023, 1024, 1025, 2047, 2048, 3000, 70000}) {
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + (i * 7) % 26));
    m_file.Exec("DELETE FROM customers WHERE id = 9; INSERT INTO customers (id, note) VALUES (9, '" + text + "')");
    DBResultSet result = Query("SELECT note FROM customers WHERE id = 9");
    ASSERT_EQ(result.GetRowCount(), 1);
    EXPECT_EQ(Utf8(result.GetValue(0, 0)), text) << "length " << length;
  }
}

TEST_F(DBTLODBCSQLiteTest, NonLatinTextSurvivesBothWays) try {
  // Cyrillic, CJK and a character outside the basic plane (a surrogate pair),
  // long enough to be read in pieces.
  std::string piece = "\xD0\x96\xD0\xB8\xE6\xBC\xA2\xE5\xAD\x97\xF0\x9F\x98\x80";
  std::string text;
  while (text.size() < 5000) text += piece;
  m_odbc.Execute(u"INSERT INTO customers (id, name, note) VALUES (7, '" + FromUtf8String(piece) + u"', '" +
                 FromUtf8String(text) + u"')");
  EXPECT_EQ(m_file.Value("SELECT name FROM customers WHERE id = 7"), piece);
  DBResultSet result = Query("SELECT name, note FROM customers WHERE id = 7");
  EXPECT_EQ(Utf8(result.GetValue(0, 0)), piece);
  EXPECT_EQ(Utf8(result.GetValue(0, 1)), text);
} catch (const DBException& e) {
  FAIL() << Utf8(e.GetMessage());
}

TEST_F(DBTLODBCSQLiteTest, BinaryValuesAreUpperCaseHexWithinTheLimit) {
  // 5000 bytes: 0x00, 0x01 ... 0xFF repeated.
  auto expectedHex = [](size_t bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (size_t i = 0; i < bytes; ++i) {
      hex.push_back(digits[(i % 256) >> 4]);
      hex.push_back(digits[i % 16]);
    }
    return hex;
  };
  m_file.Exec("INSERT INTO customers (id, photo) VALUES (8, X'" + expectedHex(5000) + "')");
  ASSERT_EQ(m_file.Value("SELECT length(photo) FROM customers WHERE id = 8"), "5000");
  for (unsigned limit : {0u, 1u, 16u, 2048u, 2049u, 4096u, 5000u, kDBNoBinaryLimit}) {
    DBResultSet result = Query("SELECT photo FROM customers WHERE id = 8", -1, 0, limit);
    ASSERT_EQ(result.GetRowCount(), 1);
    EXPECT_EQ(Utf8(result.GetValue(0, 0)), expectedHex(std::min(5000u, limit))) << "limit " << limit;
    EXPECT_TRUE(IsBinaryAdoType(result.types[0]));
  }
}

TEST_F(DBTLODBCSQLiteTest, ColumnTypesAreAdoCodes) {
  DBResultSet result = Query("SELECT id, name, photo, price FROM customers WHERE 0 = 1");
  ASSERT_EQ(result.types.size(), 4u);
  EXPECT_TRUE(IsIntegerAdoType(result.types[0])) << result.types[0];
  EXPECT_TRUE(IsStringAdoType(result.types[1])) << result.types[1];
  EXPECT_TRUE(IsBinaryAdoType(result.types[2])) << result.types[2];
  EXPECT_TRUE(IsFloatAdoType(result.types[3])) << result.types[3];
}

TEST_F(DBTLODBCSQLiteTest, ListsTablesWithTheirTypes) {
  std::vector<CString> names;
  std::vector<CString> types{u"left over"};
  m_odbc.ListTables(names, &types);
  ASSERT_EQ(names.size(), types.size());
  auto typeOf = [&](const CString& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? CString(u"<absent>") : types[static_cast<size_t>(it - names.begin())];
  };
  EXPECT_EQ(typeOf(u"customers"), u"TABLE");
  EXPECT_EQ(typeOf(u"orders"), u"TABLE");
  EXPECT_EQ(typeOf(u"names"), u"VIEW");
  std::vector<CString> again{u"left over"};
  m_odbc.ListTables(again, nullptr);
  EXPECT_EQ(again, names);
}

TEST_F(DBTLODBCSQLiteTest, ListsColumnsKeysAndForeignKeys) {
  DBTableInfo info;
  info.dbfields.resize(3);
  m_odbc.ListColumns(u"orders", u"", info);
  EXPECT_EQ(info.name, u"orders");
  std::vector<CString> fieldNames;
  for (const DBFieldInfo& field : info.dbfields) fieldNames.push_back(field.name);
  EXPECT_EQ(fieldNames, (std::vector<CString>{u"oid", u"buyer", u"seller", u"pid", u"pregion"}));
  EXPECT_TRUE(IsIntegerAdoType(info.dbfields[0].type));
  EXPECT_EQ(info.dbkeys, (std::vector<CString>{u"oid"}));

  // Two references to customers stay two keys; the composite one is one key
  // of two column pairs.
  ASSERT_EQ(info.dbfkeys.size(), 3u);
  std::map<std::string, const DBFKInfo*> byColumn;
  for (const DBFKInfo& key : info.dbfkeys) byColumn[Utf8(key.dbfkcolumns[0].column)] = &key;
  ASSERT_EQ(byColumn.count("buyer"), 1u);
  ASSERT_EQ(byColumn.count("seller"), 1u);
  ASSERT_EQ(byColumn.count("pid"), 1u);
  EXPECT_EQ(byColumn["buyer"]->refTable, u"customers");
  EXPECT_EQ(byColumn["buyer"]->dbfkcolumns, (std::vector<DBFKColumn>{{u"buyer", u"id"}}));
  EXPECT_EQ(byColumn["buyer"]->del_rule, 1);
  EXPECT_EQ(byColumn["seller"]->dbfkcolumns, (std::vector<DBFKColumn>{{u"seller", u"id"}}));
  EXPECT_EQ(byColumn["seller"]->del_rule, 2);
  EXPECT_EQ(byColumn["pid"]->refTable, u"people");
  EXPECT_EQ(byColumn["pid"]->dbfkcolumns, (std::vector<DBFKColumn>{{u"pid", u"id"}, {u"pregion", u"region"}}));

  DBTableInfo people;
  m_odbc.ListColumns(u"people", u"", people);
  EXPECT_EQ(people.dbkeys, (std::vector<CString>{u"id", u"region"}));
  EXPECT_TRUE(people.dbfkeys.empty());
}

TEST_F(DBTLODBCSQLiteTest, FailuresCarryTheDriversDiagnostics) {
  try {
    m_odbc.Execute(u"INSERT INTO no_such_table VALUES (1)");
    FAIL() << "no exception";
  } catch (const DBException& e) {
    const std::string text = Utf8(e.GetMessage());
    EXPECT_EQ(e.GetCode(), kDBOwnErrorCode);
    EXPECT_EQ(text.rfind("Error executing query:\r\nSQL Error State:", 0), 0u) << text;
    EXPECT_NE(text.find("Native Error Code: "), std::string::npos) << text;
    EXPECT_NE(text.find("no_such_table"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\nINSERT INTO no_such_table VALUES (1)"), std::string::npos) << text;
  }
  // The connection stays usable.
  EXPECT_EQ(Query("SELECT COUNT(*) FROM customers").GetValue(0, 0), u"5");

  DBTableInfo info;
  m_odbc.ListColumns(u"no_such_table", u"", info);
  EXPECT_TRUE(info.dbfields.empty());
}

TEST(DBTLODBCTest, AFailedConnectionSaysWhyWithoutThePassword) {
  DBTLODBC odbc;
  try {
    odbc.Connect(u"custom;Driver={No Such Driver 42};Server=x;UID=me;PWD=secret");
    FAIL() << "no exception";
  } catch (const DBException& e) {
    const std::string text = Utf8(e.GetMessage());
    EXPECT_EQ(text.rfind("Unable to connect to the database\r\nDriver={No Such Driver 42};Server=x;UID=me;PWD=****", 0),
              0u)
        << text;
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    // The driver manager's own diagnostic follows.
    EXPECT_NE(text.find("\r\nSQL Error State:"), std::string::npos) << text;
    EXPECT_NE(text.find("No Such Driver 42' : file not found"), std::string::npos) << text;
  }
  EXPECT_FALSE(odbc.IsConnected());

  try {
    odbc.Connect(u"mysql;host;user;secret;db");
    FAIL() << "no exception";
  } catch (const DBException& e) {
    EXPECT_EQ(Utf8(e.GetMessage()).rfind("Unable to parse connection string:\r\n", 0), 0u);
    EXPECT_EQ(Utf8(e.GetMessage()).find("secret"), std::string::npos);
  }
}

// With a driver named and nothing else the driver would open its own dialog
// to ask for the rest: headless, that is a clear error instead.
TEST(DBTLODBCTest, ADriverAloneIsRefusedInsteadOfPrompting) {
  DBTLODBC odbc;
  try {
    odbc.Connect(u"custom;Driver={SQLite3}");
    FAIL() << "no exception";
  } catch (const DBException& e) {
    const std::string text = Utf8(e.GetMessage());
    EXPECT_EQ(text.rfind("Unable to connect to the database\r\nDriver={SQLite3}\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("dialog"), std::string::npos) << text;
  }
  EXPECT_FALSE(odbc.IsConnected());
}

TEST(DBTLODBCTest, OpensOnlyItsOwnStrings) {
  struct Case {
    const char16_t* stored;
    bool opens;
    const char16_t* text;
    bool accepts;
  };
  const Case cases[] = {
      {u"custom;Driver={SQLite3};Database=/tmp/a.db", true, u"Driver={SQLite3};Database=/tmp/a.db", true},
      {u"custom;DSN=shop;UID=u", true, u"DSN=shop;UID=u", true},
      {u"custom;Provider=SQLOLEDB;Data Source=s", true, u"Provider=SQLOLEDB;Data Source=s", false},
      {u"custom;Server=s", true, u"Server=s", false},
      {u"odbcdsn;shop;me;pa\\;ss", true, u"DSN=shop;UID=me;PWD={pa;ss}", true},
      {u"Custom;Driver={x}", false, u"", false},
      {u"mysql;h;u;p;d", false, u"", false},
  };
  for (const Case& c : cases) {
    DBTLODBC odbc;
    EXPECT_EQ(odbc.Open(c.stored), c.opens) << Utf8(c.stored);
    EXPECT_EQ(odbc.GetOdbcConnectionText(), CString(c.text)) << Utf8(c.stored);
    EXPECT_EQ(odbc.AcceptsConnectionString(c.stored), c.accepts) << Utf8(c.stored);
    EXPECT_FALSE(odbc.IsConnected());
  }
}

TEST(DBTLODBCTest, ADataSourceLoginIsStoredInItsOwnForm) {
  struct Case {
    const char16_t* stored;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"custom;DSN=shop;UID=me;PWD=pw", u"odbcdsn;shop;me;pw"},
      {u"custom;pwd=a\\b;dsn=shop;uid=me", u"odbcdsn;shop;me;a\\\\b"},
      {u"custom;DSN=shop;UID=me;PWD=pw;Port=5", u"custom;DSN=shop;UID=me;PWD=pw;Port=5"},
      {u"custom;Driver={SQLite3};Database=/tmp/a.db", u"custom;Driver={SQLite3};Database=/tmp/a.db"},
  };
  for (const Case& c : cases) {
    DBTLODBC odbc;
    ASSERT_TRUE(odbc.Open(c.stored));
    EXPECT_EQ(odbc.GetConnectionString(), CString(c.expected)) << Utf8(c.stored);
    CString converted = c.stored;
    EXPECT_EQ(DBTLODBC::ToOdbcDsnString(converted), CString(c.expected) != CString(c.stored));
    EXPECT_EQ(converted, CString(c.expected));
  }
  // The stored form opens to the same login, a ";" in the password included.
  for (const char16_t* quoted : {u"custom;DSN=shop;UID=me;PWD=\"p;w\"", u"custom;DSN=shop;UID=me;PWD={p;w}"}) {
    CString stored = quoted;
    ASSERT_TRUE(DBTLODBC::ToOdbcDsnString(stored));
    EXPECT_EQ(stored, u"odbcdsn;shop;me;p\\;w");
    DBTLODBC odbc;
    ASSERT_TRUE(odbc.Open(stored));
    EXPECT_EQ(ConnectionProperties(odbc.GetOdbcConnectionText()).GetValue(u"pwd"), u"p;w");
  }
}

TEST(DBTLODBCTest, GivesTheDatabaseFileOfTheText) {
  DBTLODBC odbc;
  ASSERT_TRUE(odbc.Open(u"custom;Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\data\\shop.mdb"));
  EXPECT_EQ(odbc.GetDatabaseFileName(), u"C:\\data\\shop.mdb");
  ASSERT_TRUE(odbc.Open(u"custom;Driver={SQLite3};Database=/tmp/a.db"));
  EXPECT_EQ(odbc.GetDatabaseFileName(), u"");
  EXPECT_FALSE(odbc.CanEditColumnAttribute());
}

TEST(DBTLODBCTest, MapsSqlTypesToAdoTypes) {
  const std::pair<int, int> cases[] = {
      {1, adChar},        {2, adNumeric},        {3, adNumeric},       {4, adInteger},     {5, adSmallInt},
      {6, adDouble},      {7, adSingle},         {8, adDouble},        {9, adDBTimeStamp}, {10, adDBTime},
      {11, adDBTimeStamp}, {12, adVarChar},      {91, adDate},         {92, adDBTime},     {93, adDBTimeStamp},
      {-150, 12},         {-11, adGUID},         {-10, adLongVarWChar}, {-9, adVarWChar},  {-8, adWChar},
      {-7, adBoolean},    {-6, adUnsignedTinyInt}, {-4, adLongVarBinary}, {-3, adVarBinary}, {-2, adBinary},
      {-1, adLongVarChar}, {-5, 13},             {99, 13},
  };
  for (auto [sqlType, ado] : cases) EXPECT_EQ(DBTLODBC::SqlTypeToAdoType(sqlType, 10, 2), ado) << sqlType;
}

}  // namespace
