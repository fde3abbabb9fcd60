#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Launcher.h"
#include "platform/Library.h"
#include "platform/NativePath.h"
#include "platform/SystemError.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(LauncherTest, ARecorderTakesThePlaceOfTheRealLauncher) {
  std::vector<std::vector<std::string>> calls;
  platform::Launcher previous = platform::SetLauncher([&](const std::vector<std::string>& argv) {
    calls.push_back(argv);
    return true;
  });
  EXPECT_TRUE(platform::LaunchProgram({"xdg-open", "/some folder; rm -rf x"}));
  platform::SetLauncher(previous);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "/some folder; rm -rf x"}));
}

TEST(LauncherTest, TheRealLauncherStartsAProgramWithoutAShell) {
  testing_support::TempDir dir;
  // A name a shell would split or expand reaches the program as one argument.
  fs::path target = dir / "made by touch $HOME;x";
  ASSERT_TRUE(platform::LaunchProgram({"touch", target.string()}));
  for (int i = 0; i < 200 && !fs::exists(target); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_FALSE(platform::LaunchProgram({"quarnelle-no-such-program"}));
  EXPECT_FALSE(platform::LaunchProgram({}));
}

TEST(LibraryTest, TheSystemLoaderFindsALibraryByName) {
  HMODULE m = platform::LoadLibrary(CString(u"libm.so.6"));
  ASSERT_NE(m, nullptr);
  auto cosine = reinterpret_cast<double (*)(double)>(platform::GetProcAddress(m, "cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(platform::GetProcAddress(m, "quarnelle_no_such_symbol"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

  CString file = platform::GetModuleFileName(m);
  EXPECT_EQ(file.Left(3), u"Z:\\");
  platform::FileInfo info;
  EXPECT_TRUE(platform::GetFileInfo(file, info));
  // Loading again from that path gives the same library.
  HMODULE again = platform::LoadLibrary(file);
  EXPECT_EQ(again, m);
  platform::FreeLibrary(again);
  platform::FreeLibrary(m);

  EXPECT_EQ(platform::LoadLibrary(CString(u"libquarnelle-no-such-library.so")), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(platform::LoadLibrary(CString(u"C:\\oracle\\oci.dll")), nullptr);
}

}  // namespace
