#include "platform/NativePath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/SystemError.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

CString Program(const std::filesystem::path& p) { return testing_support::ProgramPath(p); }

TEST(NativePathTest, NativePathsBecomeDriveZ) {
  struct Case {
    const char* native;
    const char16_t* program;
  } cases[] = {
      {"/home/x", u"Z:\\home\\x"},
      {"/", u"Z:\\"},
      {"//home//x/", u"Z:\\home\\x\\"},
      {"a/b", u"a\\b"},
      {"", u""},
      {"/d\xC3\xA9j\xC3\xA0", u"Z:\\d\u00E9j\u00E0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8String(platform::NativeToProgramPath(c.native)), ToUtf8String(CString(c.program))) << c.native;
  }
}

TEST(NativePathTest, ProgramPathsOnDriveZMapToTheRoot) {
  struct Case {
    const char16_t* program;
    const char* native;
  } cases[] = {
      {u"Z:\\home\\x", "/home/x"},
      {u"z:\\home\\x", "/home/x"},
      {u"Z:", "/"},
      {u"Z:\\", "/"},
      {u"Z:/home/x/", "/home/x/"},
      {u"\\home\\x", "/home/x"},
      {u"/home/x", "/home/x"},
      {u"Z:\\a\\.\\b\\..\\c\\", "/a/c/"},
      {u"Z:\\..\\x", "/x"},
      {u"Z:\\a\\\\b", "/a/b"},
      {u"a\\b", "a/b"},
      {u"..\\a\\..\\..\\b", "../../b"},
      {u".", "."},
      // Windows drops the trailing dots and spaces of names.
      {u"Z:\\a\\readme(1).", "/a/readme(1)"},
      {u"Z:\\a. \\b..\\", "/a/b/"},
  };
  for (const auto& c : cases) {
    auto native = platform::ProgramToNativePath(CString(c.program));
    ASSERT_TRUE(native.has_value()) << ToUtf8String(CString(c.program));
    EXPECT_EQ(*native, c.native) << ToUtf8String(CString(c.program));
  }
}

TEST(NativePathTest, PathsWithoutNativeFormFailWithTheirWindowsCode) {
  struct Case {
    CString program;
    DWORD error;
  } cases[] = {
      {CString(u"C:\\Windows\\x.txt"), ERROR_PATH_NOT_FOUND},
      {CString(u"c:"), ERROR_PATH_NOT_FOUND},
      {CString(u"\\\\server\\share\\x"), ERROR_BAD_NETPATH},
      {CString(u"//server/share"), ERROR_BAD_NETPATH},
      {CString(u""), ERROR_PATH_NOT_FOUND},
      {CString(std::u16string(u"Z:\\a\0b", 6)), ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(platform::ProgramToNativePath(c.program).has_value()) << ToUtf8String(c.program);
    EXPECT_EQ(GetLastError(), c.error) << ToUtf8String(c.program);
  }
}

TEST(NativePathTest, ResolvingFindsNamesWithoutRegardToCase) {
  TempDir dir;
  WriteBytes(dir / "Folder" / "File.TXT", "x");
  CString base = Program(dir.path());

  auto found = platform::ResolveNativePath(base + u"\\FOLDER\\file.txt");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, (dir.path() / "Folder" / "File.TXT").string());

  // A name to be created keeps its case; the folders above it are found.
  auto fresh = platform::ResolveNativePath(base + u"\\folder\\NewFile.txt");
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(*fresh, (dir.path() / "Folder" / "NewFile.txt").string());

  // Below a missing folder everything is kept as given.
  auto deeper = platform::ResolveNativePath(base + u"\\folder\\Missing\\Sub\\");
  ASSERT_TRUE(deeper.has_value());
  EXPECT_EQ(*deeper, (dir.path() / "Folder" / "Missing" / "Sub").string() + "/");
}

TEST(NativePathTest, ResolvingPrefersTheExactNameThenTheFirstInCodeUnitOrder) {
  TempDir dir;
  WriteBytes(dir / "abc", "lower");
  WriteBytes(dir / "Abc", "mixed");
  WriteBytes(dir / "ABC", "upper");
  CString base = Program(dir.path());
  EXPECT_EQ(*platform::ResolveNativePath(base + u"\\abc"), (dir.path() / "abc").string());
  EXPECT_EQ(*platform::ResolveNativePath(base + u"\\Abc"), (dir.path() / "Abc").string());
  EXPECT_EQ(*platform::ResolveNativePath(base + u"\\aBc"), (dir.path() / "ABC").string());
}

TEST(NativePathTest, FullPathsAreComputedFromTheText) {
  std::string cwd = std::filesystem::current_path().string();
  CString current = platform::NativeToProgramPath(cwd);
  struct Case {
    const char16_t* path;
    CString expected;
  } cases[] = {
      {u"C:\\a\\..\\b", CString(u"C:\\b")},
      {u"c:/x//y", CString(u"c:\\x\\y")},
      {u"C:", CString(u"C:\\")},
      {u"Z:\\a\\.\\b\\", CString(u"Z:\\a\\b\\")},
      {u"\\x\\y", CString(u"Z:\\x\\y")},
      {u"\\\\srv\\share\\a\\..\\..\\b", CString(u"\\\\srv\\share\\b")},
      {u"C:\\dir.\\name. ", CString(u"C:\\dir\\name")},
      {u"a\\b", current + u"\\a\\b"},
      {u"", CString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8String(platform::GetFullPathName(CString(c.path))), ToUtf8String(c.expected))
        << ToUtf8String(CString(c.path));
  }
  EXPECT_EQ(platform::GetCurrentFolder(), current);
}

}  // namespace
