// The MySQL transport against the tests' own MariaDB server: logging in with a
// password that needs quoting, column types and values, paging, errors, text
// of four UTF-8 bytes and a session the server killed.
#include "db/transports/DBTLMySQL.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/support/DatabaseServers.h"

namespace {

using testing_support::MariaDbServer;

// U+1F600 between two letters: four bytes in UTF-8.
const CString kFourByteText = FromUtf8String("a\xF0\x9F\x98\x80z");

CString Stored(const std::string& host, const std::string& user, const std::string& password, int port,
               const std::string& database, bool direct = true, const CString& scriptUrl = CString()) {
  return JoinConnectionString({u"mysql", FromUtf8String(host), FromUtf8String(user), FromUtf8String(password),
                               FromUtf8String(std::to_string(port)), FromUtf8String(database), scriptUrl,
                               direct ? u"1" : u"0"});
}

// A database of the test's own on the shared server, and a connected transport.
class DBTLMySQLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Server().IsRunning()) << Server().Failure();
    m_database = testing_support::UniqueDatabaseName("h2_my");
    ASSERT_TRUE(Server().CreateDatabase(m_database)) << Server().Failure();
    ASSERT_NO_THROW(m_db.Connect(ConnectionString())) << Describe();
  }

  static MariaDbServer& Server() { return MariaDbServer::Shared(); }
  CString ConnectionString() const {
    const auto& login = Server().Login();
    return Stored(login.host, login.user, login.password, login.port, m_database);
  }
  std::string Describe() const { return "database " + m_database; }

  DBResultSet Query(const CString& sql, int maxRows = -1, int skip = 0, unsigned maxBinaryBytes = kDBNoBinaryLimit,
                    bool blobsAsChars = false) {
    DBResultSet result;
    m_db.Query(sql, result, maxRows, skip, maxBinaryBytes, blobsAsChars);
    return result;
  }
  CString Value(const CString& sql) { return Query(sql).GetValue(0, 0); }

  std::string m_database;
  DBTLMySQL m_db;
};

TEST(DBTLMySQLOpenTest, TakesOnlyEightPartStringsOfItsOwnKind) {
  struct Case {
    const char16_t* text;
    bool opens;
  } cases[] = {
      {u"mysql;h;u;p;3306;db;;1", true},
      {u"mysql;h;u;p;3306;db;", false},
      {u"mysql;h;u;p;3306;db;;1;extra", false},
      {u"MySQL;h;u;p;3306;db;;1", false},
      {u"postgre;h;u;p;;db;;1", false},
  };
  for (const Case& c : cases) {
    DBTLMySQL db;
    EXPECT_EQ(db.Open(c.text), c.opens) << ToUtf8String(CString(c.text));
    EXPECT_EQ(db.AcceptsConnectionString(c.text), CString(c.text).Left(6) == u"mysql;") << ToUtf8String(c.text);
  }
  DBTLMySQL db;
  try {
    db.ConnectNative(u"mysql;h;u;secret;3306;db;");
    FAIL() << "a seven-part string connected";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), kDBOwnErrorCode);
    EXPECT_EQ(e.GetMessage().Left(36), u"Unable to parse connection string:\r\n");
    // The message repeats the string without its password.
    EXPECT_LT(e.GetMessage().Find(u"secret"), 0) << ToUtf8String(e.GetMessage());
  }
  EXPECT_FALSE(db.IsConnected());
}

TEST(DBTLMySQLOpenTest, CreateTransportMakesOneForMysqlStrings) {
  auto transport = CreateTransport(u"mysql;h;u;p;3306;db;;1");
  ASSERT_NE(transport, nullptr);
  EXPECT_NE(dynamic_cast<DBTLMySQL*>(transport.get()), nullptr);
  EXPECT_FALSE(transport->IsConnected());
}

TEST_F(DBTLMySQLTest, LogsInWithAPasswordFullOfSeparatorsAndSelectsTheDatabase) {
  EXPECT_TRUE(m_db.IsConnected());
  EXPECT_EQ(Value(u"SELECT DATABASE()"), FromUtf8String(m_database));
  // The session speaks utf8mb4, not the three-byte utf8.
  EXPECT_EQ(Value(u"SELECT @@character_set_connection"), u"utf8mb4");
  EXPECT_EQ(Value(u"SELECT @@character_set_results"), u"utf8mb4");
  m_db.Close();
  EXPECT_FALSE(m_db.IsConnected());
  // A statement on a closed transport connects on its own.
  EXPECT_EQ(Value(u"SELECT 41 + 1"), u"42");
  EXPECT_TRUE(m_db.IsConnected());
}

TEST_F(DBTLMySQLTest, ConnectionFailuresCarryTheServersCodeAndText) {
  const auto& login = Server().Login();
  struct Case {
    CString text;
    const char16_t* prefix;
    int code;
  } cases[] = {
      {Stored(login.host, login.user, login.password + "x", login.port, m_database),
       u"Error connecting to the database\r\n\r\n", 1045},
      {Stored(login.host, login.user, login.password, login.port, "h2_no_such_database"),
       u"Error opening database h2_no_such_database\r\n\r\n", 1044},
  };
  for (const Case& c : cases) {
    DBTLMySQL db;
    try {
      db.Connect(c.text);
      ADD_FAILURE() << "connected: " << ToUtf8String(c.prefix);
    } catch (const DBException& e) {
      EXPECT_EQ(e.GetMessage().Left(CString(c.prefix).GetLength()), c.prefix) << ToUtf8String(e.GetMessage());
      EXPECT_GT(e.GetMessage().GetLength(), CString(c.prefix).GetLength());
      // 1044 (no access) or 1049 (unknown database), whichever the server says.
      if (c.code == 1044) {
        EXPECT_TRUE(e.GetCode() == 1044 || e.GetCode() == 1049) << e.GetCode();
      } else {
        EXPECT_EQ(e.GetCode(), c.code);
      }
    }
    EXPECT_FALSE(db.IsConnected());
  }
}

TEST_F(DBTLMySQLTest, ColumnTypesAndValuesComeBackAsTheServerHoldsThem) {
  m_db.Execute(
      u"CREATE TABLE t (i INT, s SMALLINT, b BIGINT, d DECIMAL(8,2), f DOUBLE, c CHAR(3), v VARCHAR(20), "
      u"tx TEXT, bl BLOB, dt DATE, tm TIME, ts DATETIME, e ENUM('x','y'), y YEAR)");
  m_db.Execute(
      u"INSERT INTO t VALUES (7, -2, 9000000000, 12.50, 0.25, 'abc', '', 'long text', X'00FF10', '2024-02-29', "
      u"'13:45:00', '2024-02-29 13:45:00', 'y', 2024)");
  m_db.Execute(u"INSERT INTO t (i) VALUES (NULL)");

  const DBResultSet all = Query(u"SELECT * FROM t ORDER BY i IS NULL");
  ASSERT_EQ(all.names.size(), 14u);
  const std::vector<int> expectedTypes = {adInteger,     adSmallInt, adInteger,      adDecimal, adDouble,
                                          adChar,        adVarChar,  adLongVarChar,  adBinary,  adDate,
                                          adDBTime,      adDBTimeStamp, adChar,      adInteger};
  EXPECT_EQ(all.types, expectedTypes);
  EXPECT_EQ(all.names[8], u"bl");
  ASSERT_EQ(all.GetRowCount(), 2);
  const std::vector<const char16_t*> expectedValues = {u"7",     u"-2",       u"9000000000", u"12.50",
                                                       u"0.25",  u"abc",      u"",           u"long text",
                                                       u"00FF10", u"2024-02-29", u"13:45:00",  u"2024-02-29 13:45:00",
                                                       u"y",     u"2024"};
  for (size_t i = 0; i < expectedValues.size(); ++i) {
    EXPECT_EQ(all.GetValue(0, static_cast<int>(i)), expectedValues[i]) << ToUtf8String(all.names[i]);
    EXPECT_FALSE(all.IsNull(0, static_cast<int>(i))) << ToUtf8String(all.names[i]);
    // Every column of the second row is NULL: not the empty text.
    EXPECT_TRUE(all.IsNull(1, static_cast<int>(i))) << ToUtf8String(all.names[i]);
  }

  // Binary values: hex of at most maxBinaryBytes bytes, or the text itself.
  struct BinaryCase {
    unsigned maxBinaryBytes;
    bool blobsAsChars;
    CString expected;
  } binaryCases[] = {
      {kDBNoBinaryLimit, false, u"00FF10"},
      {2, false, u"00FF"},
      {0, false, u""},
      {kDBNoBinaryLimit, true, FromUtf8String("MySQL")},
  };
  m_db.Execute(u"UPDATE t SET bl = 'MySQL' WHERE i IS NULL");
  for (const BinaryCase& c : binaryCases) {
    const DBResultSet blobs = Query(u"SELECT bl FROM t ORDER BY i IS NULL", -1, 0, c.maxBinaryBytes, c.blobsAsChars);
    ASSERT_EQ(blobs.GetRowCount(), 2);
    const int row = c.blobsAsChars ? 1 : 0;
    EXPECT_EQ(blobs.GetValue(row, 0), c.expected) << c.maxBinaryBytes << " " << c.blobsAsChars;
  }
  // A text column holding a zero byte keeps everything after it.
  EXPECT_EQ(Value(u"SELECT CONCAT('a', CHAR(0 USING utf8mb4), 'b')").GetLength(), 3);
  // Bytes without a character set are binary: hex.
  EXPECT_EQ(Value(u"SELECT CONCAT('a', CHAR(0), 'b')"), u"610062");
}

TEST_F(DBTLMySQLTest, MaxRowsAndSkipPickTheRowsAndQueriesAppend) {
  m_db.Execute(u"CREATE TABLE n (k INT PRIMARY KEY)");
  m_db.Execute(u"INSERT INTO n SELECT seq FROM seq_1_to_20");
  struct Case {
    int maxRows;
    int skip;
    int first;
    int count;
  } cases[] = {
      {10, 5, 6, 10}, {-1, 0, 1, 20}, {-1, 18, 19, 2}, {0, 0, 0, 0}, {5, 30, 0, 0}, {100, 0, 1, 20},
  };
  for (const Case& c : cases) {
    const DBResultSet rows = Query(u"SELECT k FROM n ORDER BY k", c.maxRows, c.skip);
    ASSERT_EQ(rows.GetRowCount(), c.count) << c.maxRows << "/" << c.skip;
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(rows.GetValue(i, 0), FromUtf8String(std::to_string(c.first + i)));
  }
  // The result is appended to, columns and rows.
  DBResultSet twice;
  m_db.Query(u"SELECT k FROM n WHERE k = 1", twice, -1, 0, kDBNoBinaryLimit, false);
  m_db.Query(u"SELECT k FROM n WHERE k = 2", twice, -1, 0, kDBNoBinaryLimit, false);
  EXPECT_EQ(twice.names.size(), 2u);
  EXPECT_EQ(twice.GetRowCount(), 2);
  // A statement without a result set: no columns, no rows, no error.
  const DBResultSet none = Query(u"UPDATE n SET k = k WHERE k = 1");
  EXPECT_TRUE(none.names.empty());
  EXPECT_EQ(none.GetRowCount(), 0);
  // Execute of a statement with rows reads them, so the next one still runs.
  m_db.Execute(u"SELECT * FROM n");
  EXPECT_EQ(Value(u"SELECT COUNT(*) FROM n"), u"20");
}

TEST_F(DBTLMySQLTest, AFailedStatementNamesTheServersErrorAndTheSql) {
  struct Case {
    const char16_t* sql;
    bool query;
    int code;
    const char16_t* text;
  } cases[] = {
      {u"SELECT * FROM h2_missing", true, 1146, u"doesn't exist"},
      {u"INSERT INTO h2_missing VALUES (1)", false, 1146, u"doesn't exist"},
      {u"SELEC 1", true, 1064, u"SQL syntax"},
  };
  for (const Case& c : cases) {
    try {
      if (c.query) {
        Query(c.sql);
      } else {
        m_db.Execute(c.sql);
      }
      ADD_FAILURE() << "no error for " << ToUtf8String(c.sql);
    } catch (const DBException& e) {
      EXPECT_EQ(e.GetCode(), c.code) << ToUtf8String(e.GetMessage());
      EXPECT_EQ(e.GetMessage().Left(24), u"Error executing query.\r\n");
      EXPECT_GE(e.GetMessage().Find(c.text), 0) << ToUtf8String(e.GetMessage());
      EXPECT_EQ(e.GetMessage().Right(CString(c.sql).GetLength() + 4), u"\r\n\r\n" + CString(c.sql));
    }
  }
  // A statement's own error costs no new session.
  const CString session = Value(u"SELECT CONNECTION_ID()");
  EXPECT_THROW(m_db.Execute(u"SELEC 1"), DBException);
  EXPECT_EQ(Value(u"SELECT CONNECTION_ID()"), session);
}

TEST_F(DBTLMySQLTest, TextOfFourUtf8BytesRoundTrips) {
  m_db.Execute(u"CREATE TABLE u (v VARCHAR(20)) CHARACTER SET utf8mb4");
  const CString mixed = kFourByteText + FromUtf8String(" \xD0\x96\xE4\xB8\xAD");
  m_db.Execute(u"INSERT INTO u VALUES ('" + mixed + u"')");
  EXPECT_EQ(Value(u"SELECT v FROM u"), mixed);
  // The server holds one character of four bytes, not a replacement.
  EXPECT_EQ(Value(u"SELECT CONCAT(CHAR_LENGTH(v), ' ', LENGTH(v)) FROM u"), u"6 12");
  EXPECT_EQ(Value(u"SELECT v FROM u WHERE v = '" + mixed + u"'"), mixed);
  // Names come back in UTF-8 too (the server takes no four-byte characters in names).
  const CString name = FromUtf8String("\xD0\x96\xE4\xB8\xAD");
  EXPECT_EQ(Query(u"SELECT 1 AS `" + name + u"`").names.at(0), name);
}

TEST_F(DBTLMySQLTest, AKilledSessionReconnectsOnceAndTheStatementRuns) {
  m_db.Execute(u"CREATE TABLE k (v INT)");
  const CString session = Value(u"SELECT CONNECTION_ID()");
  DBTLMySQL killer;
  killer.Connect(ConnectionString());
  killer.Execute(u"KILL " + session);

  m_db.Execute(u"INSERT INTO k VALUES (1)");
  EXPECT_EQ(Value(u"SELECT COUNT(*) FROM k"), u"1");
  const CString second = Value(u"SELECT CONNECTION_ID()");
  EXPECT_NE(second, session);

  // The same for a query.
  killer.Execute(u"KILL " + second);
  EXPECT_EQ(Value(u"SELECT v FROM k"), u"1");

  // Killed, and the statement fails on the new session as well: its error,
  // not a second reconnect.
  killer.Execute(u"KILL " + Value(u"SELECT CONNECTION_ID()"));
  try {
    m_db.Execute(u"INSERT INTO h2_missing VALUES (1)");
    FAIL() << "the statement ran";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), 1146) << ToUtf8String(e.GetMessage());
  }
  EXPECT_TRUE(m_db.IsConnected());
}

TEST_F(DBTLMySQLTest, AKilledSessionThatCannotReconnectIsAnError) {
  // A login of the test's own, whose password changes while it is connected.
  const std::string user = m_database + "_u";
  ASSERT_TRUE(Server().RunAdminSql("CREATE USER '" + user + "'@'%' IDENTIFIED BY 'first pass';" +
                                   "GRANT ALL ON " + m_database + ".* TO '" + user + "'@'%';"))
      << Server().Failure();
  const auto& login = Server().Login();
  DBTLMySQL db;
  db.Connect(Stored(login.host, user, "first pass", login.port, m_database));
  DBResultSet id;
  db.Query(u"SELECT CONNECTION_ID()", id, -1, 0, kDBNoBinaryLimit, false);
  ASSERT_TRUE(Server().RunAdminSql("ALTER USER '" + user + "'@'%' IDENTIFIED BY 'second pass';"))
      << Server().Failure();
  // Another user's session: only the administrator may end it.
  ASSERT_TRUE(Server().RunAdminSql("KILL " + ToUtf8String(id.GetValue(0, 0)) + ";")) << Server().Failure();
  try {
    db.Execute(u"SELECT 1");
    FAIL() << "the statement ran";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage().Left(36), u"Error connecting to the database\r\n\r\n") << ToUtf8String(e.GetMessage());
    EXPECT_EQ(e.GetCode(), 1045);
  }
  EXPECT_FALSE(db.IsConnected());
  EXPECT_TRUE(Server().RunAdminSql("DROP USER '" + user + "'@'%';")) << Server().Failure();
}

TEST(DBTLMySQLTypesTest, FieldTypesMapToAdoTypes) {
  constexpr unsigned int kBin = 63;   // the "binary" character set
  constexpr unsigned int kText = 45;  // utf8mb4_general_ci
  struct Case {
    enum_field_types type;
    unsigned int flags;
    unsigned int charset;
    int ado;
  } cases[] = {
      {MYSQL_TYPE_DECIMAL, 0, kBin, adDecimal},        {MYSQL_TYPE_NEWDECIMAL, 0, kBin, adDecimal},
      {MYSQL_TYPE_TINY, 0, kBin, adSmallInt},          {MYSQL_TYPE_SHORT, 0, kBin, adSmallInt},
      {MYSQL_TYPE_LONG, 0, kBin, adInteger},           {MYSQL_TYPE_LONGLONG, 0, kBin, adInteger},
      {MYSQL_TYPE_INT24, 0, kBin, adInteger},          {MYSQL_TYPE_YEAR, 0, kBin, adInteger},
      {MYSQL_TYPE_FLOAT, 0, kBin, adDouble},           {MYSQL_TYPE_DOUBLE, 0, kBin, adDouble},
      {MYSQL_TYPE_TIMESTAMP, 0, kBin, adDBTimeStamp},  {MYSQL_TYPE_DATETIME, 0, kBin, adDBTimeStamp},
      {MYSQL_TYPE_NEWDATE, 0, kBin, adDBTimeStamp},    {MYSQL_TYPE_DATE, 0, kBin, adDate},
      {MYSQL_TYPE_TIME, 0, kBin, adDBTime},            {MYSQL_TYPE_ENUM, 0, kText, adChar},
      {MYSQL_TYPE_SET, 0, kText, adChar},              {MYSQL_TYPE_STRING, 0, kText, adChar},
      {MYSQL_TYPE_STRING, BINARY_FLAG, kText, adChar}, {MYSQL_TYPE_STRING, BINARY_FLAG, kBin, adBinary},
      {MYSQL_TYPE_TINY_BLOB, BINARY_FLAG, kBin, adBinary}, {MYSQL_TYPE_MEDIUM_BLOB, 0, kText, adLongVarChar},
      {MYSQL_TYPE_LONG_BLOB, BINARY_FLAG, kBin, adBinary}, {MYSQL_TYPE_BLOB, 0, kText, adLongVarChar},
      // Text with a _bin collation carries the binary flag as well.
      {MYSQL_TYPE_BLOB, BINARY_FLAG, kText, adLongVarChar},
      {MYSQL_TYPE_VAR_STRING, 0, kText, adVarChar},    {MYSQL_TYPE_VAR_STRING, BINARY_FLAG, kBin, adBinary},
      {MYSQL_TYPE_NULL, 0, kBin, adUserDefined},       {MYSQL_TYPE_VARCHAR, 0, kText, adUserDefined},
      {MYSQL_TYPE_BIT, 0, kBin, adUserDefined},        {MYSQL_TYPE_GEOMETRY, 0, kBin, adUserDefined},
  };
  for (const Case& c : cases) {
    MYSQL_FIELD field{};
    field.type = c.type;
    field.flags = c.flags;
    field.charsetnr = c.charset;
    EXPECT_EQ(DBTLMySQL::FieldToAdoType(field), c.ado) << c.type << " " << c.flags << " " << c.charset;
  }
}

TEST_F(DBTLMySQLTest, BinaryStringsComeBackAsHexAndBinCollatedTextAsText) {
  m_db.Execute(
      u"CREATE TABLE bs (vb VARBINARY(8), fb BINARY(3), tb TEXT CHARACTER SET utf8mb4 COLLATE utf8mb4_bin)");
  m_db.Execute(u"INSERT INTO bs VALUES (X'00FF27', X'C328', 'caf\u00e9')");
  const DBResultSet rows = Query(u"SELECT vb, fb, tb FROM bs");
  EXPECT_EQ(rows.types, (std::vector<int>{adBinary, adBinary, adLongVarChar}));
  EXPECT_EQ(rows.GetValue(0, 0), u"00FF27");
  // BINARY pads with zero bytes.
  EXPECT_EQ(rows.GetValue(0, 1), u"C32800");
  EXPECT_EQ(rows.GetValue(0, 2), FromUtf8String("caf\xC3\xA9"));
}

}  // namespace
