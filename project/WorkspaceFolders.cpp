// The project folder's layout, the working copies under "tmp" (made on open,
// committed on save), file databases moving with a save as, layout files and
// the user files.
#include <algorithm>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/FolderCopy.h"
#include "foundation/files/TextFiles.h"
#include "foundation/system/SystemServices.h"
#include "foundation/text/DirectionPlaceholders.h"
#include "foundation/text/MessageBoxes.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "project/FolderSync.h"
#include "project/PageStoreCopy.h"
#include "project/ProjectRoadHooks.h"
#include "project/Workspace.h"
#include "project/connections/ConnectionStrings.h"
#include "project/items/Connections.h"
#include "project/store/PageStorePath.h"

namespace project {

namespace {

struct VisualPair {
  const char16_t* committed;
  const char16_t* working;
  // Files the working copy has and the project folder lacks are dropped.
  bool mirror;
  // header.php and footer.php follow the project folder.
  bool headerAndFooter;
};

// The six page folders; the working copies that opening clears first mirror
// their originals, the others only take what the originals hold.
constexpr VisualPair kVisualPairs[] = {
    {u"visual", u"tmp\\visual", true, true},
    {u"visual\\original", u"tmp\\visual\\original", true, false},
    {u"visual\\mobile", u"tmp\\visual\\mobile", false, true},
    {u"visual\\mobile\\original", u"tmp\\visual\\mobile\\original", false, false},
    {u"visual\\ff", u"tmp\\visual\\ff", true, false},
    {u"visual\\ff\\mobile", u"tmp\\visual\\ff\\mobile", true, false},
};

constexpr const char16_t* kHeaderAndFooter[] = {u"header.php", u"footer.php"};

constexpr const char16_t* kStyleCacheSheets[] = {u"default.css", u"defaultRTL.css", u"defaultIE.css", u"editor.css",
                                                 u"general.css", u"bs.css",         u"pdf.css"};

AbsolutePath Installation(const char16_t* relative) {
  return AbsolutePath(GetInstallationPath()) + RelativePath(relative);
}

FolderSyncOptions FilesOnly(bool mirror) {
  FolderSyncOptions options;
  options.recursive = false;
  options.prune = mirror;
  options.pruneWhenSourceMissing = mirror;
  options.skipTmpFiles = true;
  return options;
}

// A working copy refreshed from its original: what emptying it and copying
// the tree again gives.
FolderSyncOptions WorkingMirror() {
  FolderSyncOptions options;
  options.prune = true;
  options.pruneWhenSourceMissing = true;
  return options;
}

// A project folder brought in line with its working copy: copied first,
// pruned after, and never pruned when the working copy is missing.
FolderSyncOptions CommitMirror() {
  FolderSyncOptions options;
  options.prune = true;
  return options;
}

}  // namespace

const std::vector<RelativePath>& Workspace::GetProjectFolderNames() {
  static const std::vector<RelativePath> names = [] {
    std::vector<RelativePath> list;
    for (const char16_t* name :
         {u"subversion", u"visual", u"visual\\ff", u"visual\\ff\\mobile", u"visual\\original", u"visual\\mobile",
          u"visual\\mobile\\original", u"tmp", u"tmp\\styles", u"tmp\\styles\\custom", u"tmp\\layouts",
          u"tmp\\styles\\colors", u"tmp\\visual", u"tmp\\visual\\ff", u"tmp\\visual\\ff\\mobile", u"tmp\\subversion",
          u"tmp\\visual\\original", u"tmp\\visual\\mobile", u"tmp\\visual\\mobile\\original", u"tmp\\include",
          u"source", u"tmp\\images", u"tmp\\styleCache", u"tmp\\styleCache\\bootstrap",
          u"tmp\\styleCache\\bootstrap\\css", u"tmp\\styleCache\\bootstrap\\fonts", u"styles", u"styles\\colors",
          u"styles\\custom", u"images", u"business", u"layouts", u"pagetemplates", u"tmp\\pagetemplates"}) {
      list.emplace_back(name);
    }
    return list;
  }();
  return names;
}

bool Workspace::AreProjectFoldersComplete(const AbsolutePath& projectFolder) {
  const std::vector<RelativePath>& names = GetProjectFolderNames();
  return std::all_of(names.begin(), names.end(),
                     [&](const RelativePath& name) { return IsFolder(projectFolder + name); });
}

void Workspace::EnsureProjectFolders(const AbsolutePath& projectFolder) {
  for (const RelativePath& name : GetProjectFolderNames()) {
    CreateFolders(projectFolder + name, CreateFolderMode::Silent);
  }
  CopyDirectory(Installation(u"source\\images"), projectFolder + RelativePath(u"tmp\\images"), std::nullopt, false);
}

void Workspace::ClearWorkingCopies(const AbsolutePath& tmp) {
  EmptyFolder(tmp, false, {u"webserver.conf", u"php.conf"});
  for (const char16_t* folder : {u"styles", u"layouts", u"visual", u"visual\\original"}) {
    EmptyFolder(tmp + RelativePath(folder), false);
  }
  for (const char16_t* folder : {u"files", u"pagetemplates", u"subversion"}) {
    EmptyFolder(tmp + RelativePath(folder), true);
  }
  for (const char16_t* folder : {u"visual\\ff", u"visual\\ff\\mobile"}) EmptyFolder(tmp + RelativePath(folder), false);
  EmptyFolder(tmp + RelativePath(u"styleCache\\bootstrap"), true);
}

void Workspace::OpenVisualCopy() {
  AbsolutePath project = GetProjectFolder();
  for (const VisualPair& pair : kVisualPairs) {
    AbsolutePath committed = project + RelativePath(pair.committed);
    AbsolutePath working = project + RelativePath(pair.working);
    SyncFolder(committed, working, FilesOnly(pair.mirror));
    if (!pair.headerAndFooter) continue;
    for (const char16_t* name : kHeaderAndFooter) {
      if (!PathExists(committed + RelativePath(name))) platform::DeleteFile(working + RelativePath(name));
    }
  }
}

void Workspace::OpenStylesCopy() {
  AbsolutePath project = GetProjectFolder();
  AbsolutePath styles = project + RelativePath(u"styles");
  AbsolutePath working = GetStylesFolder();
  RemoveFilesNotIn(styles, working);
  SyncFolder(styles, working, FolderSyncOptions());
}

void Workspace::OpenLayoutsCopy() {
  AbsolutePath project = GetProjectFolder();
  AbsolutePath layouts = project + RelativePath(u"layouts");
  AbsolutePath working = project + RelativePath(u"tmp\\layouts");
  RemoveFilesNotIn(layouts, working);
  SyncFolder(layouts, working, FolderSyncOptions());
}

void Workspace::PrepareStyleCache() {
  AbsolutePath cache = GetTmpFolder(u"styleCache");
  AbsolutePath installed = Installation(u"styles");
  CreateFolders(cache, CreateFolderMode::Silent);
  for (const char16_t* sheet : kStyleCacheSheets) {
    AbsolutePath source = installed + RelativePath(sheet);
    if (PathExists(source)) platform::CopyFile(source, cache + RelativePath(sheet), false);
  }
  AbsolutePath bs = cache + RelativePath(u"bs.css");
  CString text;
  if (ReadTextFile(bs, text, CP_UTF8)) {
    WriteTextFile(bs, SwapLeftRight(text, false), CP_UTF8, true);
    WriteTextFile(bs.AddNameSuffix(u"RTL"), SwapLeftRight(text, true), CP_UTF8, true);
  }
  AbsolutePath bootstrap = cache + RelativePath(u"bootstrap");
  EmptyFolder(bootstrap, true, {u"css", u"fonts"});
  for (const char16_t* part : {u"css", u"fonts"}) {
    AbsolutePath target = bootstrap + RelativePath(part);
    CreateFolders(target, CreateFolderMode::Silent);
    AbsolutePath source = Installation(u"source\\include\\common\\bootstrap") + RelativePath(part);
    SyncFolder(source, target, WorkingMirror());
  }
}

void Workspace::OpenFilesCopy() {
  SyncFolder(InProject(u"files"), GetFilesFolder(), WorkingMirror());
}

void Workspace::OpenPageTemplatesCopy() {
  SyncFolder(InProject(u"pagetemplates"), GetPageTemplatesFolder(), WorkingMirror());
}

AbsolutePath Workspace::GetPageStoreFile() const { return PageStoreIn(GetSubversionFolder()); }

void Workspace::OpenSubversionCopy() {
  SyncFolder(InProject(u"subversion"), GetSubversionFolder(), WorkingMirror());
}

void Workspace::CommitVisual(const AbsolutePath& projectFolder) {
  for (const VisualPair& pair : kVisualPairs) {
    AbsolutePath working = projectFolder + RelativePath(pair.working);
    AbsolutePath committed = projectFolder + RelativePath(pair.committed);
    // Pages deleted from the working copy stay in the project folder.
    if (IsFolder(working)) SyncFolder(working, committed, FilesOnly(false));
    if (!pair.headerAndFooter || !IsFolder(working)) continue;
    for (const char16_t* name : kHeaderAndFooter) {
      if (!PathExists(working + RelativePath(name))) platform::DeleteFile(committed + RelativePath(name));
    }
  }
}

void Workspace::CommitStyles(const AbsolutePath& projectFolder) {
  SyncFolder(projectFolder + RelativePath(u"tmp\\styles"), projectFolder + RelativePath(u"styles"), CommitMirror());
}

void Workspace::CommitLayouts(const AbsolutePath& projectFolder) {
  SyncFolder(projectFolder + RelativePath(u"tmp\\layouts"), projectFolder + RelativePath(u"layouts"), CommitMirror());
}

void Workspace::CommitFiles(const AbsolutePath& projectFolder) {
  SyncFolder(GetFilesFolder(), projectFolder + RelativePath(u"files"), CommitMirror());
}

void Workspace::CommitPageTemplates(const AbsolutePath& projectFolder) {
  SyncFolder(GetPageTemplatesFolder(), projectFolder + RelativePath(u"pagetemplates"), CommitMirror());
}

bool Workspace::CommitSubversion(const AbsolutePath& projectFolder) {
  AbsolutePath working = GetSubversionFolder();
  AbsolutePath committed = projectFolder + RelativePath(u"subversion");
  AbsolutePath store = PageStoreIn(committed);
  // The store and its journals belong to the database the page designer may
  // have open: never copied as files.
  FolderSyncOptions options;
  options.skipTop = [](const CString& name) {
    const CString storeName(kPageStoreName);
    return name.Left(storeName.GetLength()).CompareNoCase(storeName) == 0;
  };
  options.keep = {kPageStoreName};
  // The other files first, the store after, and only then what the working
  // copy lacks goes: a failure on the way leaves every old file in place.
  SyncFolder(working, committed, options);

  bool stored = true;
  const ProjectRoadHooks& hooks = GetProjectRoadHooks();
  AbsolutePath workingStore = PageStoreIn(working);
  CString error;
  if (hooks.writeDesignerPageStore) {
    stored = hooks.writeDesignerPageStore(*this, store);
  } else if (PathExists(workingStore)) {
    stored = CopyPageStore(workingStore, store, error);
  } else if (!PathExists(store)) {
    // A project no page was designed in yet still gets a store (an empty
    // database), so that it opens again.
    CreateFolders(committed, CreateFolderMode::Silent);
    stored = WriteFileBytes(store, CStringA(), true);
  }
  if (!stored) return false;
  // Stale journals of the replaced store go with the rest.
  options.prune = true;
  SyncFolder(working, committed, options);
  return true;
}

void Workspace::CopyDatabaseFileIntoProject(const CString& connectionId, const AbsolutePath& oldFolder,
                                            const AbsolutePath& newFolder) {
  if (oldFolder == newFolder || !m_pConnectionManager) return;
  std::shared_ptr<IDatabaseInfo> database = m_pConnectionManager->GetDatabaseInfo(connectionId);
  if (!database) return;
  CString stored = database->GetDatabaseFilePath();
  if (stored.IsEmpty()) return;
  AbsolutePath file = ResolveDatabaseFile(stored, oldFolder);
  if (file.GetFolder() != oldFolder) return;

  CString title = file.GetTitle();
  CString extension = file.GetExtension();
  AbsolutePath target = newFolder + file.GetFileName();
  for (int n = 1; PathExists(target); ++n) {
    CString name = extension.IsEmpty() ? FormatString(u"%s%d", title, n) : FormatString(u"%s%d.%s", title, n, extension);
    target = newFolder + RelativePath(name);
  }
  if (!platform::CopyFile(file, target, true)) return;

  // The string names the file as it did: by its path, or by its name alone
  // when it was given relative to the project folder.
  CString connectionString = database->GetConnectionString();
  CString newStored = IsRelativeDatabaseFile(stored) ? CString(target.GetFileName().GetText()) : CString(target.GetText());
  std::vector<CString> parts;
  if (SplitConnectionString(connectionString, parts)) {
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i] == stored) {
        parts[i] = newStored;
        break;
      }
    }
    connectionString = JoinConnectionString(parts);
  } else {
    connectionString.Replace(EscapeConnectionPart(stored), EscapeConnectionPart(newStored));
  }
  m_pConnectionManager->SetConnectionString(connectionId, connectionString);
}

const std::set<CString>& Workspace::GetSpecialLayoutFiles() {
  static const std::set<CString> names{u"headers.htm"};
  return names;
}

AbsolutePath Workspace::ResolveLayoutFile(const CString& name, const BusinessTemplateEntry* entry) const {
  if (name == u"headers.htm") return Installation(u"templates\\pd\\headers.htm");
  if (name == u"Web.config") return Installation(u"source\\Web.config");
  const BusinessTemplateEntry& business = entry ? *entry : m_templateEntry;
  if (!business.IsEmpty()) {
    AbsolutePath candidate =
        InProject(u"business") + RelativePath(business.GetName()) + RelativePath(u"layouts") + RelativePath(name);
    if (PathExists(candidate)) return candidate;
  }
  AbsolutePath installed = Installation(u"templates\\layouts") + RelativePath(name);
  return PathExists(installed) ? installed : AbsolutePath();
}

bool Workspace::AddToProjectFiles(const AbsolutePath& source, const RelativePath& target) {
  AbsolutePath destination = GetFilesFolder() + target;
  bool copied;
  if (IsFolder(source)) {
    if (destination == source || destination.IsUnder(source)) {
      OwnedMessageBox(nullptr, u"The distination folder is a subfolder of the source folder.", u"Error",
                      MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    copied = CopyFolder(source, destination, false);
  } else {
    CreateFolders(destination.GetFolder(), CreateFolderMode::Silent);
    copied = platform::CopyFile(source, destination, false);
  }
  if (!copied) {
    OwnedMessageBox(nullptr, GetSystemErrorText(GetLastError()), u"Error", MB_OK | MB_ICONEXCLAMATION);
  }
  return copied;
}

namespace {

void FillFilesTree(const AbsolutePath& root, FilesTreeNode& node) {
  std::vector<platform::FileInfo> entries;
  AbsolutePath folder = node.path.IsEmpty() ? root : root + node.path;
  if (!platform::ListFolder(folder, u"*", entries)) return;
  for (const platform::FileInfo& entry : entries) {
    if (!entry.isFolder || entry.isLink || entry.name == u".svn") continue;
    FilesTreeNode child;
    child.path = node.path.IsEmpty() ? RelativePath(entry.name) : node.path + RelativePath(entry.name);
    child.isFolder = true;
    FillFilesTree(root, child);
    node.children.push_back(std::move(child));
  }
  for (const platform::FileInfo& entry : entries) {
    if (entry.isFolder) continue;
    FilesTreeNode child;
    child.path = node.path.IsEmpty() ? RelativePath(entry.name) : node.path + RelativePath(entry.name);
    node.children.push_back(std::move(child));
  }
}

}  // namespace

void Workspace::RebuildFilesTree() {
  m_filesTree = FilesTreeNode();
  m_filesTree.isFolder = true;
  FillFilesTree(GetFilesFolder(), m_filesTree);
}

}  // namespace project
