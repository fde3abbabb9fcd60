// The event catalogue: the table in EventCatalogue.def turned into event
// objects once, and the stub code test.
#include "project/events/EventCatalogue.h"

#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"

namespace events {

namespace {

struct EventRow {
  const char* id;
  bool control;
  const char* defaultCode;
};

struct PartRow {
  const char* owner;
  const char* name;
  const char* id;
  const char* defaultCode;
};

#define EVENT(id, control, code) {id, control, code},
#define PART(owner, name, id, code)
constexpr EventRow kEvents[] = {
#include "project/events/EventCatalogue.def"
};
#undef EVENT
#undef PART

#define EVENT(id, control, code)
#define PART(owner, name, id, code) {owner, name, id, code},
constexpr PartRow kParts[] = {
#include "project/events/EventCatalogue.def"
};
#undef EVENT
#undef PART

// Listed with the catalogue, but no handler can be written for it.
constexpr char16_t kNoHandlerEvent[] = u"EVENT_BEFORE_CONNECT";

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

}  // namespace

CMyEvent::CMyEvent(CString id, CString name, bool control, CString defaultCode)
    : m_strId(std::move(id)),
      m_strName(std::move(name)),
      m_bControl(control),
      m_strDefaultCode(std::move(defaultCode)) {}

CString CMyEvent::GetStubCode(bool withComment) const {
  CString stub;
  if (withComment) stub = CString(u"\r\n\r\n") + LoadResourceString(IDS_EVENT_CODE_PLACEHOLDER);
  if (!m_strDefaultCode.IsEmpty()) {
    if (withComment) stub += u"\r\n\r\n";
    stub += m_strDefaultCode;
  }
  return stub;
}

bool CMyEvent::IsStubCode(const CString& code) const {
  const CString trimmed = Trimmed(code);
  if (trimmed.IsEmpty()) return false;
  // The stub does not depend on the handler's language, so the two forms
  // cover every language.
  return trimmed == Trimmed(GetStubCode(true)) || trimmed == Trimmed(GetStubCode(false));
}

const CMyEvent* CMyEvent::FindPart(const CString& name) const {
  for (const auto& part : m_parts) {
    if (part->GetName() == name) return part.get();
  }
  return nullptr;
}

CEventsArray::CEventsArray() {
  for (const EventRow& row : kEvents) {
    CString id = FromUtf8String(row.id);
    if (id == kNoHandlerEvent) continue;
    auto event = std::make_unique<CMyEvent>(id, CString(), row.control, FromUtf8String(row.defaultCode));
    for (const PartRow& part : kParts) {
      if (FromUtf8String(part.owner) != id) continue;
      event->AddPart(std::make_unique<CMyEvent>(FromUtf8String(part.id), FromUtf8String(part.name), false,
                                                FromUtf8String(part.defaultCode)));
    }
    m_events.push_back(std::move(event));
  }
}

const CEventsArray& CEventsArray::Get() {
  static const CEventsArray catalogue;
  return catalogue;
}

const CMyEvent* CEventsArray::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_events[static_cast<size_t>(index)].get() : nullptr;
}

const CMyEvent* CEventsArray::FindById(const CString& id) const {
  for (const auto& event : m_events) {
    if (event->GetId() == id) return event.get();
  }
  return nullptr;
}

bool IsAjaxEvent(const CString& id) { return id == u"EVENT_AJAX"; }

}  // namespace events
