// Proxy settings: stored per kind below the product key (older versions' keys
// read too), the password kept encrypted, and the system's proxy otherwise.
#include "net/ProxySettings.h"

#include <gtest/gtest.h>

#include "foundation/security/StoredPassword.h"
#include "foundation/system/Registry.h"
#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

using publish::CProxyUrl;

class ProxySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    m_env.Unset("http_proxy");
    m_env.Unset("HTTP_PROXY");
    platform::DiscardRegistryCache();
  }
  void TearDown() override { platform::DiscardRegistryCache(); }

  static void WriteProxyKey(const CString& path, const CString& host, const CString& port, DWORD use) {
    CRegistry key(HKEY_CURRENT_USER);
    ASSERT_TRUE(key.CreateKey(HKEY_CURRENT_USER, path));
    ASSERT_TRUE(key.WriteString(u"host", host));
    ASSERT_TRUE(key.WriteString(u"port", port));
    ASSERT_TRUE(key.WriteDword(u"use", use));
  }

  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

TEST_F(ProxySettingsTest, TheSystemsProxyComesFromTheEnvironment) {
  struct Case {
    const char* setting;
    bool used;
    int type;
    const char16_t* host;
    int port;
    const char16_t* login;
    const char16_t* password;
  };
  const Case cases[] = {
      {"http://proxy.example:3128/", true, 0, u"proxy.example", 3128, u"", u""},
      {"proxy.example:8080", true, 0, u"proxy.example", 8080, u"", u""},
      {"proxy.example", true, 0, u"proxy.example", 3128, u"", u""},
      {"socks5h://me:p%40ss@10.0.0.1:1081", true, 4, u"10.0.0.1", 1081, u"me", u"p@ss"},
      {"socks4://10.0.0.1", true, 1, u"10.0.0.1", 1080, u"", u""},
      {"http://[::1]:3129", true, 0, u"[::1]", 3129, u"", u""},
      {"ftp://proxy.example:21", false, 0, u"", 3128, u"", u""},
      {"", false, 0, u"", 3128, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    m_env.Set("http_proxy", c.setting);
    CProxyUrl proxy = publish::GetSystemProxy();
    EXPECT_EQ(proxy.IsUsed(), c.used);
    EXPECT_EQ(proxy.GetType(), c.type);
    EXPECT_EQ(proxy.GetHost(), c.host);
    EXPECT_EQ(proxy.GetPort(), c.port);
    EXPECT_EQ(proxy.GetLogin(), c.login);
    EXPECT_EQ(proxy.GetPassword(), c.password);
  }
  m_env.Unset("http_proxy");
  m_env.Set("HTTP_PROXY", "upper:1");
  EXPECT_EQ(publish::GetSystemProxy().GetHost(), u"upper");
  m_env.Unset("HTTP_PROXY");
  EXPECT_FALSE(publish::GetSystemProxy().IsUsed());
}

TEST_F(ProxySettingsTest, NothingStoredGivesTheSystemsProxy) {
  m_env.Set("http_proxy", "sys:3000");
  CProxyUrl proxy = publish::LoadProxySettings(CString());
  EXPECT_TRUE(proxy.IsUsed());
  EXPECT_EQ(proxy.GetHost(), u"sys");
  EXPECT_EQ(proxy.GetType(), CProxyUrl::kHttp);
}

TEST_F(ProxySettingsTest, SavedSettingsReadBackPerKind) {
  CProxyUrl app;
  app.SetHost(u"app-proxy");
  app.SetLogin(u"alice");
  app.SetPassword(u"s\u00E9cret \"$\\");
  app.SetUsed(true);
  publish::SaveProxySettings(app, CString());

  CProxyUrl ftp;
  ftp.SetHost(u"ftp-proxy");
  ftp.SetPort(1090);
  ftp.SetType(CProxyUrl::kSocks5);
  publish::SaveProxySettings(ftp, u"FTP");

  CProxyUrl readApp = publish::LoadProxySettings(CString());
  EXPECT_TRUE(readApp.IsUsed());
  EXPECT_EQ(readApp.GetHost(), u"app-proxy");
  EXPECT_EQ(readApp.GetPort(), 3128);
  EXPECT_EQ(readApp.GetLogin(), u"alice");
  EXPECT_EQ(readApp.GetPassword(), u"s\u00E9cret \"$\\");

  CProxyUrl readFtp = publish::LoadProxySettings(u"FTP");
  EXPECT_FALSE(readFtp.IsUsed());
  EXPECT_EQ(readFtp.GetHost(), u"ftp-proxy");
  EXPECT_EQ(readFtp.GetPort(), 1090);
  EXPECT_EQ(readFtp.GetType(), CProxyUrl::kSocks5);
  EXPECT_EQ(readFtp.GetPassword(), u"");

  // The port is stored as text, the default one written out; an empty
  // password is stored empty and without a check value.
  CRegistry key(HKEY_CURRENT_USER, u"SOFTWARE\\Tandrelix\\Quarnelle\\Proxy", KEY_READ);
  CString text;
  ASSERT_TRUE(key.ReadString(u"port", text));
  EXPECT_EQ(text, u"3128");
  ASSERT_TRUE(key.ReadString(u"pwd", text));
  EXPECT_NE(text, u"");
  EXPECT_EQ(text.Find(u"cret"), -1);
  CRegistry ftpKey(HKEY_CURRENT_USER, u"SOFTWARE\\Tandrelix\\Quarnelle\\FTP\\firewall", KEY_READ);
  ASSERT_TRUE(ftpKey.ReadString(u"pwd", text));
  EXPECT_EQ(text, u"");
  EXPECT_FALSE(ftpKey.ValueExists(u"code"));
}

TEST_F(ProxySettingsTest, OlderVersionsKeysAreReadAfterTheProductKey) {
  WriteProxyKey(u"SOFTWARE\\Tandrelix\\Quarnelle5.2\\Proxy", u"older", u"81", 1);
  WriteProxyKey(u"SOFTWARE\\Tandrelix\\Quarnelle4.0\\Proxy", u"oldest", u"82", 1);
  EXPECT_EQ(publish::LoadProxySettings(CString()).GetHost(), u"oldest");

  WriteProxyKey(u"SOFTWARE\\Tandrelix\\Quarnelle\\Proxy", u"current", u"not a number", 0);
  CProxyUrl proxy = publish::LoadProxySettings(CString());
  EXPECT_EQ(proxy.GetHost(), u"current");
  EXPECT_EQ(proxy.GetPort(), 3128);
  EXPECT_FALSE(proxy.IsUsed());
}

TEST_F(ProxySettingsTest, PasswordsOfOlderStores) {
  CRegistry key(HKEY_CURRENT_USER);
  ASSERT_TRUE(key.CreateKey(HKEY_CURRENT_USER, u"SOFTWARE\\Tandrelix\\Quarnelle\\Proxy"));
  // Without a check value the stored text is the password.
  ASSERT_TRUE(key.WriteString(u"pwd", u"plain"));
  EXPECT_EQ(publish::LoadProxySettings(CString()).GetPassword(), u"plain");
  // With a check value that the text does not decrypt to, no password.
  ASSERT_TRUE(key.WriteDword(u"code", 12345));
  EXPECT_EQ(publish::LoadProxySettings(CString()).GetPassword(), u"");
  ASSERT_TRUE(key.WriteString(u"pwd", EncryptWithProfileKey(u"pw")));
  ASSERT_TRUE(key.WriteDword(u"code", StoredPasswordCheckValue(u"pw")));
  EXPECT_EQ(publish::LoadProxySettings(CString()).GetPassword(), u"pw");
}

}  // namespace
