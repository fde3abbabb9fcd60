// The page layout lists of the project's business templates, one per
// template by name, as the layout manager keeps them.
#pragma once

#include <map>
#include <vector>

#include "builder/layouts/PageLayoutList.h"
#include "project/WorkSpaceItem.h"
#include "project/builder/BusinessLayouts.h"

namespace layoutManager {

struct NameNoCaseLess {
  bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

class BusinessLayoutLists : public IBusinessLayouts, public project::CWorkSpaceItem {
 public:
  // A list for every business template of the project; a scanned layout file
  // named after a table is checked against the default connection's database.
  explicit BusinessLayoutLists(project::IWorkspace* workspace);
  // The same with the table check given.
  BusinessLayoutLists(project::IWorkspace* workspace, PageLayoutList::TableCheck hasTable);

  void AddBusinessTemplate(const CString& name) override;
  void UpdateBusinessTemplatePaths() override;
  bool HasLayout(const CString& name) override;
  std::vector<CString> GetTemplateNames() override;
  std::vector<BusinessPageLayout> GetLayoutsOfPage(const CString& businessTemplate,
                                                   const project::PageDescriptor& page) override;
  // The layouts every template offers for the page, template by template in
  // the order of their names.
  std::vector<PageLayoutEntry> GetPageLayouts(const project::PageDescriptor& page);

  AbsolutePath GetListFile(const CString& name) const;

 private:
  PageLayoutList::TableCheck m_hasTable;
  std::map<CString, PageLayoutList, NameNoCaseLess> m_lists;
};

}  // namespace layoutManager
