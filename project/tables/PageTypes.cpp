// The page-type tables, filled once from PageTypes.def, and the groupings of
// the types.
#include "project/tables/PageTypes.h"

#include <array>
#include <string>
#include <unordered_map>

#include "foundation/text/ResourceStrings.h"

namespace project {

namespace {

struct PageTypeRow {
  int id;
  const char16_t* key;
  const char16_t* displayName;
  UINT caption;
  UINT shortCaption;
  int category;
};

constexpr PageTypeRow kRows[] = {
#define PAGE_TYPE(id, key, displayName, caption, shortCaption, category) \
  {id, u"" key, u"" displayName, caption, shortCaption, category},
#include "project/tables/PageTypes.def"
#undef PAGE_TYPE
};
constexpr int kLastPageType = static_cast<int>(std::size(kRows));

constexpr bool RowsFollowTheirIds() {
  for (int i = 0; i < kLastPageType; ++i) {
    if (kRows[i].id != i + 1) return false;
  }
  return true;
}
static_assert(RowsFollowTheirIds(), "the rows of PageTypes.def are in id order, from 1");

const PageTypeRow* RowOf(PageType type) {
  const int id = type.GetId();
  return id >= 1 && id <= kLastPageType ? &kRows[id - 1] : nullptr;
}

// The text-to-type directions. Build workers look types up while the
// interface thread does, so the maps are complete before anyone reads them
// and never change afterwards.
struct PageTypeTables {
  std::unordered_map<std::u16string, int> byKey;
  std::unordered_map<std::u16string, int> byDisplayName;

  PageTypeTables() {
    for (const PageTypeRow& row : kRows) {
      byKey.emplace(row.key, row.id);
      byDisplayName.emplace(row.displayName, row.id);
    }
  }
  static const PageTypeTables& Get() {
    static const PageTypeTables tables;
    return tables;
  }
};

PageType Lookup(const std::unordered_map<std::u16string, int>& map, const CString& text) {
  auto it = map.find(text.str());
  return it == map.end() ? PageType() : PageType(it->second);
}

CString LoadCaption(UINT id) { return id == 0 ? CString() : LoadResourceString(id); }

}  // namespace

CString PageTypeToKey(PageType type) {
  const PageTypeRow* row = RowOf(type);
  return row ? CString(row->key) : CString();
}

CString PageTypeToDisplayName(PageType type) {
  const PageTypeRow* row = RowOf(type);
  return row ? CString(row->displayName) : CString();
}

PageType PageKeyToPageType(const CString& key) { return Lookup(PageTypeTables::Get().byKey, key); }

PageType DisplayNameToPageType(const CString& displayName) {
  return Lookup(PageTypeTables::Get().byDisplayName, displayName);
}

CString PageTypeToCaption(PageType type) {
  const PageTypeRow* row = RowOf(type);
  return row ? LoadCaption(row->caption) : CString();
}

CString PageTypeToShortCaption(PageType type) {
  const PageTypeRow* row = RowOf(type);
  return row ? LoadCaption(row->shortCaption) : CString();
}

CString AdminPageTypeToTableName(PageType type) {
  switch (type.GetId()) {
    case 29: return u"admin_members";
    case 30: return u"admin_rights";
    case 31: return u"admin_admembers";
    default: return CString();
  }
}

PageType FormPageToSuccessPage(PageType type) { return HasSuccessPage(type) ? PageType(type + 3) : type; }

PageType SuccessPageToFormPage(PageType type) {
  const int id = type.GetId();
  return id >= 6 && id <= 8 ? PageType(id - 3) : type;
}

int GetPageTypeCategory(PageType type) {
  const PageTypeRow* row = RowOf(type);
  return row ? row->category : 5;
}

bool IsValidPageType(PageType type) {
  const int id = type.GetId();
  return (id >= 9 && id <= 20) || (id >= 22 && id <= 26) || (id >= 35 && id <= 38);
}

bool IsAdminPageType(PageType type) { return type >= 29 && type <= 31; }

bool IsLoginOrAdminPageType(PageType type) { return (type >= 2 && type <= 8) || IsAdminPageType(type); }

bool IsTabPageType(PageType type) { return type == 25 || type == 26; }

bool IsListViewOrPrintPageType(PageType type) { return type == 11 || type == 12 || type == 17 || type == 19; }

bool HasSuccessPage(PageType type) { return type >= 3 && type <= 5; }

bool IsEditPageCategory(PageType type) {
  const int category = GetPageTypeCategory(type);
  return category == 0 || category == 2;
}

}  // namespace project
