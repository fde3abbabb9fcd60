// The emulation switch for the running executable, in a private settings
// folder: written for new engines, left alone for old ones and when right.
#include "foundation/environment/BrowserEmulation.h"

#include <gtest/gtest.h>

#include "foundation/paths/PathText.h"
#include "foundation/system/Registry.h"
#include "platform/Environment.h"
#include "tests/support/TestSupport.h"

namespace {

class BrowserEmulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
  }
  static CString ExeName() { return GetFileNamePart(platform::GetExecutablePath()); }
  // The stored value; -1 when there is none.
  static long long Stored(const CString& name = ExeName()) {
    CRegistry registry(HKEY_CURRENT_USER, kBrowserEmulationKey, KEY_QUERY_VALUE);
    DWORD value = 0;
    return registry.ReadDword(name, value) ? static_cast<long long>(value) : -1;
  }
  static void Store(DWORD value, const CString& name = ExeName()) {
    CRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, kBrowserEmulationKey));
    ASSERT_EQ(registry.SetDword(name, value), ERROR_SUCCESS);
  }

  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

TEST_F(BrowserEmulationTest, TheProgramsEngineRendersTheCurrentMode) {
  EXPECT_EQ(GetBrowserEngineMajorVersion(), 11u);
  EXPECT_TRUE(IsBrowserAtLeastIE9());
  ASSERT_FALSE(ExeName().IsEmpty());
  SetBrowserEmulation();
  EXPECT_EQ(Stored(), 11000);
  // The next start finds the value right and writes nothing.
  auto settings = m_dir.path() / "config" / "quarnelle" / "registry.json";
  auto written = std::filesystem::last_write_time(settings);
  std::string before = testing_support::ReadBytes(settings);
  SetBrowserEmulation();
  EXPECT_EQ(std::filesystem::last_write_time(settings), written);
  EXPECT_EQ(testing_support::ReadBytes(settings), before);
}

TEST_F(BrowserEmulationTest, ValuesByEngineVersion) {
  ApplyBrowserEmulation(7);  // too old: nothing is written, not even the key
  EXPECT_EQ(Stored(), -1);
  EXPECT_FALSE(CRegistry(HKEY_CURRENT_USER).KeyExists(HKEY_CURRENT_USER, kBrowserEmulationKey, KEY_READ));
  ApplyBrowserEmulation(0);
  EXPECT_EQ(Stored(), -1);

  ApplyBrowserEmulation(8);
  EXPECT_EQ(Stored(), 8000);
  ApplyBrowserEmulation(11);  // an upgraded engine replaces the value
  EXPECT_EQ(Stored(), 11000);

  Store(0);  // a stored 0 counts as missing
  ApplyBrowserEmulation(9);
  EXPECT_EQ(Stored(), 9000);
}

TEST_F(BrowserEmulationTest, OtherExecutablesKeepTheirValues) {
  Store(10000, u"renamed-old-name");
  ApplyBrowserEmulation(11);
  EXPECT_EQ(Stored(u"renamed-old-name"), 10000);
  EXPECT_EQ(Stored(), 11000);
}

}  // namespace
