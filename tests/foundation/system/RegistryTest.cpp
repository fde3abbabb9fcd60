// CRegistry over real settings stores in a temporary home: what it reads,
// writes and records.
#include "foundation/system/Registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

std::vector<BYTE> RawValue(HKEY root, const char16_t* path, const char16_t* name, DWORD* type = nullptr) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  DWORD size = 0;
  RegQueryValueExW(key, name, nullptr, type, nullptr, &size);
  std::vector<BYTE> data(size);
  RegQueryValueExW(key, name, nullptr, type, data.data(), &size);
  RegCloseKey(key);
  return data;
}

void SetRaw(HKEY root, const char16_t* path, const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
  RegCloseKey(key);
}

std::vector<BYTE> TextBytes(const CString& text) { return testing_support::RegistryTextBytes(text); }

class CRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("HOME", (m_dir.path() / "home").string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    m_env.Set("QUARNELLE_MACHINE_REGISTRY", (m_dir.path() / "machine" / "registry.json").string());
    platform::DiscardRegistryCache();
  }
  void TearDown() override { platform::DiscardRegistryCache(); }

  // A CRegistry holding a fresh writable key below HKEY_CURRENT_USER.
  void CreateWorkKey(CRegistry& reg) { ASSERT_TRUE(reg.CreateKey(HKEY_CURRENT_USER, u"Software\\Work")); }

  TempDir m_dir;
  ScopedEnv m_env;
};

TEST_F(CRegistryTest, KeyExistsProbesAndRecordsFailure) {
  CRegistry reg(HKEY_CURRENT_USER);
  EXPECT_FALSE(reg.KeyExists(HKEY_CURRENT_USER, u"Software\\Missing", KEY_READ));
  EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(reg.GetValueType(), 0u);
  EXPECT_EQ(reg.GetValueSize(), 0u);

  SetRaw(HKEY_CURRENT_USER, u"Software\\There", u"v", REG_DWORD, {1, 0, 0, 0});
  EXPECT_TRUE(reg.KeyExists(HKEY_CURRENT_USER, u"Software\\There", KEY_READ));
  EXPECT_EQ(reg.GetKey(), HKEY_CURRENT_USER);  // the probe left the held key alone

  EXPECT_TRUE(reg.SubKeyExists(u"Software\\There"));
  EXPECT_EQ(reg.GetLastResult(), ERROR_SUCCESS);
  EXPECT_FALSE(reg.SubKeyExists(u"Software\\Nowhere"));
  EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);

  ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, u"Software\\There", KEY_READ));
  EXPECT_EQ(reg.GetPath(), CString(u"Software\\There"));
  EXPECT_TRUE(reg.ValueExists(u"V"));
  EXPECT_FALSE(reg.ValueExists(u"w"));
  EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);
}

TEST_F(CRegistryTest, ReadStringStopsAt510Characters) {
  CRegistry reg(HKEY_CURRENT_USER);
  CreateWorkKey(reg);
  ASSERT_TRUE(reg.WriteString(u"Fits", CString(u'a', 510)));
  ASSERT_TRUE(reg.WriteString(u"TooLong", CString(u'b', 511)));

  CString out;
  EXPECT_TRUE(reg.ReadString(u"Fits", out));
  EXPECT_EQ(out, CString(u'a', 510));
  EXPECT_EQ(reg.GetValueType(), REG_SZ);
  EXPECT_EQ(reg.GetValueSize(), 1022u);

  out = u"unchanged";
  EXPECT_FALSE(reg.ReadString(u"TooLong", out));
  EXPECT_EQ(reg.GetLastResult(), ERROR_MORE_DATA);
  EXPECT_EQ(reg.GetValueSize(), 1024u);
  EXPECT_EQ(out, CString(u"unchanged"));

  EXPECT_FALSE(reg.ReadString(u"Missing", out));
  EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(out, CString(u"unchanged"));
}

TEST_F(CRegistryTest, ReadStringTakesTextUpToTerminatorOrSize) {
  SetRaw(HKEY_CURRENT_USER, u"Software\\Work", u"NoTerminator", REG_SZ, {'a', 0, 'b', 0});
  SetRaw(HKEY_CURRENT_USER, u"Software\\Work", u"Early", REG_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0});
  SetRaw(HKEY_CURRENT_USER, u"Software\\Work", u"Binary", REG_BINARY, {'x', 0, 'y', 0});
  CRegistry reg(HKEY_CURRENT_USER, u"Software\\Work", KEY_READ);
  CString out;
  EXPECT_TRUE(reg.ReadString(u"NoTerminator", out));
  EXPECT_EQ(out, CString(u"ab"));
  EXPECT_TRUE(reg.ReadString(u"Early", out));
  EXPECT_EQ(out, CString(u"a"));
  EXPECT_TRUE(reg.ReadString(u"Binary", out));  // the type is not checked
  EXPECT_EQ(out, CString(u"xy"));
  EXPECT_EQ(reg.GetValueType(), REG_BINARY);
}

TEST_F(CRegistryTest, WriteStringStoresTextWithTerminator) {
  CRegistry reg(HKEY_CURRENT_USER);
  CreateWorkKey(reg);
  ASSERT_TRUE(reg.WriteString(u"Name", u"abc"));
  EXPECT_EQ(reg.GetValueType(), REG_SZ);
  EXPECT_EQ(reg.GetValueSize(), 4u);
  DWORD type = 0;
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, u"Software\\Work", u"Name", &type),
            (std::vector<BYTE>{'a', 0, 'b', 0, 'c', 0, 0, 0}));
  EXPECT_EQ(type, REG_SZ);
}

TEST_F(CRegistryTest, DwordsAndTheirRecords) {
  CRegistry reg(HKEY_CURRENT_USER);
  CreateWorkKey(reg);
  EXPECT_FALSE(reg.ValueExists(u"Missing"));
  ASSERT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);
  // SetDword gives the code itself and records nothing.
  EXPECT_EQ(reg.SetDword(u"Set", 0x11223344), ERROR_SUCCESS);
  EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);

  EXPECT_TRUE(reg.WriteDword(u"Written", 0xCAFEBABE));
  EXPECT_EQ(reg.GetValueType(), REG_DWORD);
  EXPECT_EQ(reg.GetValueSize(), 4u);

  DWORD value = 0;
  EXPECT_TRUE(reg.ReadDword(u"Set", value));
  EXPECT_EQ(value, 0x11223344u);
  int n = 0;
  EXPECT_TRUE(reg.ReadInt(u"Written", n));
  EXPECT_EQ(static_cast<DWORD>(n), 0xCAFEBABEu);

  // Reads do not look at the type: a text of up to 4 bytes gives its bytes.
  ASSERT_TRUE(reg.WriteString(u"OneChar", u"a"));
  EXPECT_TRUE(reg.ReadDword(u"OneChar", value));
  EXPECT_EQ(value, 0x61u);
  EXPECT_EQ(reg.GetValueType(), REG_SZ);
  // A shorter value fills only the low bytes.
  SetRaw(HKEY_CURRENT_USER, u"Software\\Work", u"Short", REG_BINARY, {0x34, 0x12});
  value = 0xFFFFFFFF;
  EXPECT_TRUE(reg.ReadDword(u"Short", value));
  EXPECT_EQ(value, 0x1234u);
  EXPECT_EQ(reg.GetValueSize(), 2u);

  ASSERT_TRUE(reg.WriteString(u"Long", u"ab"));
  value = 7;
  EXPECT_FALSE(reg.ReadDword(u"Long", value));
  EXPECT_EQ(reg.GetLastResult(), ERROR_MORE_DATA);
  EXPECT_EQ(value, 7u);

  CRegistry reader(HKEY_CURRENT_USER, u"Software\\Work", KEY_READ);
  EXPECT_EQ(reader.SetDword(u"Set", 1), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
}

TEST_F(CRegistryTest, OpenSubKeyOnMissingPathHoldsNoKey) {
  SetRaw(HKEY_CURRENT_USER, u"Software\\Work", u"v", REG_SZ, TextBytes(u"x"));
  CRegistry reg(HKEY_CURRENT_USER, u"Software\\Work", KEY_READ);
  ASSERT_NE(reg.GetKey(), nullptr);
  EXPECT_FALSE(reg.OpenSubKey(u"Missing", KEY_READ));
  EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(reg.GetKey(), nullptr);
  EXPECT_EQ(reg.GetPath(), CString(u"Missing"));
  CString out = u"kept";
  EXPECT_FALSE(reg.ReadString(u"v", out));
  EXPECT_EQ(reg.GetLastResult(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(out, CString(u"kept"));

  CRegistry missing(HKEY_CURRENT_USER, u"Software\\Missing", KEY_READ);
  EXPECT_EQ(missing.GetKey(), nullptr);
  EXPECT_EQ(missing.GetLastResult(), ERROR_FILE_NOT_FOUND);
}

TEST_F(CRegistryTest, SubKeysAreTakenRelativeToTheHeldKey) {
  CRegistry reg(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.CreateSubKey(u"Software\\Outer"));
  ASSERT_TRUE(reg.CreateSubKey(u"Inner"));
  ASSERT_TRUE(reg.WriteString(u"Where", u"inner"));
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, u"Software\\Outer\\Inner", u"Where"), TextBytes(u"inner"));

  CRegistry outer(HKEY_CURRENT_USER, u"Software\\Outer", KEY_READ);
  ASSERT_TRUE(outer.OpenSubKey(u"Inner", KEY_QUERY_VALUE));
  CString out;
  EXPECT_TRUE(outer.ReadString(u"Where", out));
  EXPECT_EQ(out, CString(u"inner"));
}

TEST_F(CRegistryTest, CreatedKeysLastBeyondARestart) {
  {
    CRegistry reg(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.CreateKey(HKEY_CURRENT_USER, u"Software\\Kept"));
    ASSERT_TRUE(reg.WriteDword(u"Value", 42));
  }
  auto child = testing_support::RunTestProgram("DISABLED_CRegistryChild.Run");
  EXPECT_EQ(child.exitCode, 0) << child.output;
  EXPECT_EQ(testing_support::ChildValue(child.output, "VALUE"), "42") << child.output;
}

// Reads what the test above stored, as a new start of the program would.
TEST(DISABLED_CRegistryChild, Run) {
  CRegistry reg(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, u"Software\\Kept", KEY_READ));
  DWORD value = 0;
  ASSERT_TRUE(reg.ReadDword(u"Value", value));
  std::printf("VALUE=%u\n", value);
}

TEST_F(CRegistryTest, DeleteKeyAndValue) {
  CRegistry reg(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.CreateKey(HKEY_CURRENT_USER, u"Software\\Tree\\Leaf"));
  ASSERT_TRUE(reg.WriteDword(u"x", 1));
  EXPECT_TRUE(reg.DeleteValue(u"x"));
  EXPECT_FALSE(reg.DeleteValue(u"x"));
  EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);
  reg.Close();

  EXPECT_FALSE(reg.DeleteKey(HKEY_CURRENT_USER, u"Software\\Tree"));
  EXPECT_EQ(reg.GetLastResult(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(reg.KeyExists(HKEY_CURRENT_USER, u"Software\\Tree", KEY_READ));
  EXPECT_TRUE(reg.DeleteKey(HKEY_CURRENT_USER, u"Software\\Tree\\Leaf"));
  EXPECT_TRUE(reg.DeleteKey(HKEY_CURRENT_USER, u"Software\\Tree"));
  EXPECT_FALSE(reg.KeyExists(HKEY_CURRENT_USER, u"Software\\Tree", KEY_READ));
}

TEST_F(CRegistryTest, CollectionsRoundTrip) {
  CRegistry reg(HKEY_CURRENT_USER);
  CreateWorkKey(reg);

  CStringList list;
  list.AddTail(u"one");
  list.AddTail(u"tw\u00f6");
  ASSERT_TRUE(reg.WriteCollection(u"List", list));
  EXPECT_EQ(reg.GetValueType(), REG_BINARY);
  DWORD type = 0;
  EXPECT_EQ(reg.GetValueSize(), RawValue(HKEY_CURRENT_USER, u"Software\\Work", u"List", &type).size());
  EXPECT_EQ(type, REG_BINARY);

  CStringArray strings;
  strings.Add(u"a");
  CByteArray bytes;
  bytes.Add(0xFE);
  bytes.Add(0x01);
  CWordArray words;
  words.Add(0xBEEF);
  CDWordArray dwords;
  dwords.Add(0xDEADBEEF);
  dwords.Add(0);
  ASSERT_TRUE(reg.WriteCollection(u"Strings", strings));
  ASSERT_TRUE(reg.WriteCollection(u"Bytes", bytes));
  ASSERT_TRUE(reg.WriteCollection(u"Words", words));
  ASSERT_TRUE(reg.WriteCollection(u"Dwords", dwords));

  platform::DiscardRegistryCache();
  CRegistry reader(HKEY_CURRENT_USER, u"Software\\Work", KEY_READ);
  CStringList listBack;
  listBack.AddTail(u"stale");
  ASSERT_TRUE(reader.ReadCollection(u"List", listBack));
  ASSERT_EQ(listBack.GetCount(), 2);
  EXPECT_EQ(listBack.GetHead(), CString(u"one"));
  EXPECT_EQ(listBack.GetTail(), CString(u"tw\u00f6"));
  CStringArray stringsBack;
  ASSERT_TRUE(reader.ReadCollection(u"Strings", stringsBack));
  EXPECT_EQ(stringsBack.GetSize(), 1);
  CByteArray bytesBack;
  ASSERT_TRUE(reader.ReadCollection(u"Bytes", bytesBack));
  EXPECT_EQ(std::vector<BYTE>(bytesBack.begin(), bytesBack.end()), (std::vector<BYTE>{0xFE, 0x01}));
  CWordArray wordsBack;
  ASSERT_TRUE(reader.ReadCollection(u"Words", wordsBack));
  EXPECT_EQ(wordsBack[0], 0xBEEF);
  CDWordArray dwordsBack;
  ASSERT_TRUE(reader.ReadCollection(u"Dwords", dwordsBack));
  EXPECT_EQ(std::vector<DWORD>(dwordsBack.begin(), dwordsBack.end()), (std::vector<DWORD>{0xDEADBEEF, 0}));
  EXPECT_EQ(reader.GetValueType(), REG_BINARY);
}

TEST_F(CRegistryTest, LargeCollectionsComeBackWhole) {
  CRegistry reg(HKEY_CURRENT_USER);
  CreateWorkKey(reg);
  CStringArray many;
  for (int i = 0; i < 1000; ++i) many.Add(FormatString(u"entry number %d", i));
  ASSERT_TRUE(reg.WriteCollection(u"Many", many));
  EXPECT_GT(reg.GetValueSize(), 4096u);
  CStringArray back;
  ASSERT_TRUE(reg.ReadCollection(u"Many", back));
  ASSERT_EQ(back.GetSize(), 1000);
  EXPECT_EQ(back[999], CString(u"entry number 999"));
}

TEST_F(CRegistryTest, CollectionsFromOtherOrDamagedValues) {
  CRegistry reg(HKEY_CURRENT_USER);
  CreateWorkKey(reg);
  ASSERT_TRUE(reg.WriteString(u"Text", u"not binary"));
  SetRaw(HKEY_CURRENT_USER, u"Software\\Work", u"Damaged", REG_BINARY, {'S', 9, 0, 0, 0, 1, 0});
  SetRaw(HKEY_CURRENT_USER, u"Software\\Work", u"OtherKind", REG_BINARY, {'B', 1, 0, 0, 0, 7});

  CStringArray a;
  a.Add(u"kept");
  EXPECT_FALSE(reg.ReadCollection(u"Text", a));
  EXPECT_EQ(reg.GetValueType(), REG_SZ);
  ASSERT_EQ(a.GetSize(), 1);  // not binary: untouched
  EXPECT_FALSE(reg.ReadCollection(u"Missing", a));
  EXPECT_EQ(a.GetSize(), 1);
  EXPECT_FALSE(reg.ReadCollection(u"Damaged", a));
  EXPECT_TRUE(a.IsEmpty());
  a.Add(u"again");
  EXPECT_FALSE(reg.ReadCollection(u"OtherKind", a));
  EXPECT_TRUE(a.IsEmpty());
}

TEST_F(CRegistryTest, RectanglesAndPoints) {
  CRegistry reg(HKEY_CURRENT_USER);
  CreateWorkKey(reg);
  RECT rect{-10, 20, 300, 400};
  ASSERT_TRUE(reg.WriteRect(u"Rect", rect));
  EXPECT_EQ(reg.GetValueType(), 1u);
  EXPECT_EQ(reg.GetValueSize(), 25u);
  POINT point{-7, 9};
  ASSERT_TRUE(reg.WritePoint(u"Point", point));
  EXPECT_EQ(reg.GetValueType(), 2u);

  // Elements 0 to 3 hold top, bottom, left, right.
  CDWordArray stored;
  ASSERT_TRUE(reg.ReadCollection(u"Rect", stored));
  ASSERT_EQ(stored.GetSize(), 5);
  EXPECT_EQ(static_cast<LONG>(stored[0]), 20);
  EXPECT_EQ(static_cast<LONG>(stored[1]), 400);
  EXPECT_EQ(static_cast<LONG>(stored[2]), -10);
  EXPECT_EQ(static_cast<LONG>(stored[3]), 300);
  EXPECT_EQ(stored[4], 0u);

  RECT back{};
  ASSERT_TRUE(reg.ReadRect(u"Rect", back));
  EXPECT_EQ(back.left, -10);
  EXPECT_EQ(back.top, 20);
  EXPECT_EQ(back.right, 300);
  EXPECT_EQ(back.bottom, 400);
  EXPECT_EQ(reg.GetLastResult(), ERROR_SUCCESS);
  EXPECT_EQ(reg.GetValueType(), 1u);
  EXPECT_EQ(reg.GetValueSize(), 16u);

  POINT pointBack{};
  ASSERT_TRUE(reg.ReadPoint(u"Point", pointBack));
  EXPECT_EQ(pointBack.x, -7);
  EXPECT_EQ(pointBack.y, 9);

  // Too few elements: the rectangle is left as it was.
  CDWordArray three;
  three.SetSize(3);
  ASSERT_TRUE(reg.WriteCollection(u"Three", three));
  RECT untouched{1, 2, 3, 4};
  EXPECT_FALSE(reg.ReadRect(u"Three", untouched));
  EXPECT_EQ(untouched.left, 1);
  EXPECT_EQ(untouched.bottom, 4);
  EXPECT_FALSE(reg.ReadRect(u"Missing", untouched));
  EXPECT_EQ(reg.GetLastResult(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
