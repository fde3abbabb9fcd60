// Page file names for the engine tests' catalogue: a table's page is
// "<table>_<page name>.htm", a project-wide page "<page name>.htm".
#pragma once

#include "project/tables/PageTypes.h"
#include "project/tables/VisualEditorItems.h"

namespace enginetests {

class NamingItem : public project::IVisualEditorItem {
 public:
  explicit NamingItem(project::PageType type) : m_type(type) {}
  project::PageType GetPageType() const override { return m_type; }
  CString GetFileName(const CString& table, project::PageType, const CString&, const CString& pageId,
                      project::IWorkspace*) const override {
    const CString name = pageId.IsEmpty() ? project::PageTypeToKey(m_type) : pageId;
    return table.IsEmpty() ? name + u".htm" : table + u"_" + name + u".htm";
  }

 private:
  project::PageType m_type;
};

}  // namespace enginetests
