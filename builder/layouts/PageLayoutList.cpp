// Reading a business template's layout list and the layout files beside it.
#include "builder/layouts/PageLayoutList.h"

#include <pugixml.hpp>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/Encoding.h"

namespace layoutManager {

namespace {

constexpr UINT kUtf8 = 65001;

CString ChildText(pugi::xml_node node, const char* name) { return FromUtf8String(node.child(name).child_value()); }

}  // namespace

PageLayoutList::PageLayoutList(const AbsolutePath& listFile, const CString& businessTemplate, TableCheck hasTable)
    : m_stamps(listFile), m_listFile(listFile), m_businessTemplate(businessTemplate), m_hasTable(std::move(hasTable)) {}

void PageLayoutList::SetFile(const AbsolutePath& listFile) {
  m_byPage.clear();
  m_byFile.clear();
  m_listFile = listFile;
  m_stamps.Clear();
  m_stamps.AddFile(listFile);
}

// Only the list file is watched: a layout file added beside it is seen when
// the list file changes.
void PageLayoutList::ReloadIfChanged() {
  if (!m_stamps.Refresh()) return;
  m_byPage.clear();
  m_byFile.clear();
  Load();
}

void PageLayoutList::File(const project::PageDescriptor& page, PageLayoutEntry entry) {
  m_byPage[page][entry.name] = entry;
  m_byFile[entry.file] = std::move(entry);
}

void PageLayoutList::Load() {
  CString text;
  if (!ReadTextFile(m_listFile, text, kUtf8)) return;
  const CStringA bytes = CStringToUtf8(text);
  pugi::xml_document document;
  if (!document.load_buffer(bytes.GetString(), static_cast<size_t>(bytes.GetLength()), pugi::parse_default,
                            pugi::encoding_utf8)) {
    return;
  }
  const AbsolutePath folder = m_listFile.GetFolder();
  for (pugi::xml_node node : document.child("layouts").children()) {
    if (node.type() != pugi::node_element) continue;
    PageLayoutEntry entry;
    entry.file = folder + RelativePath(ChildText(node, "file"));
    if (!PathExists(entry.file)) continue;
    entry.pageType = project::PageKeyToPageType(ChildText(node, "page"));
    entry.businessTemplate = m_businessTemplate;
    entry.name = ChildText(node, "name");
    const CString table = ChildText(node, "table");
    const CString tab = ChildText(node, "tab");
    project::PageDescriptor page;
    if (!tab.IsEmpty()) {
      page = project::PageDescriptor(table, entry.pageType, tab, CString());
    } else if (table.IsEmpty()) {
      page = project::PageDescriptor(entry.pageType, CString());
    } else {
      page = project::PageDescriptor::ForTable(table, entry.pageType, CString());
    }
    File(page, std::move(entry));
  }
  ScanLayoutFiles(folder);
}

// A file named "<table>_<page key>.ly" serves that table's page when the
// database has the table; one named "<page key>.ly" serves the page type.
void PageLayoutList::ScanLayoutFiles(const AbsolutePath& folder) {
  NameSet names;
  FindFiles(folder, names, FindMode::Files, u"*.ly");
  for (const CString& name : names) {
    const AbsolutePath file = folder + RelativePath(name);
    if (m_byFile.count(file)) continue;
    const CString title = name.Left(name.GetLength() - 3);
    const int underscore = title.ReverseFind(u'_');
    project::PageDescriptor page;
    int type = 0;
    if (underscore > 1 && underscore < title.GetLength() - 1) {
      const CString table = title.Left(underscore);
      type = project::PageKeyToPageType(title.Mid(underscore + 1));
      if (type == 0 || !m_hasTable || !m_hasTable(table)) continue;
      page = project::PageDescriptor::ForTable(table, type, CString());
    } else {
      type = project::PageKeyToPageType(title);
      if (type == 0) continue;
      page = project::PageDescriptor(type, CString());
    }
    PageLayoutEntry entry;
    entry.name = m_businessTemplate;
    entry.file = file;
    entry.pageType = type;
    File(page, std::move(entry));
  }
}

std::vector<PageLayoutEntry> PageLayoutList::GetPageLayouts(const project::PageDescriptor& page) {
  ReloadIfChanged();
  std::vector<PageLayoutEntry> layouts;
  for (const auto& [name, entry] : m_byPage[bricks::NormalisePage(page)]) layouts.push_back(entry);
  return layouts;
}

bool PageLayoutList::HasLayout(const CString& name) {
  ReloadIfChanged();
  for (const auto& [page, entries] : m_byPage) {
    if (entries.count(name)) return true;
  }
  return false;
}

}  // namespace layoutManager
