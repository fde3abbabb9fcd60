// Simple HTTP requests end to end: the foundation's SendHttpRequest through
// the installed HTTP client to PHP's development server on the loopback
// address, with a second one standing in for a proxy.
#include "net/HttpRequest.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/security/StoredPassword.h"
#include "foundation/system/HttpRequest.h"
#include "foundation/system/Registry.h"
#include "platform/Registry.h"
#include "net/ProxySettings.h"
#include "tests/support/PhpServer.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::PhpServer;

struct Answer {
  bool ok = false;
  CString response;
  CString error;
  int status = -1;
};

// The value after "<name>=" on the echo page's line of that name.
CString Field(const CString& page, const CString& name) {
  CString prefix = name + u"=";
  int pos = 0;
  for (CString line = page.Tokenize(u"\n", pos); pos >= 0; line = page.Tokenize(u"\n", pos)) {
    if (line.Left(prefix.GetLength()) == prefix) return line.Mid(prefix.GetLength());
  }
  return u"<missing>";
}

class HttpRequestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto router = testing_support::TestDir() / "net/fixtures/router.php";
    s_server = std::make_unique<PhpServer>(router);
    s_proxy = std::make_unique<PhpServer>(router);
  }
  static void TearDownTestSuite() {
    s_server.reset();
    s_proxy.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(s_server->IsRunning()) << s_server->Failure();
    ASSERT_TRUE(s_proxy->IsRunning()) << s_proxy->Failure();
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"}) {
      m_env.Unset(name);
    }
    platform::DiscardRegistryCache();
    m_previous = SetHttpRequestHandler({});
    publish::InstallHttpRequestHandler();
  }
  void TearDown() override {
    SetHttpRequestHandler(m_previous);
    platform::DiscardRegistryCache();
  }

  static Answer Send(const std::string& url, int mode) {
    Answer answer;
    answer.ok = SendHttpRequest(FromUtf8String(url), answer.response, mode, answer.error, answer.status);
    return answer;
  }
  static CString ViaProxyLine(const std::string& target) {
    return FromUtf8String("via proxy: " + target);
  }

  static std::unique_ptr<PhpServer> s_server;
  static std::unique_ptr<PhpServer> s_proxy;
  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
  HttpRequestHandler m_previous;
};

std::unique_ptr<PhpServer> HttpRequestTest::s_server;
std::unique_ptr<PhpServer> HttpRequestTest::s_proxy;

TEST_F(HttpRequestTest, ModeOneSendsTheParametersInTheQuery) {
  Answer a = Send(s_server->Url("/echo?a=1&b=x+y&c=%C3%A9"), 1);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.error, u"");
  EXPECT_EQ(Field(a.response, u"method"), u"GET");
  EXPECT_EQ(Field(a.response, u"query"), u"{\"a\":\"1\",\"b\":\"x y\",\"c\":\"\u00E9\"}");
  EXPECT_EQ(Field(a.response, u"post"), u"[]");
  EXPECT_EQ(Field(a.response, u"agent").Left(11), u"Mozilla/5.0");
}

TEST_F(HttpRequestTest, OtherModesPostTheParameters) {
  for (int mode : {0, 2}) {
    Answer a = Send(s_server->Url("/echo?a=1&b=x+y"), mode);
    EXPECT_TRUE(a.ok) << mode;
    EXPECT_EQ(Field(a.response, u"method"), u"POST") << mode;
    EXPECT_EQ(Field(a.response, u"query"), u"[]") << mode;
    EXPECT_EQ(Field(a.response, u"post"), u"{\"a\":\"1\",\"b\":\"x y\"}") << mode;
  }
  // Without parameters the post is empty.
  Answer empty = Send(s_server->Url("/echo"), 0);
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(Field(empty.response, u"method"), u"POST");
  EXPECT_EQ(Field(empty.response, u"length"), u"0");
}

TEST_F(HttpRequestTest, ABodyIsPostedAsItsOwnParameter) {
  CString response, error;
  int status = 0;
  ASSERT_TRUE(publish::SendHttpRequest(FromUtf8String(s_server->Url("/echo?k=v")), false, u"<x&y=\"z\">", response,
                                       error, status));
  EXPECT_EQ(Field(response, u"post"), u"{\"body\":\"<x&y=\\\"z\\\">\",\"k\":\"v\"}");
  // A query request sends no body.
  ASSERT_TRUE(publish::SendHttpRequest(FromUtf8String(s_server->Url("/echo?k=v")), true, u"ignored", response, error,
                                       status));
  EXPECT_EQ(Field(response, u"method"), u"GET");
  EXPECT_EQ(Field(response, u"query"), u"{\"k\":\"v\"}");
}

TEST_F(HttpRequestTest, OnlyStatus200Succeeds) {
  for (int code : {201, 404, 500}) {
    Answer a = Send(s_server->Url("/status?code=" + std::to_string(code)), 1);
    EXPECT_FALSE(a.ok) << code;
    EXPECT_EQ(a.status, code);
    EXPECT_EQ(a.error, u"") << "the transfer itself worked";
    EXPECT_EQ(a.response, FormatString(u"page of status %d", code));
  }
}

TEST_F(HttpRequestTest, FailedTransfersGiveLibcurlsText) {
  // Nothing listens on port 1 of the loopback address.
  Answer refused = Send("http://127.0.0.1:1/echo", 1);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.error, u"Couldn't connect to server");
  EXPECT_EQ(refused.response, u"");

  Answer unparsed = Send("ftp://127.0.0.1/x", 1);
  EXPECT_FALSE(unparsed.ok);
  EXPECT_EQ(unparsed.status, 0);
  EXPECT_FALSE(unparsed.error.IsEmpty());
}

TEST_F(HttpRequestTest, WithoutAHandlerNothingIsSent) {
  SetHttpRequestHandler({});
  Answer a = Send(s_server->Url("/echo"), 1);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.status, 0);
  EXPECT_FALSE(a.error.IsEmpty());
}

TEST_F(HttpRequestTest, RedirectsAndMetaRefreshesAreFollowed) {
  Answer redirected = Send(s_server->Url("/redirect"), 1);
  EXPECT_TRUE(redirected.ok);
  EXPECT_EQ(Field(redirected.response, u"query"), u"{\"from\":\"redirect\"}");

  Answer rooted = Send(s_server->Url("/refresh?to=/echo%3Ffrom%3Dmeta"), 1);
  EXPECT_TRUE(rooted.ok);
  EXPECT_EQ(Field(rooted.response, u"path"), u"/echo");
  EXPECT_EQ(Field(rooted.response, u"query"), u"{\"from\":\"meta\"}");

  // A target without a leading slash lies beside the refreshing page.
  Answer beside = Send(s_server->Url("/dir/refresh"), 1);
  EXPECT_TRUE(beside.ok);
  EXPECT_EQ(Field(beside.response, u"path"), u"/dir/echo");
  EXPECT_EQ(Field(beside.response, u"query"), u"{\"from\":\"dir\"}");

  // A whole address is requested as it stands.
  Answer absolute = Send(s_server->Url("/refresh?to=" + s_server->Url("/echo%3Ffrom%3Dabsolute")), 1);
  EXPECT_TRUE(absolute.ok);
  EXPECT_EQ(Field(absolute.response, u"query"), u"{\"from\":\"absolute\"}");
}

TEST_F(HttpRequestTest, APageThatKeepsRefreshingIsGivenUpOn) {
  Answer a = Send(s_server->Url("/loop"), 1);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.status, 200);
  EXPECT_FALSE(a.error.IsEmpty());
}

TEST_F(HttpRequestTest, RefreshesAreFollowedUpToTheLimit) {
  Answer a = Send(s_server->Url("/counted-loop"), 1);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.error, u"The page refreshes to another page too many times.");
  // The first page and one page per refresh followed.
  EXPECT_EQ(Field(a.response, u"page"), FromUtf8String(std::to_string(publish::kMaxMetaRefreshes)));
}

TEST_F(HttpRequestTest, CookiesOfAnAnswerGoWithTheNextRequest) {
  ASSERT_TRUE(Send(s_server->Url("/login"), 1).ok);
  EXPECT_EQ(Send(s_server->Url("/whoami"), 1).response, u"session=abc123");
}

TEST_F(HttpRequestTest, TheAnswerIsReadAsUtf8) {
  EXPECT_EQ(Send(s_server->Url("/unicode"), 1).response, u"h\u00E9llo \u2713");
}

TEST_F(HttpRequestTest, TheStoredProxyCarriesTheRequestWithItsCredentials) {
  publish::CProxyUrl proxy;
  proxy.SetHost(u"127.0.0.1");
  proxy.SetPort(s_proxy->Port());
  proxy.SetLogin(u"u");
  proxy.SetPassword(u"p w");
  proxy.SetUsed(true);
  publish::SaveProxySettings(proxy, CString());

  // The password is not kept in clear.
  CRegistry key(HKEY_CURRENT_USER, u"SOFTWARE\\Tandrelix\\Quarnelle\\Proxy", KEY_READ);
  CString stored;
  DWORD code = 0;
  ASSERT_TRUE(key.ReadString(u"pwd", stored));
  ASSERT_TRUE(key.ReadDword(u"code", code));
  EXPECT_NE(stored, u"p w");
  EXPECT_EQ(code, StoredPasswordCheckValue(u"p w"));

  Answer a = Send(s_server->Url("/echo?a=1"), 1);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.response, ViaProxyLine(s_server->Url("/echo?a=1")) + u"\nproxy auth: Basic dTpwIHc=\n");
}

TEST_F(HttpRequestTest, AStoredProxyOutOfUseKeepsTheSystemsProxyAway) {
  m_env.Set("http_proxy", s_proxy->Url());
  // Nothing stored: the system's proxy.
  Answer system = Send(s_server->Url("/echo"), 1);
  EXPECT_TRUE(system.ok);
  EXPECT_EQ(system.response.Left(11), u"via proxy: ");

  publish::CProxyUrl unused;
  unused.SetHost(u"127.0.0.1");
  unused.SetPort(s_proxy->Port());
  publish::SaveProxySettings(unused, CString());
  Answer direct = Send(s_server->Url("/echo"), 1);
  EXPECT_TRUE(direct.ok);
  EXPECT_EQ(Field(direct.response, u"method"), u"GET");
}

}  // namespace
