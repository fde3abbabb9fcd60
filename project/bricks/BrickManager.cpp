// Resolving bricks across the library and the project's business templates.
#include "project/bricks/BrickManager.h"

#include <pugixml.hpp>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"
#include "project/business/ProjectBusinessTemplates.h"

namespace bricks {

namespace {

const RelativePath kLibraryBricks(u"templates\\bricks");
const RelativePath kCatalogueName(u"bricks.xml");

// No folder (a project not saved yet has none) gives no file, rather than a
// path relative to wherever the program runs.
AbsolutePath TemplateFile(const AbsolutePath& folder, const BrickInfo& brick) {
  return folder.IsEmpty() ? AbsolutePath() : folder + RelativePath(brick.file + u".htm");
}

}  // namespace

BrickManager::BrickManager(project::IWorkspace* workspace) : BrickManager(workspace, GetInstallationPath()) {}

BrickManager::BrickManager(project::IWorkspace* workspace, const AbsolutePath& installationFolder)
    : CWorkSpaceItem(workspace),
      m_libraryFolder(installationFolder + kLibraryBricks),
      m_library(m_libraryFolder + kCatalogueName) {
  LoadPageTypeBricks(m_libraryFolder + RelativePath(u"PageTypeBricks.xml"));
  for (const CString& name : project::ListProjectBusinessTemplates(GetProjectFolder())) AddBusinessTemplate(name);
}

BrickManager::~BrickManager() = default;

AbsolutePath BrickManager::GetBusinessBricksFolder(const CString& name) const {
  const AbsolutePath project = GetProjectFolder();
  return project.IsEmpty() ? AbsolutePath() : project + RelativePath(u"business\\" + name + u"\\bricks");
}

void BrickManager::AddBusinessTemplate(const CString& name) {
  BrickCatalogue catalogue(GetBusinessBricksFolder(name) + kCatalogueName);
  std::lock_guard<std::mutex> hold(m_lock);
  m_business.erase(name);
  m_business.emplace(name, std::move(catalogue));
}

void BrickManager::UpdateBusinessTemplatePaths() {
  std::lock_guard<std::mutex> hold(m_lock);
  for (auto& [name, catalogue] : m_business) catalogue.SetFile(GetBusinessBricksFolder(name) + kCatalogueName);
}

BrickCatalogue& BrickManager::BusinessCatalogueLocked(const CString& name) {
  return m_business.try_emplace(name).first->second;
}

BrickDescriptor BrickManager::GetBrick(const BrickKey& key) {
  std::lock_guard<std::mutex> hold(m_lock);
  return FindBrickLocked(key);
}

// A key naming a business template asks that template alone, and the library
// when the template lacks the brick or its file; a key without one asks the
// business templates only for a page with a type, in the order of their names.
BrickDescriptor BrickManager::FindBrickLocked(const BrickKey& key) {
  BrickDescriptor result;
  if (!key.businessTemplate.IsEmpty()) {
    BrickInfo brick = BusinessCatalogueLocked(key.businessTemplate).Find(key);
    if (!brick.name.IsEmpty()) {
      const AbsolutePath path = TemplateFile(GetBusinessBricksFolder(key.businessTemplate), brick);
      if (!PathExists(path)) {
        BrickKey general = key;
        general.businessTemplate.Empty();
        return FindBrickLocked(general);
      }
      static_cast<BrickInfo&>(result) = std::move(brick);
      result.path = path;
      result.businessTemplate = key.businessTemplate;
      return result;
    }
  } else if (key.page.type != 0) {
    for (auto& [name, catalogue] : m_business) {
      BrickInfo brick = catalogue.Find(key);
      if (brick.name.IsEmpty()) continue;
      AbsolutePath path = TemplateFile(GetBusinessBricksFolder(name), brick);
      if (!PathExists(path)) path = TemplateFile(m_libraryFolder, brick);
      static_cast<BrickInfo&>(result) = std::move(brick);
      result.path = path;
      result.businessTemplate = name;
      return result;
    }
  }
  BrickInfo brick = m_library.Find(key);
  if (brick.name.IsEmpty()) return result;
  result.path = TemplateFile(m_libraryFolder, brick);
  static_cast<BrickInfo&>(result) = std::move(brick);
  return result;
}

AbsolutePath BrickManager::FindBrickFile(const CString& fileName, const CString& businessTemplate) const {
  const AbsolutePath folder = businessTemplate.IsEmpty() ? AbsolutePath() : GetBusinessBricksFolder(businessTemplate);
  if (!folder.IsEmpty()) {
    const AbsolutePath business = folder + RelativePath(fileName);
    if (PathExists(business)) return business;
  }
  const AbsolutePath library = m_libraryFolder + RelativePath(fileName);
  return PathExists(library) ? library : AbsolutePath();
}

std::set<CString> BrickManager::GetPageTypeBricks(int pageType) {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_pageTypeBricks[pageType];
}

CString BrickManager::MapBrickToPageType(const CString& brickName, int fromPageType, int toPageType) {
  return RenameForPageType(brickName, fromPageType, toPageType, true);
}

CString BrickManager::ConvertBrickName(const CString& brickName, int fromPageType, int toPageType) {
  return RenameForPageType(brickName, fromPageType, toPageType, false);
}

CString BrickManager::RenameForPageType(const CString& brickName, int fromPageType, int toPageType,
                                        bool upperCaseKeys) {
  CString fromKey = project::PageTypeToKey(fromPageType);
  CString toKey = project::PageTypeToKey(toPageType);
  if (upperCaseKeys) {
    fromKey.MakeUpper();
    toKey.MakeUpper();
  } else {
    fromKey.MakeLower();
    toKey.MakeLower();
  }
  CString mapped = brickName;
  if (!fromKey.IsEmpty()) mapped.Replace(fromKey, toKey);
  std::lock_guard<std::mutex> hold(m_lock);
  const auto listed = m_pageTypeBricks.find(toPageType);
  return listed != m_pageTypeBricks.end() && listed->second.count(mapped) ? mapped : CString();
}

// Read once, when the project is opened: the file is not watched.
void BrickManager::LoadPageTypeBricks(const AbsolutePath& file) {
  m_pageTypeBricks.clear();
  CStringA bytes;
  if (!PathExists(file) || !ReadFileBytes(file, bytes)) return;
  pugi::xml_document document;
  if (!document.load_buffer(bytes.GetString(), static_cast<size_t>(bytes.GetLength()))) return;
  for (pugi::xml_node entry : document.child("Pages").children()) {
    if (entry.type() != pugi::node_element) continue;
    const int type = project::PageKeyToPageType(FromUtf8String(entry.child("Type").child_value()));
    std::set<CString>& names = m_pageTypeBricks[type];
    for (pugi::xml_node brick : entry.child("Bricks").children()) {
      if (brick.type() == pugi::node_element) names.insert(FromUtf8String(brick.child_value()));
    }
  }
}

}  // namespace bricks
