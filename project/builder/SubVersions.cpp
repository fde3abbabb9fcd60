// Records of customised files and where their copies lie.
#include "project/builder/SubVersions.h"

#include <algorithm>

#include "foundation/files/FileSystemHelpers.h"
#include "project/ProjectDocument.h"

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
