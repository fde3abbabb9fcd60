// The ODBC transport against real MariaDB and PostgreSQL servers through
// their Unicode ODBC drivers: a password full of separators, long, binary and
// non-Latin values, catalogue lists, server errors and a dropped session.
#include <gtest/gtest.h>

#include "db/transports/DBTLODBC.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionProperties.h"
#include "tests/support/DatabaseServers.h"

namespace {

using testing_support::DatabaseServer;
using testing_support::MariaDbServer;
using testing_support::PostgresServer;

struct Engine {
  const char* name;
  const char16_t* driver;
  DatabaseServer& (*server)();
  const char* binaryType;
  const char* textType;
  const char* sessionSql;      // the id of this connection's server session
  const char* killSqlPrefix;   // the administrator's statement ending a session
  const char* killSqlSuffix;
  const char* syntaxErrorCode; // the native code of a syntax error, as the text shows it
};

const Engine kEngines[] = {
    {"MariaDB", u"MariaDB Unicode", [] () -> DatabaseServer& { return MariaDbServer::Shared(); }, "LONGBLOB",
     "LONGTEXT", "SELECT CONNECTION_ID()", "KILL CONNECTION ", "", "Native Error Code: 428,"},
    {"PostgreSQL", u"PostgreSQL Unicode", [] () -> DatabaseServer& { return PostgresServer::Shared(); }, "BYTEA",
     "TEXT", "SELECT pg_backend_pid()", "SELECT pg_terminate_backend(", ")", "SQL Error State:42601"},
};

void PrintTo(const Engine& engine, std::ostream* os) { *os << engine.name; }

class DBTLODBCServerTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    DatabaseServer& server = GetParam().server();
    ASSERT_TRUE(server.IsRunning()) << server.Failure();
    m_database = testing_support::UniqueDatabaseName("h1_odbc");
    ASSERT_TRUE(server.CreateDatabase(m_database)) << server.Failure();
    m_odbc.Connect(u"custom;" + Text(FromUtf8String(server.Login().password)));
  }

  // The driver's connection text, written by the properties writer.
  CString Text(const CString& password) const {
    const auto& login = GetParam().server().Login();
    ConnectionProperties properties(u"Driver={" + CString(GetParam().driver) + u"}");
    properties.SetValue(u"Server", FromUtf8String(login.host));
    properties.SetValue(u"Port", FromUtf8String(std::to_string(login.port)));
    properties.SetValue(u"Database", FromUtf8String(m_database));
    properties.SetValue(u"UID", FromUtf8String(login.user));
    properties.SetValue(u"PWD", password);
    return properties.ToText();
  }

  DBResultSet Query(const CString& sql, int maxRows = -1, int skip = 0, unsigned maxBinary = kDBNoBinaryLimit) {
    DBResultSet result;
    m_odbc.Query(sql, result, maxRows, skip, maxBinary, false);
    return result;
  }

  void CreateItems() {
    const Engine& e = GetParam();
    m_odbc.Execute(u"CREATE TABLE groups_h1 (gid INTEGER PRIMARY KEY, label VARCHAR(20))");
    m_odbc.Execute(FromUtf8String(std::string("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(100), body ") +
                                  e.textType + ", data " + e.binaryType +
                                  ", owner_gid INTEGER REFERENCES groups_h1(gid) ON DELETE SET NULL,"
                                  " editor_gid INTEGER, FOREIGN KEY (editor_gid) REFERENCES groups_h1(gid))"));
  }

  std::string m_database;
  DBTLODBC m_odbc;
};

TEST_P(DBTLODBCServerTest, ConnectsWithAPasswordFullOfSeparators) {
  EXPECT_TRUE(m_odbc.IsConnected());
  EXPECT_EQ(Query(u"SELECT 1 + 1").GetValue(0, 0), u"2");
}

TEST_P(DBTLODBCServerTest, ValuesComeBackAsStored) {
  CreateItems();
  std::u16string longText;
  for (int i = 0; i < 3000; ++i) longText.push_back(static_cast<char16_t>(u'a' + i % 26));
  const CString nonLatin = FromUtf8String("\xD0\x96\xD0\xB8 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80 \xC3\xA9");
  std::string hex;
  for (int i = 0; i < 3000; ++i) hex += "0123456789ABCDEF"[(i * 3) % 16];
  hex += "00";  // ends in a zero byte, which must not end the value
  const bool postgres = std::string(GetParam().name) == "PostgreSQL";
  const CString binaryLiteral = FromUtf8String(postgres ? "'\\x" + hex + "'::bytea" : "X'" + hex + "'");
  m_odbc.Execute(u"INSERT INTO items (id, name, body, data) VALUES (1, NULL, '', NULL), (2, '" + nonLatin + u"', '" +
                 CString(longText) + u"', " + binaryLiteral + u")");

  DBResultSet result = Query(u"SELECT id, name, body, data FROM items ORDER BY id");
  ASSERT_EQ(result.GetRowCount(), 2);
  EXPECT_EQ(result.names, (std::vector<CString>{u"id", u"name", u"body", u"data"}));
  EXPECT_TRUE(IsIntegerAdoType(result.types[0])) << result.types[0];
  EXPECT_TRUE(IsStringAdoType(result.types[1])) << result.types[1];
  EXPECT_TRUE(IsBinaryAdoType(result.types[3])) << result.types[3];

  EXPECT_TRUE(result.IsNull(0, 1));
  EXPECT_FALSE(result.IsNull(0, 2));
  EXPECT_EQ(result.GetValue(0, 2), u"");
  EXPECT_TRUE(result.IsNull(0, 3));

  EXPECT_EQ(ToUtf8String(result.GetValue(1, 1)), ToUtf8String(nonLatin));
  EXPECT_EQ(result.GetValue(1, 2).GetLength(), 3000);
  EXPECT_EQ(result.GetValue(1, 2), CString(longText));
  EXPECT_EQ(ToUtf8String(result.GetValue(1, 3)), hex);

  for (unsigned limit : {0u, 3u, 1024u, 1400u}) {
    DBResultSet limited = Query(u"SELECT data FROM items WHERE id = 2", -1, 0, limit);
    EXPECT_EQ(ToUtf8String(limited.GetValue(0, 0)), hex.substr(0, 2 * limit)) << "limit " << limit;
  }
}

TEST_P(DBTLODBCServerTest, PagesWithMaxRowsAndSkip) {
  CreateItems();
  m_odbc.Execute(u"INSERT INTO items (id) VALUES (1), (2), (3), (4)");
  const struct {
    int maxRows;
    int skip;
    std::vector<CString> ids;
  } cases[] = {{-1, 0, {u"1", u"2", u"3", u"4"}}, {0, 0, {}}, {1, 1, {u"2"}}, {-1, 2, {u"3", u"4"}}, {5, 9, {}}};
  for (const auto& c : cases) {
    std::vector<CString> ids;
    Query(u"SELECT id FROM items ORDER BY id", c.maxRows, c.skip).GetColumnValues(0, ids);
    EXPECT_EQ(ids, c.ids) << c.maxRows << "/" << c.skip;
  }
}

TEST_P(DBTLODBCServerTest, ListsTablesAndColumns) {
  CreateItems();
  std::vector<CString> names;
  std::vector<CString> types;
  m_odbc.ListTables(names, &types);
  auto at = std::find_if(names.begin(), names.end(), [](const CString& n) {
    return n == u"items" || n == u"public.items";
  });
  ASSERT_NE(at, names.end());
  EXPECT_EQ(types[static_cast<size_t>(at - names.begin())], u"TABLE");

  const CString schema = std::string(GetParam().name) == "PostgreSQL" ? CString(u"public") : CString();
  DBTableInfo info;
  m_odbc.ListColumns(u"items", schema, info);
  std::vector<CString> fields;
  for (const auto& f : info.dbfields) fields.push_back(f.name);
  EXPECT_EQ(fields, (std::vector<CString>{u"id", u"name", u"body", u"data", u"owner_gid", u"editor_gid"}));
  EXPECT_EQ(info.dbfields[0].nullable, 0);
  EXPECT_EQ(info.dbfields[1].nullable, 1);
  EXPECT_EQ(info.dbfields[1].size, 100);
  EXPECT_EQ(info.dbkeys, (std::vector<CString>{u"id"}));
  // Two references to the same table are two keys.
  ASSERT_EQ(info.dbfkeys.size(), 2u);
  std::map<std::string, DBFKInfo> byColumn;
  for (const auto& key : info.dbfkeys) byColumn[ToUtf8String(key.dbfkcolumns.at(0).column)] = key;
  EXPECT_EQ(byColumn["owner_gid"].refTable, u"groups_h1");
  EXPECT_EQ(byColumn["owner_gid"].del_rule, 2);
  EXPECT_EQ(byColumn["editor_gid"].dbfkcolumns, (std::vector<DBFKColumn>{{u"editor_gid", u"gid"}}));
}

TEST_P(DBTLODBCServerTest, ServerErrorsCarryTheirCodesAndTexts) {
  try {
    m_odbc.Execute(u"SELEC nothing");
    FAIL() << "no exception";
  } catch (const DBException& e) {
    const std::string text = ToUtf8String(e.GetMessage());
    EXPECT_EQ(text.rfind("Error executing query:\r\nSQL Error State:", 0), 0u) << text;
    EXPECT_NE(text.find(GetParam().syntaxErrorCode), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\nSELEC nothing"), std::string::npos) << text;
  }
  EXPECT_EQ(Query(u"SELECT 3").GetValue(0, 0), u"3");
}

TEST_P(DBTLODBCServerTest, AWrongPasswordIsReportedWithoutIt) {
  DBTLODBC other;
  const CString wrong = u"wrong;Zq'Xv\"9";
  try {
    other.Connect(u"custom;" + Text(wrong));
    FAIL() << "no exception";
  } catch (const DBException& e) {
    const std::string text = ToUtf8String(e.GetMessage());
    EXPECT_EQ(text.rfind("Unable to connect to the database\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("PWD=****"), std::string::npos) << text;
    EXPECT_EQ(text.find("Zq"), std::string::npos) << text;
    EXPECT_NE(text.find("SQL Error State:"), std::string::npos) << text;
  }
  EXPECT_FALSE(other.IsConnected());
}

// A session the server ended is noticed by the next statement, which
// connects again once and runs.
TEST_P(DBTLODBCServerTest, ReconnectsOnceWhenTheServerEndedTheSession) {
  const CString session = Query(FromUtf8String(GetParam().sessionSql)).GetValue(0, 0);
  ASSERT_FALSE(session.IsEmpty());
  ASSERT_TRUE(GetParam().server().RunAdminSql(GetParam().killSqlPrefix + ToUtf8String(session) +
                                              GetParam().killSqlSuffix))
      << GetParam().server().Failure();
  const CString again = Query(FromUtf8String(GetParam().sessionSql)).GetValue(0, 0);
  EXPECT_FALSE(again.IsEmpty());
  EXPECT_NE(again, session);
}

INSTANTIATE_TEST_SUITE_P(Servers, DBTLODBCServerTest, ::testing::ValuesIn(kEngines),
                         [](const ::testing::TestParamInfo<Engine>& info) { return std::string(info.param.name); });

// A sequence moves on even when the statement that drew from it fails, so
// its value counts how often a failing statement was sent: once right after
// connecting, twice (one retry on a fresh connection) on a connection that
// was already open.
TEST(DBTLODBCRetryTest, RetriesOnlyOnAConnectionThatWasAlreadyOpen) {
  DatabaseServer& server = PostgresServer::Shared();
  ASSERT_TRUE(server.IsRunning()) << server.Failure();
  const std::string database = testing_support::UniqueDatabaseName("h1_odbc_retry");
  ASSERT_TRUE(server.CreateDatabase(database)) << server.Failure();
  ConnectionProperties properties(u"Driver={PostgreSQL Unicode}");
  properties.SetValue(u"Server", FromUtf8String(server.Login().host));
  properties.SetValue(u"Port", FromUtf8String(std::to_string(server.Login().port)));
  properties.SetValue(u"Database", FromUtf8String(database));
  properties.SetValue(u"UID", FromUtf8String(server.Login().user));
  properties.SetValue(u"PWD", FromUtf8String(server.Login().password));
  DBTLODBC odbc;
  odbc.Connect(u"custom;" + properties.ToText());
  odbc.Execute(u"CREATE SEQUENCE drawn");
  auto drawn = [&] {
    DBResultSet result;
    odbc.Query(u"SELECT last_value FROM drawn", result, -1, 0, kDBNoBinaryLimit, false);
    return result.GetValue(0, 0);
  };

  odbc.Close();
  EXPECT_THROW(odbc.Execute(u"SELECT nextval('drawn') / 0"), DBException);
  EXPECT_EQ(drawn(), u"1") << "sent again right after connecting";

  ASSERT_TRUE(odbc.IsConnected());
  EXPECT_THROW(odbc.Execute(u"SELECT nextval('drawn') / 0"), DBException);
  EXPECT_EQ(drawn(), u"3") << "not sent again on the open connection";
}

}  // namespace
