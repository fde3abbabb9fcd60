// A small project of every kind of table, opened from a real project file in
// a temporary folder, for the tests of the designer's data and its defaults.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "project/Workspace.h"
#include "project/WIStorage.h"
#include "project/designer/DesignerDataStore.h"
#include "project/designer/DesignerDefaults.h"
#include "tests/support/TestSupport.h"

namespace designertest {

// The fixture's tables in the order the project file stores them.
inline const std::vector<std::string> kTables = {"orders", "order lines \xC3\xBC", "sales report", "sales chart",
                                                 "board"};

class DesignerProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp.path() / "kinds";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(testing_support::TestDir() / "project/designer/fixtures/defaults/kinds.zavk",
                               folder / "kinds.zavk");
    workspace = project::Workspace::OpenProjectFile(
        AbsolutePath(testing_support::ProgramPath(folder / "kinds.zavk")), true, nullptr);
    ASSERT_TRUE(workspace) << "the fixture project opens";
    // The store answers for its own project, as the storage's lookups tell it.
    Store().SetWorkspace(workspace.get());
  }
  void TearDown() override {
    if (workspace) Store().SetWorkspace(nullptr);
  }

  DesignerDataStore& Store() { return workspace->GetDesignerStorage().GetDataStore(); }
  pugi::xml_node Tables() { return designerDefaults::TablesElement(workspace.get()); }
  nlohmann::json Ask(const std::string& method, nlohmann::json args) { return Store().Handle(method, args); }

  testing_support::TempDir temp;
  std::filesystem::path folder;
  std::shared_ptr<project::Workspace> workspace;
};

}  // namespace designertest
