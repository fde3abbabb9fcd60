// The program's start-up: every hook is either filled, with the real service,
// or listed as left for later; never both, never neither.
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "builder/designer/DesignerServer.h"
#include "builder/filelists/EmailTextExpander.h"
#include "db/description/DatabaseInfo.h"
#include "foundation/environment/EmbeddedServer.h"
#include "foundation/environment/PreviewServices.h"
#include "foundation/system/BusyThreads.h"
#include "foundation/system/ErrorReports.h"
#include "foundation/system/HttpRequest.h"
#include "pages/FreeformProject.h"
#include "platform/MessageBox.h"
#include "project/ProjectRoadHooks.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/Connections.h"
#include "project/tables/DatabaseStructure.h"
#include "tests/app/ShopInstallation.h"

namespace {

using Hook = std::pair<std::string, bool>;

// Whether a project's connection is described by the database layer rather
// than by what the project stores.
bool DatabaseLayerDescribesConnections() {
  pugi::xml_document document;
  document.load_string(
      "<project><m_strDefaultConnID>c1</m_strDefaultConnID><m_arrConnections><v><m_strID>c1</m_strID>"
      "<m_strConnectionString>sqlite;/nonexistent-folder/none.sqlite</m_strConnectionString></v>"
      "</m_arrConnections></project>");
  ConnectionManager manager(document.child("project"), nullptr);
  return dynamic_cast<DatabaseInfo*>(manager.GetDatabaseInfo(u"c1").get()) != nullptr;
}

// Every hook the lower libraries declare, and whether it holds a service.
std::vector<Hook> CurrentHooks() {
  const project::ProjectRoadHooks& road = project::GetProjectRoadHooks();
  ErrorReportHooks reports = SetErrorReportHooks({});
  SetErrorReportHooks(reports);
  HttpRequestHandler http = SetHttpRequestHandler({});
  SetHttpRequestHandler(http);
#define ROAD_HOOK(name) Hook("ProjectRoadHooks::" #name, static_cast<bool>(road.name))
  std::vector<Hook> hooks = {
      ROAD_HOOK(upgradeDocument),
      ROAD_HOOK(fixTableItems),
      ROAD_HOOK(runUpgrade),
      ROAD_HOOK(runLateUpgradeSteps),
      ROAD_HOOK(runFinalUpgradeSteps),
      ROAD_HOOK(runFieldFormatUpgrade),
      ROAD_HOOK(runTemplateUpgrade),
      ROAD_HOOK(fixOriginalTableNames),
      ROAD_HOOK(openSubversions),
      ROAD_HOOK(closeSubversions),
      ROAD_HOOK(reloadSubversions),
      ROAD_HOOK(updateCustomFiles),
      ROAD_HOOK(initBuilderAfterLoad),
      ROAD_HOOK(builderAfterLoad),
      ROAD_HOOK(userGroupsAfterLoad),
      ROAD_HOOK(syncLogosWithLanguages),
      ROAD_HOOK(reloadFolderManagers),
      ROAD_HOOK(build),
      ROAD_HOOK(connectAll),
      ROAD_HOOK(tidyBackups),
      ROAD_HOOK(attachBackup),
      ROAD_HOOK(detachBackup),
      ROAD_HOOK(createBackup),
      ROAD_HOOK(openBackup),
      ROAD_HOOK(analyzeTemplate),
      ROAD_HOOK(mergeTemplate),
      ROAD_HOOK(setupFromTemplate),
      ROAD_HOOK(setupConnectionsAfterTemplate),
      ROAD_HOOK(setupConnectionFromDatabase),
      ROAD_HOOK(flushDesigner),
      ROAD_HOOK(writeDesignerPageStore),
      ROAD_HOOK(stopDesignerServer),
      ROAD_HOOK(applyDesignerTemplate),
      ROAD_HOOK(isProjectModified),
      ROAD_HOOK(releaseProject),
      ROAD_HOOK(askSaveProjectAs),
      ROAD_HOOK(askSaveAsTemplate),
      ROAD_HOOK(askOpenProjectFile),
      ROAD_HOOK(addRecentProject),
      {"ErrorReportHooks::isThreadBusy", static_cast<bool>(reports.isThreadBusy)},
      {"ErrorReportHooks::closeLoadProgress", static_cast<bool>(reports.closeLoadProgress)},
      {"HttpRequestHandler", static_cast<bool>(http)},
      {"EmailTemplates::DefaultTextExpander", EmailTemplates::GetDefaultTextExpander() != nullptr},
      {"IFreeformProject", GetFreeformProject() != nullptr},
      {"IPreviewProject", GetPreviewProject() != nullptr},
      {"IPreviewServer", GetPreviewServer() != nullptr},
      {"IPreviewConnections", GetPreviewConnections() != nullptr},
      {"ICannotPreviewNotice", GetCannotPreviewNotice() != nullptr},
      {"ConnectionManager::DatabaseInfoFactory", DatabaseLayerDescribesConnections()},
  };
#undef ROAD_HOOK
  return hooks;
}

TEST(StartupTest, EveryHookIsFilledOrLeftForLaterByName) {
  InstallServices();
  std::set<std::string> later;
  for (const HookLeftForLater& hook : GetHooksLeftForLater()) {
    EXPECT_TRUE(later.insert(hook.hook).second) << hook.hook << " is listed twice";
    EXPECT_STRNE(hook.subsystem, "") << hook.hook;
  }
  std::set<std::string> known;
  for (const auto& [name, filled] : CurrentHooks()) {
    known.insert(name);
    if (later.count(name)) {
      EXPECT_FALSE(filled) << name << " is filled, yet listed as left for later";
    } else {
      EXPECT_TRUE(filled) << name << " is empty after the start-up, and not listed as left for later";
    }
  }
  for (const std::string& name : later) EXPECT_TRUE(known.count(name)) << name << " names no hook";
}

TEST(StartupTest, TheInstalledServicesAreTheRealOnes) {
  InstallServices();

  // Error reports: shown in a box, except on a thread marked busy.
  platform::ScriptedMessageBoxDriver boxes;
  ShowErrorReport(nlohmann::json{{"brenikError", true}, {"message", "Broken"}}, u"Page designer");
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, u"Broken");
  SetMainThreadBusy(true);
  ShowErrorReport(nlohmann::json{{"brenikError", true}, {"message", "Not now"}}, u"Page designer");
  SetMainThreadBusy(false);
  EXPECT_EQ(boxes.CallCount(), 1u) << "a busy thread shows no report";

  // The HTTP client answers, if only to say that nothing listens there.
  CString response;
  CString error;
  int status = -1;
  EXPECT_FALSE(SendHttpRequest(u"http://127.0.0.1:1/", response, 1, error, status));
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_NE(error, u"No HTTP client is installed.");

  EXPECT_NE(dynamic_cast<LibraryEmailTextExpander*>(EmailTemplates::GetDefaultTextExpander().get()), nullptr);

  // The page designer's server is the one in process, started: its origin is
  // answered without a process or a socket.
  EXPECT_NE(dynamic_cast<designerServer::InProcessServerLauncher*>(GetEmbeddedServer()), nullptr);
  EXPECT_EQ(GetEmbeddedServer()->GetPort(), 1);

  // The free-form project is the project the program holds.
  apptest::ShopInstallation installation;
  ASSERT_NO_FATAL_FAILURE(installation.Install());
  project::WorkspaceHolder& holder = project::WorkspaceHolder::Instance();
  IFreeformProject* freeform = GetFreeformProject();
  ASSERT_NE(freeform, nullptr);
  holder.Hold(nullptr);
  EXPECT_EQ(freeform->FindTable(u"customers"), nullptr) << "no project is open yet";
  ASSERT_TRUE(holder.OpenProject(AbsolutePath(testing_support::ProgramPath(installation.ProjectFile())), false, true,
                                 nullptr));
  IFreeformTable* customers = freeform->FindTable(u"customers");
  ASSERT_NE(customers, nullptr);
  EXPECT_EQ(customers->GetDataSourceTable(), u"customers");
  EXPECT_EQ(freeform->GetTables().size(), 4u);
  EXPECT_EQ(freeform->GetFreeformFolder(false), holder.GetWorkspace()->GetFreeformFolder(false));
  EXPECT_EQ(freeform->DescribePage(11, u"customers").templateFileName, u"customers_list.htm");

  // The project's connection reaches its database, found beside the project.
  std::shared_ptr<project::IDatabaseInfo> connection = project::FindConnection(holder.GetWorkspace(), u"conn1");
  auto* database = dynamic_cast<DatabaseInfo*>(connection.get());
  ASSERT_NE(database, nullptr);
  EXPECT_TRUE(database->IsConnected()) << ToUtf8String(database->GetLastError());
  EXPECT_EQ(database->GetConnectionString(), u"sqlite;shop.sqlite") << "the stored string keeps its relative file";
  DBTableInfo orders;
  ASSERT_TRUE(database->ReadTableStructure(u"orders", orders));
  EXPECT_EQ(orders.dbfields.size(), 4u);
  EXPECT_EQ(orders.dbfields[0].name, u"OrderID");
  holder.GetWorkspace()->Close();
  holder.Hold(nullptr);
}

}  // namespace
