#include "foundation/files/FileStampMap.h"

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/FileTime.h"
#include "platform/NativePath.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteBytes;

AbsolutePath Program(const fs::path& p) { return AbsolutePath(testing_support::ProgramPath(p)); }

void SetWriteTime(const AbsolutePath& path, std::int64_t unixSeconds) {
  FILETIME t = UInt64ToFileTime(platform::FileTimeFromUnixTime(unixSeconds, 0));
  ASSERT_TRUE(platform::SetFileTimes(path, nullptr, nullptr, &t));
}

TEST(FileStampMapTest, AnAddedFileIsReportedOnceThenOnlyWhenTouched) {
  TempDir dir;
  WriteBytes(dir / "catalog.xml", "<a/>");
  WriteBytes(dir / "other.xml", "<b/>");
  AbsolutePath catalog = Program(dir / "catalog.xml");
  AbsolutePath other = Program(dir / "other.xml");
  SetWriteTime(catalog, 1500000000);
  SetWriteTime(other, 1500000000);

  FileStampMap map(catalog);
  map.AddFile(other);
  EXPECT_EQ(map.GetCount(), 2u);
  EXPECT_TRUE(map.Refresh());
  EXPECT_FALSE(map.Refresh());

  // A change to the first entry must not stop the others from being brought
  // up to date in the same pass.
  SetWriteTime(catalog, 1500000100);
  SetWriteTime(other, 1500000200);
  EXPECT_TRUE(map.Refresh());
  EXPECT_EQ(map.GetStamp(catalog), platform::FileTimeFromUnixTime(1500000100, 0));
  EXPECT_EQ(map.GetStamp(other), platform::FileTimeFromUnixTime(1500000200, 0));
  EXPECT_FALSE(map.Refresh());

  // Adding again sets the entry back to 0: reported changed once more.
  map.AddFile(catalog);
  EXPECT_TRUE(map.Refresh());
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0u);
  EXPECT_FALSE(map.Refresh());
}

TEST(FileStampMapTest, StampsOfPathsNotYetInTheMap) {
  TempDir dir;
  WriteBytes(dir / "a.less", "");
  AbsolutePath file = Program(dir / "a.less");
  SetWriteTime(file, 1600000000);
  ULONGLONG stamp = platform::FileTimeFromUnixTime(1600000000, 0);

  FileStampMap map;
  EXPECT_EQ(map.GetStamp(file), stamp);
  EXPECT_EQ(map.GetCount(), 1u);
  EXPECT_FALSE(map.Refresh());
  EXPECT_FALSE(map.IsNewerThan(file, stamp));
  EXPECT_TRUE(map.IsNewerThan(file, stamp - 1));

  // Another spelling of the same file is another entry.
  AbsolutePath upper = Program(dir / "A.LESS");
  EXPECT_EQ(map.GetStamp(upper), stamp);
  EXPECT_EQ(map.GetCount(), 2u);

  // The stored stamp is what counts until the next refresh.
  SetWriteTime(file, 1600000500);
  EXPECT_FALSE(map.IsNewerThan(file, stamp));
  EXPECT_TRUE(map.Refresh());
  EXPECT_TRUE(map.IsNewerThan(file, stamp));

  // A missing file has stamp 0 and is never newer.
  AbsolutePath missing = Program(dir / "none.less");
  EXPECT_EQ(map.GetStamp(missing), 0u);
  EXPECT_FALSE(map.IsNewerThan(missing, 0));
  WriteBytes(dir / "none.less", "");
  EXPECT_TRUE(map.Refresh());
}

}  // namespace
