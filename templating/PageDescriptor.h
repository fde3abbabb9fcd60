// The identity of one page of the generated application (table, page type,
// parent type of a tab, tab id and page id) and the page-type keys.
#pragma once

#include "platform/CString.h"

// The key text of a page type ("list" for 11); empty for an unknown type.
CString PageTypeToKey(int type);
// The page type of a key text; 0 for a text that names no page.
int PageKeyToPageType(const CString& key);
bool IsValidPageType(int type);

class PageDescriptor {
 public:
  PageDescriptor() = default;
  // A page of a table; a non-empty tab id makes the type the parent type of a
  // tab page, type 26 under the view page and 25 under any other.
  PageDescriptor(const CString& table, int type, const CString& tabId, const CString& pageId);
  // A page of no table.
  PageDescriptor(int type, const CString& pageId);
  // A page of a table; the table is dropped when the type is no page type.
  static PageDescriptor ForTable(const CString& table, int type, const CString& pageId);

  int GetType() const { return m_nType; }
  int GetParentType() const { return m_nParentType; }
  // The parent type for a tab, else the type.
  int GetEffectiveType() const { return IsTab() ? m_nParentType : m_nType; }
  const CString& GetTableName() const { return m_strTable; }
  const CString& GetTabId() const { return m_strTabId; }
  const CString& GetPageId() const { return m_strPageId; }
  // The page id, or the key of the effective type when there is none.
  CString GetPageName() const;
  bool IsTab() const { return m_nType == 25 || m_nType == 26; }
  bool IsHeaderFooter() const { return m_nType == 27 || m_nType == 28; }
  bool IsEmpty() const { return m_nType == 0 && m_strTable.IsEmpty(); }
  // A text that names the page whole, for keys and messages.
  CString ToKeyText() const;

  friend bool operator==(const PageDescriptor& a, const PageDescriptor& b) {
    return a.m_nType == b.m_nType && a.m_nParentType == b.m_nParentType && a.m_strTable == b.m_strTable &&
           a.m_strTabId == b.m_strTabId && a.m_strPageId == b.m_strPageId;
  }

 private:
  CString m_strTable;
  int m_nType = 0;
  int m_nParentType = 0;
  CString m_strTabId;
  CString m_strPageId;
};
