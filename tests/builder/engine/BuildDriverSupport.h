// A small project of our own for the driver's tests: tables, fields and
// connections written as project text in the test, loaded into a workspace
// over a temporary project folder, with an engine that is not attached (the
// tests call its steps one by one) and an output folder beside the project.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "builder/engine/BuildEngine.h"
#include "db/description/DatabaseInfo.h"
#include "platform/MessageBox.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "tests/project/TestItems.h"
#include "tests/styles/manager/StyleManagerFixture.h"
#include "tests/support/TestSupport.h"

namespace drivertests {

namespace fs = std::filesystem;

// A workspace over a project folder of the test's own, as the style tests
// make it.
using styletests::FolderWorkspace;
using styletests::ProgramPathOf;

// One field of a table as project text: its name, its edit formats (format
// name for the edit page) and whatever else the test adds inside the field
// element and inside its edit format.
inline std::string FieldXml(const std::string& name, const std::string& editFormat, const std::string& extra = "",
                            const std::string& formatExtra = "") {
  return "<v><m_strName>" + name + "</m_strName><m_strField>" + name +
         "</m_strField><m_editFormats><v><m_strEditFormat>" + editFormat + "</m_strEditFormat><m_page>edit</m_page>" +
         formatExtra + "</v></m_editFormats><m_viewFormats/>" + extra + "</v>";
}

inline std::string TableXml(const std::string& name, const std::string& connection, const std::string& fields) {
  return "<v><m_strDataSourceTable>" + name + "</m_strDataSourceTable><m_strConnectionID>" + connection +
         "</m_strConnectionID><m_nType>0</m_nType><m_arrFieldObj>" + fields + "</m_arrFieldObj></v>";
}

inline std::string ConnectionXml(const std::string& id, const std::string& connectionString,
                                 const std::string& extra = "") {
  return "<v><m_strID>" + id + "</m_strID><m_strName>" + id + "</m_strName><m_strConnectionString>" +
         connectionString + "</m_strConnectionString>" + extra + "</v>";
}

inline std::string ProjectXml(const std::string& tables, const std::string& connections = "",
                              const std::string& extra = "") {
  return "<?xml version=\"1.0\"?>\n<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\">"
         "<m_strDefaultConnID>conn1</m_strDefaultConnID><m_nCodepage>65001</m_nCodepage>"
         "<m_arrLanguages><v>English</v></m_arrLanguages><m_strDefaultLanguage>English</m_strDefaultLanguage>"
         "<m_arrConnections>" +
         connections + "</m_arrConnections><tables>" + tables + "</tables>" + extra +
         "<DeletedTablesInfo/></project>";
}

class DriverProject : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(ProjectFolder());
    fs::create_directories(Output());
    ConnectionManager::SetDatabaseInfoFactory(MakeConnectionDatabaseInfo);
    previousBoxes = platform::SetMessageBoxDriver(&boxes);
  }
  void TearDown() override {
    engine.reset();
    workspace.reset();
    platform::SetMessageBoxDriver(previousBoxes);
    ConnectionManager::SetDatabaseInfoFactory(nullptr);
  }

  // Loads the project text into a fresh workspace with an engine over it.
  void Load(const std::string& text) {
    engine.reset();
    workspace.reset();
    document = testitems::LoadDocument(text);
    workspace = std::make_unique<FolderWorkspace>(ProgramPathOf(ProjectFolder()));
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    ASSERT_NE(builder, nullptr);
    builder->SetOutputDir(ProgramPathOf(Output()));
    engine = std::make_unique<buildEngine::BuildEngine>(*builder, workspace.get());
  }

  // A SQLite file made from SQL text.
  static void MakeDatabase(const fs::path& file, const std::string& sql) {
    SqliteDatabase database;
    ASSERT_TRUE(database.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) << database.ErrorUtf8();
    ASSERT_TRUE(database.Exec(sql.c_str())) << database.ErrorUtf8();
  }
  // The file by its native path: a backslash in a connection string escapes
  // the character after it.
  static std::string SqliteConnection(const fs::path& file) { return "sqlite;" + file.string(); }

  fs::path ProjectFolder() const { return temp.path() / "project"; }
  fs::path Output() const { return temp.path() / "output"; }
  AbsolutePath Out(const std::string& relative) const { return ProgramPathOf(Output() / relative); }

  testing_support::TempDir temp;
  platform::ScriptedMessageBoxDriver boxes;
  platform::IMessageBoxDriver* previousBoxes = nullptr;
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<FolderWorkspace> workspace;
  CScriptBuilder* builder = nullptr;
  std::unique_ptr<buildEngine::BuildEngine> engine;
};

}  // namespace drivertests
