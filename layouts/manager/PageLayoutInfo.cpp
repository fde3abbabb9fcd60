// Naming a page's layout files and loading its layout through the manager.
#include "layouts/manager/PageLayoutInfo.h"

#include "foundation/vocabulary/Identifiers.h"
#include "layouts/manager/LayoutManager.h"
#include "layouts/model/Layout.h"
#include "layouts/sets/LayoutEntry.h"
#include "project/tables/PageTypes.h"

namespace layoutManager {

std::shared_ptr<const layoutBuilder::Layout> PageLayoutInfo::LoadLayout() {
  if (m_layout) return m_layout;
  if (m_pManager) {
    m_layout = m_pManager->LoadLayout(m_file, m_bPreview ? CString(u"preview") : GetLayoutId());
  } else {
    m_layout = std::make_shared<const layoutBuilder::Layout>();
  }
  return m_layout;
}

CString PageLayoutInfo::GetLayoutId() const {
  const AbsolutePath folder = m_file.GetFolder();
  if (m_pManager) {
    const AbsolutePath builtin = m_pManager->GetBuiltinLayoutsFolder();
    if (!builtin.IsEmpty() && folder.GetText().CompareNoCase(builtin.GetText()) == 0) return m_file.GetTitle();
    const AbsolutePath business = m_pManager->GetBusinessFolder();
    if (!business.IsEmpty() && m_file.IsUnder(business)) {
      const CString owner = folder.GetFolder().GetFileName().GetText();
      return RelativePath(ToIdentifier(owner) + m_file.GetFileName().GetText()).GetTitle();
    }
    const AbsolutePath modified = m_pManager->GetModifiedLayoutsFolder();
    if (!modified.IsEmpty() && folder.GetText().CompareNoCase(modified.GetText()) == 0) {
      return GetLayoutNameFromFile(m_file.GetText());
    }
  }
  return m_file.GetTitle();
}

RelativePath PageLayoutInfo::GetStyleFile(bool rtl) const {
  RelativePath css = RelativePath(GetLayoutId()).ChangeExtension(u"css");
  return rtl ? css.AddNameSuffix(u"RTL") : css;
}

RelativePath PageLayoutInfo::GetScriptFileName() const {
  const CString key = project::PageTypeToKey(m_nPageType);
  if (m_strBusinessTemplate.IsEmpty()) return RelativePath(m_strName + u"_" + key + u".php");
  return RelativePath(m_strBusinessTemplate + u"_" + m_strName + u"_" + key + u".php");
}

}  // namespace layoutManager
