// The kinds of event the generated application offers code for, read once
// from the catalogue table, and the stub code a new handler starts with.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

namespace events {

class CMyEvent {
 public:
  CMyEvent(CString id, CString name, bool control, CString defaultCode);
  CMyEvent(const CMyEvent&) = delete;
  CMyEvent& operator=(const CMyEvent&) = delete;

  const CString& GetId() const { return m_strId; }
  // The part's name for the parts of a button-like event; empty otherwise.
  const CString& GetName() const { return m_strName; }
  bool IsControl() const { return m_bControl; }
  const CString& GetDefaultCode() const { return m_strDefaultCode; }
  // The code a new handler starts with: with the comment, the placeholder
  // comment and then the default code, each after a blank line.
  CString GetStubCode(bool withComment) const;
  // True while the code, trimmed, is still a stub of the event in either
  // form. Empty or blank code is no stub: it was cleared on purpose.
  bool IsStubCode(const CString& code) const;

  // The parts of a button-like event (before, server, after).
  bool HasParts() const { return !m_parts.empty(); }
  // The part of that name, compared exactly; null when there is none.
  const CMyEvent* FindPart(const CString& name) const;
  void AddPart(std::unique_ptr<CMyEvent> part) { m_parts.push_back(std::move(part)); }

 private:
  CString m_strId;
  CString m_strName;
  bool m_bControl = false;
  CString m_strDefaultCode;
  std::vector<std::unique_ptr<CMyEvent>> m_parts;
};

// The catalogue's events in their order, built on first use and read-only
// after: any thread may read it.
class CEventsArray {
 public:
  static const CEventsArray& Get();

  int GetCount() const { return static_cast<int>(m_events.size()); }
  const CMyEvent* GetAt(int index) const;
  // The event of that identifier, compared exactly; null when there is none.
  const CMyEvent* FindById(const CString& id) const;

 private:
  CEventsArray();
  std::vector<std::unique_ptr<CMyEvent>> m_events;
};

// True for the AJAX snippet's identifier alone, compared exactly.
bool IsAjaxEvent(const CString& id);

}  // namespace events
