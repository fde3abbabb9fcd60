// The place of one event handler: its kind of event, table, page and name,
// and the key under which the revisions of its code are kept.
#pragma once

#include "platform/CString.h"
#include "project/events/EventCatalogue.h"
#include "project/store/RevisionStore.h"
#include "project/tables/PageDescriptor.h"

class EventLocation {
 public:
  EventLocation() = default;
  EventLocation(const events::CMyEvent* event, const CString& table, const CString& tabId, project::PageType pageType,
                const CString& name, bool global)
      : m_pEvent(event), m_strTabId(tabId), m_nPageType(pageType), m_strTable(table), m_strName(name),
        m_bGlobal(global) {}
  // The table, tab and the page's own type (the parent's for a tab) of a page.
  EventLocation(const events::CMyEvent* event, const project::PageDescriptor& page, const CString& name, bool global)
      : EventLocation(event, page.GetTableName(), page.GetTabId(), page.GetEffectiveType(), name, global) {}

  const events::CMyEvent* GetEvent() const { return m_pEvent; }
  const CString& GetTable() const { return m_strTable; }
  const CString& GetTabId() const { return m_strTabId; }
  project::PageType GetPageType() const { return m_nPageType; }
  const CString& GetPageId() const { return m_strPageId; }
  const CString& GetName() const { return m_strName; }
  bool IsGlobal() const { return m_bGlobal; }

  project::PageDescriptor GetPage() const {
    return project::PageDescriptor(m_strTable, m_nPageType, m_strTabId, m_strPageId);
  }
  // A control handler is known by its own name and its event; any other
  // handler by its event alone. Control events have no function name, so a
  // global control location ends in "~".
  CString GetKeyText() const {
    if (!m_pEvent) return CString();
    if (!m_pEvent->IsControl()) return m_pEvent->GetId();
    return m_strName + u"~" + (m_bGlobal ? CString() : m_pEvent->GetId());
  }
  NamedPageDescriptor GetNamedPage() const { return NamedPageDescriptor(GetKeyText(), GetPage()); }

 private:
  const events::CMyEvent* m_pEvent = nullptr;
  CString m_strTabId;
  project::PageType m_nPageType = 0;
  CString m_strPageId;
  CString m_strTable;
  CString m_strName;
  bool m_bGlobal = false;
};
