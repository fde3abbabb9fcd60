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
bool IsValidPageType(int type);
// 0 the edit-kind pages (add, edit, search), 1 the view-kind pages, 2 the
// register page, 4 the filter, 5 every other type.
int GetPageTypeCategory(int type);

// One page of the application: a page of a table, or a tab page under one
// of its pages, whose type is then 25 (26 under a view page) and whose
// parent type is the page's.
struct PageDescriptor {
  CString table;
  int type = 0;
  int parentType = 0;
  CString tabId;
  CString pageId;

  PageDescriptor() = default;
  // A non-empty tab id makes the page the tab of that id under `pageType`.
  PageDescriptor(const CString& tableName, int pageType, const CString& tab, const CString& id);
  // A page of no table.
  PageDescriptor(int pageType, const CString& id) : type(pageType), pageId(id) {}
  // A page of a table; the table is dropped when the type is no page type.
  static PageDescriptor ForTable(const CString& tableName, int pageType, const CString& id);

  int GetType() const { return type; }
  int GetParentType() const { return parentType; }
  const CString& GetTableName() const { return table; }
  const CString& GetTabId() const { return tabId; }
  const CString& GetPageId() const { return pageId; }
  bool IsTab() const { return type == 25 || type == 26; }
  bool IsHeaderFooter() const { return type == 27 || type == 28; }
  bool IsEmpty() const { return type == 0 && table.IsEmpty(); }
  // The parent type for a tab, else the type.
  int GetEffectiveType() const { return IsTab() ? parentType : type; }
  // The page id, or the key of the effective type when there is none.
  CString GetPageName() const;
  // A text that names the page whole, for keys and messages.
  CString ToKeyText() const;
  friend bool operator==(const PageDescriptor&, const PageDescriptor&) = default;
};

// One page of a table: its table, type and id, and a display name (empty
// when the page's own name is to be shown).
struct NamedPage {
  CString table;
  int type = 0;
  CString pageId;
  CString name;
  friend bool operator==(const NamedPage&, const NamedPage&) = default;
  PageDescriptor GetPage() const { return PageDescriptor(table, type, CString(), pageId); }
};

}  // namespace project
