// Notifications: a publisher derives from utils::CNotificator and offers each
// notification to its sinks in order until one handles it. A window sink
// delivers it to a window as WM_NOTIFY, a function sink calls a member
// function of its subscriber.
//
// A notification for a window of another thread travels to that window's own
// thread as a copy of the record and is handled there in order with the
// window's other messages; the notifying thread does not wait for it, so a
// worker never blocks on a window whose thread is waiting for the worker.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/ui/Wnd.h"

namespace utils {

// The header of every notification, the three fields of NMHDR.
struct CNotificationBase : NMHDR {};

class CNotificator;

// Copies a whole notification record (the header and what follows it).
using RecordCopier = std::function<std::shared_ptr<CNotificationBase>(const CNotificationBase&)>;

class ISink {
 public:
  virtual ~ISink() = default;
  // True when the sink handled the notification.
  virtual bool Notify(CNotificator* notificator, CNotificationBase* header) = 0;
  // A new sink of the same kind and target, owned by the caller.
  virtual ISink* Clone() const = 0;
  // The subscriber object a sink calls, for the unique test; null for windows.
  virtual const void* Target() const { return nullptr; }
  // Delivery with the means to copy the whole record; only window sinks that
  // must hand the record to another thread need more than Notify.
  virtual bool Deliver(CNotificator* notificator, CNotificationBase* header, const RecordCopier&) {
    return Notify(notificator, header);
  }
};

class CMsgSink : public ISink {
 public:
  CMsgSink(HWND window, UINT code) : m_hWnd(window), m_nCode(code) {}
  // On the window's thread: writes the sink's code into the header, sends
  // WM_NOTIFY (0, header) and reports whether the window answered non-zero.
  // From another thread: the record is posted to the window's thread (see
  // above) and the answer, not yet known, counts as not handled.
  bool Notify(CNotificator* notificator, CNotificationBase* header) override;
  bool Deliver(CNotificator* notificator, CNotificationBase* header, const RecordCopier& copy) override;
  ISink* Clone() const override { return new CMsgSink(m_hWnd, m_nCode); }
  HWND GetWindow() const { return m_hWnd; }
  UINT GetCode() const { return m_nCode; }

 private:
  HWND m_hWnd;
  UINT m_nCode;
};

template <typename T, typename N = CNotificationBase>
class CFuncSink : public ISink {
 public:
  using Function = bool (T::*)(N*);
  CFuncSink(T* object, Function function) : m_pObject(object), m_pFunction(function) {}
  bool Notify(CNotificator*, CNotificationBase* header) override {
    return (m_pObject->*m_pFunction)(static_cast<N*>(header));
  }
  ISink* Clone() const override { return new CFuncSink(m_pObject, m_pFunction); }
  const void* Target() const override { return m_pObject; }
  T* GetObject() const { return m_pObject; }
  Function GetFunction() const { return m_pFunction; }

 private:
  T* m_pObject;
  Function m_pFunction;
};

// Sinks are added and removed on the publisher's thread while no notification
// is under way; Notify itself may run on any thread.
class CNotificator {
 public:
  CNotificator() = default;
  CNotificator(const CNotificator& other) { *this = other; }
  CNotificator& operator=(const CNotificator& other);
  virtual ~CNotificator();

  // When no sender window is set yet, the sender becomes the main window.
  void AddWindowSink(HWND window, UINT code);
  void AddSink(CWnd* window, UINT code) { AddWindowSink(window ? window->m_hWnd : nullptr, code); }
  template <typename T, typename N>
  void AddFuncSink(bool (T::*function)(N*), T* object, bool unique = false) {
    if (unique) {
      for (ISink* s : m_sinks) {
        if (s->Target() == object) return;
      }
    }
    m_sinks.push_back(new CFuncSink<T, N>(object, function));
  }
  // Deletes the first function sink of that object and function.
  template <typename T, typename N>
  void RemoveFuncSink(bool (T::*function)(N*), T* object) {
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
      auto* f = dynamic_cast<CFuncSink<T, N>*>(*it);
      if (f && f->GetObject() == object && f->GetFunction() == function) {
        delete f;
        m_sinks.erase(it);
        return;
      }
    }
  }
  void RemoveAllSinks();

  // Fills the sender window and idFrom 0 into the header and offers the
  // notification to the sinks in order; true when one handled it. A record
  // of a derived type is copied whole when it travels to another thread.
  bool Notify(CNotificationBase* header);
  template <typename Record>
    requires(std::is_base_of_v<CNotificationBase, Record> && !std::is_same_v<Record, CNotificationBase>)
  bool Notify(Record* record) {
    return NotifyRecord(record, [](const CNotificationBase& h) -> std::shared_ptr<CNotificationBase> {
      return std::make_shared<Record>(static_cast<const Record&>(h));
    });
  }

  HWND GetSenderWindow() const { return m_hSender; }
  void SetSenderWindow(HWND sender) { m_hSender = sender; }
  size_t GetSinkCount() const { return m_sinks.size(); }
  const std::vector<ISink*>& GetSinks() const { return m_sinks; }

 protected:
  bool NotifyRecord(CNotificationBase* header, const RecordCopier& copy);

  std::vector<ISink*> m_sinks;  // owned, in order of registration
  HWND m_hSender = nullptr;
};

}  // namespace utils
