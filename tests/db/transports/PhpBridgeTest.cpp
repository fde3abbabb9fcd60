// The PHP bridge: the client's requests and its reading of replies against a
// PHP server that plays recorded replies, then the shipped bridge scripts
// served by PHP against the tests' MariaDB and PostgreSQL servers.
#include "db/transports/DBTLWithPHP.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "db/transports/DBTLMySQL.h"
#include "db/transports/DBTLPostgre.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "net/HttpClient.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/support/DatabaseServers.h"
#include "tests/support/PhpServer.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::MariaDbServer;
using testing_support::PostgresServer;
using testing_support::PhpServer;
using testing_support::TempDir;

const CString kFourByteText = FromUtf8String("a\xF0\x9F\x98\x80z");
// Cyrillic, CJK and a character of four UTF-8 bytes.
const CString kNonLatinText = FromUtf8String("\xD0\x96\xD1\x83\xD0\xBA \xE4\xB8\xAD\xE6\x96\x87 ") + kFourByteText;

CString MySqlBridgeString(const std::string& host, const std::string& user, const std::string& password, int port,
                          const std::string& database, const CString& url) {
  return JoinConnectionString({u"mysql", FromUtf8String(host), FromUtf8String(user), FromUtf8String(password),
                               FromUtf8String(std::to_string(port)), FromUtf8String(database), url, u"0"});
}

CString PostgreBridgeString(const std::string& host, const std::string& user, const std::string& password,
                            int port, const std::string& database, const CString& url) {
  return JoinConnectionString({u"postgre", FromUtf8String(host), FromUtf8String(user), FromUtf8String(password),
                               u"connect_timeout=10", FromUtf8String(database), url, u"0",
                               FromUtf8String(std::to_string(port))});
}

// --- the protocol, without a server ------------------------------------------

TEST(PhpBridgeProtocolTest, ScriptUrlsAreNormalised) {
  struct Case {
    const char16_t* stored;
    const char16_t* url;
  } cases[] = {
      {u"example.com/db", u"https://example.com/db/quarnelle.php"},
      {u"example.com/db/", u"https://example.com/db/quarnelle.php"},
      {u"HTTP://example.com/Quarnelle.PHP", u"HTTP://example.com/Quarnelle.PHP"},
      {u"http://example.com/x/quarnelle.php?a=1&b=2", u"http://example.com/x/quarnelle.php"},
      {u"https://example.com/x?y", u"https://example.com/x/quarnelle.php"},
      {u"", u"https://quarnelle.php"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DBTLWithPHP::NormalizeScriptUrl(c.stored, u"quarnelle.php"), c.url) << ToUtf8String(c.stored);
  }
}

TEST(PhpBridgeProtocolTest, OnlyTheTextBetweenTheFirstMarkersCounts) {
  struct Case {
    const char16_t* body;
    const char16_t* output;
  } cases[] = {
      {u"ok", u"ok"},
      {u"banner start-script-outputok end-script-output footer", u"ok "},
      {u"start-script-outputa start-script-output b end-script-output c end-script-output", u"a start-script-output b "},
      {u"start-script-output no end", u" no end"},
      {u"no start end-script-output tail", u"no start "},
      {u"START-SCRIPT-OUTPUTok", u"START-SCRIPT-OUTPUTok"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(DBTLWithPHP::ExtractScriptOutput(c.body), c.output) << ToUtf8String(c.body);
}

TEST(PhpBridgeProtocolTest, ReplyTypeNamesMapToAdoTypes) {
  DBTLMySQL mysql;
  DBTLPostgre postgre;
  struct Case {
    const char16_t* name;
    int mysql;
    int postgre;
  } cases[] = {
      {u"TCHAR", adChar, adChar},          {u"string", adVarChar, adUserDefined},
      {u"varchar", adVarChar, adVarChar},  {u"blob", adBinary, adUserDefined},
      {u"decimal", adDecimal, adDecimal},  {u"real", adDouble, adDouble},
      {u"double", adDouble, adUserDefined}, {u"text", adLongVarChar, adLongVarChar},
      {u"tiny", adSmallInt, adUserDefined}, {u"int", adInteger, adUserDefined},
      {u"INT", adUserDefined, adUserDefined}, {u"INT4", adUserDefined, adInteger},
      {u"int24", adInteger, adUserDefined}, {u"date", adDate, adDate},
      {u"timestamp", adDBTimeStamp, adDBTimeStamp}, {u"time", adDBTime, adDBTime},
      {u"bigserial", adUserDefined, adBigInt}, {u"bytea", adUserDefined, adBinary},
      {u"Double Precision", adUserDefined, adDouble}, {u"boolean", adUserDefined, adBoolean},
      {u"character varying", adUserDefined, adVarChar}, {u"", adUserDefined, adUserDefined},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mysql.MapColumnType(c.name), c.mysql) << ToUtf8String(c.name);
    EXPECT_EQ(postgre.MapColumnType(c.name), c.postgre) << ToUtf8String(c.name);
  }
}

TEST(PhpBridgeProtocolTest, ConnectionFieldsAreUtf8InBase64) {
  const CString u = DBTLWithPHP::EncodeBridgeValue(u"u");
  EXPECT_EQ(u, u"dQ%3D%3D");
  struct Case {
    const char16_t* port;
    const char16_t* database;
    const char16_t* tail;
  } cases[] = {
      {u"3306", u"", u""},
      {u"0", u"", u""},
      {u"3307", u"", u"&port=3307"},
      {u"3306", u"shop", u"&db=c2hvcA%3D%3D"},
  };
  for (const Case& c : cases) {
    DBTLMySQL db;
    ASSERT_TRUE(db.Open(JoinConnectionString({u"mysql", u"h", u"u", u"p", c.port, c.database, u"x.org", u"0"})));
    EXPECT_EQ(db.GetUrlParameters(), u"https://x.org/quarnelle.php?login=dQ%3D%3D&pwd=cA%3D%3D&host=aA%3D%3D" +
                                         CString(c.tail));
  }
  // Text above U+00FF goes as its UTF-8 bytes: "Ж" is D0 96, Base64 "0JY=".
  EXPECT_EQ(DBTLWithPHP::EncodeBridgeValue(FromUtf8String("\xD0\x96")), u"0JY%3D");

  DBTLPostgre postgre;
  ASSERT_TRUE(postgre.Open(u"postgre;h;u;p;;db;x.org;0"));
  EXPECT_EQ(postgre.GetUrlParameters(),
            u"https://x.org/postgre.php?connstr=" + DBTLWithPHP::EncodeBridgeValue(postgre.GetConninfo()));
}

TEST(PhpBridgeProtocolTest, TheKeyRidesOnTheStoredUrlAndPlainHttpIsWarnedOf) {
  CString url;
  CString key;
  DBTLWithPHP::SplitBridgeKey(u"https://x.org/quarnelle.php#key=00ff", url, key);
  EXPECT_EQ(url, u"https://x.org/quarnelle.php");
  EXPECT_EQ(key, u"00ff");
  DBTLWithPHP::SplitBridgeKey(u"https://x.org/quarnelle.php#top", url, key);
  EXPECT_EQ(url, u"https://x.org/quarnelle.php");
  EXPECT_TRUE(key.IsEmpty());
  EXPECT_EQ(DBTLWithPHP::JoinBridgeKey(u"https://x.org/q.php#key=1", u"2"), u"https://x.org/q.php#key=2");
  EXPECT_EQ(DBTLWithPHP::JoinBridgeKey(u"https://x.org/q.php#key=1", u""), u"https://x.org/q.php");

  const CString fresh = DBTLWithPHP::NewBridgeKey();
  EXPECT_EQ(fresh.GetLength(), 64);
  EXPECT_NE(fresh, DBTLWithPHP::NewBridgeKey());
  const CString common = u"<?php\n$bridgeKey = '';\nfunction f() {}";
  const CString part = u"<?php\n// engine\nf();\n";
  EXPECT_EQ(DBTLWithPHP::ComposeBridgeScript(common, part, fresh),
            u"<?php\n$bridgeKey = '" + fresh + u"';\nfunction f() {}\n\n// engine\nf();\n");
  // Only hex goes into the script.
  EXPECT_TRUE(DBTLWithPHP::ComposeBridgeScript(common, part, fresh + u"';phpinfo();'").IsEmpty());
  EXPECT_TRUE(DBTLWithPHP::ComposeBridgeScript(common, part, u"").IsEmpty());
  EXPECT_TRUE(DBTLWithPHP::ComposeBridgeScript(u"<?php echo 1;", part, fresh).IsEmpty());
  EXPECT_TRUE(DBTLWithPHP::ComposeBridgeScript(common, u"f();", fresh).IsEmpty());
  // A folder without the files gives no script.
  TempDir empty;
  EXPECT_TRUE(DBTLMySQL().LoadBridgeScript(testing_support::ProgramPath(empty.path()), fresh).IsEmpty());

  struct Case {
    const char16_t* url;
    bool plainHttp;
    bool noKey;
  } cases[] = {
      {u"https://x.org/#key=00112233445566778899aabbccddeeff", false, false},
      {u"x.org#key=00112233445566778899aabbccddeeff", false, false},
      {u"http://x.org/#key=00112233445566778899aabbccddeeff", true, false},
      {u"https://x.org/", false, true},
      {u"http://x.org/", true, true},
  };
  for (const Case& c : cases) {
    DBTLMySQL db;
    ASSERT_TRUE(db.Open(JoinConnectionString({u"mysql", u"h", u"u", u"p", u"0", u"d", c.url, u"0"})));
    EXPECT_EQ(db.GetBridgeWarning().Find(u"plain http") >= 0, c.plainHttp) << ToUtf8String(c.url);
    EXPECT_EQ(db.GetBridgeWarning().Find(u"no signing key") >= 0, c.noKey) << ToUtf8String(c.url);
    // The key is never part of the address requests go to.
    EXPECT_LT(db.GetUrlParameters().Find(u"#"), 0);
  }
  DBTLMySQL direct;
  ASSERT_TRUE(direct.Open(u"mysql;h;u;p;0;d;http://x.org/;1"));
  EXPECT_TRUE(direct.GetBridgeWarning().IsEmpty());
}

// --- the client against recorded replies -------------------------------------

class PhpBridgeRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(testing_support::TestDir() / "db/transports/fixtures/bridge/canned.php",
                               m_folder / "canned.php");
    Reply("");
    m_server = std::make_unique<PhpServer>(m_folder / "canned.php");
    ASSERT_TRUE(m_server->IsRunning()) << m_server->Failure();
    ASSERT_TRUE(m_db.Open(MySqlBridgeString("dbhost", "user", "pass", 3307, "shop", Url())));
  }

  CString Url() const {
    return FromUtf8String(m_server ? m_server->Url("/quarnelle.php") : std::string()) + u"#key=" + m_key;
  }
  void Reply(const std::string& body) { testing_support::WriteBytes(m_folder / "reply.txt", body); }
  nlohmann::json Sent() const { return nlohmann::json::parse(testing_support::ReadBytes(m_folder / "request.json")); }
  std::string Field(const char* name) const {
    const auto fields = Sent()["fields"];
    return fields.contains(name) ? fields[name].get<std::string>() : std::string("<none>");
  }
  DBResultSet Query(const CString& sql, int maxRows = -1, int skip = 0, bool blobsAsChars = false) {
    DBResultSet result;
    m_db.Query(sql, result, maxRows, skip, kDBNoBinaryLimit, blobsAsChars);
    return result;
  }

  TempDir m_folder;
  CString m_key = DBTLWithPHP::NewBridgeKey();
  std::unique_ptr<PhpServer> m_server;
  DBTLMySQL m_db;
};

TEST_F(PhpBridgeRepliesTest, AQueryReplyBecomesTheResult) {
  Reply(
      "<html>hosting banner</html>start-script-output<?xml version=\"1.0\"?><!-- c --><Output><FIELDS>"
      "<f name=\"id\" type=\"int\"/><f name=\"nm\" type=\"varchar\"/><f name=\"pic\" type=\"blob\"/>"
      "<f name=\"raw\" type=\"varchar\" binary=\"yes\"/><f name=\"tx\" type=\"TCHAR\" binary=\"no\"/>"
      "</FIELDS><Data>"
      "<r><c>1</c><c>caf&#233; &amp; &lt;b&gt;</c><c>0x00ff</c><c>0x4142</c><c>0xAB</c></r>"
      "<r><c null=\"1\">ignored</c><c/><c null=\"1\"/><c>0X12</c><c><![CDATA[<x>]]></c></r>"
      "</Data></Output>end-script-output<p>debug footer</p>");
  DBResultSet result;
  result.names.push_back(u"kept");
  result.types.push_back(adInteger);
  m_db.Query(u"SELECT * FROM t", result, -1, 0, kDBNoBinaryLimit, false);
  EXPECT_EQ(result.names, (std::vector<CString>{u"kept", u"id", u"nm", u"pic", u"raw", u"tx"}));
  EXPECT_EQ(result.types, (std::vector<int>{adInteger, adInteger, adVarChar, adBinary, adVarChar, adChar}));
  ASSERT_EQ(result.GetRowCount(), 2);
  const DBRecord& first = result.GetRow(0);
  EXPECT_EQ(first.fields, (std::vector<DBField>{DBField(u"1"), DBField(FromUtf8String("caf\xC3\xA9 & <b>")),
                                                DBField(u"00ff"), DBField(u"4142"), DBField(u"0xAB")}));
  const DBRecord& second = result.GetRow(1);
  EXPECT_EQ(second.fields,
            (std::vector<DBField>{DBField::Null(), DBField(u""), DBField::Null(), DBField(u"0X12"), DBField(u"<x>")}));

  // What went to the script: a signed POST of the fields, in Base64 of UTF-8.
  EXPECT_EQ(Sent()["method"], "POST");
  EXPECT_EQ(Field("todo"), "query5");
  EXPECT_EQ(Field("reccount"), "-1");
  EXPECT_EQ(Field("skip"), "0");
  EXPECT_EQ(Field("blobsaschars"), "0");
  EXPECT_EQ(Field("query"), "U0VMRUNUICogRlJPTSB0");
  EXPECT_EQ(Field("login"), "dXNlcg==");
  EXPECT_EQ(Field("port"), "3307");
  EXPECT_EQ(Field("db"), "c2hvcA==");
  EXPECT_EQ(Field("sig").size(), 64u);
  EXPECT_FALSE(Field("ts").empty());

  Query(u"SELECT 1", 10, 5, true);
  EXPECT_EQ(Field("reccount"), "10");
  EXPECT_EQ(Field("skip"), "5");
  EXPECT_EQ(Field("blobsaschars"), "1");
}

TEST_F(PhpBridgeRepliesTest, ABadReplyIsAnErrorNamingItsCause) {
  struct Case {
    std::string body;
    const char16_t* message;
  } cases[] = {
      {"start-script-outputnot xml <end-script-output", u"Unable to parse quarnelle.php output."},
      {"start-script-output<output><data/></output>end-script-output",
       u"Error executing query.\r\n<output><data/></output>\r\n\r\nSELECT 1"},
      {"start-script-output<result><fields/><data/></result>end-script-output",
       u"Error executing query.\r\n<result><fields/><data/></result>\r\n\r\nSELECT 1"},
      {"start-script-output<output><fields/><rows/></output>end-script-output",
       u"Error executing query.\r\n<output><fields/><rows/></output>\r\n\r\nSELECT 1"},
      {"start-script-output<error>Table 'shop.t' doesn't exist</error>end-script-output",
       u"Error executing query.\r\n<error>Table 'shop.t' doesn't exist</error>\r\n\r\nSELECT 1"},
  };
  for (const Case& c : cases) {
    Reply(c.body);
    try {
      Query(u"SELECT 1");
      ADD_FAILURE() << "no error for " << c.body;
    } catch (const DBException& e) {
      EXPECT_EQ(e.GetMessage(), c.message);
      EXPECT_EQ(e.GetCode(), kDBOwnErrorCode);
    }
  }
}

TEST_F(PhpBridgeRepliesTest, TestConnectAndExecuteReadTheirAnswer) {
  struct Case {
    std::string body;
    bool connects;
    const char16_t* message;
  } cases[] = {
      {"ok", true, u""},
      {"banner start-script-outputokend-script-output", true, u""},
      {"start-script-outputAccess denied for user 'user'end-script-output", false,
       u"Unable to connect to the database.\r\nAccess denied for user 'user'"},
      {"<html>404 Not Found</html>", false,
       u"You need to upload the latest version of quarnelle.php to the server.\r\n\r\n"
       u"Click 'Upload quarnelle.php' button for this purpose."},
      {"OK", false, u"You need to upload"},
  };
  for (const Case& c : cases) {
    Reply(c.body);
    try {
      m_db.ConnectNative(CString());
      EXPECT_TRUE(c.connects) << c.body;
      EXPECT_TRUE(m_db.IsConnected());
    } catch (const DBException& e) {
      EXPECT_FALSE(c.connects) << c.body;
      EXPECT_EQ(e.GetMessage().Left(CString(c.message).GetLength()), c.message);
      EXPECT_EQ(e.GetCode(), 200);
      EXPECT_FALSE(m_db.IsConnected());
    }
    EXPECT_EQ(Field("todo"), "testconnect5");
  }
  m_db.Close();
  EXPECT_FALSE(m_db.IsConnected());

  Reply("start-script-outputokend-script-output");
  EXPECT_NO_THROW(m_db.Execute(FromUtf8String("UPDATE t SET n = '\xD0\x96'")));
  EXPECT_EQ(Field("todo"), "exec5");
  EXPECT_EQ(Field("query"), "VVBEQVRFIHQgU0VUIG4gPSAn0JYn");
  Reply("start-script-outputYou have an error in your SQL syntaxend-script-output");
  try {
    m_db.Execute(u"UPDATE");
    FAIL() << "no error";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage(), u"Error executing query.\r\nYou have an error in your SQL syntax\r\n\r\nUPDATE");
    EXPECT_EQ(e.GetCode(), kDBOwnErrorCode);
  }
}

TEST_F(PhpBridgeRepliesTest, NoAnswerAtAllIsTheRequestsFailure) {
  DBTLMySQL db;
  const std::string dead = "http://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()) + "/";
  ASSERT_TRUE(db.Open(MySqlBridgeString("h", "u", "p", 0, "", FromUtf8String(dead))));
  struct Case {
    std::function<void()> call;
    const char16_t* prefix;
  } cases[] = {
      {[&] { db.ConnectNative(CString()); }, u"Unable to connect to the database.\r\n"},
      {[&] { db.Execute(u"DELETE FROM t"); }, u"Unable to execute query.\r\n"},
      {[&] {
         DBResultSet r;
         db.Query(u"SELECT 1", r, -1, 0, kDBNoBinaryLimit, false);
       },
       u"Unable to execute query.\r\n "},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << ToUtf8String(c.prefix);
    } catch (const DBException& e) {
      EXPECT_EQ(e.GetMessage().Left(CString(c.prefix).GetLength()), c.prefix) << ToUtf8String(e.GetMessage());
      // The transfer's own error text follows.
      EXPECT_GT(e.GetMessage().GetLength(), CString(c.prefix).GetLength() + 2);
    }
  }
}

// --- the shipped scripts against real servers --------------------------------

// A copy of a shipped script holding a fresh key, served by PHP.
class ServedScript {
 public:
  explicit ServedScript(DBTLWithPHP& transport) : m_key(DBTLWithPHP::NewBridgeKey()) {
    const auto shipped = testing_support::TestDir().parent_path() / "install/bridge";
    const std::string name = ToUtf8String(transport.GetScriptName());
    const CString script = transport.LoadBridgeScript(testing_support::ProgramPath(shipped), m_key);
    EXPECT_FALSE(script.IsEmpty()) << "no " << name << " from " << shipped;
    testing_support::WriteBytes(m_folder / name, ToUtf8String(script));
    m_server = std::make_unique<PhpServer>(m_folder / name);
    m_url = m_server->Url("/" + name);
  }
  bool Running() const { return m_server->IsRunning(); }
  std::string Failure() const { return m_server->Failure(); }
  CString Url(const CString& key) const { return FromUtf8String(m_url) + u"#key=" + key; }
  CString Url() const { return Url(m_key); }
  const std::string& Address() const { return m_url; }
  const CString& Key() const { return m_key; }

 private:
  TempDir m_folder;
  CString m_key;
  std::string m_url;
  std::unique_ptr<PhpServer> m_server;
};

// What both scripts must do alike, for one engine.
struct BridgeEngine {
  std::function<testing_support::DatabaseServer&()> server;
  std::function<CString(const testing_support::DatabaseLogin&, const std::string& password,
                        const std::string& database, const CString& url)>
      stored;
  std::function<std::unique_ptr<DBTLWithPHP>()> make;
  const char16_t* createTable;
  const char16_t* binaryLiteral;
};

const BridgeEngine kEngines[] = {
    {[] () -> testing_support::DatabaseServer& { return MariaDbServer::Shared(); },
     [](const testing_support::DatabaseLogin& l, const std::string& pwd, const std::string& db, const CString& url) {
       return MySqlBridgeString(l.host, l.user, pwd, l.port, db, url);
     },
     [] { return std::unique_ptr<DBTLWithPHP>(new DBTLMySQL()); },
     u"CREATE TABLE t (id INT PRIMARY KEY, v VARCHAR(40), b BLOB) CHARACTER SET utf8mb4", u"X'00FF10'"},
    {[] () -> testing_support::DatabaseServer& { return PostgresServer::Shared(); },
     [](const testing_support::DatabaseLogin& l, const std::string& pwd, const std::string& db, const CString& url) {
       return PostgreBridgeString(l.host, l.user, pwd, l.port, db, url);
     },
     [] { return std::unique_ptr<DBTLWithPHP>(new DBTLPostgre()); },
     u"CREATE TABLE t (id int PRIMARY KEY, v varchar(40), b bytea)", u"'\\x00ff10'::bytea"},
};

class PhpBridgeScriptTest : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Server().IsRunning()) << Server().Failure();
    m_database = testing_support::UniqueDatabaseName("h2_br");
    ASSERT_TRUE(Server().CreateDatabase(m_database)) << Server().Failure();
    m_script = std::make_unique<ServedScript>(*Engine().make());
    ASSERT_TRUE(m_script->Running()) << m_script->Failure();
  }
  const BridgeEngine& Engine() const { return kEngines[GetParam()]; }
  testing_support::DatabaseServer& Server() const { return Engine().server(); }
  CString Stored(const CString& url, const std::string& password) const {
    return Engine().stored(Server().Login(), password, m_database, url);
  }
  CString Stored() const { return Stored(m_script->Url(), Server().Login().password); }
  DBResultSet Query(DBTLWithPHP& db, const CString& sql, int maxRows = -1, int skip = 0, bool asChars = false) {
    DBResultSet result;
    db.Query(sql, result, maxRows, skip, kDBNoBinaryLimit, asChars);
    return result;
  }

  std::string m_database;
  std::unique_ptr<ServedScript> m_script;
};

TEST_P(PhpBridgeScriptTest, ConnectsExecutesAndQueriesThroughTheScript) {
  auto db = Engine().make();
  ASSERT_NO_THROW(db->Connect(Stored())) << m_database;
  EXPECT_TRUE(db->IsConnected());
  // The test serves the script over http: the caller is told.
  EXPECT_GE(db->GetBridgeWarning().Find(u"plain http"), 0);

  db->Execute(Engine().createTable);
  db->Execute(u"INSERT INTO t VALUES (1, '" + kNonLatinText + u"', " + Engine().binaryLiteral + u")");
  db->Execute(u"INSERT INTO t VALUES (2, '', NULL)");
  db->Execute(u"INSERT INTO t VALUES (3, NULL, NULL)");
  db->Execute(FromUtf8String("INSERT INTO t VALUES (4, 'line\r\nend <&> \"q\" ''s', NULL)"));

  const DBResultSet all = Query(*db, u"SELECT id, v, b FROM t ORDER BY id");
  EXPECT_EQ(all.names, (std::vector<CString>{u"id", u"v", u"b"}));
  EXPECT_EQ(all.types.at(2), adBinary);
  ASSERT_EQ(all.GetRowCount(), 4);
  EXPECT_EQ(all.GetValue(0, 1), kNonLatinText);
  EXPECT_EQ(all.GetValue(0, 2), u"00FF10");
  EXPECT_EQ(all.GetValue(1, 1), u"");
  EXPECT_FALSE(all.IsNull(1, 1));
  EXPECT_TRUE(all.IsNull(1, 2));
  EXPECT_TRUE(all.IsNull(2, 1));
  EXPECT_EQ(all.GetValue(3, 1), FromUtf8String("line\r\nend <&> \"q\" 's"));

  // The script applies reccount and skip.
  const DBResultSet page = Query(*db, u"SELECT id FROM t ORDER BY id", 2, 1);
  ASSERT_EQ(page.GetRowCount(), 2);
  EXPECT_EQ(page.GetValue(0, 0), u"2");
  EXPECT_EQ(page.GetValue(1, 0), u"3");
  EXPECT_EQ(Query(*db, u"SELECT id FROM t ORDER BY id", -1, 9).GetRowCount(), 0);
  // With blobsaschars the bytes come as text.
  db->Execute(u"UPDATE t SET b = " + CString(GetParam() == 0 ? u"'abc'" : u"'abc'::bytea") + u" WHERE id = 2");
  EXPECT_EQ(Query(*db, u"SELECT b FROM t WHERE id = 2", -1, 0, true).GetValue(0, 0), u"abc");
  // Bytes that are no UTF-8, from a binary string as from a binary column.
  const CString bytes = GetParam() == 0 ? u"SELECT X'00C328' AS x" : u"SELECT '\\x00c328'::bytea AS x";
  const DBResultSet binary = Query(*db, bytes);
  EXPECT_EQ(binary.types.at(0), adBinary);
  EXPECT_EQ(binary.GetValue(0, 0), u"00C328");
  // Non-Latin names survive as well.
  EXPECT_EQ(Query(*db, u"SELECT 1 AS x" + kNonLatinText.Left(3)).names.at(0), u"x" + kNonLatinText.Left(3));
}

TEST_P(PhpBridgeScriptTest, TheServersErrorsComeThrough) {
  auto db = Engine().make();
  ASSERT_NO_THROW(db->Connect(Stored()));
  try {
    db->Execute(u"INSERT INTO h2_missing VALUES (1)");
    FAIL() << "no error";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage().Left(24), u"Error executing query.\r\n");
    EXPECT_GE(e.GetMessage().Find(u"h2_missing"), 0) << ToUtf8String(e.GetMessage());
  }
  try {
    Query(*db, u"SELECT * FROM h2_missing");
    FAIL() << "no error";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage().Left(24), u"Error executing query.\r\n");
    EXPECT_GE(e.GetMessage().Find(u"h2_missing"), 0) << ToUtf8String(e.GetMessage());
    EXPECT_EQ(e.GetMessage().Right(28), u"\r\n\r\nSELECT * FROM h2_missing");
  }
  // A wrong password: the server's refusal, from inside the markers.
  auto wrong = Engine().make();
  try {
    wrong->Connect(Stored(m_script->Url(), Server().Login().password + "x"));
    FAIL() << "a wrong password connected";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage().Left(36), u"Unable to connect to the database.\r\n") << ToUtf8String(e.GetMessage());
    EXPECT_GT(e.GetMessage().GetLength(), 40);
  }
  EXPECT_FALSE(wrong->IsConnected());
}

TEST_P(PhpBridgeScriptTest, TheScriptRefusesRequestsNotSignedWithItsKey) {
  struct Case {
    CString key;
    const char16_t* text;
  } cases[] = {
      {DBTLWithPHP::NewBridgeKey(), u"not signed with the key"},
      {CString(), u"not signed with the key"},
  };
  for (const Case& c : cases) {
    auto db = Engine().make();
    try {
      db->Connect(Stored(m_script->Url(c.key), Server().Login().password));
      ADD_FAILURE() << "connected with key [" << ToUtf8String(c.key) << "]";
    } catch (const DBException& e) {
      EXPECT_GE(e.GetMessage().Find(c.text), 0) << ToUtf8String(e.GetMessage());
    }
    EXPECT_FALSE(db->IsConnected());
  }

  // A request recorded and sent again an hour later, signature and all.
  auto post = [&](const std::vector<std::pair<CString, CString>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
      body += (body.empty() ? "" : "&") + ToUtf8String(name) + "=" + ToUtf8String(value);
    }
    Http::Request request(m_script->Address(), Http::kPost, body);
    request.headers["Content-Type"] = "application/x-www-form-urlencoded";
    return DBTLWithPHP::ExtractScriptOutput(FromUtf8String(Http::Send(request).body));
  };
  const auto old = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count() -
                                  3600);
  std::vector<std::pair<CString, CString>> fields = {{u"todo", u"testconnect5"}, {u"ts", FromUtf8String(old)}};
  fields.emplace_back(u"sig", DBTLWithPHP::SignBridgeFields(fields, m_script->Key()));
  EXPECT_GE(post(fields).Find(u"too old"), 0);
  // A field sent as a list is no text to sign.
  EXPECT_EQ(post({{u"todo[]", u"x"}}), u"Malformed request.");
  // A GET carries nothing the script reads.
  const auto get = Http::Get(m_script->Address() + "?todo=testconnect5");
  EXPECT_GE(DBTLWithPHP::ExtractScriptOutput(FromUtf8String(get.body)).Find(u"not signed"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PhpBridgeScriptTest, ::testing::Values(0u, 1u),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return info.param == 0 ? std::string("MySQL") : std::string("PostgreSQL");
                         });

}  // namespace
