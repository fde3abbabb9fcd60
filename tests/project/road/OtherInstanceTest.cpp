// A project folder another running instance works in is refused by the open
// road, and the project open until then stays open.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "project/ProjectFolderGuard.h"
#include "platform/Process.h"
#include "tests/project/road/ShopSample.h"

namespace {

using roadtest::ShopSampleTest;
namespace fs = std::filesystem;

// The other instance: run by the test below as a child process.
TEST(DISABLED_ProjectHoldChild, Hold) {
  const char* folder = std::getenv("QUARNELLE_HELD_PROJECT");
  if (!folder) GTEST_SKIP();
  platform::ScriptedMessageBoxDriver silent;
  bool held = IsProjectFolderFree(AbsolutePath(testing_support::ProgramPath(folder)));
  std::printf("HELD=%d\n", held ? 1 : 0);
  std::fflush(stdout);
  while (std::cin.get() != EOF) {
  }
}

TEST_F(ShopSampleTest, AFolderAnotherInstanceHoldsIsRefusedAndTheOpenProjectStays) {
  fs::path second = temp.path() / "second";
  roadtest::CopySample(folder, second);
  project::Workspace& first = Open();

  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  self[n > 0 ? n : 0] = '\0';
  platform::SpawnOptions options;
  options.argv = {self, "--gtest_filter=DISABLED_ProjectHoldChild.Hold", "--gtest_also_run_disabled_tests"};
  options.environment["QUARNELLE_HELD_PROJECT"] = second.string();
  options.input = platform::StreamMode::Pipe;
  platform::Process child;
  ASSERT_TRUE(child.Start(options));
  std::string output;
  long long deadline = platform::MonotonicMilliseconds() + 20000;
  while (output.find("HELD=") == std::string::npos && !child.OutputClosed() &&
         platform::MonotonicMilliseconds() < deadline) {
    child.Serve(200, [&](platform::ChildStream stream, const char* data, size_t size) {
      if (stream == platform::ChildStream::Output) output.append(data, size);
    });
  }
  ASSERT_NE(output.find("HELD=1"), std::string::npos) << output;

  EXPECT_FALSE(holder.OpenProject(In(second / "shop.zavk"), false, true, nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            CString(u"Another copy of Brenik is working in this directory. Choose another path for your project."));
  EXPECT_EQ(holder.GetWorkspace(), &first);
  EXPECT_EQ(first.GetProjectFilePath(), ProjectFile()) << "released only after the checks";

  child.CloseInput();
  while (!child.OutputClosed()) child.Serve(200, {});
  child.Wait(10000);
  EXPECT_TRUE(holder.OpenProject(In(second / "shop.zavk"), false, true, nullptr)) << "free again";
}

}  // namespace
