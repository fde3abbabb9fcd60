// HTTP locations: parsing URL text, the full address, the query and the ports
// of the location kinds.
#include "net/HttpUrl.h"

#include <gtest/gtest.h>

namespace {

using publish::CHttpUrl;
using publish::CProxyUrl;
using Params = std::map<CString, CString>;

Params ParamsOf(const CHttpUrl& url) {
  Params params;
  for (const auto& [name, param] : url.GetParams()) params[name] = param.value;
  return params;
}

struct ParseCase {
  const char16_t* text;
  bool parsed;
  int secure;
  const char16_t* host;
  int port;
  const char16_t* path;
  Params params;
};

TEST(HttpUrlTest, ParsesSchemeHostPortPathAndQuery) {
  const ParseCase cases[] = {
      {u"https://MyHost:8443/a b/x.php?u=1&v=%41&w", true, 1, u"MyHost", 8443, u"/a%20b/x.php",
       {{u"u", u"1"}, {u"v", u"A"}, {u"w", u""}}},
      {u"myhost/x", true, 0, u"myhost", 80, u"/x", {}},
      {u"HTTP://host:8080", true, 0, u"host", 8080, u"", {}},
      {u"http://host/p?a=b=c", true, 0, u"host", 80, u"/p", {{u"a", u"b"}}},
      {u"http://host/p?&&x=1&", true, 0, u"host", 80, u"/p", {{u"x", u"1"}}},
      {u"http://[::1]:81/", true, 0, u"[::1]", 81, u"/", {}},
      // A port number no port can have is not taken for one.
      {u"http://host:99999999999999/", true, 0, u"host", 80, u"/", {}},
      // An address without a path may still have a query.
      {u"http://host?a=1", true, 0, u"host", 80, u"", {{u"a", u"1"}}},
      {u"ftp://host/x", false, 0, u"", 80, u"", {}},
      {u"http:///x", false, 0, u"", 80, u"", {}},
      {u"", false, 0, u"", 80, u"", {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(ToUtf8String(CString(c.text)));
    CHttpUrl url;
    EXPECT_EQ(url.Parse(c.text), c.parsed);
    EXPECT_EQ(url.GetSecure(), c.secure);
    EXPECT_EQ(url.GetHost(), c.host);
    EXPECT_EQ(url.GetPort(), c.port);
    EXPECT_EQ(url.GetPath(), c.path);
    EXPECT_EQ(ParamsOf(url), c.params);
  }
}

TEST(HttpUrlTest, ParsingWithoutSchemeKeepsTheSecureSetting) {
  CHttpUrl url;
  url.SetSecure(1);
  ASSERT_TRUE(url.Parse(u"host/x"));
  EXPECT_EQ(url.GetFullUrl(), u"https://host:443/x");
}

TEST(HttpUrlTest, EscapedTextSurvivesParsingAndWritingBack) {
  // The query's escapes stand for UTF-8 bytes: they come back as the same
  // escapes, names included; a path beyond Latin-1 is escaped as UTF-8.
  CHttpUrl url(u"http://h/\u4E2D\u00E9?n%5B%5D=%C3%A9%E2%9C%93&plus=a+b");
  EXPECT_EQ(ParamsOf(url), (Params{{u"n[]", u"\u00E9\u2713"}, {u"plus", u"a b"}}));
  EXPECT_EQ(url.GetPath(), u"/%E4%B8%AD%C3%A9");
  EXPECT_EQ(url.GetFullUrl(), u"http://h:80/%E4%B8%AD%C3%A9?n%5B%5D=%C3%A9%E2%9C%93&plus=a%20b");

  // Escapes that are not UTF-8 stand for single characters.
  EXPECT_EQ(ParamsOf(CHttpUrl(u"http://h/?v=%E9t%E9")), (Params{{u"v", u"\u00E9t\u00E9"}}));
}

TEST(HttpUrlTest, FullAddressWritesThePortAndTheQueryOnlyForQueryRequests) {
  CHttpUrl url;
  url.SetHost(u"myhost/");
  url.SetPath(u"/dir/page.php");
  EXPECT_EQ(url.GetFullUrl(), u"http://myhost:80/dir/page.php");
  url.SetParam(u"b", u"x y&z");
  url.SetParam(u"a", u"1");
  url.SetParam(u"a", u"2");
  EXPECT_EQ(url.BuildQuery(), "a=2&b=x%20y%26z");
  EXPECT_EQ(url.GetFullUrl(), u"http://myhost:80/dir/page.php?a=2&b=x%20y%26z");
  url.SetRequestMode(CHttpUrl::kUrlEncodedPost);
  EXPECT_EQ(url.GetFullUrl(), u"http://myhost:80/dir/page.php");
  url.SetSecure(1);
  url.SetPort(8443);
  url.SetRequestMode(CHttpUrl::kQueryString);
  url.ClearParams();
  EXPECT_EQ(url.GetFullUrl(), u"https://myhost:8443/dir/page.php");
}

TEST(HttpUrlTest, PortsOfTheKinds) {
  CHttpUrl http;
  EXPECT_EQ(http.GetPortText(), u"80");
  EXPECT_EQ(http.GetKindName(), u"HTTP");
  http.SetSecure(1);
  EXPECT_EQ(http.GetPortText(), u"443");
  EXPECT_EQ(http.GetAddress(), u"https://:443");

  const std::pair<int, const char16_t*> proxies[] = {
      {CProxyUrl::kHttp, u"3128"}, {CProxyUrl::kSocks4, u"1080"}, {CProxyUrl::kSocks5Hostname, u"1080"}, {9, u"0"}};
  for (const auto& [type, port] : proxies) {
    CProxyUrl proxy;
    proxy.SetType(type);
    EXPECT_EQ(proxy.GetPortText(), port) << type;
  }
  EXPECT_EQ(CProxyUrl::TypeName(CProxyUrl::kSocks5Hostname), u"socks5h");
  EXPECT_EQ(CProxyUrl::TypeName(5), u"");
}

}  // namespace
