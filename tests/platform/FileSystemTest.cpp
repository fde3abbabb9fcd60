#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/FileTime.h"
#include "platform/NativePath.h"
#include "platform/SystemError.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FolderContents;
using testing_support::ReadBytes;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteBytes;

CString Program(const fs::path& p) { return testing_support::ProgramPath(p); }

std::vector<std::string> Names(const std::vector<platform::FileInfo>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(ToUtf8String(e.name));
  return names;
}

TEST(FileSystemTest, MasksFollowWindowsRules) {
  struct Case {
    const char16_t* name;
    const char16_t* mask;
    bool matches;
  } cases[] = {
      {u"a.txt", u"*", true},          {u"a.txt", u"*.*", true},       {u"Makefile", u"*.*", true},
      {u"a.TXT", u"*.txt", true},      {u"a.txt.bak", u"*.txt", false}, {u"x.php", u"*.php", true},
      {u"inc", u"*.php", false},       {u"ab", u"a?", true},           {u"a", u"a?", false},
      {u"readme", u"readme.*", true},  {u"readme.md", u"readme.*", true}, {u"readme2", u"readme.*", false},
      {u"noext", u"*.", true},         {u"has.ext", u"*.", false},     {u"\u00C9t\u00E9.txt", u"\u00E9T\u00C9.*", true},
      {u"aXbXc", u"a*b*c", true},      {u"aXbX", u"a*b*c", false},     {u"", u"*", true},
      {u"libclntsh.so", u"libclntsh.so", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MatchesFileMask(c.name, c.mask), c.matches)
        << ToUtf8String(CString(c.name)) << " / " << ToUtf8String(CString(c.mask));
  }
}

TEST(FileSystemTest, ListingSortsByCodeUnitAndAppliesTheMask) {
  TempDir dir;
  WriteBytes(dir / "b.txt", "bb");
  WriteBytes(dir / "A.TXT", "a");
  WriteBytes(dir / "c.php", "");
  fs::create_directory(dir / "Sub");

  std::vector<platform::FileInfo> entries;
  ASSERT_TRUE(platform::ListFolder(Program(dir.path()), CString(), entries));
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"A.TXT", "Sub", "b.txt", "c.php"}));
  EXPECT_FALSE(entries[0].isFolder);
  EXPECT_EQ(entries[0].size, 1u);
  EXPECT_TRUE(entries[1].isFolder);
  EXPECT_EQ(entries[2].size, 2u);

  entries.clear();
  ASSERT_TRUE(platform::ListFolder(Program(dir.path()), CString(u"*.txt"), entries));
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"A.TXT", "b.txt"}));

  // The folder itself is found whatever the case of its name.
  entries.clear();
  ASSERT_TRUE(platform::ListFolder(Program(dir.path()) + u"\\SUB", CString(u"*"), entries));
  EXPECT_TRUE(entries.empty());

  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(platform::ListFolder(Program(dir.path()) + u"\\missing", CString(), entries));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(FileSystemTest, StatusReportsSixtyFourBitSizesAndTimes) {
  TempDir dir;
  WriteBytes(dir / "big.bin", "");
  fs::resize_file(dir / "big.bin", 5ULL << 30);  // sparse: no disk is used
  platform::FileInfo info;
  ASSERT_TRUE(platform::GetFileInfo(Program(dir / "BIG.bin"), info));
  EXPECT_EQ(info.size, 5ULL << 30);
  EXPECT_EQ(info.name, u"big.bin");
  EXPECT_FALSE(info.isFolder);
  EXPECT_NE(FileTimeToUInt64(info.creationTime), 0u);

  FILETIME when = UInt64ToFileTime(platform::FileTimeFromUnixTime(1500000000, 123456700));
  ASSERT_TRUE(platform::SetFileTimes(Program(dir / "big.bin"), nullptr, &when, &when));
  ASSERT_TRUE(platform::GetFileInfo(Program(dir / "big.bin"), info));
  EXPECT_EQ(FileTimeToUInt64(info.lastWriteTime), FileTimeToUInt64(when));
  EXPECT_EQ(FileTimeToUInt64(info.lastAccessTime), FileTimeToUInt64(when));

  ASSERT_TRUE(platform::GetFileInfo(Program(dir.path()), info));
  EXPECT_TRUE(info.isFolder);
  EXPECT_EQ(info.size, 0u);

  EXPECT_FALSE(platform::GetFileInfo(Program(dir / "none.txt"), info));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(platform::GetFileInfo(Program(dir / "nodir" / "none.txt"), info));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(platform::GetFileInfo(CString(u"\\\\server\\share\\x"), info));
  EXPECT_EQ(GetLastError(), ERROR_BAD_NETPATH);
}

TEST(FileSystemTest, CopyKeepsContentModeAndWriteTime) {
  TempDir dir;
  WriteBytes(dir / "src.sh", "#!/bin/sh\necho hi\n");
  fs::permissions(dir / "src.sh", fs::perms::owner_all | fs::perms::group_read);
  FILETIME when = UInt64ToFileTime(platform::FileTimeFromUnixTime(1400000000, 0));
  ASSERT_TRUE(platform::SetFileTimes(Program(dir / "src.sh"), nullptr, nullptr, &when));

  ASSERT_TRUE(platform::CopyFile(Program(dir / "SRC.SH"), Program(dir / "copy.sh"), true));
  EXPECT_EQ(ReadBytes(dir / "copy.sh"), "#!/bin/sh\necho hi\n");
  EXPECT_EQ(fs::status(dir / "copy.sh").permissions(), fs::perms::owner_all | fs::perms::group_read);
  platform::FileInfo info;
  ASSERT_TRUE(platform::GetFileInfo(Program(dir / "copy.sh"), info));
  EXPECT_EQ(FileTimeToUInt64(info.lastWriteTime), FileTimeToUInt64(when));

  // An existing destination stays as it is when the copy may not replace it.
  WriteBytes(dir / "other.txt", "keep me");
  EXPECT_FALSE(platform::CopyFile(Program(dir / "src.sh"), Program(dir / "OTHER.txt"), true));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(ReadBytes(dir / "other.txt"), "keep me");
  ASSERT_TRUE(platform::CopyFile(Program(dir / "src.sh"), Program(dir / "OTHER.txt"), false));
  EXPECT_EQ(ReadBytes(dir / "other.txt"), "#!/bin/sh\necho hi\n");
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"copy.sh", "other.txt", "src.sh"}));
}

TEST(FileSystemTest, CopyNeverEmptiesAFileOntoItself) {
  TempDir dir;
  WriteBytes(dir / "same.txt", "precious");
  EXPECT_FALSE(platform::CopyFile(Program(dir / "same.txt"), Program(dir / "SAME.TXT"), false));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  fs::create_hard_link(dir / "same.txt", dir / "link.txt");
  EXPECT_FALSE(platform::CopyFile(Program(dir / "same.txt"), Program(dir / "link.txt"), false));
  EXPECT_EQ(ReadBytes(dir / "same.txt"), "precious");
}

TEST(FileSystemTest, CopyFailuresCarryTheirCodes) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "a");
  fs::create_directory(dir / "folder");
  struct Case {
    CString from, to;
    DWORD error;
  } cases[] = {
      {Program(dir / "none.txt"), Program(dir / "b.txt"), ERROR_FILE_NOT_FOUND},
      {Program(dir / "a.txt"), Program(dir / "nodir" / "b.txt"), ERROR_PATH_NOT_FOUND},
      {Program(dir / "folder"), Program(dir / "b.txt"), ERROR_ACCESS_DENIED},
      {Program(dir / "a.txt"), Program(dir / "folder"), ERROR_ACCESS_DENIED},
      {Program(dir / "a.txt"), CString(u"D:\\b.txt"), ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(platform::CopyFile(c.from, c.to, false)) << ToUtf8String(c.to);
    EXPECT_EQ(GetLastError(), c.error) << ToUtf8String(c.from) << " -> " << ToUtf8String(c.to);
  }
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"a.txt", "folder"}));
}

TEST(FileSystemTest, MoveRenamesAndChangesTheCaseOfAName) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "a");
  WriteBytes(dir / "b.txt", "b");
  EXPECT_FALSE(platform::MoveFile(Program(dir / "a.txt"), Program(dir / "b.txt"), false));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(platform::MoveFile(Program(dir / "a.txt"), Program(dir / "A.TXT"), false));
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"A.TXT", "b.txt"}));
  ASSERT_TRUE(platform::MoveFile(Program(dir / "a.txt"), Program(dir / "b.txt"), true));
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"b.txt"}));
  EXPECT_EQ(ReadBytes(dir / "b.txt"), "a");
}

TEST(FileSystemTest, FoldersAreCreatedRemovedAndNeverFollowedWhenLinked) {
  TempDir dir;
  CString folder = Program(dir / "new");
  ASSERT_TRUE(platform::CreateFolder(folder));
  EXPECT_FALSE(platform::CreateFolder(Program(dir / "NEW")));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(platform::CreateFolder(Program(dir / "a" / "b")));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  WriteBytes(dir / "new" / "f.txt", "f");
  EXPECT_FALSE(platform::RemoveFolder(folder));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(platform::DeleteFile(folder));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  fs::create_directory_symlink(dir / "new", dir / "link");
  ASSERT_TRUE(platform::RemoveFolder(Program(dir / "link")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "link")));
  EXPECT_EQ(ReadBytes(dir / "new" / "f.txt"), "f");

  ASSERT_TRUE(platform::DeleteFile(Program(dir / "new" / "F.TXT")));
  ASSERT_TRUE(platform::RemoveFolder(folder));
  EXPECT_FALSE(fs::exists(dir / "new"));
  EXPECT_FALSE(platform::DeleteFile(folder));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FileSystemTest, WholeFilesAreReadAndReplacedAtomically) {
  TempDir dir;
  CString path = Program(dir / "page.php");
  ASSERT_TRUE(platform::WriteWholeFile(path, "first"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "first");

  fs::permissions(dir / "page.php", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(platform::WriteWholeFile(Program(dir / "PAGE.PHP"), "second"));
  EXPECT_EQ(ReadBytes(dir / "page.php"), "second");
  EXPECT_EQ(fs::status(dir / "page.php").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"page.php"}));

  // A link stays a link: the file it leads to gets the content.
  fs::create_symlink(dir / "page.php", dir / "alias.php");
  ASSERT_TRUE(platform::WriteWholeFile(Program(dir / "alias.php"), "third"));
  EXPECT_TRUE(fs::is_symlink(dir / "alias.php"));
  EXPECT_EQ(ReadBytes(dir / "page.php"), "third");

  ASSERT_TRUE(platform::WriteWholeFile(path, ""));
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "");
}

TEST(FileSystemTest, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  TempDir dir;
  WriteBytes(dir / "keep.txt", "old content");

  // The write itself fails once the file passes the size limit.
  platform::WriteFailure failure = platform::WriteFailure::None;
  bool written;
  DWORD error;
  {
    testing_support::WriteLimit limit(16);
    written = platform::WriteWholeFile(Program(dir / "keep.txt"), std::string(4096, 'n'), &failure);
    error = GetLastError();
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(failure, platform::WriteFailure::Write);
  EXPECT_EQ(error, ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(ReadBytes(dir / "keep.txt"), "old content");
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"keep.txt"}));

  // A missing folder fails before anything is written.
  EXPECT_FALSE(platform::WriteWholeFile(Program(dir / "nodir" / "x.txt"), "x", &failure));
  EXPECT_EQ(failure, platform::WriteFailure::Open);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // So does a folder in the file's place.
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(platform::WriteWholeFile(Program(dir / "folder"), "x", &failure));
  EXPECT_EQ(failure, platform::WriteFailure::Open);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(FileSystemTest, ReadingRefusesFoldersAndMissingFiles) {
  TempDir dir;
  std::string bytes = "unchanged";
  EXPECT_FALSE(platform::ReadWholeFile(Program(dir.path()), bytes));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(platform::ReadWholeFile(Program(dir / "none"), bytes));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(bytes, "unchanged");
}

TEST(FileSystemTest, FilesTooLargeForATextAreRefusedUnread) {
  TempDir dir;
  WriteBytes(dir / "huge.bin", "");
  fs::resize_file(dir / "huge.bin", 3ULL << 30);  // sparse
  std::string bytes = "unchanged";
  EXPECT_FALSE(platform::ReadWholeFile(Program(dir / "huge.bin"), bytes));
  EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(bytes, "unchanged");
}

TEST(FileSystemTest, AppendCreatesThenExtends) {
  TempDir dir;
  CString path = Program(dir / "log.txt");
  ASSERT_TRUE(platform::AppendToFile(path, "one\n"));
  ASSERT_TRUE(platform::AppendToFile(Program(dir / "LOG.TXT"), "two\n"));
  EXPECT_EQ(ReadBytes(dir / "log.txt"), "one\ntwo\n");
  EXPECT_FALSE(platform::AppendToFile(Program(dir / "nodir" / "log.txt"), "x"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(FileSystemTest, TemporaryFilesAreUniqueAndLieInTheFolderGiven) {
  TempDir dir;
  CString first, second;
  ASSERT_TRUE(platform::CreateUniqueTempFile(Program(dir.path()), CString(u"qz"), first));
  ASSERT_TRUE(platform::CreateUniqueTempFile(Program(dir.path()), CString(u"qz"), second));
  EXPECT_NE(first, second);
  for (const CString& p : {first, second}) {
    auto native = platform::ProgramToNativePath(p);
    ASSERT_TRUE(native);
    fs::path file(*native);
    EXPECT_EQ(file.parent_path(), dir.path());
    EXPECT_EQ(file.filename().string().rfind("qz", 0), 0u);
    EXPECT_EQ(file.extension(), ".tmp");
    EXPECT_EQ(fs::file_size(file), 0u);
  }
  EXPECT_FALSE(platform::CreateUniqueTempFile(Program(dir / "nodir"), CString(u"qz"), first));

  ScopedEnv env;
  env.Set("TMPDIR", dir.path().string());
  EXPECT_EQ(platform::GetTempFolder(), Program(dir.path()) + u"\\");
  env.Set("TMPDIR", (dir / "nodir").string());
  EXPECT_EQ(platform::GetTempFolder(), CString(u"Z:\\tmp\\"));
}

TEST(FileSystemTest, BlockReaderReadsToTheEnd) {
  TempDir dir;
  WriteBytes(dir / "data.bin", std::string(70000, 'x'));
  platform::FileReader reader;
  ASSERT_TRUE(reader.Open(Program(dir / "DATA.bin")));
  EXPECT_EQ(reader.Size(), 70000);
  char buffer[65536];
  long long total = 0;
  for (long long r; (r = reader.Read(buffer, sizeof buffer)) > 0;) total += r;
  EXPECT_EQ(total, 70000);
  platform::FileReader folder;
  EXPECT_FALSE(folder.Open(Program(dir.path())));
}

}  // namespace
