// System error texts, the system's version text, and the class keys in a
// private settings store.
#include "foundation/system/SystemServices.h"

#include <fstream>

#include <gtest/gtest.h>

#include "foundation/system/Registry.h"
#include "platform/App.h"
#include "platform/Environment.h"
#include "tests/support/TestSupport.h"

namespace {

class SystemServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    m_env.Set("QUARNELLE_MACHINE_REGISTRY", (m_dir.path() / "machine.json").string());
  }
  static CString DefaultValue(HKEY root, const CString& key) {
    CRegistry registry(root, key, KEY_QUERY_VALUE);
    CString value;
    return registry.ReadString(CString(), value) ? value : CString(u"<missing>");
  }
  static bool Exists(HKEY root, const CString& key) {
    return CRegistry(root).KeyExists(root, key, KEY_READ);
  }

  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

TEST_F(SystemServicesTest, SystemErrorTexts) {
  EXPECT_EQ(GetSystemErrorText(ERROR_FILE_NOT_FOUND), u"The file could not be found.\r\n");
  EXPECT_EQ(GetSystemErrorText(0x7FFF1234), u"");
}

TEST_F(SystemServicesTest, VersionTextNamesTheSystemAndItsKernel) {
  std::ifstream in("/proc/sys/kernel/osrelease");
  std::string kernel;
  std::getline(in, kernel);
  CString text = GetWindowsVersionText();
  ASSERT_FALSE(kernel.empty());
  EXPECT_NE(text.Find(CString(u"(Build ") + FromUtf8String(kernel) + u")"), -1) << ToUtf8String(text);
  EXPECT_NE(text.Left(1), u"(");  // the system's name comes first
}

TEST_F(SystemServicesTest, RemovesOnlyTheUsersStyleSheetClassKey) {
  const CString key = u"Software\\Classes\\.css";
  CRegistry user(HKEY_CURRENT_USER);
  ASSERT_TRUE(user.CreateKey(HKEY_CURRENT_USER, key));
  ASSERT_TRUE(user.WriteString(u"Content Type", u"text/css"));
  CRegistry machine(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(machine.CreateKey(HKEY_LOCAL_MACHINE, key));
  ASSERT_TRUE(Exists(HKEY_CLASSES_ROOT, u".css"));

  RemoveUserCssClassKey();
  EXPECT_FALSE(Exists(HKEY_CURRENT_USER, key));
  EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u".css"));
  EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, key));
  RemoveUserCssClassKey();  // nothing left to remove
  EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, key));
}

TEST_F(SystemServicesTest, RegistersTheProjectFileTypeWithTheRunningExecutable) {
  RegisterProjectFileType();
  CString exe = platform::GetExecutablePath();
  CString app = platform::GetAppName();
  ASSERT_FALSE(exe.IsEmpty());
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, u".zavk"), app + u".Project");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, app + u".Project"), app + u" Project");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, app + u".Project\\DefaultIcon"), exe + u",0");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, app + u".Project\\shell\\open\\command"),
            u"\"" + exe + u"\" \"%1\"");
  // The class keys are the user's own.
  EXPECT_EQ(DefaultValue(HKEY_CURRENT_USER, u"Software\\Classes\\.zavk"), app + u".Project");
}

}  // namespace
