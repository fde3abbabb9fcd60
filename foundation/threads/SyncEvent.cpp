// Events over a mutex and a condition, and the wait that keeps a thread's
// message queue moving.
#include "foundation/threads/SyncEvent.h"

#include <algorithm>
#include <chrono>

#include "platform/MessageQueue.h"
#include "platform/Window.h"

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

int WaitWithMessageLoop(SyncEvent& event, int timeoutMs) {
  const DWORD self = platform::CurrentThreadId();
  {
    std::lock_guard<std::mutex> hold(event.m_lock);
    if (event.TakeLocked()) return 1;
    event.m_loopWaiters.push_back(self);
  }
  const Clock::time_point deadline = DeadlineOf(timeoutMs);
  int result = 0;
  for (;;) {
    platform::PumpWaitingMessages();
    {
      std::lock_guard<std::mutex> hold(event.m_lock);
      if (event.TakeLocked()) {
        result = 1;
        break;
      }
    }
    int slice = -1;
    if (deadline != Clock::time_point::max()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      slice = static_cast<int>(std::min<long long>(left, 1000 * 60));
    }
    // Set() wakes this thread's queue, so the wait ends with the event as it
    // ends with a message.
    platform::WaitForMessage(slice);
  }
  std::lock_guard<std::mutex> hold(event.m_lock);
  auto it = std::find(event.m_loopWaiters.begin(), event.m_loopWaiters.end(), self);
  if (it != event.m_loopWaiters.end()) event.m_loopWaiters.erase(it);
  return result;
}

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
