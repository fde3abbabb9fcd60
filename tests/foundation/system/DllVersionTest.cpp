// Library versions from the version call and from the file, over real shared
// libraries built for the tests and copied under versioned names.
#include "foundation/system/DllVersion.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/files/FileSystemHelpers.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ProgramPath;

namespace fs = std::filesystem;


TEST(DllVersionTest, VersionCallOfTheLibraryComesFirst) {
  CDLLVersion version(ProgramPath(QUARNELLE_FIXTURE_VERSIONCALL_LIB));
  EXPECT_TRUE(version.IsFound());
  EXPECT_EQ(version.GetMajor(), 11u);
  EXPECT_EQ(version.GetMinor(), 0u);
  EXPECT_EQ(version.GetBuild(), 9600u);
  EXPECT_EQ(version.GetFullVersion(), u"");
}

TEST(DllVersionTest, VersionOfTheFileName) {
  testing_support::TempDir dir;
  struct Case {
    const char* fileName;
    bool found;
    DWORD major, minor, build;
    const char16_t* full;
  } cases[] = {
      {"libplain.so.6.1.7601.17514", true, 6, 1, 7601, u"6.1.7601.17514"},
      {"libplain.so.2, 81, 1132, 0", true, 2, 81, 1132, u"2, 81, 1132, 0"},
      {"libplain.so.6.1", false, 6, 1, 0, u"6.1"},  // two parts: not found, what was read stays
      // Held at the largest int as _wtoi holds it, not wrapped to 1410065407.
      {"libplain.so.99999999999.1.2", true, 0x7FFFFFFF, 1, 2, u"99999999999.1.2"},
      {"libplain.so", false, 0, 0, 0, u""},
  };
  for (const auto& c : cases) {
    fs::path file = dir / c.fileName;
    fs::copy_file(QUARNELLE_FIXTURE_PLAIN_LIB, file);
    CDLLVersion version(ProgramPath(file));
    EXPECT_EQ(version.IsFound(), c.found) << c.fileName;
    EXPECT_EQ(version.GetMajor(), c.major) << c.fileName;
    EXPECT_EQ(version.GetMinor(), c.minor) << c.fileName;
    EXPECT_EQ(version.GetBuild(), c.build) << c.fileName;
    EXPECT_EQ(version.GetFullVersion(), c.full) << c.fileName;
  }
}

TEST(DllVersionTest, LinksAreFollowedToTheRealFile) {
  testing_support::TempDir dir;
  fs::copy_file(QUARNELLE_FIXTURE_PLAIN_LIB, dir / "libplain.so.3.4.5");
  fs::create_symlink("libplain.so.3.4.5", dir / "libplain.so.3");
  CDLLVersion version(ProgramPath(dir / "libplain.so.3"));
  EXPECT_TRUE(version.IsFound());
  EXPECT_EQ(version.GetFullVersion(), u"3.4.5");
}

TEST(DllVersionTest, SystemLibraryByNameAndMissingLibrary) {
  // zlib is installed as libz.so.1, a link to its fully versioned file.
  CDLLVersion zlib(u"libz.so.1");
  EXPECT_TRUE(zlib.IsFound());
  EXPECT_EQ(zlib.GetMajor(), 1u);
  EXPECT_EQ(zlib.GetFullVersion().Left(2), u"1.");

  CDLLVersion missing(u"libquarnelle-no-such-library.so.1");
  EXPECT_FALSE(missing.IsFound());
  EXPECT_EQ(missing.GetMajor(), 0u);
  EXPECT_EQ(missing.GetFullVersion(), u"");
}

TEST(DllVersionTest, LibrariesAreNotLookedUpAlongPath) {
  // A library planted in a folder of PATH is not what a load by name finds.
  testing_support::TempDir dir;
  fs::create_directories(dir / "bin");
  fs::copy_file(QUARNELLE_FIXTURE_VERSIONCALL_LIB, dir / "bin" / "libquarnelle-planted.so");
  testing_support::ScopedEnv env;
  env.Set("PATH", (dir / "bin").string() + ":/usr/bin:/bin");
  EXPECT_EQ(LoadLibraryFromPath(u"libquarnelle-planted.so"), nullptr);
  EXPECT_EQ(GetLibraryPath(u"libquarnelle-planted.so"), u"libquarnelle-planted.so");
  EXPECT_FALSE(CDLLVersion(u"libquarnelle-planted.so").IsFound());
}

}  // namespace
