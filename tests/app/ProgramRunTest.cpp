// The program itself run as a child process: its exit status when the work
// cannot be done, and what it does with the leftovers of saves that a kill
// cut off.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>

#include "project/PageStoreCopy.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"
#include "tests/app/ShopInstallation.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

const char kProgram[] = QUARNELLE_PROGRAM;

testing_support::ChildResult RunBuild(const fs::path& project, const fs::path& output) {
  return testing_support::RunProgram(kProgram, {"-b", project.string(), output.string()});
}

std::vector<std::string> HiddenNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : testing_support::FolderContents(folder)) {
    if (name[0] == '.' && name != ".quarnelle.lock") names.push_back(name);
  }
  return names;
}

// From here on a write past `bytes` ends the process, as a kill would in the
// middle of a save.
void DieOnWritesPast(rlim_t bytes) {
  signal(SIGXFSZ, SIG_DFL);
  struct rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  limit.rlim_cur = bytes;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

TEST(ProgramRunTest, AnErrorThatStopsTheWorkEndsTheProgramWithAFailureStatus) {
  apptest::ShopInstallation installation;
  ASSERT_NO_FATAL_FAILURE(installation.Install());
  const fs::path out = installation.dir / "out";

  testing_support::ChildResult fine = RunBuild(installation.ProjectFile(), out);
  EXPECT_EQ(fine.exitCode, 0) << fine.output;
  EXPECT_NE(fine.output.find("Project: shop, format 10.3, 4 tables, 1 connections"), std::string::npos) << fine.output;

  // The page store's working copy cannot be made: a file stands where the
  // working folder must be, which holds for a privileged user too.
  roadtest::CopySample(apptest::ShopInstallation::Sample(), installation.dir / "blocked");
  testing_support::WriteBytes(installation.dir / "blocked/tmp", "not a folder");
  testing_support::ChildResult blocked = RunBuild(installation.dir / "blocked/shop.zavk", out);
  EXPECT_NE(blocked.exitCode, 0) << blocked.output;
  EXPECT_NE(blocked.output.find("could not be opened"), std::string::npos) << blocked.output;
  EXPECT_EQ(blocked.output.find("Nothing was built"), std::string::npos) << blocked.output;

  // A pipe in the project's place is refused, not waited on.
  fs::create_directories(installation.dir / "pipe");
  ASSERT_EQ(::mkfifo((installation.dir / "pipe/shop.zavk").c_str(), 0600), 0);
  testing_support::ChildResult pipe = RunBuild(installation.dir / "pipe/shop.zavk", out);
  EXPECT_EQ(pipe.exitCode, 1) << pipe.output;
  EXPECT_NE(pipe.output.find((installation.dir / "pipe/shop.zavk").string() + " is not an ordinary file"),
            std::string::npos)
      << pipe.output;
}

// Child: opens the project, changes it and saves it under a file-size limit
// that ends the process in the middle of writing the project file.
TEST(ProgramRunTest, DISABLED_SaveCutOffByAKill) {
  const char* file = std::getenv("QUARNELLE_CHILD_PROJECT");
  ASSERT_NE(file, nullptr);
  project::WorkspaceHolder& holder = project::WorkspaceHolder::Instance();
  ASSERT_TRUE(holder.OpenProject(AbsolutePath(testing_support::ProgramPath(file)), false, true, nullptr));
  holder.GetWorkspace()->GetTables()->GetTables().Find(u"orders").Get()->SetShortTableName(u"purchases");
  ASSERT_NO_FATAL_FAILURE(DieOnWritesPast(4096));
  holder.SaveProject(false, false, nullptr);
  ADD_FAILURE() << "the save was not cut off";
}

// Child: copies the page store into the project as a save commits it, under
// a limit that ends the process in the middle of the copy.
TEST(ProgramRunTest, DISABLED_PageStoreCopyCutOffByAKill) {
  const char* file = std::getenv("QUARNELLE_CHILD_PROJECT");
  ASSERT_NE(file, nullptr);
  fs::path folder = fs::path(file).parent_path();
  AbsolutePath source(testing_support::ProgramPath(apptest::ShopInstallation::Sample() / "subversion/PAGES.sqlite"));
  AbsolutePath target(testing_support::ProgramPath(folder / "subversion/PAGES.sqlite"));
  ASSERT_NO_FATAL_FAILURE(DieOnWritesPast(4096));
  CString error;
  project::CopyPageStore(source, target, error);
  ADD_FAILURE() << "the copy was not cut off";
}

TEST(ProgramRunTest, TheLeftoversOfKilledSavesGoWhenTheProjectIsOpenedAgain) {
  apptest::ShopInstallation installation;
  ASSERT_NO_FATAL_FAILURE(installation.Install());
  const fs::path folder = installation.dir / "shop";
  const std::string original = testing_support::ReadBytes(installation.ProjectFile());
  testing_support::WriteBytes(folder / ".shop.zavk.notes", "the user's own file");
  const std::map<std::string, std::string> child = {{"QUARNELLE_CHILD_PROJECT", installation.ProjectFile().string()}};

  testing_support::ChildResult save = testing_support::RunTestProgram("ProgramRunTest.DISABLED_SaveCutOffByAKill", child);
  ASSERT_EQ(save.signal, SIGXFSZ) << save.output;
  testing_support::ChildResult copy =
      testing_support::RunTestProgram("ProgramRunTest.DISABLED_PageStoreCopyCutOffByAKill", child);
  ASSERT_EQ(copy.signal, SIGXFSZ) << copy.output;

  // What the kills left: a part of the project text (passwords and all)
  // beside the project file, a part of the store beside the store.
  std::vector<std::string> left = HiddenNames(folder);
  ASSERT_EQ(left.size(), 2u) << ::testing::PrintToString(left);
  std::string partial = left[0] == ".shop.zavk.notes" ? left[1] : left[0];
  EXPECT_EQ(partial.rfind(".shop.zavk.", 0), 0u) << partial;
  std::string cutOff = testing_support::ReadBytes(folder / partial);
  EXPECT_EQ(cutOff.rfind(original.substr(0, 400), 0), 0u) << "the start of the project text";
  EXPECT_NE(cutOff.find("<m_strConnectionString>"), std::string::npos) << "the connections with it";
  ASSERT_FALSE(HiddenNames(folder / "subversion").empty());
  EXPECT_TRUE(testing_support::ReadBytes(installation.ProjectFile()) == original) << "the file itself is whole";

  testing_support::ChildResult run = RunBuild(installation.ProjectFile(), installation.dir / "out");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{".shop.zavk.notes"}) << "only the program's own went";
  EXPECT_EQ(HiddenNames(folder / "subversion"), std::vector<std::string>{});
  EXPECT_EQ(HiddenNames(folder / "tmp/subversion"), std::vector<std::string>{});
}

}  // namespace
