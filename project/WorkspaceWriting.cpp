// Writing the open project: the project text and its checksum, the project
// file, the commit of the working copies, and saving into another folder.
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/system/SystemServices.h"
#include "foundation/text/Crc32.h"
#include "project/ProjectDocument.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "project/FolderSync.h"
#include "project/ProjectRoadHooks.h"
#include "project/Workspace.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/PageStorePath.h"

namespace project {

namespace {

const char16_t kSavingTitle[] = u"Saving project...";
const char16_t kSaveFailedText[] = u"The project could not be saved to\r\n%s\r\n\r\n%s";
const char16_t kReplaceProjectText[] = u"%s already exists.\r\nDo you want to replace it?";

// The project file holds connection passwords: only its owner may read it.
// A file the user made read-only is replaced only when the user says so: the
// replacement would not feel the protection (it takes the old file's name),
// and a run without a screen takes the answer No.
bool WriteProjectFile(const AbsolutePath& path, const std::string& text) {
  platform::FileInfo info;
  if (platform::GetFileInfo(path.GetText(), info) && info.isRegular && info.isReadOnly &&
      AppMessageBoxEx(LoadFormatString(IDS_PROJECT_FILE_READ_ONLY, Workspace::GetUserPathText(path)),
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    return false;
  }
  if (platform::WritePrivateFile(path, text)) return true;
  DWORD error = GetLastError();
  OwnedMessageBox(nullptr, FormatString(kSaveFailedText, path.GetText(), GetSystemErrorText(error)), u"Error",
                  MB_OK | MB_ICONERROR);
  return false;
}

void AddToRecentProjects(Workspace& workspace, const AbsolutePath& path) {
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  if (!hooks.addRecentProject) return;
  std::set<CString> kinds;
  if (ConnectionManager* connections = workspace.GetConnectionManager()) kinds = connections->GetDatabaseTypeNames();
  hooks.addRecentProject(path, kinds, kProjectFormatVersion);
}

}  // namespace

pugi::xml_document& Workspace::PrepareForSerialisation(int mode, bool createBackup) {
  if (m_pBuilder) m_pBuilder->Flush(mode);
  // A value of blanks that items were since written beside is layout now:
  // printed, it would be dropped at the next reading.
  DropLayoutWhitespace(GetDocument());
  if (createBackup) RunHook(GetProjectRoadHooks().createBackup, *this);
  return GetDocument();
}

std::string Workspace::GetXmlText(bool createBackup) {
  PrepareForSerialisation(2, createBackup);
  return m_pDocument->GetXmlText();
}

unsigned Workspace::UpdateSavedChecksum(const std::string& text) {
  m_nSavedChecksum = text.empty() ? ComputeTextChecksum() : GetSharedCrc32().Compute(text);
  return m_nSavedChecksum;
}

unsigned Workspace::ComputeTextChecksum() {
  if (!m_pDocument) return GetSharedCrc32().Compute(std::string_view());
  PrepareForSerialisation(2, false);
  return ProjectTextChecksum(m_pDocument->GetDocument());
}

bool Workspace::Save(bool createBackup, INotifyLoadStatus* sink) {
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  if (sink) {
    sink->Begin(kSavingTitle);
    sink->Update(u"Preparing project structures...", 30);
  }
  if (!createBackup) RunHook(hooks.flushDesigner, *this);
  std::string text = GetXmlText(createBackup);
  unsigned crc = GetSharedCrc32().Compute(text);
  if (!WriteProjectFile(GetProjectFilePath(), text)) {
    // The old file is whole, and the project still counts as changed. The
    // folders are left matching the old file.
    if (sink) sink->End();
    return false;
  }
  m_nSavedChecksum = crc;
  m_nVersionState = kVersionStateCurrent;
  if (sink) sink->Update(u"Saving project files...", 70);
  AbsolutePath folder = GetProjectFolder();
  CommitVisual(folder);
  CommitStyles(folder);
  CommitFiles(folder);
  CommitLayouts(folder);
  CommitPageTemplates(folder);
  bool committed = CommitSubversion(folder);
  AddToRecentProjects(*this, GetProjectFilePath());
  if (sink) sink->End();
  if (!committed) {
    OwnedMessageBox(nullptr,
                    FormatString(kSaveFailedText, ProjectPageStore(folder).GetText(),
                                 GetSystemErrorText(GetLastError())),
                    u"Error", MB_OK | MB_ICONERROR);
  }
  return committed;
}

bool Workspace::SaveAs(const AbsolutePath& newFilePath, INotifyLoadStatus* sink) {
  if (newFilePath.IsEmpty()) return false;
  if (newFilePath == GetProjectFilePath()) return Save(false, sink);
  AbsolutePath newFolder = newFilePath.GetFolder();
  AbsolutePath oldFolder = GetProjectFolder();
  bool sameFolder = newFolder == oldFolder;

  // Another project's file is replaced, and its backups go, only when the
  // user says so.
  bool replacing = PathExists(newFilePath);
  if (replacing && AppMessageBoxEx(FormatString(kReplaceProjectText, newFilePath.GetText()),
                                   MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return false;
  }
  ProjectFolderHold newHold;
  if (!sameFolder && IsFolder(newFolder) && !newHold.Acquire(newFolder)) return false;

  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  if (sink) {
    sink->Begin(kSavingTitle);
    sink->Update(u"Preparing project structures...", 30);
  }
  if (CreateFolders(newFolder, CreateFolderMode::Silent) == kFolderCreated) EnsureProjectFolders(newFolder);
  if (!sameFolder && !newHold.IsHeld()) newHold.Acquire(newFolder);

  // File databases move along; the connection strings follow them, and go
  // back when the new project file cannot be written.
  std::vector<std::pair<CString, CString>> connectionStrings;
  if (m_pConnectionManager) {
    for (const CString& id : m_pConnectionManager->ListConnectionIds()) {
      ConnectionManager::Connections::Iterator connection = m_pConnectionManager->FindConnection(id);
      connectionStrings.emplace_back(id, connection.Get()->GetConnectionString());
      CopyDatabaseFileIntoProject(id, oldFolder, newFolder);
    }
  }
  std::string text = GetXmlText(false);
  if (!WriteProjectFile(newFilePath, text)) {
    for (const auto& [id, connectionString] : connectionStrings) {
      m_pConnectionManager->SetConnectionString(id, connectionString);
    }
    if (sink) sink->End();
    return false;
  }
  UpdateSavedChecksum(text);
  m_nVersionState = kVersionStateCurrent;
  if (sink) sink->Update(u"Saving project files...", 70);

  if (!sameFolder) {
    // The working copy comes whole (its pages, styles and layouts with it);
    // the project's own styles follow from it below.
    FolderSyncOptions copy;
    for (const char16_t* tree : {u"tmp", u"output", u"source", u"images", u"business"}) {
      SyncFolder(oldFolder + RelativePath(tree), newFolder + RelativePath(tree), copy);
    }
  }
  CommitVisual(newFolder);
  CommitStyles(newFolder);
  CommitFiles(newFolder);
  CommitLayouts(newFolder);
  CommitPageTemplates(newFolder);
  CommitSubversion(newFolder);

  RunHook(hooks.detachBackup, *this);
  m_pathProjectFile = newFilePath;
  if (!sameFolder) m_folderHold = std::move(newHold);
  RunHook(hooks.detachBackup, *this);
  RunHook(hooks.attachBackup, *this, false);
  if (replacing && !sameFolder) EmptyFolder(newFolder + RelativePath(u"backup"), false);
  RunHook(hooks.createBackup, *this);

  RunHook(hooks.reloadSubversions, *this);
  RunHook(hooks.reloadFolderManagers, *this);
  AddToRecentProjects(*this, newFilePath);
  if (sink) sink->End();
  return true;
}

}  // namespace project
