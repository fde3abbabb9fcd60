// A project of our own (tests/styles/manager/fixtures/project: the tables
// orders, order_items and order, its own style House and colour scheme Sea,
// the business templates Sales and Loose, and overrides on list, edit, tab
// and admin pages) copied into a temporary folder beside an installation of
// our own (fixtures/install), with a style manager attached over both.
#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "styles/manager/StyleManager.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace styletests {

namespace fs = std::filesystem;

class FolderWorkspace : public project::Workspace {
 public:
  explicit FolderWorkspace(const AbsolutePath& folder) : m_folder(folder) {}
  AbsolutePath GetProjectFolder() const override { return m_folder; }

 private:
  AbsolutePath m_folder;
};

inline fs::path Fixtures() { return testing_support::TestDir() / "styles/manager/fixtures"; }
inline AbsolutePath ProgramPathOf(const fs::path& path) { return AbsolutePath(testing_support::ProgramPath(path)); }

// Moves a file's last-write time by whole seconds (the file systems' stamps
// may be coarse).
inline void MoveFileTime(const fs::path& file, int seconds) {
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(seconds));
}

class StyleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(Fixtures() / "install", temp.path() / "install", fs::copy_options::recursive);
    fs::copy(Fixtures() / "project", temp.path() / "project", fs::copy_options::recursive);
    Open("project/styled.zavk");
  }

  // Reads the project file below the temporary folder and attaches a manager.
  void Open(const std::string& relative) {
    manager = nullptr;
    builder = nullptr;
    workspace.reset();
    document = testitems::LoadDocument(testing_support::ReadBytes(temp.path() / relative));
    workspace = std::make_unique<FolderWorkspace>(ProgramPathOf(temp.path() / "project"));
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    ASSERT_NE(builder, nullptr);
    manager = &styleManager::StyleManager::Attach(*builder, workspace.get(), Folders());
  }

  styleManager::StyleFolders Folders() const { return {ProgramPathOf(temp.path() / "install")}; }
  fs::path Install() const { return temp.path() / "install/styles"; }
  fs::path ProjectFolder() const { return temp.path() / "project"; }
  std::string Text() const { return document->GetXmlText(); }

  testing_support::TempDir temp;
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<FolderWorkspace> workspace;
  CScriptBuilder* builder = nullptr;
  styleManager::StyleManager* manager = nullptr;
};

}  // namespace styletests
