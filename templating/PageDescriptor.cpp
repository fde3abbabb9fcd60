// Page identities and the page-type key table (types 1 to 38).
#include "templating/PageDescriptor.h"

#include <array>

namespace {

constexpr std::array<const char16_t*, 38> kPageKeys = {
    u"ALLPAGES",      u"login",         u"register",        u"changepwd",          u"remind",
    u"register_success", u"changepwd_success", u"remind_success", u"add",            u"edit",
    u"list",          u"view",          u"copy",            u"export",             u"import",
    u"search",        u"print",         u"report",          u"rprint",             u"chart",
    u"menu",          u"masterlist",    u"masterprint",     u"detailspreview",     u"tab",
    u"viewtab",       u"header",        u"footer",          u"admin_members_list", u"admin_rights_list",
    u"admin_admembers_list", u"inlineadd", u"inlineedit",   u"filter",             u"masterreport",
    u"masterrprint",  u"masterchart",   u"dashboard",
};

}  // namespace

CString PageTypeToKey(int type) {
  if (!IsValidPageType(type)) return CString();
  return CString(kPageKeys[static_cast<size_t>(type - 1)]);
}

int PageKeyToPageType(const CString& key) {
  for (size_t i = 0; i < kPageKeys.size(); ++i) {
    if (key == kPageKeys[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool IsValidPageType(int type) { return type >= 1 && type <= static_cast<int>(kPageKeys.size()); }

PageDescriptor::PageDescriptor(const CString& table, int type, const CString& tabId, const CString& pageId)
    : m_strTable(table), m_nType(type), m_strTabId(tabId), m_strPageId(pageId) {
  if (!tabId.IsEmpty()) {
    m_nParentType = type;
    m_nType = type == 12 ? 26 : 25;
  }
}

PageDescriptor::PageDescriptor(int type, const CString& pageId) : m_nType(type), m_strPageId(pageId) {}

PageDescriptor PageDescriptor::ForTable(const CString& table, int type, const CString& pageId) {
  PageDescriptor page(IsValidPageType(type) ? table : CString(), type, CString(), pageId);
  return page;
}

CString PageDescriptor::GetPageName() const {
  return m_strPageId.IsEmpty() ? PageTypeToKey(GetEffectiveType()) : m_strPageId;
}

CString PageDescriptor::ToKeyText() const {
  return FormatString(u"%s|%d|%d|%s|%s", m_strTable, m_nType, m_nParentType, m_strTabId, m_strPageId);
}
