// The holder of the open project and the roads through it.
#include "project/WorkspaceHolder.h"

#include "foundation/environment/AppEnvironment.h"
#include "project/ProjectFolderGuard.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/Crc32.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/FileSystem.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFolderHold.h"
#include "project/ProjectRoadHooks.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/startup/SingletonHolder.h"
#include "project/store/PageStorePath.h"

namespace project {

namespace {

constexpr int kAlwaysAskAbove = 10;
const char16_t kTemplateSavedText[] = u"Template \"%s\" has been saved to \"%s\"";

AbsolutePath ChosenProjectFile(const SaveProjectAsChoice& choice) {
  return AbsolutePath(choice.location) + RelativePath(choice.name + u"." + kProjectFileExtension);
}

}  // namespace

WorkspaceHolder& WorkspaceHolder::Instance() { return SingletonHolder<WorkspaceHolder>::Instance(); }

Workspace* WorkspaceHolder::GetWorkspace() {
  std::lock_guard lock(m_mutex);
  return m_pWorkspace.get();
}

std::shared_ptr<Workspace> WorkspaceHolder::GetWorkspacePtr() const {
  std::lock_guard lock(m_mutex);
  return m_pWorkspace;
}

bool WorkspaceHolder::IsProjectOpen() const {
  std::lock_guard lock(m_mutex);
  return m_pWorkspace != nullptr;
}

void WorkspaceHolder::Hold(std::shared_ptr<Workspace> workspace) {
  std::shared_ptr<Workspace> previous;
  {
    std::lock_guard lock(m_mutex);
    previous = std::move(m_pWorkspace);
    m_pWorkspace = std::move(workspace);
  }
  // The previous project goes outside the lock: its items may ask the holder.
}

bool WorkspaceHolder::CloseProject(bool ask, INotifyLoadStatus* sink) {
  std::shared_ptr<Workspace> workspace = GetWorkspacePtr();
  if (!workspace) return true;
  CBuilderStorage* tables = workspace->GetTables();
  int count = tables ? tables->GetTables().Count() : 0;
  if (count == 0) return true;
  // Printing a large project for the comparison costs more than the
  // question: it is always asked about.
  if (count <= kAlwaysAskAbove &&
      workspace->ComputeTextChecksum() == workspace->GetSavedChecksum()) {
    return true;
  }
  if (!ask) return true;
  int answer = AppMessageBoxEx(LoadFormatString(IDS_SAVE_CHANGES, workspace->GetProjectFilePath().GetText()),
                               MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  // A save that failed keeps the project: closing now would lose the changes.
  if (answer == IDYES) return SaveProject(true, false, sink);
  return true;
}

bool WorkspaceHolder::SaveProject(bool offerCopy, bool createBackup, INotifyLoadStatus* sink) {
  std::shared_ptr<Workspace> workspace = GetWorkspacePtr();
  if (!workspace) return false;
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  if (offerCopy && workspace->IsSaveState() && hooks.askSaveProjectAs) {
    SaveProjectAsChoice choice = hooks.askSaveProjectAs(SaveAsDialogMode::OlderProject, workspace->GetProjectName());
    if (choice.result == SaveProjectAsChoice::kOverwriteInPlace) return workspace->Save(false, sink);
    if (choice.result != IDOK) return false;
    return workspace->SaveAs(ChosenProjectFile(choice), sink);
  }
  return workspace->Save(createBackup, sink);
}

bool WorkspaceHolder::SaveProjectAs(INotifyLoadStatus* sink) {
  std::shared_ptr<Workspace> workspace = GetWorkspacePtr();
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  if (!workspace || !hooks.askSaveProjectAs) return false;
  SaveProjectAsChoice choice = hooks.askSaveProjectAs(SaveAsDialogMode::Ordinary, workspace->GetProjectName());
  if (choice.result != IDOK) return false;
  return workspace->SaveAs(ChosenProjectFile(choice), sink);
}

AbsolutePath WorkspaceHolder::AskProjectFilePath() {
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  return hooks.askOpenProjectFile ? hooks.askOpenProjectFile() : AbsolutePath();
}

bool WorkspaceHolder::OpenProject(const AbsolutePath& requested, bool askSave, bool makeWorkingCopies,
                                  INotifyLoadStatus* sink) {
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  std::shared_ptr<Workspace> current = GetWorkspacePtr();
  if (current && (!hooks.isProjectModified || hooks.isProjectModified()) && !CloseProject(askSave, sink)) {
    return false;
  }
  AbsolutePath path = requested.IsEmpty() ? AskProjectFilePath() : requested;
  if (path.IsEmpty()) return false;
  // The file is read and checked before anything (the lock file included)
  // is made beside it: a file refused leaves its folder as it was.
  std::shared_ptr<ProjectDocument> document = Workspace::LoadProjectDocument(path, nullptr, sink);
  if (!document) return false;
  ProjectVersion version = Workspace::ReadVersionHeader(path);
  AbsolutePath folder = path.GetFolder();
  // Held from here on, so that no other instance opens it meanwhile.
  ProjectFolderHold hold;
  if (!hold.Acquire(folder)) return false;
  if (version.major >= 10 && !CheckPagesDatabase(ProjectPageStore(folder))) return false;

  if (current) {
    if (hooks.releaseProject) {
      hooks.releaseProject(*current);
    } else {
      current->Close();
    }
  }
  RunHook(hooks.stopDesignerServer);
  std::shared_ptr<Workspace> workspace =
      Workspace::OpenProjectDocument(path, std::move(document), makeWorkingCopies, sink);
  Hold(workspace);
  current.reset();
  if (!workspace) return false;
  workspace->HoldProjectFolder();
  // Closing a project nobody changed since it was read asks nothing.
  workspace->UpdateSavedChecksum(std::string());
  RunHook(hooks.openBackup, *workspace, false);
  RunHook(hooks.openSubversions, *workspace);
  return true;
}

bool WorkspaceHolder::NewProject(const CString& name, const AbsolutePath& folder, INotifyLoadStatus* sink) {
  // A folder another instance works in is not prepared (emptied) for a new one.
  ProjectFolderHold hold;
  if (!hold.Acquire(folder)) return false;
  std::shared_ptr<Workspace> workspace = Workspace::CreateNewProject(name, folder, sink);
  if (!workspace) return false;
  workspace->HoldProjectFolder();
  Hold(workspace);
  RunHook(GetProjectRoadHooks().openSubversions, *workspace);
  return true;
}

bool WorkspaceHolder::NewProjectFromBusinessTemplate(const CString& name, const AbsolutePath& folder,
                                                     const BusinessTemplateEntry& entry, INotifyLoadStatus* sink) {
  std::shared_ptr<Workspace> workspace;
  if (CreateFolders(folder, CreateFolderMode::Silent) == kFolderCreated) {
    AbsolutePath subversion = folder + RelativePath(u"subversion");
    CreateFolders(subversion, CreateFolderMode::Silent);
    platform::CopyFile(ProjectPageStore(entry.GetTemplateFolder()), PageStoreIn(subversion), false);
    SetProjectsFolder(folder.GetFolder());
    workspace = Workspace::CreateNewProject(name, folder, sink);
    if (workspace) {
      workspace->SetTemplateEntry(entry);
      const ProjectRoadHooks& hooks = GetProjectRoadHooks();
      RunHook(hooks.setupFromTemplate, *workspace, entry);
      RunHook(hooks.detachBackup, *workspace);
      workspace->HoldProjectFolder();
    }
  }
  Hold(workspace);
  return workspace != nullptr;
}

bool WorkspaceHolder::ApplyBusinessTemplate(const std::shared_ptr<IDatabaseInfo>& database,
                                            const BusinessTemplateEntry& entry, INotifyLoadStatus* sink) {
  std::shared_ptr<Workspace> current = GetWorkspacePtr();
  if (!current) return false;
  std::shared_ptr<Workspace> rebuilt = Workspace::RebuildFromBusinessTemplate(database, *current, entry, sink);
  if (!rebuilt) return false;
  rebuilt->HoldProjectFolder();
  Hold(rebuilt);
  current.reset();
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  RunHook(hooks.runFieldFormatUpgrade, *rebuilt);
  if (ConnectionManager* connections = rebuilt->GetConnectionManager()) {
    connections->SetLastDbSyncTime(GetCurrentFileTime(), CString());
  }
  if (CScriptBuilder* builder = rebuilt->GetBuilder()) builder->SetAlreadyBuilt(false);
  RunHook(hooks.openSubversions, *rebuilt);
  return true;
}

void WorkspaceHolder::MergeBusinessTemplate(const BusinessTemplateEntry& entry, INotifyLoadStatus* sink) {
  std::shared_ptr<Workspace> workspace = GetWorkspacePtr();
  if (!workspace) return;
  workspace->MergeBusinessTemplate(entry, sink);
  if (ConnectionManager* connections = workspace->GetConnectionManager()) {
    connections->SetLastDbSyncTime(GetCurrentFileTime(), CString());
  }
  if (CScriptBuilder* builder = workspace->GetBuilder()) builder->SetAlreadyBuilt(false);
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  RunHook(hooks.runFieldFormatUpgrade, *workspace);
  RunHook(hooks.openBackup, *workspace, true);
}

void WorkspaceHolder::AnalyzeBusinessTemplate(const BusinessTemplateEntry& entry, INotifyLoadStatus* sink) {
  if (std::shared_ptr<Workspace> workspace = GetWorkspacePtr()) workspace->AnalyzeBusinessTemplate(entry, sink);
}

bool WorkspaceHolder::SaveProjectAsTemplate(INotifyLoadStatus* sink) {
  std::shared_ptr<Workspace> workspace = GetWorkspacePtr();
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  if (!workspace || !hooks.askSaveAsTemplate) return false;
  SaveTemplateChoice choice = hooks.askSaveAsTemplate();
  if (!choice.ok) return false;
  if (!workspace->SaveAsBusinessTemplate(choice.name, choice.allTables, sink)) return false;
  BusinessTemplateEntry entry(choice.name);
  AppMessageBoxEx(FormatString(kTemplateSavedText, choice.name, entry.GetTemplateFolder().GetText()), MB_OK);
  return true;
}

}  // namespace project
