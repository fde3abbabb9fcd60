// Non-empty lines of real files, and folder copies into a target that already
// holds files, with names left out at the top or at every level.
#include "foundation/files/LineFilesAndTrees.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

using testing_support::ProgramPath;

namespace fs = std::filesystem;
using V = std::vector<CString>;


std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> files;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(e.path(), root).string();
    files.push_back(name + (e.is_directory() ? "/" : "=" + testing_support::ReadBytes(e.path())));
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(LineFilesTest, NonEmptyLinesSplitAtCrLfOnly) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir / "list.txt", "\xEF\xBB\xBF  first \r\n\r\n\tsecond\nstill second\r\n  \r\nlast ");
  V lines{u"before"};
  ASSERT_TRUE(ReadNonEmptyLines(ProgramPath(dir / "list.txt"), lines));
  EXPECT_EQ(lines, (V{u"before", u"first", u"second\nstill second", u"last"}));
  EXPECT_FALSE(ReadNonEmptyLines(ProgramPath(dir / "missing.txt"), lines));
  testing_support::WriteBytes(dir / "empty.txt", "");
  V none;
  EXPECT_TRUE(ReadNonEmptyLines(ProgramPath(dir / "empty.txt"), none));
  EXPECT_TRUE(none.empty());
}

class CopyFolderTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteBytes(m_dir / "src" / "a.txt", "new a");
    testing_support::WriteBytes(m_dir / "src" / "skip.me", "top skip");
    testing_support::WriteBytes(m_dir / "src" / "sub" / "b.txt", "b");
    testing_support::WriteBytes(m_dir / "src" / "sub" / "skip.me", "deep skip");
    testing_support::WriteBytes(m_dir / "src" / ".svn" / "entries", "svn");
    testing_support::WriteBytes(m_dir / "dst" / "a.txt", "old a");
  }
  testing_support::TempDir m_dir;
};

TEST_F(CopyFolderTreeTest, KeepsTheTargetsFilesAndSkipsAtTheTop) {
  V skip{u"skip.me"};
  CopyFolderTree(AbsolutePath(ProgramPath(m_dir / "src")), AbsolutePath(ProgramPath(m_dir / "dst")), &skip, false);
  EXPECT_EQ(Tree(m_dir / "dst"),
            (std::vector<std::string>{"a.txt=old a", "sub/", "sub/b.txt=b", "sub/skip.me=deep skip"}));
}

TEST_F(CopyFolderTreeTest, SkipsAtEveryLevelWhenAsked) {
  V skip{u"skip.me"};
  CopyFolderTree(AbsolutePath(ProgramPath(m_dir / "src")), AbsolutePath(ProgramPath(m_dir / "dst")), &skip, true);
  EXPECT_EQ(Tree(m_dir / "dst"), (std::vector<std::string>{"a.txt=old a", "sub/", "sub/b.txt=b"}));
}

TEST_F(CopyFolderTreeTest, ALinkBackUpIsNotFollowedWithoutEnd) {
  fs::create_directory_symlink(m_dir / "src", m_dir / "src" / "sub" / "loop");
  CopyFolderTree(AbsolutePath(ProgramPath(m_dir / "src")), AbsolutePath(ProgramPath(m_dir / "dst")));
  EXPECT_TRUE(fs::exists(m_dir / "dst" / "sub" / "b.txt"));
  EXPECT_FALSE(fs::exists(m_dir / "dst" / "sub" / "loop" / "sub"));
}

}  // namespace
