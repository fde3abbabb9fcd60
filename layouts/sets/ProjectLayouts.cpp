// The whole-project layouts, their two loaders, and the walk along a
// layout's parents to the file of a page type.
#include "layouts/sets/ProjectLayouts.h"

#include <climits>
#include <set>

#include <pugixml.hpp>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/paths/PathText.h"
#include "foundation/text/Encoding.h"

namespace layoutManager {

namespace {

constexpr UINT kUtf8 = 65001;

CString Attribute(pugi::xml_node node, const char* name) { return FromUtf8String(node.attribute(name).value()); }

// The leading decimal integer of the text ("12x" is 12, "abc" 0), held to the
// range of an int.
int LeadingInteger(const CString& text) {
  std::u16string_view v = text.view();
  size_t i = 0;
  while (i < v.size() && (v[i] == u' ' || v[i] == u'\t')) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) negative = v[i++] == u'-';
  long long value = 0;
  for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) {
    value = value * 10 + (v[i] - u'0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

void ProjectLayout::AddPage(project::PageType pageType, const AbsolutePath& file) {
  m_pages.emplace(static_cast<int>(pageType), file);
}

AbsolutePath ProjectLayout::GetPageFile(project::PageType pageType) const {
  auto found = m_pages.find(static_cast<int>(pageType));
  return found == m_pages.end() ? AbsolutePath() : found->second;
}

// Loaders.

ProjectLayoutLoader::ProjectLayoutLoader(const AbsolutePath& catalogue) : m_stamps(catalogue), m_file(catalogue) {}

bool ProjectLayoutLoader::HasChanged() { return m_stamps.Refresh(); }

void ProjectLayoutLoader::Load(ProjectLayoutMap& layouts, const CString& /*defaultName*/) {
  CString text;
  if (!ReadTextFile(m_file, text, kUtf8)) return;
  const CStringA bytes = CStringToUtf8(text);
  pugi::xml_document document;
  if (!document.load_buffer(bytes.GetString(), static_cast<size_t>(bytes.GetLength()), pugi::parse_default,
                            pugi::encoding_utf8)) {
    return;
  }
  const AbsolutePath folder(GetFolderPart(m_file));
  for (pugi::xml_node node : document.child("projectLayouts").children()) {
    if (node.type() != pugi::node_element) continue;
    const CString name = Attribute(node, "name");
    if (layouts.count(name)) continue;
    ProjectLayout layout(name, Attribute(node, "parent"));
    const CString order = Attribute(node, "order");
    if (!order.IsEmpty()) layout.SetOrder(LeadingInteger(order));
    for (pugi::xml_node page : node.child("pages").children()) {
      if (page.type() != pugi::node_element) continue;
      const AbsolutePath file = folder + RelativePath(Attribute(page, "file"));
      if (PathExists(file)) layout.AddPage(project::PageKeyToPageType(Attribute(page, "page")), file);
    }
    layouts.emplace(name, std::move(layout));
  }
}

void CustomProjectLayoutLoader::Load(ProjectLayoutMap& layouts, const CString& defaultName) {
  if (m_folder.IsEmpty()) return;
  NameSet folders;
  FindFiles(m_folder, folders, FindMode::Folders);
  for (const CString& folderName : folders) {
    CString name = folderName;
    if (name.GetLength() < 2 || name[0] == u'.' || layouts.count(name)) continue;
    if (name.CompareNoCase(u"Mobile") == 0) name = u"Mobile";
    ProjectLayout layout(name, defaultName);
    layout.SetOrder(-1);
    const AbsolutePath layoutFolder = m_folder + RelativePath(folderName);
    NameSet files;
    FindFiles(layoutFolder, files, FindMode::Files);
    for (const CString& fileName : files) {
      if (GetFileExtension(fileName) != u"ly") continue;
      layout.AddPage(project::PageKeyToPageType(GetFileTitle(fileName)), layoutFolder + RelativePath(fileName));
    }
    layouts.emplace(name, std::move(layout));
  }
}

// The set.

ProjectLayouts::ProjectLayouts(const CString& defaultName) : m_strDefault(defaultName) {}

ProjectLayouts::~ProjectLayouts() = default;

void ProjectLayouts::AddLoader(std::unique_ptr<IProjectLayoutLoader> loader) {
  std::lock_guard lock(m_mutex);
  m_loaders.push_back(std::move(loader));
  m_layouts.clear();
}

void ProjectLayouts::Refresh() {
  std::lock_guard lock(m_mutex);
  RefreshLocked();
}

void ProjectLayouts::ReloadAll() {
  std::lock_guard lock(m_mutex);
  ReloadAllLocked();
}

void ProjectLayouts::RefreshLocked() {
  for (const auto& loader : m_loaders) {
    if (loader->HasChanged()) {
      ReloadAllLocked();
      return;
    }
  }
}

void ProjectLayouts::ReloadAllLocked() {
  m_layouts.clear();
  for (const auto& loader : m_loaders) loader->Load(m_layouts, m_strDefault);
}

std::optional<ProjectLayout> ProjectLayouts::Find(const CString& name) {
  std::lock_guard lock(m_mutex);
  RefreshLocked();
  if (name == m_strDefault) return std::nullopt;
  auto found = m_layouts.find(name);
  if (found == m_layouts.end()) return std::nullopt;
  return found->second;
}

std::vector<ProjectLayout> ProjectLayouts::GetLayouts() {
  std::lock_guard lock(m_mutex);
  RefreshLocked();
  std::vector<ProjectLayout> layouts;
  layouts.reserve(m_layouts.size());
  for (const auto& [name, layout] : m_layouts) layouts.push_back(layout);
  return layouts;
}

// The visited names stop a chain of parents that comes back on itself; such
// a chain then ends at the default layout like one that runs out of parents.
AbsolutePath ProjectLayouts::ResolvePageFile(project::PageType pageType, const CString& layoutName) {
  std::lock_guard lock(m_mutex);
  RefreshLocked();
  std::set<CString> visited;
  CString name = layoutName;
  while (!name.IsEmpty() && visited.insert(name).second) {
    auto found = m_layouts.find(name);
    if (found == m_layouts.end()) return AbsolutePath();
    AbsolutePath file = found->second.GetPageFile(pageType);
    if (!file.IsEmpty()) return file;
    name = found->second.GetParent();
  }
  auto root = m_layouts.find(m_strDefault);
  return root == m_layouts.end() ? AbsolutePath() : root->second.GetPageFile(pageType);
}

}  // namespace layoutManager
