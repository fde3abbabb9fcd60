// The waits that keep a thread's messages moving: real headless windows on the
// test's thread, real worker threads that post, send and signal.
#include "foundation/threads/SyncEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/ui/WinUser.h"

namespace utils {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using WaitFunction = int (*)(SyncEvent&, int);

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kNotify = WM_USER + 2;
constexpr UINT kLater = WM_USER + 3;

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A window of the test's thread that notes every message it handles and the
// thread it handled it on.
class WaitTest : public ::testing::Test {
 protected:
  struct Handled {
    UINT message;
    DWORD thread;
  };

  void SetUp() override {
    platform::WindowCreateParams p;
    p.proc = [this](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
      if (message < WM_USER && message != WM_TIMER && message != WM_KEYDOWN && message != WM_CHAR &&
          message != WM_LBUTTONDOWN && message != WM_MOUSEMOVE) {
        return 0;
      }
      // An endless stream: the queue never runs empty while it flows.
      if (message == kPing && stream) PostMessageW(window, kPing, 0, 0);
      std::lock_guard<std::mutex> hold(lock);
      handled.push_back({message, platform::CurrentThreadId()});
      return message == kNotify ? static_cast<LRESULT>(wParam * 2) : 0;
    };
    window = platform::CreateWindowHandle(p);
    ASSERT_TRUE(window);
    self = platform::CurrentThreadId();
  }

  void TearDown() override {
    ResumeWaitDispatch();
    if (worker.joinable()) worker.join();
    KillTimer(window, 1);
    DestroyWindow(window);
    // Nothing a test left may reach the next one; a quit is dropped too.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
  }

  std::vector<UINT> Messages() {
    std::lock_guard<std::mutex> hold(lock);
    std::vector<UINT> out;
    for (const Handled& h : handled) out.push_back(h.message);
    return out;
  }
  size_t Count(UINT message) {
    std::vector<UINT> all = Messages();
    return static_cast<size_t>(std::count(all.begin(), all.end(), message));
  }
  // Runs on a worker thread after the delay.
  void After(std::chrono::milliseconds delay, std::function<void()> step) {
    worker = std::thread([delay, step = std::move(step)] {
      std::this_thread::sleep_for(delay);
      step();
    });
  }

  HWND window = nullptr;
  bool stream = false;
  DWORD self = 0;
  std::mutex lock;
  std::vector<Handled> handled;
  std::thread worker;
};

struct WaitKind {
  const char* name;
  WaitFunction wait;
};
const WaitKind kBothWaits[] = {{"WaitWithMessageLoop", &WaitWithMessageLoop},
                               {"WaitDiscardingInput", &WaitDiscardingInput}};

TEST_F(WaitTest, AnEventAlreadySignalledEndsTheWaitBeforeAnyMessageIsTaken) {
  for (const WaitKind& kind : kBothWaits) {
    for (SyncEvent::Reset reset : {SyncEvent::Reset::Manual, SyncEvent::Reset::Auto}) {
      SCOPED_TRACE(std::string(kind.name) + (reset == SyncEvent::Reset::Auto ? " auto" : " manual"));
      SyncEvent event(reset, true);
      ASSERT_TRUE(PostMessageW(window, kPing, 0, 0));
      EXPECT_EQ(kind.wait(event, 1000), 1);
      EXPECT_TRUE(Messages().empty());
      MSG msg;
      ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "the posted message stays queued";
      EXPECT_EQ(msg.message, kPing);
      // An auto-reset event is taken by the wait that saw it.
      EXPECT_EQ(event.Wait(0), reset == SyncEvent::Reset::Manual);
    }
  }
}

TEST_F(WaitTest, TheTimeLimitEndsAWaitForAnEventNobodySignals) {
  enum Messages { kNone, kTimer, kStream };
  struct Case {
    int timeoutMs;
    Messages messages;
  } cases[] = {{0, kNone}, {150, kNone}, {300, kTimer}, {300, kStream}};
  for (const WaitKind& kind : kBothWaits) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.timeoutMs) + " messages " +
                   std::to_string(c.messages));
      {
        std::lock_guard<std::mutex> hold(lock);
        handled.clear();
      }
      if (c.messages == kTimer) { ASSERT_NE(SetTimer(window, 1, 5), 0u); }
      if (c.messages == kStream) {
        stream = true;
        ASSERT_TRUE(PostMessageW(window, kPing, 0, 0));
      }
      SyncEvent event(SyncEvent::Reset::Manual);
      const Clock::time_point start = Clock::now();
      EXPECT_EQ(kind.wait(event, c.timeoutMs), 0);
      const long long elapsed = MillisecondsSince(start);
      KillTimer(window, 1);
      stream = false;
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
      EXPECT_GE(elapsed, c.timeoutMs);
      // Read after every message: a stream of them does not stretch the wait.
      EXPECT_LT(elapsed, c.timeoutMs + 250);
      if (c.messages == kTimer) { EXPECT_GE(Count(WM_TIMER), 5u) << "the timer's messages were handled"; }
      if (c.messages == kStream) { EXPECT_GE(Count(kPing), 100u) << "the stream was handled while waiting"; }
    }
  }
}

TEST_F(WaitTest, AWorkerThatSendsToTheWaitingThreadIsAnsweredAndDoesNotHang) {
  // The case: the interface thread waits for a worker, and the worker
  // reports to a window of that thread synchronously before it finishes.
  // Sent messages are answered even while the dispatch is paused.
  struct Case {
    WaitFunction wait;
    bool paused;
  } cases[] = {{&WaitWithMessageLoop, false}, {&WaitWithMessageLoop, true}, {&WaitDiscardingInput, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paused ? "paused" : "dispatching");
    {
      std::lock_guard<std::mutex> hold(lock);
      handled.clear();
    }
    if (c.paused) PauseWaitDispatch();
    SyncEvent done(SyncEvent::Reset::Auto);
    std::atomic<LRESULT> answer{0};
    std::atomic<DWORD> workerThread{0};
    After(20ms, [&] {
      workerThread = platform::CurrentThreadId();
      answer = SendMessageW(window, kNotify, 21, 0);
      done.Set();
    });
    EXPECT_EQ(c.wait(done, 10000), 1);
    worker.join();
    ResumeWaitDispatch();
    EXPECT_EQ(answer.load(), 42);
    std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].message, kNotify);
    EXPECT_EQ(handled[0].thread, self) << "the handler ran on the waiting thread";
    EXPECT_NE(handled[0].thread, workerThread.load());
  }
}

TEST_F(WaitTest, AQuitTakenDuringTheWaitIsDroppedAndTheWaitGoesOn) {
  struct Case {
    bool signalled;  // else the time limit ends the wait
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signalled ? "signalled" : "timed out");
    {
      std::lock_guard<std::mutex> hold(lock);
      handled.clear();
    }
    SyncEvent event(SyncEvent::Reset::Manual);
    // The quit comes from a task handled during the wait; a message posted
    // after it must still be handled.
    ASSERT_TRUE(platform::PostTask(window, [this] {
      PostQuitMessage(7);
      PostMessageW(window, kLater, 0, 0);
    }));
    if (c.signalled) After(150ms, [&] { event.Set(); });
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(WaitWithMessageLoop(event, c.signalled ? 10000 : 200), c.signalled ? 1 : 0);
    EXPECT_GE(MillisecondsSince(start), c.signalled ? 100 : 200) << "the quit did not end the wait";
    if (worker.joinable()) worker.join();
    EXPECT_EQ(Count(kLater), 1u);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the quit was not posted again";
  }
}

TEST_F(WaitTest, WhileTheDispatchIsPausedPostedMessagesStayQueued) {
  struct Case {
    bool signalled;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signalled ? "signalled" : "timed out");
    SyncEvent event(SyncEvent::Reset::Auto);
    PauseWaitDispatch();
    EXPECT_TRUE(IsWaitDispatchPaused());
    ASSERT_TRUE(PostMessageW(window, kPing, 0, 0));
    if (c.signalled) After(60ms, [&] { event.Set(); });
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(WaitWithMessageLoop(event, c.signalled ? 10000 : 120), c.signalled ? 1 : 0);
    const long long elapsed = MillisecondsSince(start);
    if (worker.joinable()) worker.join();
    EXPECT_GE(elapsed, c.signalled ? 40 : 120);
    EXPECT_LT(elapsed, 2000);
    EXPECT_EQ(Count(kPing), 0u);
    ResumeWaitDispatch();
    EXPECT_FALSE(IsWaitDispatchPaused());
    platform::PumpWaitingMessages();
    EXPECT_EQ(Count(kPing), 1u) << "the message was kept for later";
    std::lock_guard<std::mutex> hold(lock);
    handled.clear();
  }
}

TEST_F(WaitTest, OnlyTheDiscardingWaitThrowsTheUsersInputAway) {
  struct Case {
    WaitFunction wait;
    bool paused;
    bool inputHandled;
  } cases[] = {
      {&WaitWithMessageLoop, false, true},
      {&WaitDiscardingInput, false, false},
      // The discarding wait does not look at the pause: the rest is handled.
      {&WaitDiscardingInput, true, false},
  };
  const UINT input[] = {WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_MOUSEMOVE};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wait == &WaitWithMessageLoop ? "loop" : "discarding") + (c.paused ? " paused" : ""));
    {
      std::lock_guard<std::mutex> hold(lock);
      handled.clear();
    }
    if (c.paused) PauseWaitDispatch();
    SyncEvent event(SyncEvent::Reset::Manual);
    // Input waiting when the wait starts, and input arriving during it.
    for (UINT m : input) { ASSERT_TRUE(PostMessageW(window, m, 0, 0)); }
    ASSERT_TRUE(PostMessageW(window, kPing, 0, 0));
    After(80ms, [&] {
      for (UINT m : input) PostMessageW(window, m, 0, 0);
      PostMessageW(window, kLater, 0, 0);
      platform::PostTask(window, [&] { event.Set(); });
    });
    EXPECT_EQ(c.wait(event, 10000), 1);
    worker.join();
    ResumeWaitDispatch();
    EXPECT_EQ(Count(kPing), 1u);
    EXPECT_EQ(Count(kLater), 1u);
    for (UINT m : input) { EXPECT_EQ(Count(m), c.inputHandled ? 2u : 0u) << "message " << m; }
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "no input is left for later either";
  }
}

TEST_F(WaitTest, AWaitInsideAHandledMessageEndsBeforeTheOuterOne) {
  SyncEvent inner(SyncEvent::Reset::Auto);
  SyncEvent outer(SyncEvent::Reset::Auto);
  std::vector<int> order;
  ASSERT_TRUE(platform::PostTask(window, [&] {
    order.push_back(WaitWithMessageLoop(inner, 10000));
    order.push_back(2);
  }));
  After(50ms, [&] {
    inner.Set();
    std::this_thread::sleep_for(50ms);
    outer.Set();
  });
  EXPECT_EQ(WaitWithMessageLoop(outer, 10000), 1);
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace utils
