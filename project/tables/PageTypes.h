// Page types as the tables model uses them: the key text of each type (the
// form in which project files and the page designer name pages), the kind of
// page a type is, and a page of a table as the designer lists it.
#pragma once

#include "platform/CString.h"

namespace project {

// The key text of a page type ("list" for 11); empty for an unknown type.
CString PageTypeToKey(int type);
// The page type of a key text (exact comparison); 0 for a text naming none.
int PageKeyToPageType(const CString& key);
// 0 the edit-kind pages (add, edit, search), 1 the view-kind pages, 2 the
// register page, 4 the filter, 5 every other type.
int GetPageTypeCategory(int type);

// One page of a table: its table, type and id, and a display name (empty
// when the page's own name is to be shown).
struct NamedPage {
  CString table;
  int type = 0;
  CString pageId;
  CString name;
  friend bool operator==(const NamedPage&, const NamedPage&) = default;
};

}  // namespace project
