// The designer exporters' project (fixtures/fetchers/project.zavk: orders with
// its details "Order Détails", a view whose name holds "_", a report, a chart,
// a dashboard and the login table users) copied into a temporary folder with
// its SQLite database, its customised pages and an installation of two
// Bootstrap themes, opened with a style manager and the database layer.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "db/description/DatabaseInfo.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "styles/manager/StyleManager.h"
#include "tests/project/TestItems.h"
#include "tests/styles/manager/StyleManagerFixture.h"
#include "tests/support/TestSupport.h"

namespace fetchertests {

namespace fs = std::filesystem;

inline fs::path Fixtures() { return testing_support::TestDir() / "builder/designer/fixtures/fetchers"; }
inline AbsolutePath ProgramPathOf(const fs::path& path) { return AbsolutePath(testing_support::ProgramPath(path)); }

using styletests::FolderWorkspace;

class FetcherProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path project = ProjectFolder();
    fs::create_directories(project / "tmp/visual");
    fs::copy_file(Fixtures() / "project.zavk", project / "fetchers.zavk");
    // Customised pages on disk: orders_edit.htm is recorded but missing.
    for (const char* page : {"orders_list.htm", "ORDERS_view.htm", "login.htm", "orders_list1.htm"}) {
      testing_support::WriteBytes(project / "tmp/visual" / page, "<html></html>");
    }
    for (const char* theme : {"darkly", "cerulean"}) {
      fs::create_directories(temp.path() / "install/styles/less/bootswatch" / theme);
    }
    {
      SqliteDatabase database;
      ASSERT_TRUE(database.Open((project / "fetchers.sqlite").string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
      ASSERT_TRUE(database.Exec("CREATE TABLE orders (OrderID INTEGER PRIMARY KEY, CustomerID TEXT);"));
    }
    ConnectionManager::SetDatabaseInfoFactory(MakeConnectionDatabaseInfo);
    Open();
  }
  void TearDown() override {
    manager = nullptr;
    workspace.reset();
    ConnectionManager::SetDatabaseInfoFactory(nullptr);
  }

  void Open() {
    document = testitems::LoadDocument(testing_support::ReadBytes(ProjectFolder() / "fetchers.zavk"));
    workspace = std::make_unique<FolderWorkspace>(ProgramPathOf(ProjectFolder()));
    workspace->BuildObjectTree(document, false, false);
    ASSERT_NE(workspace->GetBuilder(), nullptr);
    manager = &styleManager::StyleManager::Attach(*workspace->GetBuilder(), workspace.get(),
                                                  {ProgramPathOf(temp.path() / "install")});
  }

  fs::path ProjectFolder() const { return temp.path() / "project"; }
  // The project text as a save would write it.
  std::string ProjectText() { return document->GetXmlText(); }

  testing_support::TempDir temp;
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<FolderWorkspace> workspace;
  styleManager::StyleManager* manager = nullptr;
};

// Answers as the golden files hold them: members in key order, two blanks a level.
inline std::string GoldenText(const nlohmann::json& value) { return value.dump(2) + "\n"; }

}  // namespace fetchertests
