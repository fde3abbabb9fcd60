// Construction rules, order and text forms of a page.
#include "project/tables/PageDescriptor.h"

#include <nlohmann/json.hpp>


namespace project {

namespace {

constexpr char16_t kKeySeparator = u'\'';

CString JsonText(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return CString();
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? FromUtf8String(it->get_ref<const std::string&>()) : CString();
}

}  // namespace

PageDescriptor::PageDescriptor(const CString& tableName, PageType pageType, const CString& id)
    : table(IsValidPageType(pageType) ? tableName : CString()), type(pageType), pageId(id) {}

PageDescriptor::PageDescriptor(const CString& tableName, PageType pageType, const CString& tab, const CString& id)
    : table(tableName), type(pageType), tabId(tab), pageId(id) {
  if (tab.IsEmpty()) return;
  parentType = pageType;
  type = pageType == 12 ? 26 : 25;
}

bool PageDescriptor::IsSubPage() const {
  switch (type.GetId()) {
    case 22: case 23: case 24: case 25: case 26: case 35: case 36: case 37:
      return true;
    default:
      return false;
  }
}

CString PageDescriptor::GetPageName() const { return pageId.IsEmpty() ? PageTypeToKey(GetEffectiveType()) : pageId; }

CString PageDescriptor::ToKeyString() const {
  CString key = table + kKeySeparator + PageTypeToKey(type) + kKeySeparator + PageTypeToKey(parentType) +
                kKeySeparator + tabId;
  if (!pageId.IsEmpty()) {
    key += kKeySeparator;
    key += pageId;
  }
  return key;
}

PageDescriptor PageDescriptor::FromKeyString(const CString& text) {
  const int afterTable = text.Find(kKeySeparator);
  if (afterTable < 0) return PageDescriptor();
  const int afterType = text.Find(kKeySeparator, afterTable + 1);
  if (afterType < 0) return PageDescriptor();
  const PageType pageType = PageKeyToPageType(text.Mid(afterTable + 1, afterType - afterTable - 1));
  if (pageType == 0) return PageDescriptor();
  const int afterParent = text.Find(kKeySeparator, afterType + 1);
  if (afterParent < 0) return PageDescriptor();

  PageDescriptor page;
  page.table = text.Left(afterTable);
  page.type = pageType;
  page.parentType = PageKeyToPageType(text.Mid(afterType + 1, afterParent - afterType - 1));
  const int afterTab = text.Find(kKeySeparator, afterParent + 1);
  if (afterTab < 0) {
    page.tabId = text.Mid(afterParent + 1);
  } else {
    page.tabId = text.Mid(afterParent + 1, afterTab - afterParent - 1);
    page.pageId = text.Mid(afterTab + 1);
  }
  return page;
}

PageDescriptor PageDescriptor::FromJson(const nlohmann::json& object) {
  return PageDescriptor(JsonText(object, "table"), PageKeyToPageType(JsonText(object, "page")),
                        JsonText(object, "tab"), JsonText(object, "pageId"));
}

CString PageDescriptor::ToKeyText() const {
  return FormatString(u"%s|%d|%d|%s|%s", table, type.GetId(), parentType.GetId(), tabId, pageId);
}

bool operator<(const PageDescriptor& a, const PageDescriptor& b) {
  if (a.type != b.type) return a.type < b.type;
  if (a.table != b.table) return a.table < b.table;
  if (a.parentType != b.parentType) return a.parentType < b.parentType;
  if (a.tabId != b.tabId) return a.tabId < b.tabId;
  return a.pageId < b.pageId;
}

}  // namespace project
