#include "foundation/system/FilePickers.h"

#include <gtest/gtest.h>

#include "foundation/paths/DirectoryString.h"
#include "platform/FileTime.h"
#include "platform/NativePath.h"
#include "platform/Registry.h"
#include "tests/support/OwnRegistry.h"
#include "tests/support/TestSupport.h"

namespace {

class FilePickersTest : public ::testing::Test {
 protected:
  testing_support::OwnRegistry m_registry;
  void SetUp() override { SetSystemMajorVersionForPickers(10); }
  void TearDown() override { SetSystemMajorVersionForPickers(10); }
};

TEST_F(FilePickersTest, ChoosingAFolderInEitherStyleRemembersItsParent) {
  for (bool newStyle : {true, false}) {
    platform::ScriptedDialogDriver driver;
    driver.AnswerFolder(u"C:\\Work\\Site");
    CCustomFolderDialog picker(u"Choose", nullptr, nullptr, newStyle);
    EXPECT_EQ(picker.IsNewStyle(), newStyle);
    ASSERT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.GetFolderPath(), u"C:\\Work\\Site");
    EXPECT_EQ(GetRememberedFolder(), u"C:\\Work");
    // The next picker opened without a start folder starts there.
    platform::ScriptedDialogDriver next;
    CCustomFolderDialog second(u"Again", nullptr, nullptr, true);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    ASSERT_EQ(next.FolderRequests().size(), 1u);
    EXPECT_EQ(next.FolderRequests()[0].startFolder, u"C:\\Work");
    EXPECT_EQ(next.FolderRequests()[0].title, u"Again");
    SetRememberedFolder(CString());
  }
}

TEST_F(FilePickersTest, OlderSystemsGetTheClassicBrowserThatStartsInTheCurrentFolder) {
  SetSystemMajorVersionForPickers(5);
  CCustomFolderDialog picker(u"t", nullptr, nullptr, true);
  EXPECT_FALSE(picker.IsNewStyle());
  EXPECT_EQ(picker.GetBrowseFlags(), 0x55u);  // edit box and new dialog style from version 5 on
  EXPECT_EQ(picker.GetStartFolder(), platform::GetCurrentFolder());
  SetSystemMajorVersionForPickers(4);
  CCustomFolderDialog older(u"t", nullptr, nullptr, true);
  EXPECT_EQ(older.GetBrowseFlags(), 0x5u);
}

TEST_F(FilePickersTest, ALongRememberedFolderIsReadWholeAndTooLongOneNot) {
  CString folder = u"C:\\" + CString(u'x', 256);
  ASSERT_EQ(folder.GetLength(), 259);
  SetRememberedFolder(folder);
  EXPECT_EQ(GetRememberedFolder(), folder);
  SetRememberedFolder(folder + u"y");
  EXPECT_EQ(GetRememberedFolder(), u"");
}

// Other versions of the program read the same value: its key, name, type and
// bytes (no terminator) stay as they are.
TEST_F(FilePickersTest, TheRememberedFolderIsStoredWhereOtherVersionsLook) {
  SetRememberedFolder(u"D:\\Sites");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Tandrelix\\Quarnelle10.3", 0, KEY_READ, &key), ERROR_SUCCESS);
  char16_t buffer[32] = {};
  DWORD size = sizeof(buffer);
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"OpenFileDialogInitialDirectory", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 8u * sizeof(char16_t));
  EXPECT_EQ(CString(buffer), u"D:\\Sites");
}

TEST_F(FilePickersTest, FileDialogWithoutInitialFolderUsesAndUpdatesTheRememberedOne) {
  SetRememberedFolder(u"D:\\Start");
  platform::ScriptedDialogDriver driver;
  driver.AnswerFiles({u"D:\\Other\\b.txt", u"D:\\Other\\a.txt", u"D:\\Other\\a.txt"});
  CFileDialogEx dialog(TRUE, CString(), CString(), OFN_ALLOWMULTISELECT);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.FileRequests()[0].initialFolder, u"D:\\Start");
  std::set<CString> files = dialog.GetSelectedFiles();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(*files.begin(), u"D:\\Other\\a.txt");
  EXPECT_EQ(GetRememberedFolder(), u"D:\\Other");
}

TEST_F(FilePickersTest, FileDialogWithAnInitialFolderNeitherReadsNorChangesTheRememberedOne) {
  SetRememberedFolder(u"D:\\Start");
  platform::ScriptedDialogDriver driver;
  driver.AnswerFiles({u"E:\\Chosen\\c.txt"});
  CFileDialogEx dialog(TRUE);
  dialog.m_strInitialFolder = u"E:\\Given";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.FileRequests()[0].initialFolder, u"E:\\Given");
  EXPECT_EQ(GetRememberedFolder(), u"D:\\Start");
  // A cancel with a proposed name remembers that name's folder.
  platform::ScriptedDialogDriver cancelled;
  CFileDialogEx save(FALSE, u"zavk", u"F:\\Projects\\new.zavk");
  EXPECT_EQ(save.DoModal(), IDCANCEL);
  EXPECT_EQ(GetRememberedFolder(), u"F:\\Projects");
}

TEST(DirectoryStringTest, MacrosExpandAndTheTextEndsWithABackslash) {
  CDirectoryString windows(u"[windowsdir]Temp");
  EXPECT_EQ(static_cast<const CString&>(windows), u"Z:\\usr\\Temp\\");
  CDirectoryString unknown(u"D:\\Out[nothing]\\x");
  EXPECT_EQ(static_cast<const CString&>(unknown), u"D:\\Out\\x\\");
  CDirectoryString open(u"D:\\[datedir");
  EXPECT_EQ(static_cast<const CString&>(open), u"D:\\[datedir\\");
  CDirectoryString ending(u"D:\\Out\\");
  EXPECT_EQ(static_cast<const CString&>(ending), u"D:\\Out\\");
  CDirectoryString assigned(u"D:\\B\\");
  assigned = u"C:\\A";
  EXPECT_EQ(static_cast<const CString&>(assigned), u"C:\\A\\");
  assigned += u"[currentdir]";
  EXPECT_EQ(static_cast<const CString&>(assigned), u"C:\\A\\" + platform::GetCurrentFolder() + u"\\");
  CDirectoryString empty(u"");
  EXPECT_EQ(static_cast<const CString&>(empty), u"");
}

TEST(DirectoryStringTest, DateFolderIsTodayAsDayMonthYear) {
  CDirectoryString d(u"D:\\Out\\[datedir]");
  auto today = platform::FormatFileTimeAsLocal(FileTimeToUInt64(platform::GetSystemTimeAsFileTime()), u"%d%m%Y");
  ASSERT_TRUE(today);
  CString text = d;
  ASSERT_EQ(text.GetLength(), 7 + 8 + 1);
  EXPECT_EQ(text, u"D:\\Out\\" + *today + u"\\");
  CDirectoryString set;
  set.SetDateFolder();
  EXPECT_EQ(static_cast<const CString&>(set), *today + u"\\");
}

}  // namespace
