// Keeping one page layout list per business template of the project.
#include "builder/layouts/BusinessLayoutLists.h"

#include "builder/layouts/DatabaseTableCheck.h"
#include "project/business/ProjectBusinessTemplates.h"

namespace layoutManager {

BusinessLayoutLists::BusinessLayoutLists(project::IWorkspace* workspace)
    : BusinessLayoutLists(workspace, DefaultConnectionTableCheck(workspace)) {}

BusinessLayoutLists::BusinessLayoutLists(project::IWorkspace* workspace, PageLayoutList::TableCheck hasTable)
    : CWorkSpaceItem(workspace), m_hasTable(std::move(hasTable)) {
  for (const CString& name : project::ListProjectBusinessTemplates(GetProjectFolder())) AddBusinessTemplate(name);
}

AbsolutePath BusinessLayoutLists::GetListFile(const CString& name) const {
  const AbsolutePath project = GetProjectFolder();
  return project.IsEmpty() ? AbsolutePath() : project + RelativePath(u"business\\" + name + u"\\layouts\\layouts.xml");
}

void BusinessLayoutLists::AddBusinessTemplate(const CString& name) {
  m_lists.erase(name);
  m_lists.emplace(name, PageLayoutList(GetListFile(name), name, m_hasTable));
}

void BusinessLayoutLists::UpdateBusinessTemplatePaths() {
  for (auto& [name, list] : m_lists) list.SetFile(GetListFile(name));
}

bool BusinessLayoutLists::HasLayout(const CString& name) {
  for (auto& [business, list] : m_lists) {
    if (list.HasLayout(name)) return true;
  }
  return false;
}

std::vector<CString> BusinessLayoutLists::GetTemplateNames() {
  std::vector<CString> names;
  for (const auto& [name, list] : m_lists) names.push_back(name);
  return names;
}

std::vector<BusinessPageLayout> BusinessLayoutLists::GetLayoutsOfPage(const CString& businessTemplate,
                                                                      const project::PageDescriptor& page) {
  std::vector<BusinessPageLayout> layouts;
  auto found = m_lists.find(businessTemplate);
  if (found == m_lists.end()) return layouts;
  for (const PageLayoutEntry& entry : found->second.GetPageLayouts(page)) {
    layouts.push_back({entry.name, entry.file, found->second.GetBusinessTemplate()});
  }
  return layouts;
}

std::vector<PageLayoutEntry> BusinessLayoutLists::GetPageLayouts(const project::PageDescriptor& page) {
  std::vector<PageLayoutEntry> layouts;
  for (auto& [business, list] : m_lists) {
    std::vector<PageLayoutEntry> own = list.GetPageLayouts(page);
    layouts.insert(layouts.end(), own.begin(), own.end());
  }
  return layouts;
}

}  // namespace layoutManager
