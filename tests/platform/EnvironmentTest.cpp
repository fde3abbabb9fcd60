// The user's folders and the process environment, with a temporary home.
#include "platform/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteBytes;

CString ProgramForm(const fs::path& p) { return platform::NativePathToProgramPath(p.string()); }

TEST(EnvironmentPathForm, RootBecomesDriveZ) {
  const std::vector<std::pair<std::string, std::u16string>> cases = {
      {"/home/x", u"Z:\\home\\x"},
      {"/", u"Z:\\"},
      {"/a/b/", u"Z:\\a\\b\\"},
      {"relative/part", u"relative\\part"},
      {"", u""},
      {"/d\xc3\xa9j\xc3\xa0", u"Z:\\d\u00e9j\u00e0"},
  };
  for (const auto& [native, expected] : cases) {
    EXPECT_EQ(platform::NativePathToProgramPath(native), CString(expected)) << native;
  }
}

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Home());
    m_env.Set("HOME", Home().string());
    m_env.Unset("XDG_CONFIG_HOME");
  }
  fs::path Home() const { return m_dir.path() / "home"; }

  TempDir m_dir;
  ScopedEnv m_env;
};

TEST_F(EnvironmentTest, ConfigFolder) {
  EXPECT_EQ(platform::GetConfigFolder(), ProgramForm(Home() / ".config"));
  m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "cfg").string());
  EXPECT_EQ(platform::GetConfigFolder(), ProgramForm(m_dir.path() / "cfg"));
  m_env.Set("XDG_CONFIG_HOME", "");
  EXPECT_EQ(platform::GetConfigFolder(), ProgramForm(Home() / ".config"));
  m_env.Set("XDG_CONFIG_HOME", "not/absolute");
  EXPECT_EQ(platform::GetConfigFolder(), ProgramForm(Home() / ".config"));
}

TEST_F(EnvironmentTest, HomeFallsBackToTheAccount) {
  EXPECT_EQ(platform::GetHomeFolder(), ProgramForm(Home()));
  m_env.Set("HOME", Home().string() + "/");
  EXPECT_EQ(platform::GetHomeFolder(), ProgramForm(Home()));
  m_env.Unset("HOME");
  passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  std::string expected = pw->pw_dir;
  while (expected.size() > 1 && expected.back() == '/') expected.pop_back();
  EXPECT_EQ(platform::NativeHomeFolder(), expected);
}

TEST_F(EnvironmentTest, DocumentsFromTheUserDirsFile) {
  const std::string home = Home().string();
  struct Case {
    const char* label;
    std::string file;
    std::string expected;  // native
  };
  const std::vector<Case> cases = {
      {"no file", "", home + "/Documents"},
      {"relative to home", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", home + "/Docs"},
      {"absolute", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/papers/\"\n", "/srv/papers"},
      {"escapes", "  XDG_DOCUMENTS_DIR = \"$HOME/My \\\"Docs\\\" \\\\ here\"\n", home + "/My \"Docs\" \\ here"},
      {"last one wins", "XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\"\n", home + "/Second"},
      {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", home},
      {"relative value ignored", "XDG_DOCUMENTS_DIR=\"Docs\"\n", home + "/Documents"},
      {"unquoted ignored", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", home + "/Documents"},
      {"other keys only", "XDG_DOCUMENTS_DIRECTORY=\"/x\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", home + "/Documents"},
      {"accented letters", "XDG_DOCUMENTS_DIR=\"/srv/caf\xc3\xa9\"\n", "/srv/caf\xc3\xa9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(Home() / ".config" / "user-dirs.dirs");
    if (!c.file.empty()) WriteBytes(Home() / ".config" / "user-dirs.dirs", c.file);
    EXPECT_EQ(platform::NativeDocumentsFolder(), c.expected);
    EXPECT_EQ(platform::GetDocumentsFolder(), platform::NativePathToProgramPath(c.expected));
  }
  EXPECT_FALSE(fs::exists(Home() / "Documents"));
}

TEST_F(EnvironmentTest, DocumentsFollowTheConfigFolder) {
  WriteBytes(Home() / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromHome\"\n");
  WriteBytes(m_dir.path() / "cfg" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/FromXdg\"\n");
  EXPECT_EQ(platform::NativeDocumentsFolder(), Home().string() + "/FromHome");
  m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "cfg").string());
  EXPECT_EQ(platform::NativeDocumentsFolder(), Home().string() + "/FromXdg");
}

TEST(EnvironmentProcess, ExecutablePathIsThisProgram) {
  CString path = platform::GetExecutablePath();
  EXPECT_EQ(path, platform::NativePathToProgramPath(fs::read_symlink("/proc/self/exe").string()));
  EXPECT_EQ(path.Left(3), CString(u"Z:\\"));
  EXPECT_EQ(path.Right(14), CString(u"platform_tests"));
}

TEST(EnvironmentProcess, VariablesCrossAsUtf16) {
  ScopedEnv env;
  env.Set("QUARNELLE_TEST_VALUE", "caf\xc3\xa9 \xf0\x9f\x98\x80");
  env.Unset("QUARNELLE_TEST_UNSET");
  auto value = platform::GetEnvironmentVariable(u"QUARNELLE_TEST_VALUE");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, CString(u"caf\u00e9 \U0001F600"));
  EXPECT_FALSE(platform::GetEnvironmentVariable(u"QUARNELLE_TEST_UNSET").has_value());
  EXPECT_FALSE(platform::GetEnvironmentVariable(u"").has_value());
  EXPECT_FALSE(platform::GetEnvironmentVariable(u"QUARNELLE_TEST_VALUE=x").has_value());
  env.Set("QUARNELLE_TEST_EMPTY", "");
  auto empty = platform::GetEnvironmentVariable(u"QUARNELLE_TEST_EMPTY");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->IsEmpty());
}

}  // namespace
