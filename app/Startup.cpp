// The program's start-up: the services of the built subsystems, and the list
// of the hooks whose subsystems are still to come.
#include "app/Startup.h"

#include "builder/designer/DesignerServer.h"
#include "builder/engine/BuildEngine.h"
#include "builder/filelists/EmailTextExpander.h"
#include "builder/layouts/BusinessLayoutLists.h"
#include "db/description/DatabaseInfo.h"
#include "foundation/environment/EmbeddedServer.h"
#include "foundation/system/BusyThreads.h"
#include "foundation/system/ErrorReports.h"
#include "layouts/manager/LayoutManager.h"
#include "net/HttpRequest.h"
#include "pages/FreeformProject.h"
#include "pages/WorkspaceFreeformProject.h"
#include "project/ProjectRoadHooks.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "styles/manager/StyleManager.h"

void InstallServices() {
  // The foundation's simple HTTP request goes through the HTTP client.
  publish::InstallHttpRequestHandler();
  // The page designer's server runs inside the program: its origin is
  // answered in process, so no server process starts and no socket opens.
  InstallEmbeddedServer(std::make_unique<designerServer::InProcessServerLauncher>());
  StartEmbeddedServer();
  // The project's e-mail settings take the library's texts through the
  // template processor.
  InstallLibraryEmailTextExpander();
  // Error reports stay silent on the threads marked busy. The wizard's
  // load-progress window, which a report closes, is still to come.
  ErrorReportHooks reports;
  reports.isThreadBusy = IsMainThreadBusy;
  SetErrorReportHooks(std::move(reports));
  // The free-form layouts work on whichever project is open.
  static WorkspaceFreeformProject s_freeformProject(project::WorkspaceHolder::Instance());
  SetFreeformProject(&s_freeformProject);
  // Every connection of a project reaches its database through the database
  // layer; the project's stored copy of the tables is what it falls back on.
  ConnectionManager::SetDatabaseInfoFactory(MakeConnectionDatabaseInfo);
  // A table given a new database table carries the rename through the
  // project's lookups, queries, login and saved searches.
  CScriptBuilder::FollowSourceTableRenames();
  // Every project that is opened gets its page layout manager, over its
  // stored layout choices and the layout lists of its business templates,
  // and its style manager, over its stored style choices and the
  // installation's styles.
  project::GetProjectRoadHooks().initBuilderAfterLoad = [](project::Workspace& workspace, bool /*newProject*/) {
    CScriptBuilder* builder = workspace.GetBuilder();
    if (!builder) return;
    layoutManager::LayoutManager::Attach(*builder, &workspace, layoutManager::LayoutFolders::Default(),
                                         std::make_shared<layoutManager::BusinessLayoutLists>(&workspace));
    if (builder->GetStyleSettings()) {
      styleManager::StyleManager::Attach(*builder, &workspace, styleManager::StyleFolders::Default());
    }
    // The builder builds through the engine, which asks the page designer
    // through the workspace's server client.
    buildEngine::BuildEngine::Attach(*builder, &workspace);
  };
  // The build without a window: a full build on the calling thread. An error
  // that stops it before the workers is put to the user as a worker's would
  // be; a build an error stopped has not built the application.
  project::GetProjectRoadHooks().build = [](project::Workspace& workspace) {
    buildEngine::BuildEngine* engine = buildEngine::BuildEngine::Of(&workspace);
    if (!engine) return false;
    try {
      const bool built = engine->Build(buildEngine::BuildEngine::kFullBuild);
      return built && !engine->GetProgress().IsStopped();
    } catch (const CScriptProcException& error) {
      engine->GetProgress().ReportError(error);
      return false;
    }
  };
}

const std::vector<HookLeftForLater>& GetHooksLeftForLater() {
  static const std::vector<HookLeftForLater> hooks = {
      {"ProjectRoadHooks::upgradeDocument", "the upgrader"},
      {"ProjectRoadHooks::fixTableItems", "the upgrader"},
      {"ProjectRoadHooks::runUpgrade", "the upgrader"},
      {"ProjectRoadHooks::runLateUpgradeSteps", "the upgrader"},
      {"ProjectRoadHooks::runFinalUpgradeSteps", "the upgrader"},
      {"ProjectRoadHooks::runFieldFormatUpgrade", "the upgrader"},
      {"ProjectRoadHooks::runTemplateUpgrade", "the upgrader"},
      {"ProjectRoadHooks::fixOriginalTableNames", "the upgrader"},
      {"ProjectRoadHooks::openSubversions", "the sub-version manager"},
      {"ProjectRoadHooks::closeSubversions", "the sub-version manager"},
      {"ProjectRoadHooks::reloadSubversions", "the sub-version manager"},
      {"ProjectRoadHooks::updateCustomFiles", "the sub-version manager"},
      {"ProjectRoadHooks::builderAfterLoad", "the build settings' managers"},
      {"ProjectRoadHooks::userGroupsAfterLoad", "the build settings' managers"},
      {"ProjectRoadHooks::syncLogosWithLanguages", "the build settings' managers"},
      {"ProjectRoadHooks::reloadFolderManagers", "the build settings' managers"},
      {"ProjectRoadHooks::connectAll", "the build engine's database connections"},
      {"ProjectRoadHooks::tidyBackups", "the project backup"},
      {"ProjectRoadHooks::attachBackup", "the project backup"},
      {"ProjectRoadHooks::detachBackup", "the project backup"},
      {"ProjectRoadHooks::createBackup", "the project backup"},
      {"ProjectRoadHooks::openBackup", "the project backup"},
      {"ProjectRoadHooks::analyzeTemplate", "the business-template merger"},
      {"ProjectRoadHooks::mergeTemplate", "the business-template merger"},
      {"ProjectRoadHooks::setupFromTemplate", "the business-template merger"},
      {"ProjectRoadHooks::setupConnectionsAfterTemplate", "the connection manager"},
      {"ProjectRoadHooks::setupConnectionFromDatabase", "the connection manager"},
      {"ProjectRoadHooks::flushDesigner", "the page designer's wizard step"},
      {"ProjectRoadHooks::writeDesignerPageStore", "the page designer's wizard step"},
      {"ProjectRoadHooks::stopDesignerServer", "the page designer's server"},
      {"ProjectRoadHooks::applyDesignerTemplate", "the page designer's wizard step"},
      {"ProjectRoadHooks::isProjectModified", "the wizard"},
      {"ProjectRoadHooks::releaseProject", "the wizard"},
      {"ProjectRoadHooks::askSaveProjectAs", "the wizard's dialogs"},
      {"ProjectRoadHooks::askSaveAsTemplate", "the wizard's dialogs"},
      {"ProjectRoadHooks::askOpenProjectFile", "the wizard's dialogs"},
      {"ProjectRoadHooks::addRecentProject", "the application's recent-project list"},
      {"ErrorReportHooks::closeLoadProgress", "the wizard's load-progress window"},
      {"IPreviewProject", "the wizard's preview in the browser"},
      {"IPreviewServer", "the preview server"},
      {"IPreviewConnections", "the preview server"},
      {"ICannotPreviewNotice", "the application's cannot-preview dialog"},
  };
  return hooks;
}
