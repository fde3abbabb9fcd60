// The page the generated application opens first, and the builder's small
// project-wide answers beside it.
#include <set>

#include "project/items/ScriptBuilder.h"

using project::PageDescriptor;
using project::PageType;

PageDescriptor CScriptBuilder::GetLandingPage() const {
  const CString key = GetString(Key::m_strLandingPage);
  CString id = GetString(Key::m_strLandingPageID);
  if (id.IsEmpty()) id = key;
  return PageDescriptor(GetLandingTable(), project::PageKeyToPageType(key), id);
}

bool CScriptBuilder::IsLandingPage(const PageDescriptor& page) const {
  switch (GetLandingPageType()) {
    case 0:
      return page == PageDescriptor(project::PageKeyToPageType(u"menu"), u"menu");
    case 1:
      return page == GetLandingPage();
    default:
      return false;
  }
}

bool CScriptBuilder::IsLandingPageTypeAllowed(PageType type) {
  // login, register, add, list, export, import, search, print, report,
  // report print, chart, menu, dashboard
  static const std::set<PageType> kAllowed = {2, 3, 9, 11, 14, 15, 16, 17, 18, 19, 20, 21, 38};
  return kAllowed.count(type) != 0;
}

CString CScriptBuilder::GetToolHelpTopic(const CString& tool) {
  return tool == u"wkhtmltopdf" ? CString(u"PDF_View_option.htm") : CString();
}
