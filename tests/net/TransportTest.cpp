// What the transports' activity log keeps: every line as libcurl reports it,
// with credentials masked, also those libcurl sends on its own.
#include "net/Transport.h"

#include <gtest/gtest.h>

#include "foundation/text/Encoding.h"
#include "net/HttpRequest.h"
#include "tests/support/PhpServer.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(TransportTest, SecretsAreMasked) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"Authorization: Basic dTpwIHc=\r\n", u"Authorization: Basic ****\r\n"},
      {u"authorization:Bearer abc.def", u"authorization:Bearer ****"},
      {u"Proxy-Authorization: Basic dTpw\r\nHost: h\r\n", u"Proxy-Authorization: Basic ****\r\nHost: h\r\n"},
      // A value of one word: all of it.
      {u"Authorization: token123", u"Authorization: ****"},
      {u"Authorization:", u"Authorization:"},
      {u"PASS s3cret\r\n", u"PASS ****\r\n"},
      {u"  pass two words", u"  pass ****"},
      {u"PASSIVE mode", u"PASSIVE mode"},
      {u"USER anna\r\nPASS x\r\nCWD /", u"USER anna\r\nPASS ****\r\nCWD /"},
      {u"Issue another request to this URL: 'http://u:p%40ss@host:8/x?a=b@c'",
       u"Issue another request to this URL: 'http://u:****@host:8/x?a=b@c'"},
      {u"ftp://anna:pw@h/ and sftp://bob:pw2@h2/", u"ftp://anna:****@h/ and sftp://bob:****@h2/"},
      {u"http://only-user@host/", u"http://only-user@host/"},
      {u"http://host/path?x=a:b@c", u"http://host/path?x=a:b@c"},
      {u"http://host:80/", u"http://host:80/"},
      {u"Connected to 127.0.0.1 port 80", u"Connected to 127.0.0.1 port 80"},
      {u"", u""},
  };
  for (const auto& [text, masked] : cases) {
    EXPECT_EQ(publish::MaskSecrets(text), masked) << ToUtf8String(CString(text));
  }
}

class TransportLogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_server = std::make_unique<testing_support::PhpServer>(testing_support::TestDir() / "net/fixtures/router.php");
  }
  static void TearDownTestSuite() { s_server.reset(); }
  void SetUp() override {
    ASSERT_TRUE(s_server->IsRunning()) << s_server->Failure();
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
      m_env.Unset(name);
    }
  }

  static std::unique_ptr<testing_support::PhpServer> s_server;
  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

std::unique_ptr<testing_support::PhpServer> TransportLogTest::s_server;

TEST_F(TransportLogTest, TheLogOfARequestWithCredentialsKeepsNoneOfThem) {
  publish::CHTTPRequest request;
  publish::CHttpUrl location;
  location.Parse(FromUtf8String(s_server->Url("/echo?a=1")));
  location.SetLogin(u"anna");
  location.SetPassword(u"s3cret pw");
  request.GetProfile().SetLocation(location);
  // The same server stands in for a proxy that wants credentials too.
  publish::CProxyUrl proxy;
  proxy.SetHost(u"127.0.0.1");
  proxy.SetPort(s_server->Port());
  proxy.SetLogin(u"bob");
  proxy.SetPassword(u"proxy pw");
  proxy.SetUsed(true);
  request.GetProfile().SetProxy(proxy);

  ASSERT_EQ(request.Send(), 0);
  EXPECT_EQ(request.GetHttpStatus(), 200);
  // Both headers went out (the proxy saw its own).
  EXPECT_NE(request.GetResponseText().Find(u"proxy auth: Basic"), -1) << ToUtf8String(request.GetResponseText());

  CString log = request.GetLog();
  // The stand-in proxy answers with what it got; that answer is its own text.
  EXPECT_EQ(log.Replace(u"proxy auth: Basic Ym9iOnByb3h5IHB3", u""), 1);
  EXPECT_NE(log.Find(u"Authorization: Basic ****"), -1) << ToUtf8String(log);
  EXPECT_NE(log.Find(u"Proxy-Authorization: Basic ****"), -1) << ToUtf8String(log);
  // Neither the passwords nor their Basic encodings.
  for (const char16_t* secret : {u"s3cret", u"proxy pw", u"YW5uYTpzM2NyZXQgcHc=", u"Ym9iOnByb3h5IHB3"}) {
    EXPECT_EQ(log.Find(secret), -1) << ToUtf8String(CString(secret));
  }
}

}  // namespace
