// The registry calls over their JSON stores: meanings and result codes, the
// files on disk, sharing between processes and threads, damaged files.
#include "platform/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CString.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildValue;
using testing_support::ReadBytes;
using testing_support::RunTestProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteBytes;

struct Stored {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  bool operator==(const Stored&) const = default;
};

// Closes its key when it goes.
struct ScopedKey {
  HKEY key = nullptr;
  ScopedKey() = default;
  ScopedKey(const ScopedKey&) = delete;
  ScopedKey& operator=(const ScopedKey&) = delete;
  ~ScopedKey() {
    if (key) RegCloseKey(key);
  }
  operator HKEY() const { return key; }
  HKEY* operator&() { return &key; }
};

std::vector<BYTE> Utf16Bytes(std::u16string_view text, bool terminator = true) {
  std::vector<BYTE> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<BYTE>(c & 0xFF));
    bytes.push_back(static_cast<BYTE>(c >> 8));
  }
  if (terminator) {
    bytes.push_back(0);
    bytes.push_back(0);
  }
  return bytes;
}

LSTATUS Set(HKEY key, const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
  return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

std::optional<Stored> Query(HKEY key, const char16_t* name) {
  Stored s;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &s.type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  s.data.resize(size);
  if (RegQueryValueExW(key, name, nullptr, &s.type, s.data.data(), &size) != ERROR_SUCCESS) return std::nullopt;
  s.data.resize(size);
  return s;
}

std::vector<std::u16string> SubKeyNames(HKEY key) {
  std::vector<std::u16string> names;
  for (DWORD i = 0;; ++i) {
    char16_t name[256];
    DWORD size = 256;
    LSTATUS r = RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (r != ERROR_SUCCESS) {
      EXPECT_EQ(r, static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS));
      break;
    }
    names.emplace_back(name, size);
  }
  return names;
}

class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("HOME", (m_dir.path() / "home").string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    m_env.Set("QUARNELLE_MACHINE_REGISTRY", MachineFile().string());
    platform::DiscardRegistryCache();
  }
  void TearDown() override { platform::DiscardRegistryCache(); }

  fs::path UserFile() const { return m_dir.path() / "config" / "quarnelle" / "registry.json"; }
  fs::path MachineFile() const { return m_dir.path() / "machine" / "registry.json"; }

  // Creates (or opens) a key for everything.
  HKEY Create(HKEY root, const char16_t* path, DWORD options = REG_OPTION_NON_VOLATILE) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }

  // Runs a task of the child test below in a new process with this test's stores.
  testing_support::ChildResult Child(const std::string& task) {
    return RunTestProgram("DISABLED_RegistryChild.Run", {{"QUARNELLE_TEST_CHILD", task}});
  }

  TempDir m_dir;
  ScopedEnv m_env;
};

// What another process does, on request of the tests above.
TEST(DISABLED_RegistryChild, Run) {
  const char* task = std::getenv("QUARNELLE_TEST_CHILD");
  ASSERT_NE(task, nullptr);
  std::string t(task);
  HKEY key = nullptr;
  if (t == "read") {
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    auto v = Query(key, u"Message");
    ASSERT_TRUE(v.has_value());
    std::u16string text;
    for (size_t i = 0; i + 1 < v->data.size(); i += 2) text.push_back(static_cast<char16_t>(v->data[i] | (v->data[i + 1] << 8)));
    std::printf("MESSAGE=%s\n", platform::Utf16ToUtf8(text.c_str()).c_str());
  } else if (t == "write") {
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(Set(key, u"FromChild", REG_SZ, Utf16Bytes(u"child was here")), ERROR_SUCCESS);
    std::printf("WROTE=1\n");
  } else if (t.rfind("many:", 0) == 0) {
    std::string prefix = t.substr(5);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Busy", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    for (int i = 0; i < 25; ++i) {
      std::u16string name = platform::Utf8ToUtf16(prefix + "-" + std::to_string(i));
      DWORD value = static_cast<DWORD>(i);
      ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
                ERROR_SUCCESS);
    }
    std::printf("WROTE=25\n");
  } else {
    FAIL() << "unknown task " << t;
  }
  if (key) RegCloseKey(key);
}

TEST_F(RegistryStoreTest, ValuesKeepTheirTypeAndBytesThroughTheFile) {
  struct Case {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  const std::vector<Case> cases = {
      {u"Text", REG_SZ, Utf16Bytes(u"Gr\u00fc\u00dfe \u4e16\u754c")},
      {u"Expand", REG_EXPAND_SZ, Utf16Bytes(u"%HOME%\\x")},
      {u"Unterminated", REG_SZ, Utf16Bytes(u"abc", false)},
      {u"OddLength", REG_SZ, {0x41}},
      {u"InnerNull", REG_SZ, Utf16Bytes(std::u16string_view(u"a\0b", 3))},
      {u"LoneSurrogate", REG_SZ, Utf16Bytes(std::u16string_view(u"\xd800x", 2))},
      {u"Multi", REG_MULTI_SZ, Utf16Bytes(std::u16string_view(u"one\0two\0", 8))},
      {u"Binary", REG_BINARY, {0x00, 0xFF, 0x7F, 0x80, 0x01}},
      {u"Dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
      {u"ShortDword", REG_DWORD, {0x01, 0x02, 0x03}},
      {u"Qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 0xFF}},
      {u"Empty", REG_NONE, {}},
      {u"", REG_SZ, Utf16Bytes(u"the default value")},
  };
  {
    ScopedKey key;
    key.key = Create(HKEY_CURRENT_USER, u"Software\\Kinds");
    for (const auto& c : cases) ASSERT_EQ(Set(key, c.name, c.type, c.data), ERROR_SUCCESS) << ToUtf8String(c.name);
  }
  // The text stays readable in the file.
  EXPECT_NE(ReadBytes(UserFile()).find("Gr\xc3\xbc\xc3\x9f" "e"), std::string::npos);

  platform::DiscardRegistryCache();
  ScopedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Kinds", 0, KEY_READ, &key), ERROR_SUCCESS);
  for (const auto& c : cases) {
    auto v = Query(key, c.name);
    ASSERT_TRUE(v.has_value()) << ToUtf8String(c.name);
    EXPECT_EQ(*v, (Stored{c.type, c.data})) << ToUtf8String(c.name);
  }
  // A null name is the default value too.
  auto byNull = Query(key, nullptr);
  ASSERT_TRUE(byNull.has_value());
  EXPECT_EQ(byNull->data, Utf16Bytes(u"the default value"));
}

TEST_F(RegistryStoreTest, NamesIgnoreCaseAndKeepTheirSpelling) {
  ScopedKey created;
  created.key = Create(HKEY_CURRENT_USER, u"Software\\MixedCase\\Inner");
  ASSERT_EQ(Set(created, u"ValueName", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(Set(created, u"VALUENAME", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);

  ScopedKey opened;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\mixedcase\\INNER", 0, KEY_READ, &opened), ERROR_SUCCESS);
  auto v = Query(opened, u"valuename");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->data, (std::vector<BYTE>{2, 0, 0, 0}));

  char16_t name[64];
  DWORD length = 64;
  ASSERT_EQ(RegEnumValueW(opened, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, length), u"ValueName");
  length = 64;
  EXPECT_EQ(RegEnumValueW(opened, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS));

  DWORD disposition = 0;
  ScopedKey again;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"software\\MIXEDCASE", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  ScopedKey software;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &software), ERROR_SUCCESS);
  EXPECT_EQ(SubKeyNames(software), std::vector<std::u16string>{u"MixedCase"});
}

TEST_F(RegistryStoreTest, QueryReportsSizesAndMissingThings) {
  ScopedKey key;
  key.key = Create(HKEY_CURRENT_USER, u"Software\\Sizes");
  const std::vector<BYTE> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_EQ(Set(key, u"Ten", REG_BINARY, ten), ERROR_SUCCESS);

  DWORD type = 0;
  DWORD size = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"Ten", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(type, REG_BINARY);

  std::vector<BYTE> buffer(10, 0xEE);
  size = 9;
  type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Ten", nullptr, &type, buffer.data(), &size), static_cast<LSTATUS>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(buffer, std::vector<BYTE>(10, 0xEE));

  size = 10;
  EXPECT_EQ(RegQueryValueExW(key, u"Ten", nullptr, nullptr, buffer.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(buffer, ten);

  EXPECT_EQ(RegQueryValueExW(key, u"Ten", nullptr, nullptr, buffer.data(), nullptr),
            static_cast<LSTATUS>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, nullptr, nullptr, &size),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegDeleteValueW(key, u"Missing"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  ScopedKey missing;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nowhere", 0, KEY_READ, &missing),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(missing.key, nullptr);

  ASSERT_EQ(RegDeleteValueW(key, u"ten"), ERROR_SUCCESS);
  EXPECT_FALSE(Query(key, u"Ten").has_value());
}

TEST_F(RegistryStoreTest, HandleRightsLimitWhatCanBeDone) {
  {
    ScopedKey key;
    key.key = Create(HKEY_CURRENT_USER, u"Software\\Guarded");
    ASSERT_EQ(Set(key, u"Kept", REG_DWORD, {7, 0, 0, 0}), ERROR_SUCCESS);
  }
  ScopedKey reader;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Guarded", 0, KEY_READ, &reader), ERROR_SUCCESS);
  EXPECT_EQ(Set(reader, u"Kept", REG_DWORD, {8, 0, 0, 0}), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Set(reader, u"New", REG_DWORD, {8, 0, 0, 0}), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(RegDeleteValueW(reader, u"Kept"), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  ScopedKey sub;
  EXPECT_EQ(RegCreateKeyExW(reader, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Query(reader, u"Kept"), (Stored{REG_DWORD, {7, 0, 0, 0}}));
  EXPECT_FALSE(Query(reader, u"New").has_value());

  ScopedKey writer;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Guarded", 0, KEY_WRITE, &writer), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(writer, u"Kept", nullptr, nullptr, nullptr, &size),
            static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Set(writer, u"Kept", REG_DWORD, {9, 0, 0, 0}), ERROR_SUCCESS);

  ScopedKey queryOnly;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_QUERY_VALUE, &queryOnly), ERROR_SUCCESS);
  char16_t name[64];
  DWORD length = 64;
  EXPECT_EQ(RegEnumKeyExW(queryOnly, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
}

TEST_F(RegistryStoreTest, MachineValuesLiveInTheMachineFile) {
  {
    ScopedKey key;
    key.key = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor");
    ASSERT_EQ(Set(key, u"InstallationPath", REG_SZ, Utf16Bytes(u"Z:\\opt\\tool")), ERROR_SUCCESS);
  }
  EXPECT_NE(ReadBytes(MachineFile()).find("InstallationPath"), std::string::npos);
  EXPECT_FALSE(fs::exists(UserFile()));
  ScopedKey user;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Vendor", 0, KEY_READ, &user),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryStoreTest, MachineStoreThatCannotBeWrittenRefusesWriting) {
  {
    ScopedKey key;
    key.key = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor");
    ASSERT_EQ(Set(key, u"Setting", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
  }
  const std::string before = ReadBytes(MachineFile());
  fs::permissions(MachineFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(MachineFile().parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                   fs::perms::group_exec | fs::perms::others_read |
                                                   fs::perms::others_exec);
  fs::permissions(m_dir.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  // The super-user may write anything: look at the store as an ordinary account.
  const bool asRoot = geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(seteuid(65534), 0);
  }
  ScopedKey reader;
  LSTATUS openRead = RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor", 0, KEY_READ, &reader);
  std::optional<Stored> seen = reader.key ? Query(reader, u"Setting") : std::nullopt;
  ScopedKey writer;
  LSTATUS openWrite = RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor", 0, KEY_ALL_ACCESS, &writer);
  LSTATUS rootWrite = Set(HKEY_LOCAL_MACHINE, u"AtRoot", REG_DWORD, {1, 0, 0, 0});
  ScopedKey created;
  LSTATUS create = RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Other", 0, nullptr, 0, KEY_READ, nullptr,
                                   &created, nullptr);
  if (asRoot) {
    ASSERT_EQ(seteuid(0), 0);
  }

  EXPECT_EQ(openRead, ERROR_SUCCESS);
  EXPECT_EQ(seen, (Stored{REG_DWORD, {1, 0, 0, 0}}));
  EXPECT_EQ(openWrite, static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(rootWrite, static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(create, static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ReadBytes(MachineFile()), before);
}

TEST_F(RegistryStoreTest, ClassesRootIsTheUsersSoftwareClasses) {
  {
    ScopedKey key;
    key.key = Create(HKEY_CLASSES_ROOT, u".zavk");
    ASSERT_EQ(Set(key, nullptr, REG_SZ, Utf16Bytes(u"Quarnelle.Project")), ERROR_SUCCESS);
  }
  ScopedKey user;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Classes\\.zavk", 0, KEY_READ, &user), ERROR_SUCCESS);
  EXPECT_EQ(Query(user, u""), (Stored{REG_SZ, Utf16Bytes(u"Quarnelle.Project")}));
  ScopedKey software;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &software), ERROR_SUCCESS);
  EXPECT_EQ(SubKeyNames(software), std::vector<std::u16string>{u"Classes"});
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u".zavk"), ERROR_SUCCESS);
  ScopedKey gone;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Classes\\.zavk", 0, KEY_READ, &gone),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryStoreTest, DeletingKeys) {
  ScopedKey inner;
  inner.key = Create(HKEY_CURRENT_USER, u"Software\\Outer\\Inner");
  ASSERT_EQ(Set(inner, u"V", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Outer"), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  ScopedKey outer;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Outer", 0, KEY_READ, &outer), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\outer\\inner"), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(inner, u"V", nullptr, nullptr, nullptr, &size), static_cast<LSTATUS>(ERROR_KEY_DELETED));
  EXPECT_EQ(Set(inner, u"V", REG_DWORD, {2, 0, 0, 0}), static_cast<LSTATUS>(ERROR_KEY_DELETED));
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Outer\\Inner"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegDeleteKeyW(outer, u""), ERROR_SUCCESS);
  ScopedKey gone;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Outer", 0, KEY_READ, &gone),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
}

TEST_F(RegistryStoreTest, EnumerationOrders) {
  ScopedKey key;
  key.key = Create(HKEY_CURRENT_USER, u"Software\\List");
  for (const char16_t* name : {u"beta", u"Alpha", u"gamma"}) {
    ScopedKey sub;
    sub.key = Create(key, name);
  }
  EXPECT_EQ(SubKeyNames(key), (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
  char16_t small[5];
  DWORD length = 5;
  EXPECT_EQ(RegEnumKeyExW(key, 0, small, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  char16_t exact[6];
  length = 6;
  EXPECT_EQ(RegEnumKeyExW(key, 0, exact, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(RegEnumKeyW(key, 2, exact, 6), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(exact), u"gamma");

  ASSERT_EQ(Set(key, u"z", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, u"a", REG_BINARY, {2}), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, u"m", REG_SZ, Utf16Bytes(u"m")), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, u"Z", REG_DWORD, {3, 0, 0, 0}), ERROR_SUCCESS);  // the same value, still first
  std::vector<std::u16string> names;
  for (DWORD i = 0;; ++i) {
    char16_t name[16];
    DWORD nameLength = 16;
    DWORD type = 0;
    BYTE data[16];
    DWORD dataSize = sizeof data;
    LSTATUS r = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &dataSize);
    if (r == static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS)) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    names.emplace_back(name, nameLength);
    if (i == 0) {
      EXPECT_EQ(type, REG_DWORD);
      EXPECT_EQ(dataSize, 4u);
      EXPECT_EQ(data[0], 3);
    }
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"z", u"a", u"m"}));
  char16_t name[16];
  DWORD nameLength = 16;
  BYTE tiny[2];
  DWORD tinySize = 2;
  EXPECT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, nullptr, tiny, &tinySize),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  EXPECT_EQ(tinySize, 4u);
}

TEST_F(RegistryStoreTest, HandlesAreChecked) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Handles");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"x", nullptr, nullptr, nullptr, &size), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(RegQueryValueExW(nullptr, u"x", nullptr, nullptr, nullptr, &size),
            static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  // The root is still there after being "closed".
  EXPECT_EQ(Set(HKEY_CURRENT_USER, u"RootValue", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, u"RootValue"), (Stored{REG_DWORD, {1, 0, 0, 0}}));
}

TEST_F(RegistryStoreTest, VolatileKeysAreKeptForTheNextStart) {
  {
    ScopedKey key;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Shared", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(Set(key, u"Message", REG_SZ, Utf16Bytes(u"still here")), ERROR_SUCCESS);
  }
  auto child = Child("read");
  EXPECT_EQ(child.exitCode, 0) << child.output;
  EXPECT_EQ(ChildValue(child.output, "MESSAGE"), "still here");
}

TEST_F(RegistryStoreTest, ChangesMadeByAnotherProcessAreSeen) {
  ScopedKey key;
  key.key = Create(HKEY_CURRENT_USER, u"Software\\Shared");
  ASSERT_EQ(Set(key, u"Message", REG_SZ, Utf16Bytes(u"from the parent")), ERROR_SUCCESS);
  EXPECT_FALSE(Query(key, u"FromChild").has_value());  // the parent has the store in memory now

  auto writer = Child("write");
  ASSERT_EQ(writer.exitCode, 0) << writer.output;
  EXPECT_EQ(Query(key, u"FromChild"), (Stored{REG_SZ, Utf16Bytes(u"child was here")}));
  // The child's write kept what the parent had written before.
  EXPECT_EQ(Query(key, u"Message"), (Stored{REG_SZ, Utf16Bytes(u"from the parent")}));

  ASSERT_EQ(Set(key, u"Message", REG_SZ, Utf16Bytes(u"changed again")), ERROR_SUCCESS);
  auto reader = Child("read");
  EXPECT_EQ(ChildValue(reader.output, "MESSAGE"), "changed again") << reader.output;
}

TEST_F(RegistryStoreTest, ConcurrentWritersLoseNothing) {
  constexpr int kChildren = 4;
  std::vector<std::thread> workers;
  std::vector<testing_support::ChildResult> results(kChildren);
  for (int i = 0; i < kChildren; ++i) {
    workers.emplace_back([&, i] { results[i] = Child("many:child" + std::to_string(i)); });
  }
  // Meanwhile this process writes too, from two threads.
  std::atomic<int> failures{0};
  for (int t = 0; t < 2; ++t) {
    workers.emplace_back([&, t] {
      HKEY key = nullptr;
      if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Busy", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        ++failures;
        return;
      }
      for (int i = 0; i < 25; ++i) {
        std::u16string name = platform::Utf8ToUtf16("parent" + std::to_string(t) + "-" + std::to_string(i));
        if (Set(key, name.c_str(), REG_DWORD, {static_cast<BYTE>(i), 0, 0, 0}) != ERROR_SUCCESS) ++failures;
      }
      RegCloseKey(key);
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(failures.load(), 0);
  for (const auto& r : results) EXPECT_EQ(ChildValue(r.output, "WROTE"), "25") << r.output;

  platform::DiscardRegistryCache();
  ScopedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Busy", 0, KEY_READ, &key), ERROR_SUCCESS);
  for (int i = 0; i < kChildren; ++i) {
    for (int j = 0; j < 25; ++j) {
      std::u16string name = platform::Utf8ToUtf16("child" + std::to_string(i) + "-" + std::to_string(j));
      EXPECT_EQ(Query(key, name.c_str()), (Stored{REG_DWORD, {static_cast<BYTE>(j), 0, 0, 0}}))
          << ToUtf8String(CString(name));
    }
  }
  for (int t = 0; t < 2; ++t) {
    for (int j = 0; j < 25; ++j) {
      std::u16string name = platform::Utf8ToUtf16("parent" + std::to_string(t) + "-" + std::to_string(j));
      EXPECT_TRUE(Query(key, name.c_str()).has_value()) << ToUtf8String(CString(name));
    }
  }
  EXPECT_FALSE(fs::exists(UserFile().string() + ".tmp"));
}

TEST_F(RegistryStoreTest, ReadersOnOtherThreadsWhileTheMainThreadWrites) {
  ScopedKey key;
  key.key = Create(HKEY_CURRENT_USER, u"Software\\Counter");
  ASSERT_EQ(Set(key, u"N", REG_DWORD, {0, 0, 0, 0}), ERROR_SUCCESS);
  std::atomic<bool> done{false};
  std::atomic<int> problems{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      HKEY mine = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Counter", 0, KEY_READ, &mine) != ERROR_SUCCESS) {
        ++problems;
        return;
      }
      DWORD last = 0;
      while (!done.load()) {
        DWORD value = 0;
        DWORD size = 4;
        if (RegQueryValueExW(mine, u"N", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
            value < last || value > 100) {
          ++problems;
        }
        last = value;
      }
      RegCloseKey(mine);
    });
  }
  for (DWORD n = 1; n <= 100; ++n) {
    ASSERT_EQ(RegSetValueExW(key, u"N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4), ERROR_SUCCESS);
  }
  done = true;
  for (auto& r : readers) r.join();
  EXPECT_EQ(problems.load(), 0);
}

TEST_F(RegistryStoreTest, DamagedStoreIsKeptAsideAndReportedOnce) {
  std::string deep;
  for (int i = 0; i < 600; ++i) deep += "{\"keys\":{\"k\":";
  deep = "{\"root\":" + deep + "{}" + std::string(600, '}') + std::string(600, '}') + "}";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "this is not a settings file"},
      {"truncated", "{\"root\":{\"keys\":{\"Software\":{\"values\":[{\"name\":\"a\",\"type\":4,"},
      {"keys not an object", "{\"root\":{\"keys\":[1,2,3]}}"},
      {"value without bytes", "{\"root\":{\"values\":[{\"name\":\"a\",\"type\":1}]}}"},
      {"two forms of bytes", "{\"root\":{\"values\":[{\"name\":\"a\",\"type\":4,\"dword\":1,\"hex\":\"00\"}]}}"},
      {"bad hex", "{\"root\":{\"values\":[{\"name\":\"a\",\"type\":3,\"hex\":\"0g\"}]}}"},
      {"dword too large", "{\"root\":{\"values\":[{\"name\":\"a\",\"type\":4,\"dword\":4294967296}]}}"},
      {"negative type", "{\"root\":{\"values\":[{\"name\":\"a\",\"type\":-1,\"hex\":\"\"}]}}"},
      {"backslash in a key name", "{\"root\":{\"keys\":{\"a\\\\b\":{}}}}"},
      {"keys too deep", deep},
      {"deep brackets", std::string(100000, '[')},
      {"invalid utf-8", "{\"root\":{\"keys\":{\"\xff\":{}}}}"},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    fs::remove_all(UserFile().parent_path());
    WriteBytes(UserFile(), bytes);
    platform::DiscardRegistryCache();

    testing::internal::CaptureStderr();
    ScopedKey key;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key),
              static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key),
              static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    std::string said = testing::internal::GetCapturedStderr();

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(UserFile().parent_path())) {
      if (entry.path().filename().string().rfind("registry.json.bad-", 0) == 0) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), bytes);
    EXPECT_FALSE(fs::exists(UserFile()));
    size_t first = said.find(kept[0].filename().string());
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("could not be read", said.find("could not be read") + 1), std::string::npos) << said;

    // The store starts again from nothing and the kept copy is left alone.
    ScopedKey fresh;
    fresh.key = Create(HKEY_CURRENT_USER, u"Software\\Fresh");
    ASSERT_EQ(Set(fresh, u"V", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    platform::DiscardRegistryCache();
    EXPECT_EQ(Query(fresh, u"V"), (Stored{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(ReadBytes(kept[0]), bytes);
  }
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Whatever stands in the store's way (made so that it holds for the
// super-user too), the run keeps every value it read or set, each kind of
// failure is said once with the file's path, and a write that could not be
// saved fails. Once the way is clear, the next change saves them all.
TEST_F(RegistryStoreTest, StoreThatCannotBeReadOrSavedSaysSoOnceAndKeepsWhatTheRunHolds) {
  struct Case {
    const char* label;
    std::function<void()> block;
    std::function<void()> clear;
    bool unreadable;
  };
  const fs::path folder = UserFile().parent_path();
  const fs::path lock = UserFile().string() + ".lock";
  const std::vector<Case> cases = {
      {"a folder where the file must be",
       [&] {
         fs::remove(UserFile());
         fs::create_directories(UserFile() / "inside");
       },
       [&] { fs::remove_all(UserFile()); }, true},
      {"a file where the folder must be",
       [&] {
         fs::remove_all(folder);
         WriteBytes(folder, "not a folder");
       },
       [&] { fs::remove(folder); }, true},
      {"a folder where the lock must be",
       [&] {
         fs::remove(lock);
         fs::create_directories(lock / "inside");
       },
       [&] { fs::remove_all(lock); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(m_dir.path() / "config");
    platform::DiscardRegistryCache();
    ScopedKey key;
    key.key = Create(HKEY_CURRENT_USER, u"Software\\Kept");
    ASSERT_EQ(Set(key, u"Before", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    c.block();

    testing::internal::CaptureStderr();
    for (BYTE round = 1; round <= 3; ++round) {
      EXPECT_EQ(Query(key, u"Before"), (Stored{REG_DWORD, {1, 0, 0, 0}}));
      EXPECT_NE(Set(key, u"During", REG_DWORD, {round, 0, 0, 0}), ERROR_SUCCESS);
      EXPECT_EQ(Query(key, u"During"), (Stored{REG_DWORD, {round, 0, 0, 0}}));
      ScopedKey again;
      EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Kept", 0, KEY_READ, &again), ERROR_SUCCESS);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(said, "cannot be read"), c.unreadable ? 1u : 0u) << said;
    EXPECT_EQ(Occurrences(said, "cannot be saved"), 1u) << said;
    EXPECT_EQ(Occurrences(said, UserFile().string()), c.unreadable ? 2u : 1u) << said;
    EXPECT_EQ(Occurrences(said, "\n"), c.unreadable ? 2u : 1u) << said;

    c.clear();
    ASSERT_EQ(Set(key, u"After", REG_DWORD, {4, 0, 0, 0}), ERROR_SUCCESS);
    platform::DiscardRegistryCache();
    EXPECT_EQ(Query(key, u"Before"), (Stored{REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_EQ(Query(key, u"During"), (Stored{REG_DWORD, {3, 0, 0, 0}}));
    EXPECT_EQ(Query(key, u"After"), (Stored{REG_DWORD, {4, 0, 0, 0}}));
  }
}

TEST_F(RegistryStoreTest, EmptyStoreFileIsAnEmptyStore) {
  WriteBytes(UserFile(), "");
  platform::DiscardRegistryCache();
  testing::internal::CaptureStderr();
  ScopedKey key;
  key.key = Create(HKEY_CURRENT_USER, u"Software\\Fine");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(ReadBytes(UserFile()).find("Fine"), std::string::npos);
}

TEST_F(RegistryStoreTest, StoreIsPrivateToTheUser) {
  ScopedKey key;
  key.key = Create(HKEY_CURRENT_USER, u"Software\\Private");
  ASSERT_EQ(Set(key, u"Secret", REG_SZ, Utf16Bytes(u"x")), ERROR_SUCCESS);
  struct stat st;
  ASSERT_EQ(stat(UserFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(UserFile().parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(RegistryStoreTest, UserStoreFollowsTheConfigFolder) {
  struct Case {
    const char* label;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"set", (m_dir.path() / "elsewhere").string(), m_dir.path() / "elsewhere/quarnelle/registry.json"},
      {"unset", std::nullopt, m_dir.path() / "home/.config/quarnelle/registry.json"},
      {"empty", std::string(), m_dir.path() / "home/.config/quarnelle/registry.json"},
      {"relative", std::string("relative/config"), m_dir.path() / "home/.config/quarnelle/registry.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(m_dir.path() / "elsewhere");
    fs::remove_all(m_dir.path() / "home");
    if (c.xdg) {
      m_env.Set("XDG_CONFIG_HOME", *c.xdg);
    } else {
      m_env.Unset("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(Set(HKEY_CURRENT_USER, u"Where", REG_SZ, Utf16Bytes(platform::Utf8ToUtf16(c.label))), ERROR_SUCCESS);
    EXPECT_NE(ReadBytes(c.expected).find(c.label), std::string::npos);
  }
}

TEST_F(RegistryStoreTest, ConditionalWrite) {
  ScopedKey key;
  key.key = Create(HKEY_CURRENT_USER, u"Software\\Once");
  const std::vector<BYTE> first = Utf16Bytes(u"first");
  const std::vector<BYTE> second = Utf16Bytes(u"second");
  EXPECT_EQ(platform::RegSetValueIfUnchangedW(key, u"Id", nullptr, nullptr, 0, REG_SZ, first.data(),
                                              static_cast<DWORD>(first.size())),
            ERROR_SUCCESS);
  EXPECT_EQ(platform::RegSetValueIfUnchangedW(key, u"Id", nullptr, nullptr, 0, REG_SZ, second.data(),
                                              static_cast<DWORD>(second.size())),
            static_cast<LSTATUS>(ERROR_ALREADY_EXISTS));
  DWORD binary = REG_BINARY;
  EXPECT_EQ(platform::RegSetValueIfUnchangedW(key, u"Id", &binary, first.data(), static_cast<DWORD>(first.size()),
                                              REG_SZ, second.data(), static_cast<DWORD>(second.size())),
            static_cast<LSTATUS>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(Query(key, u"Id"), (Stored{REG_SZ, first}));
  DWORD sz = REG_SZ;
  EXPECT_EQ(platform::RegSetValueIfUnchangedW(key, u"ID", &sz, first.data(), static_cast<DWORD>(first.size()), REG_SZ,
                                              second.data(), static_cast<DWORD>(second.size())),
            ERROR_SUCCESS);
  EXPECT_EQ(Query(key, u"Id"), (Stored{REG_SZ, second}));
}

}  // namespace
