// The PostgreSQL transport against the tests' own server: the connection
// text, logging in with a password that needs quoting, column types and
// values, errors, text of four UTF-8 bytes and a session the server ended.
#include "db/transports/DBTLPostgre.h"

#include <gtest/gtest.h>

#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/support/DatabaseServers.h"

namespace {

using testing_support::PostgresServer;

const CString kFourByteText = FromUtf8String("a\xF0\x9F\x98\x80z");

CString Stored(const std::string& host, const std::string& user, const std::string& password,
               const std::string& database, int port, const CString& extra = u"connect_timeout=10") {
  return JoinConnectionString({u"postgre", FromUtf8String(host), FromUtf8String(user), FromUtf8String(password),
                               extra, FromUtf8String(database), CString(), u"1", FromUtf8String(std::to_string(port))});
}

class DBTLPostgreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Server().IsRunning()) << Server().Failure();
    m_database = testing_support::UniqueDatabaseName("h2_pg");
    ASSERT_TRUE(Server().CreateDatabase(m_database)) << Server().Failure();
    ASSERT_NO_THROW(m_db.Connect(ConnectionString())) << m_database;
  }

  static PostgresServer& Server() { return PostgresServer::Shared(); }
  CString ConnectionString() const {
    const auto& login = Server().Login();
    return Stored(login.host, login.user, login.password, m_database, login.port);
  }
  DBResultSet Query(const CString& sql, int maxRows = -1, int skip = 0) {
    DBResultSet result;
    m_db.Query(sql, result, maxRows, skip, kDBNoBinaryLimit, false);
    return result;
  }
  CString Value(const CString& sql) { return Query(sql).GetValue(0, 0); }

  std::string m_database;
  DBTLPostgre m_db;
};

TEST(DBTLPostgreOpenTest, BuildsTheConnectionTextWithQuotedValues) {
  struct Case {
    std::vector<CString> parts;
    const char16_t* conninfo;
  } cases[] = {
      {{u"postgre", u"h", u"u", u"p", u"", u"db", u"", u"1"}, u"host='h' user='u' password='p' dbname='db' "},
      {{u"postgre", u"h", u"u", u"it's\\", u"sslmode=disable", u"", u"", u"1"},
       u"host='h' user='u' password='it\\'s\\\\' sslmode=disable"},
      {{u"postgre", u"h", u"u", u"a;b=c d", u"", u"x'y", u"", u"1", u"5433"},
       u"host='h' user='u' password='a;b=c d' dbname='x\\'y'  port='5433'"},
      {{u"postgre", u"h", u"u", u"p", u"", u"db", u"", u"1", u""}, u"host='h' user='u' password='p' dbname='db' "},
      // A port part cannot smuggle in parameters of its own.
      {{u"postgre", u"h", u"u", u"p", u"", u"", u"", u"1", u"1 host=evil"},
       u"host='h' user='u' password='p'  port='1 host=evil'"},
  };
  for (const Case& c : cases) {
    DBTLPostgre db;
    ASSERT_TRUE(db.Open(JoinConnectionString(c.parts)));
    EXPECT_EQ(db.GetConninfo(), c.conninfo);
  }
  struct Refused {
    const char16_t* text;
  } refused[] = {{u"postgre;h;u;p;;db;"}, {u"Postgre;h;u;p;;db;;1"}, {u"mysql;h;u;p;;db;;1"}};
  for (const Refused& r : refused) {
    DBTLPostgre db;
    EXPECT_FALSE(db.Open(r.text)) << ToUtf8String(CString(r.text));
    EXPECT_THROW(db.ConnectNative(r.text), DBException);
  }
  EXPECT_TRUE(DBTLPostgre().AcceptsConnectionString(u"postgre;x"));
  EXPECT_FALSE(DBTLPostgre().AcceptsConnectionString(u"POSTGRE;x"));
  auto transport = CreateTransport(u"postgre;h;u;p;;db;;1");
  ASSERT_NE(transport, nullptr);
  EXPECT_NE(dynamic_cast<DBTLPostgre*>(transport.get()), nullptr);
}

TEST(DBTLPostgreOpenTest, ByteaTextBecomesUpperCaseHex) {
  struct Case {
    std::string text;
    const char16_t* hex;
  } cases[] = {
      {"\\\\\\001A", u"5C0141"},
      {"\\x00ff10", u"00ff10"},
      {"", u""},
      {"\\377\\000", u"FF00"},
      // A backslash that starts no escape is its own byte.
      {"\\9", u"5C39"},
      {"ab\\00", u"61625C3030"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DBTLPostgre::ByteaToHex(c.text.data(), static_cast<int>(c.text.size())), c.hex) << c.text;
  }
}

TEST(DBTLPostgreOpenTest, TypeOidsMapToAdoTypes) {
  struct Case {
    unsigned int oid;
    int ado;
  } cases[] = {
      {16, adBoolean},       {17, adBinary},        {18, adChar},      {20, adInteger},   {21, adInteger},
      {23, adInteger},       {25, adLongVarChar},   {700, adDouble},   {701, adDouble},   {702, adDBTimeStamp},
      {1114, adDBTimeStamp}, {1184, adDBTimeStamp}, {790, adDecimal},  {1700, adDecimal}, {1043, adVarChar},
      {1082, adDate},        {1083, adDBTime},      {1266, adDBTime},  {1042, adUserDefined}, {0, adUserDefined},
  };
  for (const Case& c : cases) EXPECT_EQ(DBTLPostgre::OidToAdoType(c.oid), c.ado) << c.oid;
}

TEST_F(DBTLPostgreTest, LogsInWithAPasswordFullOfSeparatorsAndSpeaksUtf8) {
  EXPECT_TRUE(m_db.IsConnected());
  EXPECT_EQ(Value(u"SELECT current_database()"), FromUtf8String(m_database));
  EXPECT_EQ(Value(u"SHOW client_encoding"), u"UTF8");
  m_db.Close();
  EXPECT_FALSE(m_db.IsConnected());
  EXPECT_EQ(Value(u"SELECT 41 + 1"), u"42");
  EXPECT_TRUE(m_db.IsConnected());

  const auto& login = Server().Login();
  DBTLPostgre wrong;
  try {
    wrong.Connect(Stored(login.host, login.user, login.password + "x", m_database, login.port));
    FAIL() << "a wrong password logged in";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage().Left(36), u"Error connecting to the database\r\n\r\n");
    EXPECT_GE(e.GetMessage().Find(u"password authentication failed"), 0) << ToUtf8String(e.GetMessage());
  }
  EXPECT_FALSE(wrong.IsConnected());
}

TEST_F(DBTLPostgreTest, ColumnTypesAndValuesComeBackAsTheServerHoldsThem) {
  m_db.Execute(
      u"CREATE TABLE t (i integer, s smallint, b bigint, n numeric(8,2), f double precision, bo boolean, "
      u"v varchar(20), tx text, by bytea, d date, tm time, ts timestamp)");
  m_db.Execute(
      u"INSERT INTO t VALUES (7, -2, 9000000000, 12.50, 0.25, true, '', 'long text', '\\x00ff10', '2024-02-29', "
      u"'13:45:00', '2024-02-29 13:45:00')");
  m_db.Execute(u"INSERT INTO t (i) VALUES (NULL)");
  const DBResultSet all = Query(u"SELECT * FROM t ORDER BY i NULLS LAST");
  const std::vector<int> expectedTypes = {adInteger, adInteger,     adInteger, adDecimal, adDouble, adBoolean,
                                          adVarChar, adLongVarChar, adBinary,  adDate,    adDBTime, adDBTimeStamp};
  EXPECT_EQ(all.types, expectedTypes);
  ASSERT_EQ(all.GetRowCount(), 2);
  const std::vector<const char16_t*> expected = {u"7", u"-2",       u"9000000000", u"12.50",
                                                 u"0.25", u"t",      u"",           u"long text",
                                                 u"00ff10", u"2024-02-29", u"13:45:00", u"2024-02-29 13:45:00"};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(all.GetValue(0, static_cast<int>(i)), expected[i]) << ToUtf8String(all.names[i]);
    EXPECT_FALSE(all.IsNull(0, static_cast<int>(i))) << ToUtf8String(all.names[i]);
    EXPECT_TRUE(all.IsNull(1, static_cast<int>(i))) << ToUtf8String(all.names[i]);
  }
  // The escape output of bytea decodes to the same bytes.
  m_db.Execute(u"SET bytea_output = 'escape'");
  EXPECT_EQ(Value(u"SELECT by FROM t WHERE i = 7"), u"00FF10");
  EXPECT_EQ(Value(u"SELECT '\\x5c0141'::bytea"), u"5C0141");
}

TEST_F(DBTLPostgreTest, MaxRowsAndSkipPickTheRowsAndTheResultStartsEmpty) {
  struct Case {
    int maxRows;
    int skip;
    int first;
    int count;
  } cases[] = {
      {10, 5, 6, 10}, {-1, 0, 1, 20}, {-1, 18, 19, 2}, {0, 0, 0, 0}, {5, 30, 0, 0}, {100, 0, 1, 20}, {1, 1, 2, 1},
  };
  for (const Case& c : cases) {
    DBResultSet result;
    result.names.push_back(u"stale");
    result.AddRow(DBRecord{{DBField(u"old")}});
    m_db.Query(u"SELECT g FROM generate_series(1, 20) g", result, c.maxRows, c.skip, kDBNoBinaryLimit, false);
    ASSERT_EQ(result.names, std::vector<CString>{u"g"});
    ASSERT_EQ(result.GetRowCount(), c.count) << c.maxRows << "/" << c.skip;
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(result.GetValue(i, 0), FromUtf8String(std::to_string(c.first + i)));
  }
  // Binary values keep at most maxBinaryBytes bytes, in either output form.
  for (const char16_t* output : {u"hex", u"escape"}) {
    m_db.Execute(u"SET bytea_output = '" + CString(output) + u"'");
    for (unsigned limit : {0u, 2u, 3u, kDBNoBinaryLimit}) {
      DBResultSet result;
      m_db.Query(u"SELECT '\\x00ff10'::bytea", result, -1, 0, limit, false);
      const CString hex = CString(output) == u"hex" ? CString(u"00ff10") : CString(u"00FF10");
      EXPECT_EQ(result.GetValue(0, 0), hex.Left(static_cast<int>(std::min<unsigned>(limit, 3)) * 2))
          << ToUtf8String(output) << " " << limit;
    }
  }
}

TEST_F(DBTLPostgreTest, AFailedStatementNamesTheServersErrorAndTheSql) {
  struct Case {
    const char16_t* sql;
    bool query;
    const char16_t* text;
  } cases[] = {
      {u"SELECT * FROM h2_missing", true, u"relation \"h2_missing\" does not exist"},
      {u"INSERT INTO h2_missing VALUES (1)", false, u"relation \"h2_missing\" does not exist"},
      {u"SELEC 1", true, u"syntax error"},
      // A query that returns no rows at all is refused.
      {u"CREATE TABLE h2_made (a int)", true, u"The query doesn't return any data"},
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
      EXPECT_EQ(e.GetCode(), kDBOwnErrorCode);
      EXPECT_EQ(e.GetMessage().Left(24), u"Error executing query.\r\n");
      EXPECT_GE(e.GetMessage().Find(c.text), 0) << ToUtf8String(e.GetMessage());
      EXPECT_EQ(e.GetMessage().Right(CString(c.sql).GetLength() + 4), u"\r\n\r\n" + CString(c.sql));
    }
  }
  const CString session = Value(u"SELECT pg_backend_pid()");
  EXPECT_THROW(m_db.Execute(u"SELEC 1"), DBException);
  EXPECT_EQ(Value(u"SELECT pg_backend_pid()"), session);
}

TEST_F(DBTLPostgreTest, TextOfFourUtf8BytesRoundTrips) {
  m_db.Execute(u"CREATE TABLE u (v text)");
  const CString mixed = kFourByteText + FromUtf8String(" \xD0\x96\xE4\xB8\xAD");
  m_db.Execute(u"INSERT INTO u VALUES ('" + mixed + u"')");
  EXPECT_EQ(Value(u"SELECT v FROM u"), mixed);
  EXPECT_EQ(Value(u"SELECT char_length(v) || ' ' || octet_length(v) FROM u"), u"6 12");
  EXPECT_EQ(Query(u"SELECT 1 AS \"" + kFourByteText + u"\"").names.at(0), kFourByteText);
}

TEST_F(DBTLPostgreTest, AnEndedSessionReconnectsOnceAndTheStatementRuns) {
  m_db.Execute(u"CREATE TABLE k (v int)");
  DBTLPostgre killer;
  killer.Connect(ConnectionString());
  const CString first = Value(u"SELECT pg_backend_pid()");
  EXPECT_EQ(FromUtf8String("t"), [&] {
    DBResultSet r;
    killer.Query(u"SELECT pg_terminate_backend(" + first + u")", r, -1, 0, kDBNoBinaryLimit, false);
    return r.GetValue(0, 0);
  }());
  m_db.Execute(u"INSERT INTO k VALUES (1)");
  const CString second = Value(u"SELECT pg_backend_pid()");
  EXPECT_NE(second, first);
  DBResultSet ignored;
  killer.Query(u"SELECT pg_terminate_backend(" + second + u")", ignored, -1, 0, kDBNoBinaryLimit, false);
  EXPECT_EQ(Value(u"SELECT count(*) FROM k"), u"1");

  // Ended, and the statement fails on the new session as well: its error.
  killer.Query(u"SELECT pg_terminate_backend(" + Value(u"SELECT pg_backend_pid()") + u")", ignored, -1, 0,
               kDBNoBinaryLimit, false);
  try {
    m_db.Execute(u"INSERT INTO h2_missing VALUES (1)");
    FAIL() << "the statement ran";
  } catch (const DBException& e) {
    EXPECT_GE(e.GetMessage().Find(u"h2_missing\" does not exist"), 0) << ToUtf8String(e.GetMessage());
  }
  EXPECT_TRUE(m_db.IsConnected());
}

TEST_F(DBTLPostgreTest, AnEndedSessionThatCannotReconnectIsAnError) {
  const std::string role = m_database + "_u";
  ASSERT_TRUE(Server().RunAdminSql("CREATE ROLE " + role + " LOGIN PASSWORD 'first pass'")) << Server().Failure();
  ASSERT_TRUE(Server().RunAdminSql("GRANT CONNECT ON DATABASE " + m_database + " TO " + role)) << Server().Failure();
  const auto& login = Server().Login();
  DBTLPostgre db;
  db.Connect(Stored(login.host, role, "first pass", m_database, login.port));
  DBResultSet pid;
  db.Query(u"SELECT pg_backend_pid()", pid, -1, 0, kDBNoBinaryLimit, false);
  ASSERT_TRUE(Server().RunAdminSql("ALTER ROLE " + role + " PASSWORD 'second pass'")) << Server().Failure();
  ASSERT_TRUE(Server().RunAdminSql("SELECT pg_terminate_backend(" + ToUtf8String(pid.GetValue(0, 0)) + ")"))
      << Server().Failure();
  try {
    db.Execute(u"SELECT 1");
    FAIL() << "the statement ran";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage().Left(36), u"Error connecting to the database\r\n\r\n") << ToUtf8String(e.GetMessage());
  }
  EXPECT_FALSE(db.IsConnected());
}

}  // namespace
