// Browser launch through a recording launcher: the desktop opener first, then
// the browser command of the class keys, the target always one argument.
#include "foundation/system/BrowserLaunch.h"

#include <gtest/gtest.h>

#include "foundation/system/Registry.h"
#include "platform/Launcher.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

namespace {

using Argv = std::vector<std::string>;

class BrowserLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    m_previous = platform::SetLauncher([this](const Argv& argv) {
      m_started.push_back(argv);
      return argv[0] == "xdg-open" ? m_haveOpener : m_browserStarts;
    });
  }
  void TearDown() override { platform::SetLauncher(m_previous); }
  static void SetDefault(const CString& key, const CString& value) {
    CRegistry registry(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(registry.CreateKey(HKEY_CLASSES_ROOT, key));
    ASSERT_TRUE(registry.WriteString(CString(), value));
  }

  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
  platform::Launcher m_previous;
  std::vector<Argv> m_started;
  bool m_haveOpener = true;
  bool m_browserStarts = true;
};

TEST_F(BrowserLaunchTest, TheDesktopOpenerTakesAddressesAndFiles) {
  EXPECT_EQ(OpenInBrowser(u"http://example.com/a b?x=1&y=$(id);rm -rf ~", SW_SHOWNORMAL), 0);
  EXPECT_EQ(OpenInBrowser(u"Z:\\tmp\\site\\index.htm", SW_SHOWNORMAL), 0);
  EXPECT_EQ(m_started, (std::vector<Argv>{{"xdg-open", "http://example.com/a b?x=1&y=$(id);rm -rf ~"},
                                          {"xdg-open", "/tmp/site/index.htm"}}));
}

TEST_F(BrowserLaunchTest, WithoutAnOpenerTheBrowserCommandRunsAsAnArgumentVector) {
  m_haveOpener = false;
  SetDefault(u"http\\shell\\open\\command", u"\"Z:\\opt\\my browser\\browser\" -new-tab \"%1\"");
  EXPECT_EQ(OpenInBrowser(u"http://x/\"quoted\" & more", SW_SHOWNORMAL), 33);
  ASSERT_EQ(m_started.size(), 2u);
  EXPECT_EQ(m_started[1], (Argv{"/opt/my browser/browser", "-new-tab", "http://x/\"quoted\" & more"}));

  m_browserStarts = false;
  EXPECT_EQ(OpenInBrowser(u"http://x/", SW_SHOWNORMAL), 2);
}

TEST_F(BrowserLaunchTest, TargetIsAppendedOrPutInEveryPlaceholder) {
  m_haveOpener = false;
  SetDefault(u"http\\shell\\open\\command", u"browser --flag");
  EXPECT_EQ(OpenInBrowser(u"http://a/", SW_SHOWNORMAL), 33);
  EXPECT_EQ(m_started.back(), (Argv{"browser", "--flag", "http://a/"}));

  SetDefault(u"http\\shell\\open\\command", u"browser --url=%1 --again=%1");
  EXPECT_EQ(OpenInBrowser(u"http://a/", SW_SHOWNORMAL), 33);
  EXPECT_EQ(m_started.back(), (Argv{"browser", "--url=http://a/", "--again=http://a/"}));
}

TEST_F(BrowserLaunchTest, TheHtmlFileClassIsTheSecondChoice) {
  m_haveOpener = false;
  SetDefault(u".htm", u"htmlfile");
  SetDefault(u"htmlfile\\shell\\open\\command", u"viewer \"%1\"");
  EXPECT_EQ(OpenInBrowser(u"Z:\\tmp\\a.htm", SW_SHOWNORMAL), 33);
  EXPECT_EQ(m_started.back(), (Argv{"viewer", "/tmp/a.htm"}));
}

TEST_F(BrowserLaunchTest, NoOpenerAndNoCommandStartsNothing) {
  m_haveOpener = false;
  EXPECT_EQ(OpenInBrowser(u"http://a/", SW_SHOWNORMAL), 0);
  EXPECT_EQ(m_started, (std::vector<Argv>{{"xdg-open", "http://a/"}}));
}

TEST_F(BrowserLaunchTest, DefaultValuesOfKeys) {
  CString value = u"old";
  EXPECT_NE(RegQueryDefaultValue(HKEY_CLASSES_ROOT, u"missing\\key", value), ERROR_SUCCESS);
  EXPECT_EQ(value, u"");
  SetDefault(u"long", CString(u'v', 400));
  EXPECT_EQ(RegQueryDefaultValue(HKEY_CLASSES_ROOT, u"long", value), ERROR_SUCCESS);
  EXPECT_EQ(value, u"");  // does not fit: not read
  SetDefault(u"short", u"text");
  EXPECT_EQ(RegQueryDefaultValue(HKEY_CLASSES_ROOT, u"short", value), ERROR_SUCCESS);
  EXPECT_EQ(value, u"text");
}

TEST(SplitCommandLineTest, UsualRules) {
  using V = std::vector<CString>;
  EXPECT_EQ(SplitCommandLine(u"a b\tc"), (V{u"a", u"b", u"c"}));
  EXPECT_EQ(SplitCommandLine(u"\"a b\" c"), (V{u"a b", u"c"}));
  EXPECT_EQ(SplitCommandLine(u"C:\\dir\\x.exe \\\"q\\\""), (V{u"C:\\dir\\x.exe", u"\"q\""}));
  EXPECT_EQ(SplitCommandLine(u"\"a\\\\\" b"), (V{u"a\\", u"b"}));
  EXPECT_EQ(SplitCommandLine(u"\"say \"\"hi\"\"\""), (V{u"say \"hi\""}));
  EXPECT_EQ(SplitCommandLine(u"  "), V{});
  EXPECT_EQ(SplitCommandLine(u"\"\""), V{u""});
}

}  // namespace
