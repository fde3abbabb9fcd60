#include "foundation/files/FolderCopy.h"

#include <gtest/gtest.h>

#include "foundation/files/FileSystemHelpers.h"
#include "platform/FileSystem.h"
#include "platform/FileTime.h"
#include "platform/NativePath.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

AbsolutePath Program(const fs::path& p) { return AbsolutePath(testing_support::ProgramPath(p)); }

// Every file below the folder, as sorted relative paths; folders that hold
// nothing are listed with a trailing slash so that they are seen too.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> out;
  if (!fs::exists(root)) return out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    std::string rel = fs::relative(it->path(), root).string();
    if (it->is_directory()) {
      if (fs::is_empty(it->path())) out.push_back(rel + "/");
    } else {
      out.push_back(rel);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The template folder of a project, with version-control folders, working
// copies in progress and a nested tree.
void MakeFixtureTree(const fs::path& root) {
  WriteBytes(root / "index.php", "<?php");
  WriteBytes(root / "page.tmp", "in progress");
  WriteBytes(root / "page.tmp.bak", "backup");
  WriteBytes(root / "draft.TMP", "upper-case extension");
  WriteBytes(root / "CVS" / "Entries", "cvs");
  WriteBytes(root / ".svn" / "entries", "svn");
  WriteBytes(root / "css" / "style.css", "body{}");
  WriteBytes(root / "css" / "cache.tmp", "c");
  WriteBytes(root / "css" / "CVS" / "Root", "cvs");
  WriteBytes(root / "css" / ".svn" / "text-base" / "style.css.svn-base", "svn");
  WriteBytes(root / "css" / "themes" / "dark" / "theme.css", "dark");
  WriteBytes(root / "img" / "CVS", "a file named CVS");
  WriteBytes(root / "img" / "logo.png", "png");
}

TEST(FolderCopyTest, EachCopyRoutineLeavesOutItsOwnNames) {
  TempDir dir;
  MakeFixtureTree(dir / "src");
  AbsolutePath src = Program(dir / "src");

  const std::vector<std::string> withoutSvn{
      "CVS/Entries", "css/CVS/Root", "css/cache.tmp", "css/style.css", "css/themes/dark/theme.css", "draft.TMP",
      "img/CVS",     "img/logo.png", "index.php",    "page.tmp",      "page.tmp.bak"};
  ASSERT_TRUE(CopyFolder(src, Program(dir / "folder"), false));
  EXPECT_EQ(Tree(dir / "folder"), withoutSvn);
  ASSERT_TRUE(CopyFolderWithProgress(nullptr, src, Program(dir / "progress"), false));
  EXPECT_EQ(Tree(dir / "progress"), withoutSvn);

  CopyDirectory(src, Program(dir / "directory"), std::nullopt, true);
  EXPECT_EQ(Tree(dir / "directory"),
            (std::vector<std::string>{".svn/entries", "css/.svn/text-base/style.css.svn-base", "css/cache.tmp",
                                      "css/style.css", "css/themes/dark/theme.css", "draft.TMP", "img/logo.png",
                                      "index.php", "page.tmp", "page.tmp.bak"}));

  fs::create_directory(dir / "files");
  fs::create_directory(dir / "cssfiles");
  CopyFolderFiles({{src, Program(dir / "files")}, {src + RelativePath(u"css"), Program(dir / "cssfiles")}});
  // ".tmp" is compared exactly: "draft.TMP" is committed.
  EXPECT_EQ(Tree(dir / "files"), (std::vector<std::string>{"draft.TMP", "index.php", "page.tmp.bak"}));
  EXPECT_EQ(Tree(dir / "cssfiles"), (std::vector<std::string>{"style.css"}));
  EXPECT_EQ(ReadBytes(dir / "files" / "index.php"), "<?php");
}

TEST(FolderCopyTest, FilteringByExtensionAppliesToTheTopFolderOnly) {
  TempDir dir;
  WriteBytes(dir / "src" / "A.PHP", "a");
  WriteBytes(dir / "src" / "x.js", "x");
  WriteBytes(dir / "src" / "README", "r");
  WriteBytes(dir / "src" / "sub" / "y.js", "y");
  CopyDirectory(Program(dir / "src"), Program(dir / "out" / "deep"), CString(u"php"), true);
  EXPECT_EQ(Tree(dir / "out" / "deep"), (std::vector<std::string>{"A.PHP", "sub/y.js"}));
  CopyDirectory(Program(dir / "src"), Program(dir / "bare"), CString(), true);
  EXPECT_EQ(Tree(dir / "bare"), (std::vector<std::string>{"README", "sub/y.js"}));
}

TEST(FolderCopyTest, WithoutOverwriteATargetKeepsItsContentButIsTouched) {
  TempDir dir;
  WriteBytes(dir / "src" / "a.txt", "new");
  WriteBytes(dir / "dst" / "a.txt", "old");
  AbsolutePath target = Program(dir / "dst" / "a.txt");
  FILETIME old = UInt64ToFileTime(platform::FileTimeFromUnixTime(1000000000, 0));
  ASSERT_TRUE(platform::SetFileTimes(target, nullptr, &old, &old));
  ULONGLONG before = FileTimeToUInt64(platform::GetSystemTimeAsFileTime());

  CopyDirectory(Program(dir / "src"), Program(dir / "dst"), std::nullopt, false);
  EXPECT_EQ(ReadBytes(dir / "dst" / "a.txt"), "old");
  // The clock may be coarser than a FILETIME; a second of slack is plenty.
  EXPECT_GE(GetFileTimeStamp(target, 2) + 10000000, before);
  EXPECT_GE(GetFileTimeStamp(target, 0) + 10000000, before);

  CopyDirectory(Program(dir / "src"), Program(dir / "dst"), std::nullopt, true);
  EXPECT_EQ(ReadBytes(dir / "dst" / "a.txt"), "new");
}

TEST(FolderCopyTest, CopyDirectoryDoesNotFollowALinkBackUp) {
  TempDir dir;
  WriteBytes(dir / "src" / "a.txt", "a");
  fs::create_directory_symlink(dir / "src", dir / "src" / "again");
  CopyDirectory(Program(dir / "src"), Program(dir / "dst"), std::nullopt, true);
  EXPECT_EQ(Tree(dir / "dst"), (std::vector<std::string>{"a.txt"}));
}

TEST(FolderCopyTest, CopyFolderFilesDoesNotCreateFolders) {
  TempDir dir;
  WriteBytes(dir / "src" / "a.txt", "a");
  CopyFolderFiles({{Program(dir / "src"), Program(dir / "missing")}, {Program(dir / "none"), Program(dir / "src")}});
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_EQ(Tree(dir / "src"), (std::vector<std::string>{"a.txt"}));
}

TEST(FolderCopyTest, TouchingSetsTheTimesToNow) {
  TempDir dir;
  WriteBytes(dir / "t.txt", "t");
  AbsolutePath file = Program(dir / "t.txt");
  FILETIME old = UInt64ToFileTime(platform::FileTimeFromUnixTime(1000000000, 0));
  ASSERT_TRUE(platform::SetFileTimes(file, nullptr, &old, &old));
  ULONGLONG before = FileTimeToUInt64(platform::GetSystemTimeAsFileTime());
  ASSERT_TRUE(TouchFile(file));
  EXPECT_GE(GetFileTimeStamp(file, 2) + 10000000, before);
  EXPECT_FALSE(TouchFile(Program(dir / "none.txt")));
  EXPECT_FALSE(TouchFile(Program(dir.path())));
}

TEST(FolderCopyTest, IsOneOfComparesExactly) {
  EXPECT_TRUE(IsOneOf(CString(u"CVS"), {u".", u"..", u"CVS"}));
  EXPECT_FALSE(IsOneOf(CString(u"cvs"), {u".", u"..", u"CVS"}));
  EXPECT_FALSE(IsOneOf(CString(u"CVS"), {}));
  EXPECT_TRUE(IsOneOf(CString(), {u""}));
}

}  // namespace
