// A signal threads wait for: set once and left set (manual reset) or taken by
// the one wait it wakes (auto reset). A thread with windows can wait for it
// while it keeps handling its messages.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/WinTypes.h"

namespace utils {

class SyncEvent {
 public:
  enum class Reset { Manual, Auto };

  explicit SyncEvent(Reset reset, bool signalled = false) : m_bAuto(reset == Reset::Auto), m_bSet(signalled) {}
  SyncEvent(const SyncEvent&) = delete;
  SyncEvent& operator=(const SyncEvent&) = delete;

  void Set();
  void ResetEvent();
  // True when the event was signalled within the time (-1: no limit); an
  // auto-reset event is taken by the wait that sees it.
  bool Wait(int timeoutMs);

 private:
  friend int WaitWithMessageLoop(SyncEvent& event, int timeoutMs);
  bool TakeLocked();

  std::mutex m_lock;
  std::condition_variable m_changed;
  // Threads waiting in their message loops, woken through their queues.
  std::vector<DWORD> m_loopWaiters;
  bool m_bAuto;
  bool m_bSet;
};

// Waits for the event (-1: no limit) while the calling thread goes on
// handling its window messages and posted tasks. 1 when the event was
// signalled, 0 when the time passed.
int WaitWithMessageLoop(SyncEvent& event, int timeoutMs);

// Waits until every event is signalled or the time passes (-1: no limit);
// true when all were.
bool WaitForAll(const std::vector<std::shared_ptr<SyncEvent>>& events, int timeoutMs);

}  // namespace utils
