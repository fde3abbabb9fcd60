// The steps of the project roads (open, save, save as, new project, business
// templates) that belong to subsystems built above the project model: the
// upgrader, the build settings' managers, the backup, the business-template
// merger, the page designer, the wizard and its dialogs, the application's
// recent-project list. Each subsystem installs its steps at start-up, before
// a project is opened; a step nobody installed is left out of the road.
#pragma once

#include <functional>
#include <set>

#include <pugixml.hpp>

#include "project/BusinessTemplateEntry.h"
#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/LoadStatus.h"

namespace project {

class Workspace;
class IDatabaseInfo;

// What the save-as dialog returned: IDOK with a name and a location, IDCANCEL,
// or kOverwriteInPlace from its link for projects of an older version.
struct SaveProjectAsChoice {
  static constexpr int kOverwriteInPlace = 1000;
  int result = 0;
  CString name;
  CString location;
};

// What the save-as-template dialog returned.
struct SaveTemplateChoice {
  bool ok = false;
  CString name;
  bool allTables = false;
};

enum class SaveAsDialogMode { Ordinary, OlderProject };

struct ProjectRoadHooks {
  using WorkspaceStep = std::function<void(Workspace&)>;

  // Upgrade, versions and revisions.
  std::function<void(Workspace&, pugi::xml_document&, const CString& argument)> upgradeDocument;
  WorkspaceStep fixTableItems;
  WorkspaceStep runUpgrade;
  WorkspaceStep runLateUpgradeSteps;
  WorkspaceStep runFinalUpgradeSteps;
  WorkspaceStep runFieldFormatUpgrade;
  // The second template step over a parsed template document, and the
  // normalisation of the original-table names of its tables (with the
  // database's flag when a database is known).
  std::function<void(pugi::xml_document&)> runTemplateUpgrade;
  std::function<void(pugi::xml_document&, bool databaseFlag)> fixOriginalTableNames;
  // The sub-version manager's steps when a project opens, closes, moves.
  WorkspaceStep openSubversions;
  WorkspaceStep closeSubversions;
  WorkspaceStep reloadSubversions;
  WorkspaceStep updateCustomFiles;

  // The build settings: after the object tree is built and after loading;
  // after a save as, its managers read the new folder again.
  std::function<void(Workspace&, bool newProject)> initBuilderAfterLoad;
  WorkspaceStep builderAfterLoad;
  WorkspaceStep userGroupsAfterLoad;
  WorkspaceStep syncLogosWithLanguages;
  WorkspaceStep reloadFolderManagers;
  std::function<bool(Workspace&)> build;
  std::function<bool(Workspace&)> connectAll;

  // The project backup (zip archives in the project's "backup" folder).
  WorkspaceStep tidyBackups;
  std::function<void(Workspace&, bool deleteStaleLock)> attachBackup;
  WorkspaceStep detachBackup;
  WorkspaceStep createBackup;
  std::function<void(Workspace&, bool force)> openBackup;

  // The business-template merger.
  std::function<void(Workspace&, const BusinessTemplateEntry&, IDatabaseInfo*)> analyzeTemplate;
  std::function<void(Workspace&, const BusinessTemplateEntry&, IDatabaseInfo*, INotifyLoadStatus*)> mergeTemplate;
  std::function<void(Workspace&, const BusinessTemplateEntry&)> setupFromTemplate;
  // The connection manager's steps after a project was made from a template.
  WorkspaceStep setupConnectionsAfterTemplate;
  std::function<void(Workspace&, const CString& connectionId, IDatabaseInfo*)> setupConnectionFromDatabase;

  // The page designer: its pending edits into the project, its own page
  // store written to a file (true when written), its server stopped, the
  // template applied to the project-wide pages.
  WorkspaceStep flushDesigner;
  std::function<bool(Workspace&, const AbsolutePath& target)> writeDesignerPageStore;
  std::function<void()> stopDesignerServer;
  std::function<void(Workspace&, const CString& templateName)> applyDesignerTemplate;

  // The wizard: whether the open project was changed in it, and its release
  // of the open project before another one is read.
  std::function<bool()> isProjectModified;
  WorkspaceStep releaseProject;

  // Dialogs.
  std::function<SaveProjectAsChoice(SaveAsDialogMode, const CString& projectName)> askSaveProjectAs;
  std::function<SaveTemplateChoice()> askSaveAsTemplate;
  std::function<AbsolutePath()> askOpenProjectFile;

  // The application's list of recent projects.
  std::function<void(const AbsolutePath&, const std::set<CString>& databaseKinds, const CString& version)>
      addRecentProject;
};

// The process's hooks. Installed on the main thread before any project opens.
ProjectRoadHooks& GetProjectRoadHooks();

// Runs a step when it is installed.
template <class Hook, class... Args>
void RunHook(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace project
