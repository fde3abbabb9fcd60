// Creating a new, empty project in a folder, and one from a business template.
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/text/MessageBoxes.h"
#include "platform/FileSystem.h"
#include "project/FolderSync.h"
#include "project/ProjectRoadHooks.h"
#include "project/Workspace.h"

namespace project {

namespace {

const char16_t kOverwriteText[] = u"Directory %s exists already. Do you want to overwrite it?";
const char16_t kEmptyFoldersText[] =
    u"Directory %s already holds files in its source, business or output folder.\r\n"
    u"A new project there starts with these folders empty. Do you want to delete their contents?";

bool HoldsProjectFile(const AbsolutePath& folder) {
  std::vector<platform::FileInfo> entries;
  return platform::ListFolder(folder, u"*.zavk", entries) &&
         std::any_of(entries.begin(), entries.end(), [](const platform::FileInfo& entry) { return !entry.isFolder; });
}

bool HoldsAnything(const AbsolutePath& folder) {
  std::vector<platform::FileInfo> entries;
  return platform::ListFolder(folder, u"*", entries) && !entries.empty();
}

}  // namespace

bool Workspace::PrepareNewProjectFolder(const AbsolutePath& folder, INotifyLoadStatus* sink) {
  CString error;
  if (CreateFolderPath(folder, CreateFolderMode::Silent, error) != kFolderCreated) {
    if (sink) sink->End();
    AppMessageBoxEx(error, MB_OK | MB_ICONWARNING);
    return false;
  }
  bool agreed = false;
  if (HoldsProjectFile(folder)) {
    if (sink) sink->End();
    if (AppMessageBoxEx(FormatString(kOverwriteText, folder.GetText()), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return false;
    }
    agreed = true;
  }
  // The folders a new project starts empty are only emptied with the user's
  // word: a folder chosen by mistake keeps its files.
  bool emptyNeeded = false;
  for (const char16_t* name : {u"source", u"business", u"output"}) {
    if (HoldsAnything(folder + RelativePath(name))) emptyNeeded = true;
  }
  if (emptyNeeded && !agreed) {
    if (sink) sink->End();
    if (AppMessageBoxEx(FormatString(kEmptyFoldersText, folder.GetText()), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return false;
    }
  }
  if (sink) sink->Begin(u"Initializing project environment...");
  EnsureProjectFolders(folder);
  CreateFolders(folder + RelativePath(u"output"), CreateFolderMode::Silent);
  for (const char16_t* name : {u"source", u"business", u"output"}) EmptyFolder(folder + RelativePath(name), true);
  return true;
}

std::shared_ptr<Workspace> Workspace::CreateNewProject(const CString& name, const AbsolutePath& folder,
                                                       INotifyLoadStatus* sink) {
  if (!PrepareNewProjectFolder(folder, sink)) return nullptr;
  auto workspace = std::make_shared<Workspace>();
  workspace->m_pathProjectFile = folder + RelativePath(name + u"." + kProjectFileExtension);
  ClearWorkingCopies(workspace->GetTmpFolder());
  workspace->PrepareStyleCache();
  // A new project's pages are kept in its working page store from the start,
  // as an opened project's are: saving commits that store. A project made
  // from a business template already has the template's pages in its folder;
  // they are the working copy's start, or saving would replace them.
  workspace->OpenSubversionCopy();
  CString storeError;
  if (!workspace->GetDesignerStorage().GetDataStore().Open(workspace->GetPageStoreFile().GetText(), storeError)) {
    if (sink) sink->End();
    AppMessageBox(storeError);
    return nullptr;
  }
  workspace->BuildObjectTree(std::make_shared<ProjectDocument>(), false, true, sink);
  workspace->GetDesignerStorage().MakeProjectConfig(true);
  workspace->m_nVersionState = kVersionStateCurrent;
  workspace->m_strVersion = kProjectFormatVersion;
  RunHook(GetProjectRoadHooks().attachBackup, *workspace, true);
  return workspace;
}

std::shared_ptr<Workspace> Workspace::CreateFromTemplateEntry(const CString& name, const AbsolutePath& folder,
                                                              INotifyLoadStatus* sink,
                                                              const BusinessTemplateEntry& entry) {
  std::shared_ptr<Workspace> workspace = CreateNewProject(name, folder, sink);
  if (!workspace) return nullptr;
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  RunHook(hooks.setupFromTemplate, *workspace, entry);
  RunHook(hooks.setupConnectionsAfterTemplate, *workspace);
  return workspace;
}

}  // namespace project
