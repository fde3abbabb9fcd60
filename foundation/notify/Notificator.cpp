// Notifications.
#include "foundation/notify/Notificator.h"

#include "platform/App.h"

namespace utils {

bool CMsgSink::Notify(CNotificator* notificator, CNotificationBase* header) {
  return Deliver(notificator, header, [](const CNotificationBase& h) { return std::make_shared<CNotificationBase>(h); });
}

bool CMsgSink::Deliver(CNotificator* notificator, CNotificationBase* header, const RecordCopier& copy) {
  if (!IsWindow(m_hWnd)) return false;
  // Without a record the window still learns of the event: it gets a header
  // with the sender and its own code.
  CNotificationBase empty;
  if (!header) {
    empty.hwndFrom = notificator ? notificator->GetSenderWindow() : nullptr;
    header = &empty;
  }
  header->code = m_nCode;
  if (GetWindowThreadProcessId(m_hWnd, nullptr) == platform::CurrentThreadId()) {
    return SendMessageW(m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(header)) != 0;
  }
  std::shared_ptr<CNotificationBase> record = copy(*header);
  HWND window = m_hWnd;
  platform::PostTask(window, [window, record] { SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(record.get())); });
  return false;
}

CNotificator& CNotificator::operator=(const CNotificator& other) {
  if (this == &other) return *this;
  m_hSender = other.m_hSender;
  RemoveAllSinks();
  for (ISink* s : other.m_sinks) m_sinks.push_back(s->Clone());
  return *this;
}

CNotificator::~CNotificator() { RemoveAllSinks(); }

void CNotificator::AddWindowSink(HWND window, UINT code) {
  m_sinks.push_back(new CMsgSink(window, code));
  if (!m_hSender) m_hSender = platform::GetMainWindow();
}

void CNotificator::RemoveAllSinks() {
  for (ISink* s : m_sinks) delete s;
  m_sinks.clear();
}

bool CNotificator::Notify(CNotificationBase* header) {
  return NotifyRecord(header, [](const CNotificationBase& h) { return std::make_shared<CNotificationBase>(h); });
}

bool CNotificator::NotifyRecord(CNotificationBase* header, const RecordCopier& copy) {
  if (header) {
    header->hwndFrom = m_hSender;
    header->idFrom = 0;
  }
  for (ISink* s : m_sinks) {
    if (s->Deliver(this, header, copy)) return true;
  }
  return false;
}

}  // namespace utils
