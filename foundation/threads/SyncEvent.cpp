// Events over a mutex and a condition, and the wait that keeps a thread's
// message queue moving.
#include "foundation/threads/SyncEvent.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/ui/WinUser.h"

namespace utils {

namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point DeadlineOf(int timeoutMs) {
  return timeoutMs < 0 ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(timeoutMs);
}
}  // namespace

void SyncEvent::Set() {
  std::vector<DWORD> waiters;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_bSet = true;
    waiters = m_loopWaiters;
  }
  if (m_bAuto) {
    m_changed.notify_one();
  } else {
    m_changed.notify_all();
  }
  for (DWORD thread : waiters) platform::WakeThread(thread);
}

void SyncEvent::ResetEvent() {
  std::lock_guard<std::mutex> hold(m_lock);
  m_bSet = false;
}

bool SyncEvent::TakeLocked() {
  if (!m_bSet) return false;
  if (m_bAuto) m_bSet = false;
  return true;
}

bool SyncEvent::Wait(int timeoutMs) {
  std::unique_lock<std::mutex> hold(m_lock);
  const Clock::time_point deadline = DeadlineOf(timeoutMs);
  while (!m_bSet) {
    if (deadline == Clock::time_point::max()) {
      m_changed.wait(hold);
    } else if (m_changed.wait_until(hold, deadline) == std::cv_status::timeout) {
      break;
    }
  }
  return TakeLocked();
}

namespace {

std::atomic<bool> g_waitDispatchPaused{false};

// How often a paused wait looks at its queue again for messages that other
// threads send; posted ones stay where they are.
constexpr int kPausedPollMs = 5;

// Keyboard and mouse messages, the client and the non-client ones: what a
// user's typing and clicking puts into a queue. The window layer names only
// the first of each range.
constexpr UINT kLastKeyMessage = 0x0109;
constexpr UINT kFirstNonClientMouseMessage = 0x00A0;
constexpr UINT kLastNonClientMouseMessage = 0x00AD;

bool IsUserInput(UINT message) {
  return (message >= WM_KEYDOWN && message <= kLastKeyMessage) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= kFirstNonClientMouseMessage && message <= kLastNonClientMouseMessage);
}

void DiscardWaitingInput() {
  MSG msg;
  // The quit a filtered look may hand out goes the way every quit of a wait goes.
  while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, kLastKeyMessage, PM_REMOVE)) {}
  while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
  while (PeekMessageW(&msg, nullptr, kFirstNonClientMouseMessage, kLastNonClientMouseMessage, PM_REMOVE)) {}
}

}  // namespace

// The calling thread, registered with the event so that Set() wakes its
// message queue, for the length of one wait.
class LoopWaiter {
 public:
  explicit LoopWaiter(SyncEvent& event) : m_event(event), m_self(platform::CurrentThreadId()) {}
  LoopWaiter(const LoopWaiter&) = delete;
  LoopWaiter& operator=(const LoopWaiter&) = delete;
  ~LoopWaiter() {
    if (!m_registered) return;
    std::lock_guard<std::mutex> hold(m_event.m_lock);
    auto it = std::find(m_event.m_loopWaiters.begin(), m_event.m_loopWaiters.end(), m_self);
    if (it != m_event.m_loopWaiters.end()) m_event.m_loopWaiters.erase(it);
  }
  // True when the event was already signalled (and taken); else registers.
  bool TakeOrRegister() {
    std::lock_guard<std::mutex> hold(m_event.m_lock);
    if (m_event.TakeLocked()) return true;
    m_event.m_loopWaiters.push_back(m_self);
    m_registered = true;
    return false;
  }
  bool Take() {
    std::lock_guard<std::mutex> hold(m_event.m_lock);
    return m_event.TakeLocked();
  }

 private:
  SyncEvent& m_event;
  DWORD m_self;
  bool m_registered = false;
};

namespace {

enum class InputRule { Dispatch, Discard };

int WaitHandlingMessages(SyncEvent& event, int timeoutMs, InputRule rule) {
  LoopWaiter waiter(event);
  if (waiter.TakeOrRegister()) return 1;
  const bool limited = timeoutMs >= 0;
  const Clock::time_point deadline = DeadlineOf(timeoutMs);
  auto expired = [&] { return limited && Clock::now() >= deadline; };
  auto millisecondsLeft = [&]() -> int {
    if (!limited) return -1;
    // Rounded up, so that the last slice does not end just short of the
    // deadline and spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60 * 1000));
  };

  for (;;) {
    if (rule == InputRule::Discard) DiscardWaitingInput();
    MSG msg;
    // Looking without removing also handles what other threads sent.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (rule == InputRule::Discard || !IsWaitDispatchPaused()) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT &&
            !(rule == InputRule::Discard && IsUserInput(msg.message))) {
          TranslateMessage(&msg);
          DispatchMessageW(&msg);
        }
      } else {
        // Paused: the message stays; rest on the event for a moment rather
        // than spin on a queue that will not empty.
        int slice = millisecondsLeft();
        if (slice < 0 || slice > kPausedPollMs) slice = kPausedPollMs;
        if (event.Wait(slice)) return 1;
      }
      if (waiter.Take()) return 1;
      if (expired()) return 0;
    }
    if (waiter.Take()) return 1;
    if (expired()) return 0;
    // Set() wakes this thread's queue, so the event ends this as a message
    // does. Only the time left: a message just before the limit must not buy
    // the wait another full limit.
    platform::WaitForMessage(millisecondsLeft());
    if (waiter.Take()) return 1;
  }
}

}  // namespace

int WaitWithMessageLoop(SyncEvent& event, int timeoutMs) {
  return WaitHandlingMessages(event, timeoutMs, InputRule::Dispatch);
}

int WaitDiscardingInput(SyncEvent& event, int timeoutMs) {
  return WaitHandlingMessages(event, timeoutMs, InputRule::Discard);
}

void PauseWaitDispatch() { g_waitDispatchPaused.store(true); }
void ResumeWaitDispatch() { g_waitDispatchPaused.store(false); }
bool IsWaitDispatchPaused() { return g_waitDispatchPaused.load(); }

bool WaitForAll(const std::vector<std::shared_ptr<SyncEvent>>& events, int timeoutMs) {
  const Clock::time_point deadline = DeadlineOf(timeoutMs);
  for (const auto& event : events) {
    int left = -1;
    if (deadline != Clock::time_point::max()) {
      left = static_cast<int>(
          std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    }
    if (!event->Wait(left)) return false;
    // A manual event stays set for the others that wait for it.
  }
  return true;
}

}  // namespace utils
