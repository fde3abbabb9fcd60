#include "foundation/files/FileSystemHelpers.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/FileTime.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "platform/SystemError.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteBytes;

CString Program(const fs::path& p) { return testing_support::ProgramPath(p); }

std::vector<std::string> U8(const NameSet& names) {
  std::vector<std::string> out;
  for (const auto& n : names) out.push_back(ToUtf8String(n));
  return out;
}

std::string U8(const CString& s) { return ToUtf8String(s); }

TEST(FileSystemHelpersTest, ListingSkipsSvnAndSortsByCodeUnit) {
  TempDir dir;
  WriteBytes(dir / "A.txt", "a");
  WriteBytes(dir / "b.txt", "b");
  WriteBytes(dir / ".svn" / "entries", "x");
  fs::create_directory(dir / "Sub");
  CString folder = Program(dir.path());

  EXPECT_EQ(U8(GetFolderEntries(folder, FindMode::AllEntries)), (std::vector<std::string>{"A.txt", "Sub", "b.txt"}));
  EXPECT_EQ(U8(GetFolderEntries(folder, FindMode::Folders)), (std::vector<std::string>{"Sub"}));
  EXPECT_EQ(U8(GetFolderEntries(folder, FindMode::Files)), (std::vector<std::string>{"A.txt", "b.txt"}));

  NameSet names{CString(u"kept")};
  EXPECT_TRUE(FindFiles(folder, names, FindMode::Files, CString(u"*.TXT"), CString(u"pre\\")));
  EXPECT_EQ(U8(names), (std::vector<std::string>{"kept", "pre\\A.txt", "pre\\b.txt"}));

  // The system's search finds nothing for a mask that takes no entry.
  EXPECT_FALSE(FindFiles(folder, names, FindMode::AllEntries, CString(u"*.php")));
  EXPECT_TRUE(FindFiles(Program(dir / "Sub"), names, FindMode::AllEntries, CString()));
  EXPECT_FALSE(FindFiles(Program(dir / "missing"), names, FindMode::AllEntries));
}

TEST(FileSystemHelpersTest, RecursiveListingAppliesTheMaskAtEveryLevel) {
  TempDir dir;
  WriteBytes(dir / "x.php", "");
  WriteBytes(dir / "inc" / "y.php", "");
  WriteBytes(dir / "inc" / "deep" / "z.txt", "");
  CString folder = Program(dir.path());
  EXPECT_EQ(U8(GetFolderEntries(folder, FindMode::FilesRecursive, CString(u"*.php"))),
            (std::vector<std::string>{"x.php"}));
  EXPECT_EQ(U8(GetFolderEntries(folder, FindMode::FilesRecursive, CString(u"*"))),
            (std::vector<std::string>{"inc\\deep\\z.txt", "inc\\y.php", "x.php"}));

  // A link leading back up is not walked round and round.
  fs::create_directory_symlink(dir.path(), dir / "inc" / "loop");
  NameSet looped = GetFolderEntries(folder, FindMode::FilesRecursive, CString(u"*"));
  EXPECT_EQ(U8(looped), (std::vector<std::string>{"inc\\deep\\z.txt", "inc\\y.php", "x.php"}));
}

TEST(FileSystemHelpersTest, QueriesOnFilesFoldersAndMissingPaths) {
  TempDir dir;
  WriteBytes(dir / "f.txt", "12345");
  CString file = Program(dir / "F.TXT");
  CString folder = Program(dir.path());
  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(folder + u"\\"));
  EXPECT_FALSE(FileExists(folder + u"\\none"));
  EXPECT_TRUE(IsFolder(folder + u"\\"));
  EXPECT_FALSE(IsFolder(file));
  EXPECT_EQ(GetContainingFolder(folder + u"\\"), folder);
  EXPECT_EQ(GetContainingFolder(file), folder + u"\\");
  EXPECT_EQ(GetFileSize64(file), 5);
  EXPECT_EQ(GetFileSize64(folder + u"\\none"), -1);
  EXPECT_EQ(GetFileTimeStamp(folder + u"\\none", 2), 0u);

  platform::FileInfo data;
  ASSERT_TRUE(GetFindData(file, data));
  EXPECT_EQ(data.name, u"f.txt");

  FILETIME access = UInt64ToFileTime(platform::FileTimeFromUnixTime(1300000000, 0));
  FILETIME write = UInt64ToFileTime(platform::FileTimeFromUnixTime(1400000000, 0));
  ASSERT_TRUE(platform::SetFileTimes(file, nullptr, &access, &write));
  EXPECT_EQ(GetFileTimeStamp(file, 0), FileTimeToUInt64(access));
  EXPECT_EQ(GetFileTimeStamp(file, 2), FileTimeToUInt64(write));
  EXPECT_NE(GetFileTimeStamp(file, 1), 0u);
  EXPECT_EQ(GetFileTimeStamp(file, 3), 0u);
  EXPECT_EQ(GetFullPath(folder + u"\\a\\..\\f.txt"), AbsolutePath(folder + u"\\f.txt"));
}

TEST(FileSystemHelpersTest, SearchingInAFolderAndAlongThePath) {
  TempDir dir;
  WriteBytes(dir / "bin" / "tool", "#!");
  ScopedEnv env;
  env.Set("PATH", "/nonexistent:" + (dir / "bin").string());
  EXPECT_EQ(SearchFileOnPath(CString(u"tool"), AbsolutePath()), AbsolutePath(Program(dir / "bin" / "tool")));
  EXPECT_EQ(SearchFileOnPath(CString(u"tool"), AbsolutePath(Program(dir / "bin"))),
            AbsolutePath(Program(dir / "bin" / "tool")));
  EXPECT_TRUE(SearchFileOnPath(CString(u"tool"), AbsolutePath(Program(dir.path()))).IsEmpty());
  EXPECT_TRUE(SearchFileOnPath(CString(u"quarnelle-none"), AbsolutePath()).IsEmpty());
}

TEST(FileSystemHelpersTest, FileKindsByExtension) {
  struct Case {
    const char16_t* path;
    FileKind kind;
  } cases[] = {
      {u"X.HTML", FileKind::HtmlPage}, {u"a\\b.cshtml", FileKind::HtmlPage}, {u"Makefile", FileKind::Text},
      {u"a.zip", FileKind::Other},     {u"style.LESS", FileKind::Text},      {u"img\\logo.JPEG", FileKind::Image},
      {u"web.config", FileKind::Text}, {u"v1.2\\readme", FileKind::Text},    {u"a.gif", FileKind::Image},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetFileKindByExtension(RelativePath(c.path)), c.kind) << U8(CString(c.path));
    EXPECT_EQ(GetFileKindByExtension(AbsolutePath(CString(u"C:\\w\\") + c.path)), c.kind) << U8(CString(c.path));
  }
}

TEST(FileSystemHelpersTest, DateTimesParseAsLocalTime) {
  ScopedEnv env;
  env.Set("TZ", "EST5");
  ULONGLONG expected = platform::FileTimeFromUnixTime(1493806830, 0);  // 2017-05-03 10:20:30 UTC
  EXPECT_EQ(ParseDateTimeToFileTime(CString(u"2017-05-03 05:20:30")), expected);
  EXPECT_EQ(U8(FileTimeToLocalString(expected, CString(u"%Y-%m-%d %H:%M:%S"))), "2017-05-03 05:20:30");
  for (const char16_t* bad : {u"2017-05-03T10:20:30", u"2017-05-03 10:20:30 ", u"17-05-03 10:20:30",
                              u"2017-02-30 10:20:30", u"2017-05-03 24:00:00", u"", u"2017-05-03 1a:20:30"}) {
    EXPECT_EQ(ParseDateTimeToFileTime(CString(bad)), 0u) << U8(CString(bad));
  }
  ULONGLONG now = GetCurrentFileTime();
  EXPECT_GT(now, expected);
}

TEST(FileSystemHelpersTest, CreatingAFolderPathOneFolderAtATime) {
  TempDir dir;
  fs::create_directory(dir / "a");
  CString error;
  EXPECT_EQ(CreateFolderPath(Program(dir / "a" / "b" / "c"), CreateFolderMode::Silent, error), kFolderCreated);
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
  EXPECT_TRUE(error.IsEmpty());
  EXPECT_EQ(CreateFolders(Program(dir / "a" / "b" / "c"), CreateFolderMode::AskAndReport), kFolderCreated);
  // The folders above are found whatever the case they are given in.
  EXPECT_EQ(CreateFolders(Program(dir / "A" / "B" / "d"), CreateFolderMode::Silent), kFolderCreated);
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "d"));
}

TEST(FileSystemHelpersTest, AskingBeforeEachMissingFolder) {
  TempDir dir;
  fs::create_directory(dir / "a");
  platform::ScriptedMessageBoxDriver driver;
  driver.Answer(IDYES);
  driver.Answer(IDNO);
  CString error;
  EXPECT_EQ(CreateFolderPath(Program(dir / "a" / "b" / "c"), CreateFolderMode::AskAndReport, error),
            kFolderCreationDeclined);
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
  EXPECT_FALSE(fs::exists(dir / "a" / "b" / "c"));
  auto calls = driver.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, CString(u"The folder:\r\n\r\n") + Program(dir / "a" / "b") +
                               u"\r\n\r\ndoes not exist. Do you want the folder to be created?");
  EXPECT_EQ(calls[1].text, CString(u"The folder:\r\n\r\n") + Program(dir / "a" / "b" / "c") +
                               u"\r\n\r\ndoes not exist. Do you want the folder to be created?");
  EXPECT_EQ(calls[0].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
}

TEST(FileSystemHelpersTest, FailuresAreReportedByMode) {
  TempDir dir;
  WriteBytes(dir / "file.txt", "in the way");
  struct Case {
    CString path;
    CreateFolderMode mode;
    std::vector<int> answers;
    size_t boxes;
  } cases[] = {
      {CString(u"newdir"), CreateFolderMode::Silent, {}, 0},
      {CString(u"C:\\work\\x"), CreateFolderMode::ReportFailure, {}, 1},
      // Asked first, answered Yes; then the failure is shown.
      {Program(dir / "file.txt" / "sub"), CreateFolderMode::AskAndReport, {IDYES}, 2},
  };
  for (const auto& c : cases) {
    platform::ScriptedMessageBoxDriver driver;
    for (int answer : c.answers) driver.Answer(answer);
    CString error;
    EXPECT_EQ(CreateFolderPath(c.path, c.mode, error), kFolderCreationFailed) << U8(c.path);
    CString expected = CString(u"The folder: \r\n\r\n") + c.path + u"\r\n\r\ncan not be created. Please double check.";
    EXPECT_EQ(error, expected) << U8(c.path);
    ASSERT_EQ(driver.CallCount(), c.boxes) << U8(c.path);
    if (c.boxes) {
      EXPECT_EQ(driver.Calls().back().text, expected);
      EXPECT_EQ(driver.Calls().back().type, MB_OK | MB_ICONWARNING);
    }
  }
}

TEST(FileSystemHelpersTest, ThreadsCreatingOverlappingPathsAllSucceed) {
  TempDir dir;
  std::vector<std::thread> threads;
  std::vector<int> results(8, -1);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      CString path = Program(dir / "x" / "y" / "z" / ("t" + std::to_string(i % 2)));
      results[static_cast<size_t>(i)] = CreateFolders(path, CreateFolderMode::Silent);
    });
  }
  for (auto& t : threads) t.join();
  for (int r : results) EXPECT_EQ(r, kFolderCreated);
  EXPECT_TRUE(fs::is_directory(dir / "x" / "y" / "z" / "t1"));
}

TEST(FileSystemHelpersTest, CreatingAFileWithItsFolders) {
  TempDir dir;
  AbsolutePath file(Program(dir / "p" / "q" / "new.txt"));
  ASSERT_TRUE(CreateFileWithFolders(file));
  EXPECT_EQ(fs::file_size(dir / "p" / "q" / "new.txt"), 0u);
  WriteBytes(dir / "p" / "q" / "new.txt", "content");
  ASSERT_TRUE(CreateFileWithFolders(file));
  EXPECT_EQ(fs::file_size(dir / "p" / "q" / "new.txt"), 0u);
  WriteBytes(dir / "blocker", "");
  EXPECT_FALSE(CreateFileWithFolders(AbsolutePath(Program(dir / "blocker" / "x.txt"))));
}

TEST(FileSystemHelpersTest, DeletingContentsKeepsSkippedNamesAndNeverFollowsLinks) {
  TempDir dir;
  TempDir outside;
  WriteBytes(outside / "precious.txt", "keep");
  WriteBytes(dir / "top.txt", "");
  WriteBytes(dir / "keep.txt", "");
  WriteBytes(dir / "sub" / "a.txt", "");
  WriteBytes(dir / "sub" / "keep.txt", "");
  WriteBytes(dir / "keep" / "b.txt", "");
  fs::create_directory_symlink(outside.path(), dir / "link");
  AbsolutePath folder(Program(dir.path()));

  NameSet skip{CString(u"keep.txt"), CString(u"keep")};
  DeleteFolderContents(folder, false, &skip);
  EXPECT_EQ(U8(GetFolderEntries(folder, FindMode::FilesRecursive)),
            (std::vector<std::string>{"keep.txt", "keep\\b.txt", "link\\precious.txt", "sub\\a.txt", "sub\\keep.txt"}));
  DeleteFolderContents(folder, true, &skip);
  // The skipped names are skipped at every level, so "sub" keeps a file and stays.
  EXPECT_EQ(U8(GetFolderEntries(folder, FindMode::FilesRecursive)),
            (std::vector<std::string>{"keep.txt", "keep\\b.txt", "sub\\keep.txt"}));
  EXPECT_EQ(ReadBytes(outside / "precious.txt"), "keep");
  EXPECT_TRUE(fs::is_directory(dir.path()));
}

TEST(FileSystemHelpersTest, DeletingAFolderTree) {
  TempDir dir;
  TempDir outside;
  WriteBytes(outside / "precious.txt", "keep");
  WriteBytes(dir / "tree" / "a.txt", "");
  WriteBytes(dir / "tree" / ".svn" / "x", "");
  WriteBytes(dir / "tree" / "s" / "t" / "b.txt", "");
  fs::create_directory_symlink(outside.path(), dir / "tree" / "s" / "link");
  ASSERT_TRUE(DeleteFolder(AbsolutePath(Program(dir / "TREE"))));
  EXPECT_FALSE(fs::exists(dir / "tree"));
  EXPECT_EQ(ReadBytes(outside / "precious.txt"), "keep");
  EXPECT_FALSE(DeleteFolder(AbsolutePath(Program(dir / "tree"))));
}

TEST(FileSystemHelpersTest, CopyingAFolderIntoItselfFailsAtOnce) {
  TempDir dir;
  WriteBytes(dir / "p" / "a.txt", "a");
  EXPECT_FALSE(CopyFolder(AbsolutePath(Program(dir / "p")), AbsolutePath(Program(dir / "P" / "backup")), false));
  EXPECT_FALSE(fs::exists(dir / "p" / "backup"));
  ASSERT_TRUE(CopyFolder(AbsolutePath(Program(dir / "p")), AbsolutePath(Program(dir / "q")), true));
  EXPECT_EQ(ReadBytes(dir / "q" / "p" / "a.txt"), "a");
}

TEST(FileSystemHelpersTest, CopyingAFolderDoesNotFollowALinkBackUp) {
  TempDir dir;
  WriteBytes(dir / "p" / "a.txt", "a");
  fs::create_directory_symlink(dir / "p", dir / "p" / "again");
  ASSERT_TRUE(CopyFolder(AbsolutePath(Program(dir / "p")), AbsolutePath(Program(dir / "q")), false));
  EXPECT_EQ(U8(GetFolderEntries(Program(dir / "q"), FindMode::FilesRecursive)), (std::vector<std::string>{"a.txt"}));
}

TEST(FileSystemHelpersTest, CopyingWithProgressReportsEachFolderAndFile) {
  TempDir dir;
  WriteBytes(dir / "src" / "a.txt", "a");
  WriteBytes(dir / "src" / "sub" / "b.txt", "b");
  UINT copying = RegisterWindowMessageW(CString(u"WM_COPYING_FILE"));
  UINT failed = RegisterWindowMessageW(CString(u"WM_ERROR_COPYING_FILE"));
  ASSERT_NE(copying, 0u);
  std::vector<std::tuple<UINT, CString, CString>> seen;
  platform::WindowCreateParams params;
  params.proc = [&](HWND, UINT message, WPARAM w, LPARAM l) -> LRESULT {
    if (message == copying || message == failed) {
      seen.emplace_back(message, CString(reinterpret_cast<const char16_t*>(w)),
                        CString(reinterpret_cast<const char16_t*>(l)));
    }
    return 0;
  };
  HWND window = platform::CreateWindowHandle(params);
  ASSERT_NE(window, nullptr);

  AbsolutePath src(Program(dir / "src"));
  AbsolutePath dst(Program(dir / "dst"));
  ASSERT_TRUE(CopyFolderWithProgress(window, src, dst, false));
  std::vector<std::tuple<UINT, CString, CString>> expected{
      {copying, src, dst},
      {copying, src + RelativePath(u"sub"), dst + RelativePath(u"sub")},
      {copying, src + RelativePath(u"sub\\b.txt"), dst + RelativePath(u"sub\\b.txt")},
      {copying, src + RelativePath(u"a.txt"), dst + RelativePath(u"a.txt")},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ReadBytes(dir / "dst" / "sub" / "b.txt"), "b");

  // A file that cannot be written is reported with the system's text.
  seen.clear();
  fs::create_directories(dir / "dst2" / "a.txt");
  AbsolutePath dst2(Program(dir / "dst2"));
  EXPECT_FALSE(CopyFolderWithProgress(window, src, dst2, false));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), std::make_tuple(failed, CString(src + RelativePath(u"a.txt")),
                                         platform::FormatSystemMessage(ERROR_ACCESS_DENIED)));

  // A folder that cannot be made is reported with the folder error text.
  seen.clear();
  WriteBytes(dir / "blocker", "");
  AbsolutePath dst3(Program(dir / "blocker" / "x"));
  EXPECT_FALSE(CopyFolderWithProgress(window, src, dst3, false));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(std::get<0>(seen[1]), failed);
  EXPECT_EQ(std::get<1>(seen[1]), src.GetText());
  EXPECT_EQ(std::get<2>(seen[1]), CString(u"The folder: \r\n\r\n") + dst3.GetText() +
                                      u"\r\n\r\ncan not be created. Please double check.");
  DestroyWindow(window);
}

TEST(FileSystemHelpersTest, ComparingFiles) {
  TempDir dir;
  std::string big(200000, 'x');
  WriteBytes(dir / "a", big);
  WriteBytes(dir / "b", big);
  big[150000] = 'y';  // differs in the third block
  WriteBytes(dir / "c", big);
  WriteBytes(dir / "d", "short");
  WriteBytes(dir / "e", "");
  WriteBytes(dir / "f", "");
  EXPECT_TRUE(FilesEqual(Program(dir / "a"), Program(dir / "B")));
  EXPECT_FALSE(FilesEqual(Program(dir / "a"), Program(dir / "c")));
  EXPECT_FALSE(FilesEqual(Program(dir / "a"), Program(dir / "d")));
  EXPECT_TRUE(FilesEqual(Program(dir / "e"), Program(dir / "f")));
  EXPECT_FALSE(FilesEqual(Program(dir / "e"), Program(dir / "missing")));
}

TEST(FileSystemHelpersTest, CopyingWithErrorText) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "a");
  CString error(u"stale");
  EXPECT_TRUE(CopyFileWithError(Program(dir / "a.txt"), Program(dir / "b.txt"), false, error));
  EXPECT_TRUE(error.IsEmpty());
  EXPECT_FALSE(CopyFileWithError(Program(dir / "none.txt"), Program(dir / "c.txt"), false, error));
  EXPECT_EQ(error, platform::FormatSystemMessage(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(CopyFileWithError(Program(dir / "a.txt"), Program(dir / "b.txt"), true, error));
  EXPECT_EQ(error, platform::FormatSystemMessage(ERROR_FILE_EXISTS));
}

TEST(FileSystemHelpersTest, UniqueNamesAndUniqueCopies) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "a");
  WriteBytes(dir / "a(1).txt", "a1");
  WriteBytes(dir / "readme", "r");
  CString name(u"a.txt");
  ASSERT_TRUE(MakeUniqueFileName(name, Program(dir.path())));
  EXPECT_EQ(U8(name), "a(2).txt");
  name = u"readme";
  ASSERT_TRUE(MakeUniqueFileName(name, Program(dir.path())));
  EXPECT_EQ(U8(name), "readme(1).");
  name = u"free.txt";
  ASSERT_TRUE(MakeUniqueFileName(name, Program(dir.path())));
  EXPECT_EQ(U8(name), "free.txt");
  // A name that differs only in case is taken: it would land on the same file.
  name = u"A.TXT";
  ASSERT_TRUE(MakeUniqueFileName(name, Program(dir.path())));
  EXPECT_EQ(U8(name), "A(2).TXT");
  EXPECT_FALSE(MakeUniqueFileName(name, Program(dir / "missing")));

  WriteBytes(dir / "src" / "a.txt", "a");
  AbsolutePath destination(Program(dir / "a.txt"));
  ASSERT_TRUE(CopyFileAsUnique(AbsolutePath(Program(dir / "src" / "a.txt")), destination));
  EXPECT_EQ(destination, AbsolutePath(Program(dir / "a.txt")));  // equal file: nothing to do
  WriteBytes(dir / "src" / "a.txt", "new");
  ASSERT_TRUE(CopyFileAsUnique(AbsolutePath(Program(dir / "src" / "a.txt")), destination));
  EXPECT_EQ(destination, AbsolutePath(Program(dir / "a(2).txt")));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "a");
  EXPECT_EQ(ReadBytes(dir / "a(2).txt"), "new");
  AbsolutePath elsewhere(Program(dir / "new" / "folder" / "x.txt"));
  ASSERT_TRUE(CopyFileAsUnique(AbsolutePath(Program(dir / "src" / "a.txt")), elsewhere));
  EXPECT_EQ(ReadBytes(dir / "new" / "folder" / "x.txt"), "new");
}

TEST(FileSystemHelpersTest, TemporaryFilePaths) {
  TempDir dir;
  CString path = MakeTempFilePath(CString(u"bld"), Program(dir.path()));
  auto native = platform::ProgramToNativePath(path);
  ASSERT_TRUE(native);
  EXPECT_EQ(fs::path(*native).parent_path(), dir.path());
  EXPECT_TRUE(fs::is_regular_file(*native));
  EXPECT_NE(MakeTempFilePath(CString(u"bld"), Program(dir.path())), path);

  ScopedEnv env;
  env.Set("TMPDIR", dir.path().string());
  CString inTemp = MakeTempFilePath(CString(u"t"), CString());
  EXPECT_EQ(inTemp.Left(Program(dir.path()).GetLength()), Program(dir.path()));

  CString fallback = MakeTempFilePath(CString(u"pre"), Program(dir / "missing"));
  ASSERT_EQ(fallback.GetLength(), 35);
  EXPECT_EQ(fallback.Left(3), u"pre");
  CString digits = fallback.Mid(3);
  for (char16_t c : digits.view()) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'));
}

TEST(FileSystemHelpersTest, LibrariesKeepThePathTheyWereLoadedFrom) {
  HMODULE module = LoadLibraryFromPath(CString(u"libm.so.6"));
  ASSERT_NE(module, nullptr);
  CString path = GetLibraryPath(CString(u"libm.so.6"));
  EXPECT_EQ(path.Left(3), u"Z:\\");
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(LoadLibraryFromPath(CString(u"libm.so.6")), module);

  EXPECT_EQ(LoadLibraryFromPath(CString(u"libquarnelle-none.so")), nullptr);
  EXPECT_EQ(U8(GetLibraryPath(CString(u"libquarnelle-none.so"))), "libquarnelle-none.so");
  EXPECT_EQ(U8(GetLibraryPath(CString(u"libquarnelle-other.so"))), "libquarnelle-other.so");
}

TEST(FileSystemHelpersTest, ShowingInTheFileManagerOpensTheContainingFolder) {
  TempDir dir;
  WriteBytes(dir / "Out" / "index.php", "");
  std::vector<std::vector<std::string>> launched;
  platform::Launcher previous = platform::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  ShowInExplorer(Program(dir / "out" / "index.php"));
  ShowInExplorer(CString(u"\\\\server\\share\\x.php"));
  platform::SetLauncher(previous);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", (dir / "Out").string()}));
}

}  // namespace
