// The platform layer's shared file steps: replacing a file through a
// temporary one, and making folders with their parents.
#include "platform/internal/PosixFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::internal::ReplaceOptions;
using platform::internal::ReplaceStep;
using testing_support::FolderContents;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The super-user writes anywhere: a read-only folder binds only an ordinary
// account, which a test run as root takes on for a while.
class OrdinaryAccount {
 public:
  OrdinaryAccount() {
    if (geteuid() == 0) m_switched = seteuid(65534) == 0;
  }
  ~OrdinaryAccount() {
    if (m_switched) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  OrdinaryAccount(const OrdinaryAccount&) = delete;
  OrdinaryAccount& operator=(const OrdinaryAccount&) = delete;
  bool Bound() const { return geteuid() != 0; }

 private:
  bool m_switched = false;
};

TEST(PosixFilesTest, PathsSplitIntoFolderAndLastComponent) {
  struct Case {
    const char* path;
    const char* parent;
    const char* last;
  } cases[] = {
      {"/a/b/c.txt", "/a/b", "c.txt"}, {"/a/b/", "/a", "b"}, {"/a//", "/", "a"}, {"/a", "/", "a"},
      {"/", "/", ""},                  {"name", ".", "name"}, {"dir/name", "dir", "name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::internal::ParentOf(c.path), c.parent) << c.path;
    EXPECT_EQ(platform::internal::LastComponentOf(c.path), c.last) << c.path;
  }
}

TEST(PosixFilesTest, ReplacingGivesTheNewContentAndModeAndLeavesNoTemporary) {
  TempDir dir;
  const fs::path target = dir / "settings.json";
  WriteBytes(target, "old content");
  ReplaceOptions options;
  options.mode = 0666;  // set as given: the umask does not narrow it
  options.syncFolder = true;
  ReplaceStep step = ReplaceStep::Write;
  EXPECT_EQ(platform::internal::ReplaceFile(target.string(), "new", options, &step), 0);
  EXPECT_EQ(step, ReplaceStep::None);
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ModeOf(target), 0666u);
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"settings.json"}));

  // A file that is not there yet is made; private by default.
  EXPECT_EQ(platform::internal::ReplaceFile((dir / "fresh.key").string(), "k", ReplaceOptions()), 0);
  EXPECT_EQ(ReadBytes(dir / "fresh.key"), "k");
  EXPECT_EQ(ModeOf(dir / "fresh.key"), 0600u);

  // A named temporary that a write cut off left behind is cleared first.
  WriteBytes(dir / "settings.json.tmp", "cut off");
  options.temporary = (dir / "settings.json.tmp").string();
  EXPECT_EQ(platform::internal::ReplaceFile(target.string(), "newer", options), 0);
  EXPECT_EQ(ReadBytes(target), "newer");
  EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"fresh.key", "settings.json"}));
}

TEST(PosixFilesTest, AFailedReplacementKeepsTheOldFileAndLeavesNoTemporary) {
  struct Case {
    const char* name;
    std::function<int(const std::string& target, ReplaceStep& step)> replace;
    int error;
    ReplaceStep step;
  } cases[] = {
      {"the content cannot be written",
       [](const std::string& target, ReplaceStep& step) {
         return platform::internal::ReplaceFile(
             target, [](int) { return ENOSPC; }, ReplaceOptions(), &step);
       },
       ENOSPC, ReplaceStep::Write},
      {"the file outgrows the size limit",
       [](const std::string& target, ReplaceStep& step) {
         testing_support::WriteLimit limit(16);
         return platform::internal::ReplaceFile(target, std::string(4096, 'n'), ReplaceOptions(), &step);
       },
       EFBIG, ReplaceStep::Write},
      {"the last step before the rename refuses",
       [](const std::string& target, ReplaceStep& step) {
         ReplaceOptions options;
         options.beforeRename = [](const std::string&) { return EWOULDBLOCK; };
         return platform::internal::ReplaceFile(target, "new", options, &step);
       },
       EWOULDBLOCK, ReplaceStep::Write},
      {"the target exists and must not be replaced",
       [](const std::string& target, ReplaceStep& step) {
         ReplaceOptions options;
         options.noReplace = true;
         return platform::internal::ReplaceFile(target, "new", options, &step);
       },
       EEXIST, ReplaceStep::Rename},
      {"a named temporary and a target that must not be replaced",
       [](const std::string& target, ReplaceStep& step) {
         ReplaceOptions options;
         options.noReplace = true;
         options.temporary = target + ".tmp";
         return platform::internal::ReplaceFile(target, "new", options, &step);
       },
       EEXIST, ReplaceStep::Rename},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "keep.txt", "old content");
    ReplaceStep step = ReplaceStep::None;
    EXPECT_EQ(c.replace((dir / "keep.txt").string(), step), c.error) << c.name;
    EXPECT_EQ(step, c.step) << c.name;
    EXPECT_EQ(ReadBytes(dir / "keep.txt"), "old content") << c.name;
    EXPECT_EQ(FolderContents(dir.path()), (std::vector<std::string>{"keep.txt"})) << c.name;
  }
}

TEST(PosixFilesTest, AReadOnlyFolderRefusesTheTemporaryAndKeepsTheOldFile) {
  TempDir dir;
  const fs::path folder = dir / "locked";
  WriteBytes(folder / "keep.txt", "old content");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const std::string target = (folder / "keep.txt").string();
  int unique = 0, named = 0;
  ReplaceStep uniqueStep = ReplaceStep::None, namedStep = ReplaceStep::None;
  {
    OrdinaryAccount account;
    if (!account.Bound()) GTEST_SKIP() << "permissions do not bind the super-user";
    unique = platform::internal::ReplaceFile(target, "new", ReplaceOptions(), &uniqueStep);
    ReplaceOptions options;
    options.temporary = target + ".tmp";
    named = platform::internal::ReplaceFile(target, "new", options, &namedStep);
  }
  EXPECT_EQ(unique, EACCES);
  EXPECT_EQ(uniqueStep, ReplaceStep::Create);
  EXPECT_EQ(named, EACCES);
  EXPECT_EQ(namedStep, ReplaceStep::Create);
  EXPECT_EQ(ReadBytes(folder / "keep.txt"), "old content");
  EXPECT_EQ(FolderContents(folder), (std::vector<std::string>{"keep.txt"}));
}

TEST(PosixFilesTest, FoldersAreMadeWithTheirParentsAndAnExistingOneIsAccepted) {
  TempDir dir;
  const fs::path deep = dir / "a" / "b" / "c";
  EXPECT_EQ(platform::internal::MakeFolders(deep.string(), 0700), 0);
  EXPECT_TRUE(fs::is_directory(deep));
  for (const fs::path& made : {dir / "a", dir / "a" / "b", deep}) EXPECT_EQ(ModeOf(made), 0700u) << made;

  EXPECT_EQ(platform::internal::MakeFolders(deep.string(), 0700), 0);
  EXPECT_EQ(platform::internal::MakeFolders(deep.string() + "/", 0700), 0);
  EXPECT_EQ(platform::internal::MakeFolders((dir / "a" / "d" / "").string(), 0755), 0);
  EXPECT_EQ(ModeOf(dir / "a" / "d"), 0755u & ~platform::internal::ProcessUmask());

  WriteBytes(dir / "file", "x");
  EXPECT_EQ(platform::internal::MakeFolders((dir / "file").string(), 0700), ENOTDIR);
  EXPECT_EQ(platform::internal::MakeFolders((dir / "file" / "below").string(), 0700), ENOTDIR);
  EXPECT_EQ(platform::internal::MakeFolders(std::string(), 0700), ENOENT);
}

TEST(PosixFilesTest, FoldersMadeByManyAtOnceAreMadeForAll) {
  TempDir dir;
  const std::string deep = (dir / "x" / "y" / "z" / "w").string();
  std::vector<int> results(8, -1);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back([&deep, &r] { r = platform::internal::MakeFolders(deep, 0700); });
  for (auto& t : threads) t.join();
  for (int r : results) EXPECT_EQ(r, 0);
  EXPECT_TRUE(fs::is_directory(deep));
}

}  // namespace
