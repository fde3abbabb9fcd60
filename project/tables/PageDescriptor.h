// The identity of one page of the generated application: its table, its type
// and, for a tab or for one of several pages of a type, which one; with the
// text forms in which pages are stored and named, and the file and address
// made from it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/tables/PageTypes.h"

namespace project {

class IWorkspace;

// A page of a table, a page of no table, or a tab page under one of the
// pages of a table, whose type is then 25 (26 under a view page) and whose
// parent type is that page's type. Passed and copied by value.
struct PageDescriptor {
  CString table;
  PageType type;
  PageType parentType;
  CString tabId;
  CString pageId;

  PageDescriptor() = default;
  // A page of no table.
  PageDescriptor(PageType pageType, const CString& id) : type(pageType), pageId(id) {}
  // A page of a table; the table is dropped when the type is no page of a
  // table (login, menu, header, admin pages, ...).
  PageDescriptor(const CString& tableName, PageType pageType, const CString& id);
  // A non-empty tab id makes the page the tab of that id under `pageType`;
  // the table is kept whatever the type.
  PageDescriptor(const CString& tableName, PageType pageType, const CString& tab, const CString& id);
  static PageDescriptor ForTable(const CString& tableName, PageType pageType, const CString& id) {
    return PageDescriptor(tableName, pageType, id);
  }

  const CString& GetTableName() const { return table; }
  PageType GetType() const { return type; }
  PageType GetParentType() const { return parentType; }
  const CString& GetTabId() const { return tabId; }
  const CString& GetPageId() const { return pageId; }
  // The setters apply no rule.
  void SetTableName(const CString& name) { table = name; }
  void SetType(PageType pageType) { type = pageType; }
  void SetPageId(const CString& id) { pageId = id; }

  bool IsEmpty() const { return type == 0; }
  bool IsTab() const { return IsTabPageType(type); }
  bool IsHeaderFooter() const { return type == 27 || type == 28; }
  bool IsLoginOrAdminPage() const { return IsLoginOrAdminPageType(type); }
  // A part shown inside another page: master info, details preview, tabs,
  // master report and master chart.
  bool IsSubPage() const;
  bool IsPageIdEmpty() const { return pageId.IsEmpty(); }

  // The parent type for a tab, else the type: the type of the page itself.
  PageType GetEffectiveType() const { return IsTab() ? parentType : type; }
  // The page id, or the key of the effective type when there is none.
  CString GetPageName() const;
  // The page that holds this tab, named by the tab id.
  PageDescriptor WithTabIdAsPageId() const { return PageDescriptor(table, GetEffectiveType(), tabId); }

  // table'typekey'parentkey'tabid, then 'pageid when there is a page id.
  CString ToKeyString() const;
  // The inverse; the empty descriptor for a text with fewer than three
  // apostrophes or without a known type key. The members are taken as
  // written: no tab rule applies.
  static PageDescriptor FromKeyString(const CString& text);
  // The page designer's form {"table", "page", "tab", "pageId"}; a member
  // that is missing or no string reads as empty.
  static PageDescriptor FromJson(const nlohmann::json& object);
  // A text that names the page whole, for messages.
  CString ToKeyText() const;

  // "templates\" and the file name the visual editor's item of the type gives
  // the page; empty when no item has the type. Null project: the open one.
  RelativePath GetTemplateFile(IWorkspace* project = nullptr) const;
  // The page's address below the application's root: the script of the
  // table's short name and the type key, and the page name, as in
  // orders_list.php?page=list. Null project: the open one.
  CString GetPageUrl(IWorkspace* project = nullptr) const;

  friend bool operator==(const PageDescriptor&, const PageDescriptor&) = default;
  // By type, then table, parent type, tab id and page id; texts by code unit.
  friend bool operator<(const PageDescriptor& a, const PageDescriptor& b);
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
