// The common lookups of the page layout sets, and how the built-in and the
// custom set read themselves from disk.
#include "layouts/sets/PageLayouts.h"

#include <pugixml.hpp>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/paths/PathText.h"
#include "foundation/text/Encoding.h"
#include "project/tables/PageTypes.h"

namespace layoutManager {

namespace {

constexpr UINT kUtf8 = 65001;
constexpr int kLastPageType = 38;

CString Attribute(pugi::xml_node node, const char* name) { return FromUtf8String(node.attribute(name).value()); }

}  // namespace

PageLayouts::PageLayouts(const AbsolutePath& path, project::IWorkspace* workspace)
    : project::CWorkSpaceItem(workspace), m_path(path) {}

PageLayouts::~PageLayouts() = default;

void PageLayouts::ClearLocked() {
  m_byPageType.clear();
  m_byFile.clear();
  m_bLoaded = false;
}

void PageLayouts::EnsureLoadedLocked() {
  if (m_bLoaded) return;
  m_bLoaded = true;
  Load();
}

bool PageLayouts::HasLayoutLocked(const CString& name) const {
  for (const auto& [type, names] : m_byPageType) {
    if (names.count(name)) return true;
  }
  return false;
}

bool PageLayouts::AddEntry(const LayoutEntry& entry) {
  if (m_byFile.count(entry.m_file)) return false;
  NameMap& names = m_byPageType[entry.m_nPageType];
  if (!names.emplace(entry.m_strName, entry).second) return false;
  m_byFile.emplace(entry.m_file, entry);
  return true;
}

bool PageLayouts::HasLayout(const CString& name) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  return HasLayoutLocked(name);
}

void PageLayouts::Clear() {
  std::lock_guard lock(m_mutex);
  ClearLocked();
}

void PageLayouts::EnsureLoaded() {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
}

void PageLayouts::SetPath(const AbsolutePath& path) {
  std::lock_guard lock(m_mutex);
  ClearLocked();
  m_path = path;
  OnPathChanged();
}

AbsolutePath PageLayouts::GetPath() const {
  std::lock_guard lock(m_mutex);
  return m_path;
}

bool PageLayouts::IsLoaded() const {
  std::lock_guard lock(m_mutex);
  return m_bLoaded;
}

std::vector<LayoutEntry> PageLayouts::GetLayoutsOfPageType(int pageType) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  std::vector<LayoutEntry> layouts;
  auto found = m_byPageType.find(pageType);
  if (found == m_byPageType.end()) return layouts;
  layouts.reserve(found->second.size());
  for (const auto& [name, entry] : found->second) layouts.push_back(entry);
  return layouts;
}

AbsolutePath PageLayouts::GetLayoutFile(int pageType, const CString& name, bool firstIfMissing) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  auto type = m_byPageType.find(pageType);
  if (type == m_byPageType.end() || type->second.empty()) return AbsolutePath();
  auto layout = type->second.find(name);
  if (layout != type->second.end()) return layout->second.m_file;
  return firstIfMissing ? type->second.begin()->second.m_file : AbsolutePath();
}

std::optional<LayoutEntry> PageLayouts::FindEntryByFile(const AbsolutePath& file) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  auto found = m_byFile.find(file);
  if (found == m_byFile.end()) return std::nullopt;
  return found->second;
}

std::optional<LayoutEntry> PageLayouts::FindLayoutEntry(int pageType, const CString& name) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  auto type = m_byPageType.find(pageType);
  if (type == m_byPageType.end()) return std::nullopt;
  auto layout = type->second.find(name);
  if (layout == type->second.end()) return std::nullopt;
  return layout->second;
}

std::optional<LayoutEntry> PageLayouts::FindLayoutByName(const CString& name) {
  std::lock_guard lock(m_mutex);
  EnsureLoadedLocked();
  for (const auto& [type, names] : m_byPageType) {
    auto layout = names.find(name);
    if (layout != names.end()) return layout->second;
  }
  return std::nullopt;
}

// Built-in layouts.

BuiltinPageLayouts::BuiltinPageLayouts(const AbsolutePath& catalogue, project::IWorkspace* workspace)
    : PageLayouts(catalogue, workspace), m_stamps(catalogue) {}

// The catalogue's stamp is read on every lookup and the set read again when
// it moved. A set that was cleared is read again at once rather than staying
// empty until the catalogue changes.
void BuiltinPageLayouts::EnsureLoadedLocked() {
  const bool changed = m_stamps.Refresh();
  if (!changed && m_bLoaded) return;
  ClearLocked();
  m_bLoaded = true;
  Load();
}

void BuiltinPageLayouts::OnPathChanged() {
  m_stamps.Clear();
  m_stamps.AddFile(m_path);
}

void BuiltinPageLayouts::Load() {
  LoadCatalogue();
}

void BuiltinPageLayouts::LoadCatalogue() {
  CString text;
  if (!ReadTextFile(m_path, text, kUtf8)) return;
  const CStringA bytes = CStringToUtf8(text);
  pugi::xml_document document;
  if (!document.load_buffer(bytes.GetString(), static_cast<size_t>(bytes.GetLength()), pugi::parse_default,
                            pugi::encoding_utf8)) {
    return;
  }
  const AbsolutePath folder(GetFolderPart(m_path));
  for (pugi::xml_node node : document.child("layouts").children()) {
    if (node.type() != pugi::node_element) continue;
    const AbsolutePath file = folder + RelativePath(Attribute(node, "file"));
    if (!PathExists(file)) continue;
    LayoutEntry entry(Attribute(node, "name"), file, project::PageKeyToPageType(Attribute(node, "page")));
    AddEntry(entry);
  }
  ScanFolder();
}

// A description beside the catalogue that the catalogue does not name is a
// layout of the page type whose key begins its file name: list_compact.ly is
// the layout compact of the list page.
void BuiltinPageLayouts::ScanFolder() {
  const AbsolutePath folder = m_path.GetFolder();
  NameSet names;
  FindFiles(folder, names, FindMode::Files, u"*.ly");
  for (const CString& fileName : names) {
    const AbsolutePath full = folder + RelativePath(fileName);
    if (m_byFile.count(full)) continue;
    int pageType = 0;
    int keyLength = 0;
    for (int type = 1; type <= kLastPageType; ++type) {
      const CString key = project::PageTypeToKey(type);
      if (key.IsEmpty() || key.GetLength() > fileName.GetLength() || key.GetLength() <= keyLength) continue;
      if (fileName.Left(key.GetLength()) == key) {
        pageType = type;
        keyLength = key.GetLength();
      }
    }
    if (pageType == 0) continue;
    const int stemLength = fileName.GetLength() - 3;
    CString name = stemLength > keyLength ? fileName.Mid(keyLength, stemLength - keyLength) : CString();
    name.TrimLeft(u'_');
    if (name.GetLength() < 3) name = fileName.Left(stemLength > 0 ? stemLength : 0);
    LayoutEntry entry(name, full, pageType);
    m_byPageType[pageType][name] = entry;
    m_byFile.emplace(full, entry);
  }
}

// Custom layouts.

CustomLayouts::CustomLayouts(const AbsolutePath& folder, const AbsolutePath& legacyFolder,
                             project::IWorkspace* workspace)
    : PageLayouts(folder, workspace), m_legacyFolder(FileExists(legacyFolder) ? legacyFolder : AbsolutePath()) {
  if (!folder.IsEmpty()) CreateFolders(folder, CreateFolderMode::Silent);
}

void CustomLayouts::Load() {
  if (!m_legacyFolder.IsEmpty()) LoadFolder(m_legacyFolder);
  LoadFolder(m_path);
}

void CustomLayouts::LoadFolder(const AbsolutePath& folder) {
  if (folder.IsEmpty()) return;
  NameSet layouts;
  FindFiles(folder, layouts, FindMode::Folders);
  for (const CString& layout : layouts) {
    const AbsolutePath layoutFolder = folder + RelativePath(layout);
    NameSet files;
    FindFiles(layoutFolder, files, FindMode::Files);
    for (const CString& fileName : files) {
      if (GetFileExtension(fileName).CompareNoCase(u"ly") != 0) continue;
      const AbsolutePath file = layoutFolder + RelativePath(fileName);
      if (!PathExists(file)) continue;
      LayoutEntry entry(layout, file, project::PageKeyToPageType(GetFileTitle(fileName)));
      entry.m_bCustom = true;
      AddEntry(entry);
    }
  }
}

}  // namespace layoutManager
