// The project-folder guard between two real processes (this test program run
// again as a child that holds a folder), and the page store check on real
// SQLite files: good, missing, not a database, and damaged.
#include "project/ProjectFolderGuard.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ProgramPath;

namespace fs = std::filesystem;


// Run as a child: holds the folder named in the environment, says whether it
// could, and keeps it until its standard input ends.
TEST(DISABLED_FolderGuardChild, Hold) {
  const char* folder = std::getenv("QUARNELLE_GUARD_FOLDER");
  if (!folder) GTEST_SKIP();
  platform::ScriptedMessageBoxDriver silent;
  bool free = IsProjectFolderFree(AbsolutePath(ProgramPath(folder)));
  std::printf("HELD=%d\n", free ? 1 : 0);
  std::fflush(stdout);
  while (std::cin.get() != EOF) {
  }
}

// Another instance of the program holding (or trying to hold) a folder.
class OtherInstance {
 public:
  explicit OtherInstance(const fs::path& folder) {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    platform::SpawnOptions options;
    options.argv = {self, "--gtest_filter=DISABLED_FolderGuardChild.Hold", "--gtest_also_run_disabled_tests"};
    options.environment["QUARNELLE_GUARD_FOLDER"] = folder.string();
    options.input = platform::StreamMode::Pipe;
    m_started = m_child.Start(options);
  }
  // "1" when it holds the folder, "0" when it was refused.
  std::string Answer() {
    long long deadline = platform::MonotonicMilliseconds() + 20000;
    while (m_started && m_output.find("HELD=") == std::string::npos && !m_child.OutputClosed() &&
           platform::MonotonicMilliseconds() < deadline) {
      m_child.Serve(200, [&](platform::ChildStream s, const char* d, size_t n) {
        if (s == platform::ChildStream::Output) m_output.append(d, n);
      });
    }
    auto pos = m_output.find("HELD=");
    return pos == std::string::npos ? std::string() : m_output.substr(pos + 5, 1);
  }
  void Finish() {
    m_child.CloseInput();
    while (!m_child.OutputClosed()) m_child.Serve(200, {});
    m_child.Wait(10000);
  }
  void Kill() {
    m_child.Kill();
    m_child.Wait(10000);
  }

 private:
  platform::Process m_child;
  bool m_started = false;
  std::string m_output;
};

class ProjectFolderGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("XDG_RUNTIME_DIR", (m_dir.path() / "run").string());
    fs::create_directories(Project());
  }
  fs::path Project() const { return m_dir.path() / "projects" / "shop"; }
  size_t Records() const {
    auto folder = m_dir.path() / "run" / "quarnelle" / "project-folders";
    if (!fs::exists(folder)) return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

TEST_F(ProjectFolderGuardTest, AFolderHeldByAnotherRunningInstanceIsRefused) {
  AbsolutePath folder(ProgramPath(Project()));
  OtherInstance other(Project());
  ASSERT_EQ(other.Answer(), "1");

  HeldFolderSet held = ListFoldersOfOtherInstances();
  EXPECT_EQ(held, HeldFolderSet{folder});
  EXPECT_TRUE(IsFolderHeldByOtherInstance(folder, held));

  platform::ScriptedMessageBoxDriver boxes;
  EXPECT_FALSE(IsProjectFolderFree(folder));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            u"Another copy of Brenik is working in this directory. Choose another path for your project.");

  // Once the other instance has ended, the folder is free and this one holds it.
  other.Finish();
  EXPECT_TRUE(IsProjectFolderFree(folder));
  EXPECT_EQ(boxes.CallCount(), 1u);
  EXPECT_TRUE(ListFoldersOfOtherInstances().empty());  // its own folders are not listed
  EXPECT_EQ(Records(), 1u);                             // the ended instance's record is gone
  ReleaseProjectFolder(folder);
  EXPECT_EQ(Records(), 0u);
}

TEST_F(ProjectFolderGuardTest, AnInstanceThatCrashedHoldsNothing) {
  AbsolutePath folder(ProgramPath(Project()));
  OtherInstance other(Project());
  ASSERT_EQ(other.Answer(), "1");
  other.Kill();
  EXPECT_TRUE(ListFoldersOfOtherInstances().empty());
  EXPECT_TRUE(IsProjectFolderFree(folder));
  ReleaseProjectFolder(folder);
}

TEST_F(ProjectFolderGuardTest, AFolderThisInstanceHoldsIsRefusedToTheOthers) {
  AbsolutePath folder(ProgramPath(Project()));
  ASSERT_TRUE(IsProjectFolderFree(folder));
  EXPECT_TRUE(IsProjectFolderFree(folder));  // holding it already
  {
    OtherInstance other(Project());
    EXPECT_EQ(other.Answer(), "0");
    other.Finish();
  }
  ReleaseProjectFolder(folder);
  OtherInstance after(Project());
  EXPECT_EQ(after.Answer(), "1");
  after.Finish();
}

TEST_F(ProjectFolderGuardTest, MissingFolderIsFreeAndNothingIsCreated) {
  fs::path missing = m_dir.path() / "projects" / "new";
  EXPECT_TRUE(IsProjectFolderFree(AbsolutePath(ProgramPath(missing))));
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(Records(), 0u);
}

TEST(ProjectFolderGuardSetTest, HeldFoldersCompareExactly) {
  HeldFolderSet held{AbsolutePath(u"Z:\\P\\shop"), AbsolutePath(u"Z:\\P\\shop")};
  EXPECT_EQ(held.size(), 1u);
  EXPECT_TRUE(IsFolderHeldByOtherInstance(AbsolutePath(u"Z:\\P\\shop"), held));
  EXPECT_FALSE(IsFolderHeldByOtherInstance(AbsolutePath(u"Z:\\P\\Shop"), held));
  EXPECT_FALSE(IsFolderHeldByOtherInstance(AbsolutePath(u"Z:\\P\\shop2"), {}));
}

// ---------------------------------------------------------------------------
// The page store check.

class PageStoreCheckTest : public ::testing::Test {
 protected:
  fs::path Store() const { return m_dir.path() / "subversion" / "PAGES.sqlite"; }
  CString StorePath() const { return ProgramPath(Store()); }

  void MakeStore() {
    fs::create_directories(Store().parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
    std::string sql = "BEGIN;CREATE TABLE pages(id INTEGER PRIMARY KEY, name TEXT, body TEXT);"
                      "CREATE INDEX pages_name ON pages(name);";
    for (int i = 0; i < 400; ++i) {
      sql += "INSERT INTO pages(name, body) VALUES('page" + std::to_string(i) + "', '" + std::string(200, 'x') + "');";
    }
    sql += "COMMIT;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  testing_support::TempDir m_dir;
  platform::ScriptedMessageBoxDriver m_boxes;
};

TEST_F(PageStoreCheckTest, AGoodStorePasses) {
  MakeStore();
  EXPECT_TRUE(CheckPagesDatabase(AbsolutePath(StorePath())));
  EXPECT_EQ(m_boxes.CallCount(), 0u);
}

TEST_F(PageStoreCheckTest, AMissingStoreIsReportedAndNothingIsCreated) {
  EXPECT_FALSE(CheckPagesDatabase(AbsolutePath(StorePath())));
  ASSERT_EQ(m_boxes.CallCount(), 1u);
  EXPECT_EQ(m_boxes.Calls()[0].caption, u"Can't open project");
  EXPECT_EQ(m_boxes.Calls()[0].text, u"Missing file:\r\n\r\n" + StorePath() + u"\r\n\r\n");
  EXPECT_FALSE(fs::exists(Store().parent_path()));
}

TEST_F(PageStoreCheckTest, AFileThatIsNoDatabaseFails) {
  testing_support::WriteBytes(Store(), std::string(4096, 'g'));
  EXPECT_FALSE(CheckPagesDatabase(AbsolutePath(StorePath())));
  ASSERT_EQ(m_boxes.CallCount(), 1u);
  EXPECT_EQ(m_boxes.Calls()[0].caption, u"Project integrity check failed.");
  EXPECT_EQ(m_boxes.Calls()[0].text, u"File: " + StorePath() + u"\r\n\r\nError: file is not a database\r\n\r\n");
  EXPECT_EQ(testing_support::ReadBytes(Store()), std::string(4096, 'g'));
}

TEST_F(PageStoreCheckTest, ADamagedStoreFailsWithTheChecksReport) {
  MakeStore();
  // Scramble the header and cell pointers of the third page, a page of the
  // table's tree.
  std::string bytes = testing_support::ReadBytes(Store());
  ASSERT_GT(bytes.size(), 5u * 4096);
  for (size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
  testing_support::WriteBytes(Store(), bytes);

  EXPECT_FALSE(CheckPagesDatabase(AbsolutePath(StorePath())));
  ASSERT_EQ(m_boxes.CallCount(), 1u);
  EXPECT_EQ(m_boxes.Calls()[0].caption, u"Project integrity check failed.");
  CString text = m_boxes.Calls()[0].text;
  EXPECT_EQ(text.Left(6 + StorePath().GetLength() + 11), u"File: " + StorePath() + u"\r\n\r\nError: ");
  EXPECT_EQ(text.Right(4), u"\r\n\r\n");
  // The first line of the check's own report.
  EXPECT_NE(text.Find(u"Error: *** in database main ***"), -1) << ToUtf8String(text);
  EXPECT_EQ(testing_support::ReadBytes(Store()), bytes);  // left as found
}

}  // namespace
