// Page store copies on real SQLite files: the copy replaces the target whole,
// and a source that is missing or no database leaves the target as it was
// and no temporary file behind.
#include "project/PageStoreCopy.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "project/store/SqliteStatement.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramPath;

class PageStoreCopyTest : public ::testing::Test {
 protected:
  static void MakeStore(const fs::path& file, const char* body) {
    fs::create_directories(file.parent_path());
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) << db.ErrorUtf8();
    std::string sql = "BEGIN; CREATE TABLE pages(id INTEGER PRIMARY KEY, body TEXT);";
    for (int i = 0; i < 200; ++i)
      sql += std::string("INSERT INTO pages(body) VALUES('") + body + std::to_string(i) + "');";
    sql += "COMMIT;";
    ASSERT_TRUE(db.Exec(sql.c_str())) << db.ErrorUtf8();
  }

  static std::string Bodies(const fs::path& file) {
    SqliteDatabase db;
    if (!db.Open(file.string(), SQLITE_OPEN_READONLY)) return "unreadable: " + db.ErrorUtf8();
    std::string bodies;
    SqliteStatement query(db, "SELECT body FROM pages ORDER BY id");
    while (query.Step() == SQLITE_ROW) bodies += query.Utf8(0) + ";";
    return bodies;
  }

  // The files of the target's folder: the store only, no temporary copy.
  std::vector<std::string> TargetFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Target().parent_path())) names.push_back(entry.path().filename());
    return names;
  }

  fs::path Source() const { return m_dir / "tmp/subversion/PAGES.sqlite"; }
  fs::path Target() const { return m_dir / "subversion/PAGES.sqlite"; }
  AbsolutePath Program(const fs::path& file) const { return AbsolutePath(ProgramPath(file)); }

  testing_support::TempDir m_dir;
};

TEST_F(PageStoreCopyTest, TheCopyReplacesTheTargetWhole) {
  MakeStore(Source(), "new");
  MakeStore(Target(), "old");
  // A reader elsewhere does not stop the copy.
  SqliteDatabase reader;
  ASSERT_TRUE(reader.Open(Source().string(), SQLITE_OPEN_READONLY));
  ASSERT_TRUE(reader.Exec("BEGIN; SELECT count(*) FROM pages;"));

  CString error;
  ASSERT_TRUE(project::CopyPageStore(Program(Source()), Program(Target()), error)) << ToUtf8String(error);
  EXPECT_EQ(Bodies(Target()), Bodies(Source()));
  EXPECT_NE(Bodies(Target()).find("new199;"), std::string::npos);
  EXPECT_EQ(TargetFolder(), std::vector<std::string>{"PAGES.sqlite"});
}

TEST_F(PageStoreCopyTest, TheTargetsFolderIsMadeWhenMissing) {
  MakeStore(Source(), "new");
  CString error;
  ASSERT_TRUE(project::CopyPageStore(Program(Source()), Program(Target()), error)) << ToUtf8String(error);
  EXPECT_EQ(Bodies(Target()), Bodies(Source()));
}

TEST_F(PageStoreCopyTest, ASourceThatCannotBeCopiedLeavesTheTarget) {
  MakeStore(Target(), "old");
  const std::string before = testing_support::ReadBytes(Target());
  struct Case {
    const char* what;
    std::string source;  // bytes of the source file; none when empty
    CString error;
  };
  const Case cases[] = {
      {"missing", "", u"Missing file: " + ProgramPath(Source())},
      {"no database", std::string(4096, 'g'), CString(u"file is not a database")},
  };
  for (const Case& c : cases) {
    fs::remove(Source());
    if (!c.source.empty()) testing_support::WriteBytes(Source(), c.source);
    CString error;
    EXPECT_FALSE(project::CopyPageStore(Program(Source()), Program(Target()), error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(testing_support::ReadBytes(Target()), before) << c.what;
    EXPECT_EQ(TargetFolder(), std::vector<std::string>{"PAGES.sqlite"}) << c.what;
  }
}

}  // namespace
