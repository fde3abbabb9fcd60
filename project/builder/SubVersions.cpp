// Records of customised files and where their copies lie.
#include "project/builder/SubVersions.h"

#include <algorithm>

#include "foundation/files/FileSystemHelpers.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "project/ProjectDocument.h"
#include "project/store/PageStorePath.h"
#include "project/store/SqliteDatabase.h"
#include "project/store/SqliteStatement.h"

namespace {

// The part after the last separator, of either kind: output paths reach
// here in the program's form and names of older records in any.
CString FileNamePart(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  return slash < 0 ? path : path.Mid(slash + 1);
}

AbsolutePath CopyPath(const project::CWorkSpaceItem& item, const CString& name, bool mobile, bool pageTemplates) {
  const AbsolutePath folder = pageTemplates ? item.GetPageTemplatesFolder() : item.GetVisualFolder(mobile);
  if (folder.IsEmpty() || name.IsEmpty()) return AbsolutePath();
  return folder + RelativePath(name);
}

}  // namespace

CCustomFile::CCustomFile(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

AbsolutePath CCustomFile::GetPath(bool mobile, bool pageTemplates) const {
  return CopyPath(*this, GetName(), mobile, pageTemplates);
}

SubVersionManager::SubVersionManager(pugi::xml_node projectElement, project::IWorkspace* workspace)
    : DeclaredContainer(projectElement, workspace) {
  FillDefaults(false, false);
}

SubVersionManager::Files SubVersionManager::GetFileList(bool mobile, bool pageTemplates) {
  if (pageTemplates) return GetTemplateFiles();
  return mobile ? GetMobileFiles() : GetCustomFiles();
}

SubVersionManager::Files::Iterator SubVersionManager::FindCustomFile(const CString& name, bool mobile,
                                                                     bool pageTemplates) {
  Files list = GetFileList(mobile, pageTemplates);
  Files::Iterator found = list.Find(name);
  if (!found.IsValid()) return found;
  const AbsolutePath copy = GetCustomPagePath(found.Get()->GetName(), mobile, pageTemplates);
  // Without a project folder there is nothing to check the record against.
  if (copy.IsEmpty()) return Files::Iterator();
  if (FileExists(copy)) return found;
  project::ProjectDocument* document = project::ProjectDocument::Of(list.GetNode());
  if (!document || !document->IsSharedReading()) list.Erase(found);
  return Files::Iterator();
}

SubVersionManager::Files::Iterator SubVersionManager::FindCustomPage(const CString& outputPath, bool mobile) {
  const CString name = FileNamePart(outputPath);
  if (name.IsEmpty()) return Files::Iterator();
  return FindCustomFile(name, mobile, false);
}

AbsolutePath SubVersionManager::GetCustomPagePath(const CString& name, bool mobile, bool pageTemplates) const {
  return CopyPath(*this, name, mobile, pageTemplates);
}

namespace {

// The versions the page store keeps under the old file name, in both
// editions. A store without the versions table (nothing was ever stored)
// has nothing to move.
bool MoveStoredVersions(const AbsolutePath& store, const CString& oldName, const CString& newName) {
  if (store.IsEmpty() || !FileExists(store)) return true;
  const std::optional<std::string> native = platform::ResolveNativePath(store.GetText());
  if (!native) return false;
  SqliteDatabase database;
  if (!database.Open(*native, SQLITE_OPEN_READWRITE)) return false;
  {
    SqliteStatement exists(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'versions'");
    if (!exists.Ok()) return false;
    if (exists.Step() != SQLITE_ROW) return true;
  }
  SqliteStatement update(database, "UPDATE versions SET name = ? WHERE name = ?");
  if (!update.Ok()) return false;
  update.Bind(1, newName);
  update.Bind(2, oldName);
  return update.Step() == SQLITE_DONE;
}

}  // namespace

bool SubVersionManager::RenamePage(const CString& oldFileName, const CString& newFileName, const CString& newPageId) {
  if (oldFileName.IsEmpty() || newFileName.IsEmpty() || oldFileName == newFileName) return true;
  bool moved = true;
  for (bool mobile : {false, true}) {
    Files list = mobile ? GetMobileFiles() : GetCustomFiles();
    Files::Iterator record = list.Find(oldFileName);
    if (!record.IsValid()) continue;
    const AbsolutePath from = GetCustomPagePath(record.Get()->GetName(), mobile, false);
    const AbsolutePath to = GetCustomPagePath(newFileName, mobile, false);
    // The copy first: a record must never name a file that is not there.
    if (!from.IsEmpty() && FileExists(from) && !platform::MoveFile(from.GetText(), to.GetText(), true)) {
      moved = false;
      continue;
    }
    for (Files::Iterator stale = list.Find(newFileName); stale.IsValid(); stale = list.Find(newFileName)) {
      list.Erase(stale);
    }
    record = list.Find(oldFileName);
    record.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, newFileName);
    record.Get()->SetString(CCustomFile::Key::m_strPageID, newPageId);
  }
  if (!MoveStoredVersions(project::PageStoreIn(GetSubversionFolder()), oldFileName, newFileName)) moved = false;
  return moved;
}
