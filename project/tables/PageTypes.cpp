// The page-type keys in type order.
#include "project/tables/PageTypes.h"

#include <array>

namespace project {

namespace {

// Page types 1 to 38; the project file stores pages by these texts.
constexpr std::array<const char16_t*, 38> kPageKeys = {
    u"ALLPAGES",      u"login",          u"register",     u"changepwd",      u"remind",
    u"register_success", u"changepwd_success", u"remind_success", u"add",   u"edit",
    u"list",          u"view",           u"copy",         u"export",         u"import",
    u"search",        u"print",          u"report",       u"rprint",         u"chart",
    u"menu",          u"masterlist",     u"masterprint",  u"detailspreview", u"tab",
    u"viewtab",       u"header",         u"footer",       u"admin_members_list", u"admin_rights_list",
    u"admin_admembers_list", u"inlineadd", u"inlineedit", u"filter",         u"masterreport",
    u"masterrprint",  u"masterchart",    u"dashboard"};

}  // namespace

bool IsValidPageType(int type) { return type >= 1 && type <= static_cast<int>(kPageKeys.size()); }

CString PageTypeToKey(int type) {
  if (!IsValidPageType(type)) return CString();
  return kPageKeys[static_cast<size_t>(type - 1)];
}

int PageKeyToPageType(const CString& key) {
  for (size_t i = 0; i < kPageKeys.size(); ++i) {
    if (key == kPageKeys[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

PageDescriptor::PageDescriptor(const CString& tableName, int pageType, const CString& tab, const CString& id)
    : table(tableName), type(pageType), tabId(tab), pageId(id) {
  if (tab.IsEmpty()) return;
  parentType = pageType;
  type = pageType == 12 ? 26 : 25;
}

PageDescriptor PageDescriptor::ForTable(const CString& tableName, int pageType, const CString& id) {
  return PageDescriptor(IsValidPageType(pageType) ? tableName : CString(), pageType, CString(), id);
}

CString PageDescriptor::GetPageName() const { return pageId.IsEmpty() ? PageTypeToKey(GetEffectiveType()) : pageId; }

CString PageDescriptor::ToKeyText() const {
  return FormatString(u"%s|%d|%d|%s|%s", table, type, parentType, tabId, pageId);
}

int GetPageTypeCategory(int type) {
  switch (type) {
    case 9: case 10: case 16:
      return 0;
    case 11: case 12: case 14: case 17: case 18: case 19: case 20: case 22: case 23: case 35: case 36: case 37:
      return 1;
    case 3:
      return 2;
    case 34:
      return 4;
    default:
      return 5;
  }
}

}  // namespace project
