#include "foundation/files/TextFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FolderContents;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using testing_support::WriteLimit;

CString Program(const fs::path& p) { return testing_support::ProgramPath(p); }
std::string U8(const CString& s) { return ToUtf8String(s); }

TEST(TextFilesTest, ReadingEmptyAndMarkedFiles) {
  TempDir dir;
  WriteBytes(dir / "empty.txt", "");
  WriteBytes(dir / "bom.txt", "\xEF\xBB\xBF" "A\xC3\xA9");
  CString text(u"stale");
  ASSERT_TRUE(ReadTextFile(Program(dir / "empty.txt"), text, CP_UTF8));
  EXPECT_TRUE(text.IsEmpty());
  CStringA bytes("stale");
  ASSERT_TRUE(ReadFileBytes(Program(dir / "empty.txt"), bytes));
  EXPECT_TRUE(bytes.IsEmpty());

  ASSERT_TRUE(ReadTextFile(Program(dir / "BOM.txt"), text, CP_UTF8));
  EXPECT_EQ(text, CString(u"A\u00E9"));
  ASSERT_TRUE(ReadTextFile(Program(dir / "bom.txt"), text, 1252));
  EXPECT_EQ(text, CString(u"\u00EF\u00BB\u00BFA\u00C3\u00A9"));
  ASSERT_TRUE(ReadFileBytes(Program(dir / "bom.txt"), bytes));
  EXPECT_EQ(bytes.str(), "\xEF\xBB\xBF" "A\xC3\xA9");

  text = u"unchanged";
  EXPECT_FALSE(ReadTextFile(Program(dir / "none.txt"), text, CP_UTF8));
  EXPECT_FALSE(ReadTextFile(Program(dir.path()), text, CP_UTF8));
  EXPECT_EQ(text, CString(u"unchanged"));
}

TEST(TextFilesTest, Utf16FilesKeepEveryUnit) {
  TempDir dir;
  WriteBytes(dir / "u16.txt", std::string("\xFF\xFE" "A\0\xE9\0=\xD8\0\xDE!", 11));
  CString text;
  ASSERT_TRUE(ReadUtf16File(Program(dir / "u16.txt"), text));
  EXPECT_EQ(text, CString(u"\uFEFFA\u00E9\U0001F600"));  // the odd last byte is dropped

  ASSERT_TRUE(WriteUtf16File(Program(dir / "out.txt"), CString(u"A\u20AC")));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), std::string("A\0\xAC\x20", 4));
}

TEST(TextFilesTest, WritingConvertsAndAddsNoMark) {
  TempDir dir;
  CString path = Program(dir / "page.php");
  ASSERT_TRUE(WriteTextFile(path, CString(u"caf\u00E9"), CP_UTF8));
  EXPECT_EQ(ReadBytes(dir / "page.php"), "caf\xC3\xA9");
  ASSERT_TRUE(WriteTextFileSilent(path, CString(u"caf\u00E9"), 1252));
  EXPECT_EQ(ReadBytes(dir / "page.php"), "caf\xE9");
  ASSERT_TRUE(WriteTextFile(path, CString(), CP_UTF8));
  EXPECT_EQ(fs::file_size(dir / "page.php"), 0u);
  ASSERT_TRUE(WriteFileBytes(Program(dir / "PAGE.PHP"), CStringA("raw\r\n")));
  EXPECT_EQ(ReadBytes(dir / "page.php"), "raw\r\n");
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"page.php"}));
}

TEST(TextFilesTest, AFileThatCannotBeOpenedIsReportedWithItsCause) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  struct Case {
    CString path;
    unsigned cause;
  } cases[] = {
      {Program(dir / "nodir" / "a.txt"), 3},  // bad path
      {Program(dir / "folder"), 5},           // access denied
      {CString(u"C:\\out\\a.txt"), 3},
  };
  for (const auto& c : cases) {
    platform::ScriptedMessageBoxDriver driver;
    EXPECT_FALSE(WriteTextFile(c.path, CString(u"x"), CP_UTF8)) << U8(c.path);
    ASSERT_EQ(driver.CallCount(), 1u) << U8(c.path);
    auto call = driver.Calls()[0];
    EXPECT_EQ(call.text, CString(u"Can't open file for writting ") + c.path + u", error = " +
                             FormatString(CString(u"%u"), c.cause) + u"\r\n");
    EXPECT_EQ(call.caption, CString(u"Error saving file"));
    EXPECT_EQ(call.type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(call.owner, nullptr);

    platform::ScriptedMessageBoxDriver quiet;
    EXPECT_FALSE(WriteFileBytes(c.path, CStringA("x"), true));
    EXPECT_EQ(quiet.CallCount(), 0u);
  }
}

TEST(TextFilesTest, AFailedWriteKeepsTheOldContent) {
  TempDir dir;
  WriteBytes(dir / "project.zavk", "<project version=\"old\"/>");
  CString path = Program(dir / "project.zavk");
  platform::ScriptedMessageBoxDriver driver;
  bool written;
  {
    WriteLimit limit(8);
    written = WriteTextFile(path, CString(std::u16string(1000, u'n')), CP_UTF8);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(dir / "project.zavk"), "<project version=\"old\"/>");
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"project.zavk"}));
  ASSERT_EQ(driver.CallCount(), 1u);
  EXPECT_EQ(driver.Calls()[0].text, CString(u"Unknown error saving file ") + path + u"\r\n");
  EXPECT_EQ(driver.Calls()[0].caption, CString(u"Error saving file"));
}

TEST(TextFilesTest, AReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir dir;
  WriteBytes(dir / "locked" / "page.php", "old");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  platform::ScriptedMessageBoxDriver driver;
  EXPECT_FALSE(WriteTextFile(Program(dir / "locked" / "page.php"), CString(u"new"), CP_UTF8));
  fs::permissions(dir / "locked", fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(dir / "locked" / "page.php"), "old");
  EXPECT_EQ(FolderContents(dir / "locked"), (std::vector<std::string>{"page.php"}));
  ASSERT_EQ(driver.CallCount(), 1u);
  EXPECT_EQ(driver.Calls()[0].text, CString(u"Can't open file for writting ") + Program(dir / "locked" / "page.php") +
                                        u", error = 5\r\n");
}

TEST(TextFilesTest, WritingToAFreeName) {
  TempDir dir;
  fs::create_directory(dir / "out.txt");  // a folder where the file should go
  WriteBytes(dir / "out1.txt" / "x", "");  // and where the first free name would go
  platform::ScriptedMessageBoxDriver driver;
  AbsolutePath path(Program(dir / "out.txt"));
  ASSERT_TRUE(WriteTextFileToFreeName(path, CString(u"text"), CP_UTF8));
  EXPECT_EQ(path, AbsolutePath(Program(dir / "out2.txt")));
  EXPECT_EQ(ReadBytes(dir / "out2.txt"), "text");

  AbsolutePath plain(Program(dir / "free.txt"));
  ASSERT_TRUE(WriteTextFileToFreeName(plain, CString(u"t"), CP_UTF8));
  EXPECT_EQ(plain, AbsolutePath(Program(dir / "free.txt")));

  // A name without extension gets a trailing dot, which names the file
  // without it, as on Windows.
  fs::create_directory(dir / "notes");
  AbsolutePath bare(Program(dir / "notes"));
  ASSERT_TRUE(WriteTextFileToFreeName(bare, CString(u"n"), CP_UTF8));
  EXPECT_EQ(bare, AbsolutePath(Program(dir / "notes1.")));
  EXPECT_EQ(ReadBytes(dir / "notes1"), "n");

  // After 99 failures the path names the next name, not yet tried.
  AbsolutePath nowhere(Program(dir / "nodir" / "readme"));
  EXPECT_FALSE(WriteTextFileToFreeName(nowhere, CString(u"t"), CP_UTF8));
  EXPECT_EQ(nowhere, AbsolutePath(Program(dir / "nodir" / "readme99.")));
  EXPECT_EQ(driver.CallCount(), 0u);
}

TEST(TextFilesTest, AppendingCreatesThenExtends) {
  TempDir dir;
  CString path = Program(dir / "log.txt");
  ASSERT_TRUE(AppendTextFile(path, CString(u"\u00E9"), 1252));
  ASSERT_TRUE(AppendTextFile(path, CString(u"\u00E9"), CP_UTF8));
  EXPECT_EQ(ReadBytes(dir / "log.txt"), "\xE9\xC3\xA9");
  EXPECT_FALSE(AppendTextFile(Program(dir / "nodir" / "log.txt"), CString(u"x"), CP_UTF8));
}

TEST(TextFilesTest, ExistenceAndLength) {
  TempDir dir;
  WriteBytes(dir / "f.txt", "12345");
  WriteBytes(dir / "big.bin", "");
  fs::resize_file(dir / "big.bin", (5ULL << 30) + 7);  // sparse
  EXPECT_TRUE(PathExists(Program(dir / "F.txt")));
  EXPECT_TRUE(PathExists(Program(dir.path())));
  EXPECT_FALSE(PathExists(Program(dir / "none")));
  EXPECT_EQ(GetFileLength(Program(dir / "f.txt")), 5);
  EXPECT_EQ(GetFileLength(Program(dir.path())), 0);
  EXPECT_EQ(GetFileLength(Program(dir / "none")), -1);
  EXPECT_EQ(GetFileLength(Program(dir / "big.bin")), (1LL << 30) + 7);
}

}  // namespace
