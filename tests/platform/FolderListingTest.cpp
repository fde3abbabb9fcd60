// Case-blind lookups while folder listings are kept: the program's own
// changes show at once, others' as the scope documents, and the answers
// equal those of a fresh read of the folder.
#include "platform/FolderListing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteBytes;

CString Program(const fs::path& p) { return testing_support::ProgramPath(p); }

std::string Resolve(const fs::path& p) {
  auto native = platform::ResolveNativePath(Program(p));
  return native ? *native : std::string("<none>");
}

TEST(FolderListingTest, ScopesNestAndTheLastOneEndsTheListings) {
  EXPECT_FALSE(platform::FolderListingScope::IsActive());
  {
    platform::FolderListingScope outer;
    {
      platform::FolderListingScope inner;
      EXPECT_TRUE(platform::FolderListingScope::IsActive());
    }
    EXPECT_TRUE(platform::FolderListingScope::IsActive());
  }
  EXPECT_FALSE(platform::FolderListingScope::IsActive());
}

// Every way the program makes an entry shows in a folder that was listed
// before the entry came.
TEST(FolderListingTest, EntriesTheProgramMakesAreFoundUnderAnotherCase) {
  struct Case {
    const char* name;  // as made
    std::function<bool(const CString& path, const fs::path& dir)> make;
  } cases[] = {
      {"Written.PHP", [](const CString& p, const fs::path&) { return platform::WriteWholeFile(p, "x"); }},
      {"Private.DAT", [](const CString& p, const fs::path&) { return platform::WritePrivateFile(p, "x"); }},
      {"Appended.LOG", [](const CString& p, const fs::path&) { return platform::AppendToFile(p, "x"); }},
      {"Copied.CSS",
       [](const CString& p, const fs::path& dir) {
         WriteBytes(dir / "source.css", "body{}");
         return platform::CopyFile(Program(dir / "source.css"), p, false);
       }},
      {"Moved.JS",
       [](const CString& p, const fs::path& dir) {
         WriteBytes(dir / "other" / "m.js", "1");
         return platform::MoveFile(Program(dir / "other" / "m.js"), p, false);
       }},
      {"Folder.NEW", [](const CString& p, const fs::path&) { return platform::CreateFolder(p); }},
      {"Locked.LCK",
       [](const CString& p, const fs::path&) {
         platform::FileLock lock;
         return lock.TryLock(*platform::ProgramToNativePath(p), true, true) == platform::FileLock::Result::Locked;
       }},
  };
  TempDir dir;
  fs::create_directories(dir / "out");
  platform::FolderListingScope scope;
  // The folder is read now, before any of the entries exist.
  EXPECT_EQ(Resolve(dir / "out" / "nothing.txt"), (dir / "out" / "nothing.txt").string());
  for (const auto& c : cases) {
    ASSERT_TRUE(c.make(Program(dir / "out" / c.name), dir.path())) << c.name;
    std::string lower = c.name;
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Resolve(dir / "out" / lower), (dir / "out" / c.name).string()) << c.name;
  }

  // A unique temporary file is an entry the program made, too.
  CString temp;
  ASSERT_TRUE(platform::CreateUniqueTempFile(Program(dir / "out"), CString(u"Tmp"), temp));
  auto made = platform::ProgramToNativePath(temp);
  std::string name = fs::path(*made).filename().string();
  std::string upper = name;
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(Resolve(dir / "out" / upper), *made);
}

TEST(FolderListingTest, EntriesTheProgramRemovesOrRenamesAreGoneFromTheListing) {
  TempDir dir;
  WriteBytes(dir / "out" / "Gone.txt", "x");
  WriteBytes(dir / "out" / "Renamed.txt", "x");
  fs::create_directories(dir / "out" / "Sub");
  platform::FolderListingScope scope;
  EXPECT_EQ(Resolve(dir / "out" / "GONE.TXT"), (dir / "out" / "Gone.txt").string());

  ASSERT_TRUE(platform::DeleteFile(Program(dir / "out" / "gone.txt")));
  ASSERT_TRUE(platform::RemoveFolder(Program(dir / "out" / "sub")));
  // A change of case only: the old spelling leaves, the new one comes.
  ASSERT_TRUE(platform::MoveFile(Program(dir / "out" / "Renamed.txt"), Program(dir / "out" / "renamed.TXT"), false));

  EXPECT_EQ(Resolve(dir / "out" / "GONE.TXT"), (dir / "out" / "GONE.TXT").string());
  EXPECT_EQ(Resolve(dir / "out" / "SUB"), (dir / "out" / "SUB").string());
  EXPECT_EQ(Resolve(dir / "out" / "RENAMED.TXT"), (dir / "out" / "renamed.TXT").string());
  // And a write under another case then keeps the one file.
  ASSERT_TRUE(platform::WriteWholeFile(Program(dir / "out" / "RENAMED.txt"), "new"));
  EXPECT_EQ(testing_support::FolderContents(dir / "out"), std::vector<std::string>({"renamed.TXT"}));
}

// What others do while a scope lives: a name removed behind the program's back
// is noticed; a name added behind its back in a listed folder is found under
// its exact spelling only, until the scope ends; a folder made again is read
// afresh.
TEST(FolderListingTest, ChangesByOthersAreSeenAsTheScopeDocuments) {
  TempDir dir;
  WriteBytes(dir / "out" / "Theirs.txt", "x");
  fs::create_directories(dir / "again");
  {
    platform::FolderListingScope scope;
    EXPECT_EQ(Resolve(dir / "out" / "THEIRS.TXT"), (dir / "out" / "Theirs.txt").string());
    EXPECT_EQ(Resolve(dir / "again" / "x"), (dir / "again" / "x").string());

    fs::remove(dir / "out" / "Theirs.txt");
    WriteBytes(dir / "out" / "Added.txt", "x");
    fs::remove_all(dir / "again");
    WriteBytes(dir / "again" / "Inside.txt", "x");

    EXPECT_EQ(Resolve(dir / "out" / "THEIRS.TXT"), (dir / "out" / "THEIRS.TXT").string());
    EXPECT_EQ(Resolve(dir / "out" / "Added.txt"), (dir / "out" / "Added.txt").string());
    EXPECT_EQ(Resolve(dir / "out" / "ADDED.TXT"), (dir / "out" / "ADDED.TXT").string());
    EXPECT_EQ(Resolve(dir / "again" / "INSIDE.TXT"), (dir / "again" / "Inside.txt").string());
  }
  EXPECT_EQ(Resolve(dir / "out" / "ADDED.TXT"), (dir / "out" / "Added.txt").string());
}

// With and without kept listings a lookup gives the same answer: the exact
// name first, else the first spelling in code-unit order, non-ASCII names
// folded as UTF-16, and the rest of a path kept as given below a miss.
TEST(FolderListingTest, AnswersEqualThoseOfAFreshRead) {
  TempDir dir;
  for (const char* name : {"abc", "Abc", "ABC", "\xC3\x89t\xC3\xA9.txt", "page.PHP"}) {
    WriteBytes(dir / "Out" / name, "x");
  }
  fs::create_directories(dir / "Out" / "Deep" / "Er");
  const char* asked[] = {"out/abc",         "OUT/aBc",          "out/Abc",          "out/\xC3\xA9T\xC3\x89.TXT",
                         "out/PAGE.php",    "out/missing.php",  "out/deep/er/x.js", "out/Missing/Sub/x",
                         "OUT/DEEP/ER/"};
  std::vector<std::string> fresh;
  for (const char* a : asked) fresh.push_back(Resolve(dir / a));
  platform::FolderListingScope scope;
  for (size_t i = 0; i < std::size(asked); ++i) {
    EXPECT_EQ(Resolve(dir / asked[i]), fresh[i]) << asked[i];
    // A second lookup answers from the listing.
    EXPECT_EQ(Resolve(dir / asked[i]), fresh[i]) << asked[i];
  }
  EXPECT_EQ(fresh[1], (dir / "Out" / "ABC").string());
  EXPECT_EQ(fresh[3], (dir / "Out" / "\xC3\x89t\xC3\xA9.txt").string());
}

// Workers writing into one folder at once: each finds every file written
// before, under another case, in a folder listed while they wrote.
TEST(FolderListingTest, WorkersWritingIntoOneFolderSeeEachOthersFiles) {
  TempDir dir;
  fs::create_directories(dir / "out");
  constexpr int kWorkers = 8;
  constexpr int kFiles = 150;
  platform::FolderListingScope scope;
  std::vector<std::thread> workers;
  std::vector<int> misses(kWorkers, 0);
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kFiles; ++i) {
        std::string name = "W" + std::to_string(w) + "_Page" + std::to_string(i) + ".Php";
        if (!platform::WriteWholeFile(Program(dir / "out" / name), name)) ++misses[w];
        std::string upper = name;
        for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (Resolve(dir / "out" / upper) != (dir / "out" / name).string()) ++misses[w];
      }
    });
  }
  for (auto& t : workers) t.join();
  for (int w = 0; w < kWorkers; ++w) EXPECT_EQ(misses[w], 0) << "worker " << w;
  for (int w = 0; w < kWorkers; ++w) {
    for (int i = 0; i < kFiles; i += 37) {
      std::string name = "w" + std::to_string(w) + "_page" + std::to_string(i) + ".php";
      EXPECT_EQ(Resolve(dir / "out" / name),
                (dir / "out" / ("W" + std::to_string(w) + "_Page" + std::to_string(i) + ".Php")).string());
    }
  }
  EXPECT_EQ(testing_support::FolderContents(dir / "out").size(), static_cast<size_t>(kWorkers * kFiles));
}

}  // namespace
