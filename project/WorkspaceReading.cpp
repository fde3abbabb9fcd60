// Reading a project file into a workspace: the version sniff, the reading
// road, the root attributes and the building of the object tree.
#include <cstring>
#include <string_view>

#include "foundation/files/TextFiles.h"
#include "foundation/text/IntegerText.h"
#include "foundation/resources/StringIds.h"
#include "foundation/system/SystemServices.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/FileSystem.h"
#include "platform/FileTime.h"
#include "platform/NativePath.h"
#include "platform/SystemError.h"
#include "project/FolderSync.h"
#include "project/ProjectRoadHooks.h"
#include "project/WIStorage.h"
#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageList.h"
#include "project/store/PageStorePath.h"

namespace project {

namespace {

constexpr PropertyName kProject("project");
constexpr PropertyName kTables("tables");
constexpr PropertyName kDeletedTablesInfo("DeletedTablesInfo");

constexpr size_t kVersionHeaderSize = 1024;
constexpr std::string_view kVersionMarker = "version=\"";
constexpr std::string_view kBuildMarker = "build=\"";

const char16_t kLoadingTitle[] = u"Loading Project ...";
const char16_t kCorruptedText[] = u"Project file corrupted.";
const char16_t kErrorCaption[] = u"Error";
const char16_t kNewerVersionText[] = u"Warning! This project was created by newer version of %s!";

void ShowCorrupted(INotifyLoadStatus* sink) {
  if (sink) sink->End();
  OwnedMessageBox(nullptr, kCorruptedText, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void ShowRefusal(INotifyLoadStatus* sink, const CString& text) {
  if (sink) sink->End();
  OwnedMessageBox(nullptr, text, kErrorCaption, MB_OK | MB_ICONERROR);
}

// Reads the project file; only an ordinary file is read, so that a pipe
// never keeps the reader waiting. On failure `refusal` says why, with the
// path as the user writes it.
bool ReadProjectFileBytes(const AbsolutePath& path, std::string& bytes, CString& refusal) {
  if (platform::ReadWholeFile(path, bytes)) return true;
  DWORD error = GetLastError();
  CString shown = Workspace::GetUserPathText(path);
  platform::FileInfo info;
  if (!platform::GetFileInfo(path, info)) {
    refusal = LoadFormatString(IDS_PROJECT_FILE_MISSING, shown);
  } else if (info.isFolder) {
    refusal = LoadFormatString(IDS_PROJECT_FILE_IS_FOLDER, shown);
  } else if (!info.isRegular) {
    refusal = LoadFormatString(IDS_PROJECT_FILE_NOT_REGULAR, shown);
  } else {
    refusal = LoadFormatString(IDS_PROJECT_FILE_UNREADABLE, shown, GetSystemErrorText(error));
  }
  return false;
}

// The names under which saves write their copies before they take a file's
// place: the project file's ".<name>.zavk.XXXXXX", and the page store's
// ".pagesXXXXXX.tmp" (with the journals SQLite keeps beside it) and
// ".PAGES.sqlite.XXXXXX".
bool IsRandomPart(std::u16string_view text) {
  if (text.size() != 6) return false;
  for (char16_t c : text) {
    bool alnum = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!alnum) return false;
  }
  return true;
}

bool IsProjectFileTemporary(std::u16string_view name) {
  // "." + a name ending in ".zavk" + "." + six random characters.
  const std::u16string_view extension = u".zavk.";
  if (name.size() < 1 + 1 + extension.size() + 6 || name[0] != u'.') return false;
  if (!IsRandomPart(name.substr(name.size() - 6))) return false;
  std::u16string_view middle = name.substr(0, name.size() - 6);
  if (middle.size() < extension.size() + 2) return false;
  std::u16string_view tail = middle.substr(middle.size() - extension.size());
  return CString(tail).CompareNoCase(CString(extension)) == 0;
}

bool IsPageStoreTemporary(std::u16string_view name) {
  const std::u16string_view copyPrefix = u".pages";
  const std::u16string_view copySuffix = u".tmp";
  if (name.substr(0, copyPrefix.size()) == copyPrefix && name.size() >= copyPrefix.size() + 6 + copySuffix.size()) {
    std::u16string_view rest = name.substr(copyPrefix.size());
    if (IsRandomPart(rest.substr(0, 6)) && rest.substr(6, copySuffix.size()) == copySuffix) {
      std::u16string_view journal = rest.substr(6 + copySuffix.size());
      return journal.empty() || journal == u"-journal" || journal == u"-wal" || journal == u"-shm";
    }
  }
  const std::u16string_view storePrefix = u".PAGES.sqlite.";
  return name.size() == storePrefix.size() + 6 && name.substr(0, storePrefix.size()) == storePrefix &&
         IsRandomPart(name.substr(storePrefix.size()));
}

void RemoveOldFiles(const AbsolutePath& folder, bool (*isTemporary)(std::u16string_view)) {
  std::vector<platform::FileInfo> entries;
  if (!platform::ListFolder(folder.GetText(), CString(u"*"), entries)) return;
  ULONGLONG started = FileTimeToUInt64(platform::GetProgramStartTime());
  for (const platform::FileInfo& entry : entries) {
    if (entry.isFolder || entry.isLink || !entry.isRegular) continue;
    if (!isTemporary(entry.name.view())) continue;
    // One of this run's own writes may be under way.
    if (FileTimeToUInt64(entry.lastWriteTime) >= started) continue;
    platform::DeleteFile((folder + RelativePath(entry.name)).GetText());
  }
}

}  // namespace

ProjectVersion Workspace::ReadVersionHeader(const AbsolutePath& path) {
  std::string head;
  platform::FileReader reader;
  if (reader.Open(path)) {
    head.resize(kVersionHeaderSize);
    size_t filled = 0;
    while (filled < head.size()) {
      long long got = reader.Read(head.data() + filled, head.size() - filled);
      if (got <= 0) break;
      filled += static_cast<size_t>(got);
    }
    head.resize(filled);
  }
  ProjectVersion version;
  std::string_view view(head);
  size_t first = view.find(kVersionMarker);
  if (first != std::string_view::npos) {
    // The first marker is the declaration's, the second the root element's.
    size_t second = view.find(kVersionMarker, first + kVersionMarker.size());
    if (second != std::string_view::npos) {
      std::string_view value = view.substr(second + kVersionMarker.size());
      size_t quote = value.find('"');
      if (quote != std::string_view::npos) value = value.substr(0, quote);
      version.major = ReadLeadingInt(value);
      size_t point = value.find('.');
      if (point != std::string_view::npos) version.minor = ReadLeadingInt(value.substr(point + 1));
    }
  }
  size_t build = view.find(kBuildMarker);
  if (build != std::string_view::npos) version.build = ReadLeadingInt(view.substr(build + kBuildMarker.size()));
  return version;
}

std::shared_ptr<Workspace> Workspace::OpenProjectFile(const AbsolutePath& path, bool makeWorkingCopies,
                                                      INotifyLoadStatus* sink) {
  return ReadProject(path, nullptr, makeWorkingCopies, sink);
}

std::shared_ptr<Workspace> Workspace::OpenProjectBytes(const AbsolutePath& path, const std::string& bytes,
                                                       bool makeWorkingCopies, INotifyLoadStatus* sink) {
  return ReadProject(path, &bytes, makeWorkingCopies, sink);
}

std::shared_ptr<Workspace> Workspace::ReadProject(const AbsolutePath& path, const std::string* bytes,
                                                  bool makeWorkingCopies, INotifyLoadStatus* sink) {
  std::shared_ptr<ProjectDocument> document = LoadProjectDocument(path, bytes, sink);
  if (!document) return nullptr;
  return OpenProjectDocument(path, std::move(document), makeWorkingCopies, sink);
}

std::shared_ptr<ProjectDocument> Workspace::LoadProjectDocument(const AbsolutePath& path, const std::string* bytes,
                                                                INotifyLoadStatus* sink) {
  if (sink) {
    sink->Begin(kLoadingTitle);
    sink->Update(u"Reading project file ...", 5);
  }
  std::string text;
  {
    std::string read;
    if (!bytes) {
      CString refusal;
      if (!ReadProjectFileBytes(path, read, refusal)) {
        ShowRefusal(sink, refusal);
        return nullptr;
      }
      bytes = &read;
    }
    if (!DecodeProjectFile(*bytes, text)) {
      ShowCorrupted(sink);
      return nullptr;
    }
  }
  auto document = std::make_shared<ProjectDocument>();
  if (sink) sink->Update(u"Parsing project file ...", 25);
  if (!document->LoadText(text)) {
    ShowCorrupted(sink);
    return nullptr;
  }
  std::string().swap(text);

  // Well-formed XML of another kind would otherwise reach the language check
  // and be reported as a project in a language nobody named.
  pugi::xml_node root = document->GetDocument().first_child();
  if (root.type() != pugi::node_element || std::strcmp(root.name(), kProject.GetText()) != 0) {
    ShowRefusal(sink, LoadFormatString(IDS_NOT_A_PROJECT_FILE, Workspace::GetUserPathText(path)));
    return nullptr;
  }
  if (IsNestedDeeperThan(root, kMaxProjectDepth)) {
    ShowRefusal(sink, LoadFormatString(IDS_PROJECT_FILE_TOO_DEEP, Workspace::GetUserPathText(path), kMaxProjectDepth));
    return nullptr;
  }

  std::vector<CString> missing;
  int languages = CheckProjectLanguages(document->GetDocument(), missing);
  if (languages != 0) {
    if (sink) sink->End();
    if (!ReportProjectLanguageCheck(nullptr, languages, missing)) return nullptr;
    if (sink) sink->Begin(kLoadingTitle);
  }
  return document;
}

std::shared_ptr<Workspace> Workspace::OpenProjectDocument(const AbsolutePath& path,
                                                          std::shared_ptr<ProjectDocument> document,
                                                          bool makeWorkingCopies, INotifyLoadStatus* sink) {
  if (!document) return nullptr;
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  auto workspace = std::make_shared<Workspace>();
  workspace->m_pathProjectFile = path;
  AbsolutePath folder = workspace->GetProjectFolder();
  if (!AreProjectFoldersComplete(folder)) EnsureProjectFolders(folder);
  RemoveStaleTemporaries(folder);
  // The working copies are refreshed below, each to what clearing and
  // copying again would give, without copying files that did not change.
  if (makeWorkingCopies) EmptyFolder(workspace->GetTmpFolder(), false, {u"webserver.conf", u"php.conf"});
  RunHook(hooks.tidyBackups, *workspace);
  RunHook(hooks.attachBackup, *workspace, false);

  int build = 0;
  workspace->ReadVersionAttributes(document->GetDocument(), build);
  ProjectVersion version = workspace->GetVersion();
  version.build = build;
  bool olderFormat = IsOlderProjectFormat(version);
  if (sink) sink->Update(u"Initializing project structures ...", 50);
  RunHook(hooks.upgradeDocument, *workspace, document->GetDocument(), CString());

  if (makeWorkingCopies) {
    if (sink) sink->Update(u"Copying files ...", 73);
    workspace->OpenVisualCopy();
    workspace->OpenStylesCopy();
    workspace->PrepareStyleCache();
    workspace->OpenFilesCopy();
    workspace->OpenLayoutsCopy();
    workspace->OpenPageTemplatesCopy();
    workspace->OpenSubversionCopy();
    // The page designer's data lives in the working copy of the page store,
    // which saving commits to the project folder. A project whose store
    // cannot be opened cannot be worked on: its pages would be lost.
    CString storeError;
    if (!workspace->GetDesignerStorage().GetDataStore().Open(workspace->GetPageStoreFile().GetText(), storeError)) {
      if (sink) sink->End();
      AppMessageBox(storeError);
      RunHook(hooks.detachBackup, *workspace);
      return nullptr;
    }
    if (!storeError.IsEmpty()) AppMessageBox(storeError);
  }

  workspace->BuildObjectTree(document, olderFormat, false, sink);
  // Opened in the designer here, not in every object tree: the temporary
  // projects read for a merge or an upgrade must not replace the open one.
  workspace->GetDesignerStorage().MakeProjectConfig(false);
  CScriptBuilder* builder = workspace->GetBuilder();
  if (builder->GetRTEType().IsEmpty()) builder->SetRTEType(u"BASIC");
  RunHook(hooks.builderAfterLoad, *workspace);
  RunHook(hooks.fixTableItems, *workspace);
  RunHook(hooks.runUpgrade, *workspace);
  RunHook(hooks.runLateUpgradeSteps, *workspace);
  RunHook(hooks.userGroupsAfterLoad, *workspace);
  if (ConnectionManager* connections = workspace->GetConnectionManager()) {
    if (int skipped = connections->RemoveMalformedConnections()) {
      if (sink) sink->End();
      AppMessageBox(LoadFormatString(IDS_SKIPPED_CONNECTIONS, skipped));
    }
  }
  if (sink) sink->Update(u"Updating project structures ...", 75);

  workspace->m_nVersionState = ::GetVersionState(version);
  if (workspace->m_nVersionState == kVersionStateNewer) {
    if (sink) sink->End();
    AppMessageBox(FormatString(kNewerVersionText, kProgramName));
  }
  return workspace;
}

bool Workspace::ReadVersionAttributes(const pugi::xml_document& document, int& build) {
  pugi::xml_node root = document.first_child();
  if (!root) return false;
  m_strApp = FromUtf8String(root.attribute("app").value());
  m_strVersion = FromUtf8String(root.attribute("version").value());
  m_nBuild = ReadLeadingInt(root.attribute("build").value());
  build = m_nBuild;
  return true;
}

void Workspace::BuildObjectTree(std::shared_ptr<ProjectDocument> document, bool olderFormat, bool newProject,
                                INotifyLoadStatus* sink) {
  m_pDocument = std::move(document);
  if (!m_pDocument) return;
  pugi::xml_node project = FindOrAppendChild(m_pDocument->GetDocument(), kProject);
  pugi::xml_node tables = FindOrAppendChild(project, kTables);
  pugi::xml_node deleted = FindOrAppendChild(project, kDeletedTablesInfo);
  if (sink) sink->Update(u"Initializing project structures ...", 70);
  // Marked on this document only: a load on another thread, or a build
  // reading another project meanwhile, builds its items as it would anyway.
  m_pDocument->SetOlderProjectLoad(olderFormat);
  m_pConnectionManager = std::make_shared<ConnectionManager>(project, this);
  m_pBuilder = std::make_shared<CScriptBuilder>(project, this);
  m_pTables = std::make_shared<CBuilderStorage>(tables, this);
  m_pDeletedTables = std::make_shared<CDeletedStorage>(deleted, this);
  m_pSubVersionManager = std::make_shared<SubVersionManager>(project, this);
  m_pDocument->SetOlderProjectLoad(false);
  m_pBuilder->InitAfterLoad(newProject);
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  RunHook(hooks.initBuilderAfterLoad, *this, newProject);
  RunHook(hooks.syncLogosWithLanguages, *this);
}

CString Workspace::GetUserPathText(const AbsolutePath& path) {
  if (auto native = platform::ProgramToNativePath(path.GetText())) return FromUtf8String(*native);
  return path.GetText();
}

void Workspace::RemoveStaleTemporaries(const AbsolutePath& projectFolder) {
  RemoveOldFiles(projectFolder, IsProjectFileTemporary);
  RemoveOldFiles(projectFolder + RelativePath(u"subversion"), IsPageStoreTemporary);
  RemoveOldFiles(projectFolder + RelativePath(u"tmp\\subversion"), IsPageStoreTemporary);
}

void Workspace::RunFinalUpgradeSteps() { RunHook(GetProjectRoadHooks().runFinalUpgradeSteps, *this); }

}  // namespace project
