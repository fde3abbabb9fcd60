// The bundled sample project copied into a temporary folder, with scripted
// message boxes, for the tests of the project roads.
#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "tests/support/TestSupport.h"

namespace roadtest {

inline std::filesystem::path SampleFolder() { return testing_support::TestDir().parent_path() / "samples/shop"; }

// The sample's own files (project file, database, page store) copied into a
// new project folder.
inline void CopySample(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to / "subversion");
  for (const char* name : {"shop.zavk", "shop.sqlite", "subversion/PAGES.sqlite"}) {
    std::filesystem::copy_file(from / name, to / name);
  }
}

class ShopSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp.path() / "shop";
    CopySample(SampleFolder(), folder);
    env.Set("HOME", (temp.path() / "home").string());
    env.Set("XDG_CONFIG_HOME", (temp.path() / "home/.config").string());
    std::filesystem::create_directories(temp.path() / "home/.config");
  }

  AbsolutePath ProjectFile() const { return AbsolutePath(testing_support::ProgramPath(folder / "shop.zavk")); }
  AbsolutePath In(const std::filesystem::path& path) const {
    return AbsolutePath(testing_support::ProgramPath(path));
  }
  std::string FileBytes(const std::filesystem::path& path) const { return testing_support::ReadBytes(path); }

  // Opens the sample in the test's own holder; asserts it opened.
  project::Workspace& Open() {
    EXPECT_TRUE(holder.OpenProject(ProjectFile(), true, true, nullptr));
    project::Workspace* workspace = holder.GetWorkspace();
    EXPECT_NE(workspace, nullptr);
    return *workspace;
  }

  testing_support::TempDir temp;
  testing_support::ScopedEnv env;
  std::filesystem::path folder;
  platform::ScriptedMessageBoxDriver boxes;
  project::WorkspaceHolder holder;
};

}  // namespace roadtest
