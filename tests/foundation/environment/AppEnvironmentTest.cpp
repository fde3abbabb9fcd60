// The application environment with a temporary home, temporary settings
// stores and, where the process-wide state matters, fresh child processes.
#include "foundation/environment/AppEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Environment.h"
#include "platform/Registry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildValue;
using testing_support::RunTestProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteBytes;

constexpr const char16_t* kVersionKey = u"SOFTWARE\\Tandrelix\\Quarnelle10.3";
constexpr const char16_t* kProductKey = u"SOFTWARE\\Tandrelix\\Quarnelle";

std::vector<BYTE> TextBytes(const CString& text) { return testing_support::RegistryTextBytes(text); }

void SetRaw(HKEY root, const char16_t* path, const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
  RegCloseKey(key);
}

std::optional<std::vector<BYTE>> GetRaw(HKEY root, const char16_t* path, const char16_t* name, DWORD* type) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD size = 0;
  std::optional<std::vector<BYTE>> result;
  if (RegQueryValueExW(key, name, nullptr, type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(key, name, nullptr, type, data.data(), &size) == ERROR_SUCCESS) result = data;
  }
  RegCloseKey(key);
  return result;
}

bool KeyExists(HKEY root, const char16_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// 8-4-4-4-12 lower-case hexadecimal digits.
bool IsProfileGuidForm(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = text[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

class AppEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Home());
    m_env.Set("HOME", Home().string());
    m_env.Unset("XDG_CONFIG_HOME");
    m_env.Set("QUARNELLE_MACHINE_REGISTRY", MachineFile().string());
    platform::DiscardRegistryCache();
  }
  void TearDown() override { platform::DiscardRegistryCache(); }

  fs::path Home() const { return m_dir.path() / "home"; }
  fs::path MachineFile() const { return m_dir.path() / "machine" / "registry.json"; }
  CString ProgramForm(const fs::path& p) const { return platform::NativePathToProgramPath(p.string()); }

  testing_support::ChildResult Child(const std::string& task) {
    return RunTestProgram("DISABLED_AppEnvironmentChild.Run", {{"QUARNELLE_TEST_CHILD", task}});
  }

  TempDir m_dir;
  ScopedEnv m_env;
};

// Work done in a fresh process for the tests above: the installation cache
// lives as long as the process, and the profile identifier must outlive it.
TEST(DISABLED_AppEnvironmentChild, Run) {
  const char* task = std::getenv("QUARNELLE_TEST_CHILD");
  ASSERT_NE(task, nullptr);
  std::string t(task);
  if (t == "profile") {
    std::printf("PROFILE=%s\n", ToUtf8String(GetProfileGuid()).c_str());
  } else if (t == "installation") {
    std::printf("FIRST=%s\n", ToUtf8String(GetInstallationPath()).c_str());
    // A later change of the setting is not seen by this run.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kVersionKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    std::vector<BYTE> other = TextBytes(u"Z:\\Elsewhere");
    ASSERT_EQ(RegSetValueExW(key, u"InstallationPath", 0, REG_SZ, other.data(), static_cast<DWORD>(other.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
    std::printf("SECOND=%s\n", ToUtf8String(GetInstallationPath()).c_str());
  } else if (t == "installation-threads") {
    // Workers asking at once all get the same answer.
    std::vector<CString> seen(8);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < seen.size(); ++i) workers.emplace_back([&, i] { seen[i] = GetInstallationPath(); });
    for (auto& w : workers) w.join();
    for (const auto& s : seen) EXPECT_EQ(s, seen[0]);
    std::printf("FIRST=%s\n", ToUtf8String(seen[0]).c_str());
  } else {
    FAIL() << "unknown task " << t;
  }
}

TEST_F(AppEnvironmentTest, ProjectsFolderFallsBackToDocuments) {
  struct Case {
    const char* label;
    std::optional<std::string> xdg;          // XDG_CONFIG_HOME, relative to the temporary folder
    std::optional<std::string> userDirs;     // the user-dirs.dirs file, written in the config folder
    std::string documents;                   // expected, relative to the temporary folder
  };
  const std::vector<Case> cases = {
      {"no settings folder variable", std::nullopt, std::nullopt, "home/Documents"},
      {"settings folder variable", "xdg", std::nullopt, "home/Documents"},
      {"user-dirs in the default folder", std::nullopt, "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "home/Papers"},
      {"user-dirs in the variable's folder", "xdg", "XDG_DOCUMENTS_DIR=\"$HOME/Work Files\"\n", "home/Work Files"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(Home());
    fs::remove_all(m_dir.path() / "xdg");
    fs::create_directories(Home());
    fs::path config = Home() / ".config";
    if (c.xdg) {
      config = m_dir.path() / *c.xdg;
      m_env.Set("XDG_CONFIG_HOME", config.string());
    } else {
      m_env.Unset("XDG_CONFIG_HOME");
    }
    if (c.userDirs) WriteBytes(config / "user-dirs.dirs", *c.userDirs);

    const fs::path documents = m_dir.path() / c.documents;
    const CString expected = ProgramForm(documents) + u"\\QuarnelleProjects";
    EXPECT_EQ(GetMyDocumentsFolder(), ProgramForm(documents));
    EXPECT_EQ(GetProjectsFolder(), expected);
    EXPECT_EQ(GetProjectsFolder(), expected);
    EXPECT_FALSE(fs::exists(documents));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kVersionKey));  // nothing stored either
  }
}

TEST_F(AppEnvironmentTest, ProjectsFolderOnADriveRoot) {
  m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "xdg").string());
  WriteBytes(m_dir.path() / "xdg" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/\"\n");
  EXPECT_EQ(GetMyDocumentsFolder(), CString(u"Z:\\"));
  EXPECT_EQ(GetProjectsFolder(), CString(u"Z:\\QuarnelleProjects"));
}

TEST_F(AppEnvironmentTest, StoredProjectsFolder) {
  SetProjectsFolder(u"Z:\\srv\\projects\\");
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kVersionKey));
  EXPECT_EQ(GetProjectsFolder(), CString(u"Z:\\srv\\projects\\"));
  DWORD type = 0;
  EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, kVersionKey, u"ProjectsFolder", &type), TextBytes(u"Z:\\srv\\projects\\"));
  EXPECT_EQ(type, REG_SZ);

  // Longer than the 511 characters a fixed buffer would take: still read whole.
  CString longFolder = u"Z:\\" + CString(u'p', 700);
  SetProjectsFolder(longFolder);
  EXPECT_EQ(GetProjectsFolder(), longFolder);

  // An empty value counts as none.
  SetProjectsFolder(u"");
  EXPECT_EQ(GetProjectsFolder(), ProgramForm(Home() / "Documents") + u"\\QuarnelleProjects");
}

TEST_F(AppEnvironmentTest, CopyProjectsFolderNeedsRoomForTheTerminator) {
  SetProjectsFolder(u"Z:\\p");
  const size_t length = 4;
  std::vector<char16_t> buffer(8, u'#');
  EXPECT_FALSE(CopyProjectsFolder(buffer.data(), length));
  EXPECT_EQ(std::u16string(buffer.begin(), buffer.end()), std::u16string(8, u'#'));
  EXPECT_TRUE(CopyProjectsFolder(buffer.data(), length + 1));
  EXPECT_EQ(std::u16string(buffer.data()), u"Z:\\p");
  EXPECT_EQ(buffer[5], u'#');
}

TEST_F(AppEnvironmentTest, DefaultsNeedTheVersionKey) {
  SetDefaultStyle(u"Blue");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kVersionKey));
  EXPECT_TRUE(GetDefaultStyle().IsEmpty());

  SetProjectsFolder(u"Z:\\p");  // makes the key
  SetDefaultLayout(u"Layout1");
  SetDefaultColorScheme(u"Scheme2");
  SetDefaultStyle(u"Style3");
  SetDefaultBootstrapTheme(u"Theme4");
  platform::DiscardRegistryCache();
  EXPECT_EQ(GetDefaultLayout(), CString(u"Layout1"));
  EXPECT_EQ(GetDefaultColorScheme(), CString(u"Scheme2"));
  EXPECT_EQ(GetDefaultStyle(), CString(u"Style3"));
  EXPECT_EQ(GetDefaultBootstrapTheme(), CString(u"Theme4"));
  DWORD type = 0;
  EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, kVersionKey, u"DefaultBootstrapTheme", &type), TextBytes(u"Theme4"));
  EXPECT_EQ(type, REG_SZ);
}

TEST_F(AppEnvironmentTest, ProfileGuidIsMadeOnceAndKept) {
  const std::string first = ToUtf8String(GetProfileGuid());
  EXPECT_TRUE(IsProfileGuidForm(first)) << first;
  EXPECT_EQ(ToUtf8String(GetProfileGuid()), first);
  DWORD type = 0;
  auto stored = GetRaw(HKEY_CURRENT_USER, kProductKey, u"ProfileGuid", &type);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->size(), 74u);
  EXPECT_EQ(*stored, TextBytes(FromUtf8String(first)));
  EXPECT_EQ(type, REG_SZ);
}

TEST_F(AppEnvironmentTest, StoredProfileGuidIsUsedAsItStands) {
  struct Case {
    const char* label;
    std::vector<BYTE> stored;
    std::optional<std::string> expected;  // nothing: a new identifier
  };
  const std::string longText(300, 'q');
  const std::vector<Case> cases = {
      {"empty text", TextBytes(u""), std::nullopt},
      {"no bytes", {}, std::nullopt},
      {"another form", TextBytes(u"legacy-identifier"), "legacy-identifier"},
      {"longer than 260 bytes", TextBytes(FromUtf8String(longText)), longText},
      {"upper case", TextBytes(u"ABCDEF01-2345-6789-ABCD-EF0123456789"), "ABCDEF01-2345-6789-ABCD-EF0123456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SetRaw(HKEY_CURRENT_USER, kProductKey, u"ProfileGuid", REG_SZ, c.stored);
    const std::string got = ToUtf8String(GetProfileGuid());
    if (c.expected) {
      EXPECT_EQ(got, *c.expected);
      DWORD type = 0;
      EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, kProductKey, u"ProfileGuid", &type), c.stored);
    } else {
      EXPECT_TRUE(IsProfileGuidForm(got)) << got;
      EXPECT_EQ(ToUtf8String(GetProfileGuid()), got);
    }
  }
}

TEST_F(AppEnvironmentTest, ProfileGuidIsTheSameInEveryRun) {
  auto first = Child("profile");
  auto second = Child("profile");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const std::string a = ChildValue(first.output, "PROFILE");
  const std::string b = ChildValue(second.output, "PROFILE");
  EXPECT_EQ(a.size(), 36u);
  EXPECT_TRUE(IsProfileGuidForm(a)) << a;
  EXPECT_EQ(a, b);
  platform::DiscardRegistryCache();
  DWORD type = 0;
  EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, kProductKey, u"ProfileGuid", &type), TextBytes(FromUtf8String(a)));
}

TEST_F(AppEnvironmentTest, ProgramsStartingTogetherAgreeOnTheProfileGuid) {
  std::vector<testing_support::ChildResult> results(4);
  std::vector<std::thread> starters;
  for (size_t i = 0; i < results.size(); ++i) starters.emplace_back([&, i] { results[i] = Child("profile"); });
  for (auto& s : starters) s.join();
  const std::string first = ChildValue(results[0].output, "PROFILE");
  EXPECT_TRUE(IsProfileGuidForm(first)) << results[0].output;
  for (const auto& r : results) EXPECT_EQ(ChildValue(r.output, "PROFILE"), first) << r.output;
  EXPECT_EQ(ToUtf8String(GetProfileGuid()), first);
}

TEST_F(AppEnvironmentTest, InstallationPathFromTheMachineSetting) {
  struct Case {
    const char* label;
    std::u16string stored;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"trailing backslash", u"Z:\\Apps\\Tool\\", "Z:\\Apps\\Tool"},
      {"two trailing backslashes", u"Z:\\Apps\\Tool\\\\", "Z:\\Apps\\Tool\\"},
      {"plain", u"Z:\\opt\\quarnelle", "Z:\\opt\\quarnelle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SetRaw(HKEY_LOCAL_MACHINE, kVersionKey, u"InstallationPath", REG_SZ, TextBytes(CString(c.stored)));
    auto run = Child("installation");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ChildValue(run.output, "FIRST"), c.expected);
    EXPECT_EQ(ChildValue(run.output, "SECOND"), c.expected);  // kept for the whole run
  }
}

TEST_F(AppEnvironmentTest, InstallationPathFallsBackToTheExecutablesFolder) {
  const std::string folder = ToUtf8String(platform::NativePathToProgramPath(
      fs::read_symlink("/proc/self/exe").parent_path().string()));
  auto run = Child("installation-threads");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ChildValue(run.output, "FIRST"), folder);

  // A setting too long for the string read counts as missing too.
  SetRaw(HKEY_LOCAL_MACHINE, kVersionKey, u"InstallationPath", REG_SZ, TextBytes(CString(u'x', 600)));
  run = Child("installation-threads");
  EXPECT_EQ(ChildValue(run.output, "FIRST"), folder);
}

}  // namespace
