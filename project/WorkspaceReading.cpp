// Reading a project file into a workspace: the version sniff, the reading
// road, the root attributes and the building of the object tree.
#include <string_view>

#include "foundation/files/TextFiles.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/MessageBoxes.h"
#include "platform/FileSystem.h"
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
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  auto workspace = std::make_shared<Workspace>();
  workspace->m_pathProjectFile = path;
  AbsolutePath folder = workspace->GetProjectFolder();
  if (!AreProjectFoldersComplete(folder)) EnsureProjectFolders(folder);
  // The working copies are refreshed below, each to what clearing and
  // copying again would give, without copying files that did not change.
  if (makeWorkingCopies) EmptyFolder(workspace->GetTmpFolder(), false, {u"webserver.conf", u"php.conf"});
  RunHook(hooks.tidyBackups, *workspace);
  RunHook(hooks.attachBackup, *workspace, false);

  if (sink) {
    sink->Begin(kLoadingTitle);
    sink->Update(u"Reading project file ...", 5);
  }
  std::string text;
  {
    std::string read;
    if (!bytes) {
      if (!platform::ReadWholeFile(path, read)) read.clear();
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

  std::vector<CString> missing;
  int languages = CheckProjectLanguages(document->GetDocument(), missing);
  if (languages != 0) {
    if (sink) sink->End();
    if (!ReportProjectLanguageCheck(nullptr, languages, missing)) return nullptr;
    if (sink) sink->Begin(kLoadingTitle);
  }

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
    // which saving commits to the project folder.
    CString storeError;
    if (!workspace->GetDesignerStorage().GetDataStore().Open(workspace->GetPageStoreFile().GetText(), storeError)) {
      if (sink) sink->End();
      AppMessageBox(storeError);
    } else if (!storeError.IsEmpty()) {
      AppMessageBox(storeError);
    }
  }

  workspace->BuildObjectTree(document, olderFormat, false, sink);
  CScriptBuilder* builder = workspace->GetBuilder();
  if (builder->GetRTEType().IsEmpty()) builder->SetRTEType(u"BASIC");
  RunHook(hooks.builderAfterLoad, *workspace);
  RunHook(hooks.fixTableItems, *workspace);
  RunHook(hooks.runUpgrade, *workspace);
  RunHook(hooks.runLateUpgradeSteps, *workspace);
  RunHook(hooks.userGroupsAfterLoad, *workspace);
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

void Workspace::RunFinalUpgradeSteps() { RunHook(GetProjectRoadHooks().runFinalUpgradeSteps, *this); }

}  // namespace project
