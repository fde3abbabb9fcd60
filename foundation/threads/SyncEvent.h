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
  friend class LoopWaiter;
  bool TakeLocked();

  std::mutex m_lock;
  std::condition_variable m_changed;
  // Threads waiting in their message loops, woken through their queues.
  std::vector<DWORD> m_loopWaiters;
  bool m_bAuto;
  bool m_bSet;
};

// Waits for the event (any negative time: no limit) while the calling thread
// goes on handling its window messages and posted tasks. 1 when the event was
// signalled, 0 when the time passed. An event already signalled ends the wait
// before any message is taken. The clock is read after every message, so a
// stream of messages cannot stretch the wait. A WM_QUIT taken meanwhile is
// dropped: the wait belongs to a step of the program, not to its main loop.
// While the dispatch is paused (below), posted messages stay queued; messages
// other threads send are still handled, or their senders would hang.
int WaitWithMessageLoop(SyncEvent& event, int timeoutMs);

// The same wait for a dialog whose page call must not be disturbed: the
// keyboard and mouse messages that arrive meanwhile are thrown away, every
// other message is handled, and the dispatch pause is not consulted.
int WaitDiscardingInput(SyncEvent& event, int timeoutMs);

// The application shell's switch for its shutdown, when the windows that
// would handle messages are gone but background services are still being
// stopped: while paused, WaitWithMessageLoop leaves posted messages queued.
// Process-wide; not counted, the last call wins.
void PauseWaitDispatch();
void ResumeWaitDispatch();
bool IsWaitDispatchPaused();

// Waits until every event is signalled or the time passes (-1: no limit);
// true when all were.
bool WaitForAll(const std::vector<std::shared_ptr<SyncEvent>>& events, int timeoutMs);

}  // namespace utils
