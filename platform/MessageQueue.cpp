// Per-thread message queues and cross-thread sends.
#include "platform/MessageQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Window.h"
#include "platform/ui/WinUser.h"

namespace platform::detail {
// Keeps the key state of the thread's messages (the input layer's).
void NoteInputMessage(const MSG& msg);
}  // namespace platform::detail

namespace {

struct ThreadQueue;

// A message sent across threads; result and done are guarded by the sender's
// queue lock, and the sender is woken through its queue.
struct SentMessage {
  std::shared_ptr<ThreadQueue> sender;
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT interval = 0;
  ULONGLONG due = 0;
};

struct ThreadQueue {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::vector<Timer> timers;
  std::unordered_map<WPARAM, std::function<void()>> tasks;
  WPARAM nextTask = 1;
  bool alive = true;
  bool quit = false;
  bool woken = false;
  int quitCode = 0;
};

std::atomic<bool> g_manualClock{false};
std::atomic<ULONGLONG> g_manualNow{0};

ULONGLONG SteadyNow() {
  using namespace std::chrono;
  return static_cast<ULONGLONG>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

UINT TaskMessage() {
  static const UINT id = RegisterWindowMessageW(u"Quarnelle.PostedTask");
  return id;
}

struct QueueRegistry {
  std::mutex lock;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
};

QueueRegistry& Registry() {
  static QueueRegistry* registry = new QueueRegistry;
  return *registry;
}

// The calling thread's queue, made on first use and marked dead when the
// thread ends, so that senders stop waiting for it.
struct QueueOwner {
  std::shared_ptr<ThreadQueue> queue = std::make_shared<ThreadQueue>();
  DWORD thread = platform::CurrentThreadId();
  QueueOwner() {
    std::lock_guard<std::mutex> hold(Registry().lock);
    Registry().queues[thread] = queue;
  }
  ~QueueOwner() {
    {
      std::lock_guard<std::mutex> hold(Registry().lock);
      Registry().queues.erase(thread);
    }
    std::deque<std::shared_ptr<SentMessage>> orphans;
    {
      std::lock_guard<std::mutex> hold(queue->lock);
      queue->alive = false;
      orphans.swap(queue->sent);
    }
    for (auto& s : orphans) {
      {
        std::lock_guard<std::mutex> hold(s->sender->lock);
        s->done = true;
      }
      s->sender->wake.notify_all();
    }
    queue->wake.notify_all();
  }
};

QueueOwner& Owner() {
  thread_local QueueOwner owner;
  return owner;
}

ThreadQueue& OwnQueue() { return *Owner().queue; }

std::shared_ptr<ThreadQueue> QueueOf(DWORD thread) {
  std::lock_guard<std::mutex> hold(Registry().lock);
  auto it = Registry().queues.find(thread);
  return it == Registry().queues.end() ? nullptr : it->second;
}

DWORD Now() { return static_cast<DWORD>(platform::ClockNow()); }

// Whether a posted message or a due timer is there for the filter, or a quit.
bool HasWork(ThreadQueue& q) {
  if (!q.sent.empty() || !q.posted.empty() || q.quit || q.woken) return true;
  ULONGLONG now = platform::ClockNow();
  for (auto& t : q.timers) {
    if (t.due <= now) return true;
  }
  return false;
}

// Milliseconds until the next timer of the queue is due; -1 when none runs or
// when the clock is manual (it moves only when a test moves it, which wakes us).
long long UntilNextTimer(ThreadQueue& q) {
  if (q.timers.empty() || g_manualClock.load()) return -1;
  ULONGLONG now = platform::ClockNow();
  ULONGLONG next = ~0ULL;
  for (auto& t : q.timers) next = std::min(next, t.due);
  return next <= now ? 0 : static_cast<long long>(next - now);
}

void WaitForWork(ThreadQueue& own, std::unique_lock<std::mutex>& hold, long long limitMs) {
  for (;;) {
    if (HasWork(own)) return;
    long long untilTimer = UntilNextTimer(own);
    long long wait = limitMs;
    if (untilTimer >= 0 && (wait < 0 || untilTimer < wait)) wait = untilTimer;
    if (wait < 0) {
      own.wake.wait(hold);
    } else {
      own.wake.wait_for(hold, std::chrono::milliseconds(wait));
      if (limitMs >= 0) return;
    }
  }
}

// Handles the messages other threads sent to this one and wakes each sender.
void HandleSentMessages(ThreadQueue& own) {
  for (;;) {
    std::shared_ptr<SentMessage> s;
    {
      std::lock_guard<std::mutex> hold(own.lock);
      if (own.sent.empty()) return;
      s = own.sent.front();
      own.sent.pop_front();
    }
    LRESULT r = platform::detail::CallProcedure(s->hwnd, s->message, s->wParam, s->lParam);
    {
      std::lock_guard<std::mutex> hold(s->sender->lock);
      s->result = r;
      s->done = true;
    }
    s->sender->wake.notify_all();
  }
}

bool Matches(const MSG& m, HWND hwnd, UINT minimum, UINT maximum) {
  if (hwnd && m.hwnd != hwnd) return false;
  if (minimum == 0 && maximum == 0) return true;
  return m.message >= minimum && m.message <= maximum;
}

bool TakePosted(ThreadQueue& own, MSG* msg, HWND hwnd, UINT minimum, UINT maximum, bool remove) {
  std::lock_guard<std::mutex> hold(own.lock);
  for (auto it = own.posted.begin(); it != own.posted.end(); ++it) {
    if (Matches(*it, hwnd, minimum, maximum)) {
      if (msg) *msg = *it;
      if (remove) {
        platform::detail::NoteInputMessage(*it);
        own.posted.erase(it);
      }
      return true;
    }
  }
  if (own.quit) {
    if (msg) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(own.quitCode), 0, Now(), {}};
    if (remove) own.quit = false;
    return true;
  }
  if (remove) own.woken = false;
  bool timersWanted = minimum == 0 && maximum == 0 ? true : (WM_TIMER >= minimum && WM_TIMER <= maximum);
  if (!timersWanted) return false;
  ULONGLONG now = platform::ClockNow();
  // Timers die with their windows.
  std::erase_if(own.timers, [](const Timer& t) { return t.hwnd && !IsWindow(t.hwnd); });
  for (auto& t : own.timers) {
    if (t.due > now || (hwnd && t.hwnd != hwnd)) continue;
    if (msg) *msg = MSG{t.hwnd, WM_TIMER, t.id, 0, static_cast<DWORD>(now), {}};
    if (remove) t.due = now + std::max<UINT>(t.interval, 1);
    return true;
  }
  return false;
}

}  // namespace

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD target = platform::detail::WindowThread(hwnd);
  if (target == 0) return 0;
  if (target == platform::CurrentThreadId()) return platform::detail::CallProcedure(hwnd, message, wParam, lParam);
  ThreadQueue& own = OwnQueue();
  std::shared_ptr<ThreadQueue> queue = QueueOf(target);
  if (!queue) return 0;
  auto s = std::make_shared<SentMessage>();
  s->sender = Owner().queue;
  s->hwnd = hwnd;
  s->message = message;
  s->wParam = wParam;
  s->lParam = lParam;
  {
    std::lock_guard<std::mutex> hold(queue->lock);
    if (!queue->alive) return 0;
    queue->sent.push_back(s);
  }
  queue->wake.notify_all();
  for (;;) {
    HandleSentMessages(own);
    std::unique_lock<std::mutex> hold(own.lock);
    own.wake.wait(hold, [&] { return s->done || !own.sent.empty(); });
    if (s->done) return s->result;
  }
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD target = platform::detail::WindowThread(hwnd);
  if (target == 0) return FALSE;
  std::shared_ptr<ThreadQueue> queue = target == platform::CurrentThreadId() ? nullptr : QueueOf(target);
  ThreadQueue* q = queue ? queue.get() : (target == platform::CurrentThreadId() ? &OwnQueue() : nullptr);
  if (!q) return FALSE;
  {
    std::lock_guard<std::mutex> hold(q->lock);
    if (!q->alive) return FALSE;
    q->posted.push_back(MSG{hwnd, message, wParam, lParam, Now(), {}});
  }
  q->wake.notify_all();
  return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<ThreadQueue> queue = QueueOf(threadId);
  ThreadQueue* q = queue ? queue.get() : (threadId == platform::CurrentThreadId() ? &OwnQueue() : nullptr);
  if (!q) return FALSE;
  {
    std::lock_guard<std::mutex> hold(q->lock);
    if (!q->alive) return FALSE;
    q->posted.push_back(MSG{nullptr, message, wParam, lParam, Now(), {}});
  }
  q->wake.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  ThreadQueue& own = OwnQueue();
  std::lock_guard<std::mutex> hold(own.lock);
  own.quit = true;
  own.quitCode = exitCode;
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  ThreadQueue& own = OwnQueue();
  HandleSentMessages(own);
  return TakePosted(own, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  ThreadQueue& own = OwnQueue();
  MSG local;
  MSG* out = msg ? msg : &local;
  for (;;) {
    HandleSentMessages(own);
    if (TakePosted(own, out, hwnd, filterMin, filterMax, true)) return out->message == WM_QUIT ? FALSE : TRUE;
    std::unique_lock<std::mutex> hold(own.lock);
    WaitForWork(own, hold, -1);
    own.woken = false;
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // The keys that type a character of their own; letters and digits come as
  // WM_CHAR from the input layer, which knows the text being typed.
  char16_t c = 0;
  switch (msg->wParam) {
    case VK_RETURN: c = u'\r'; break;
    case VK_BACK: c = u'\b'; break;
    case VK_TAB: c = u'\t'; break;
    case VK_ESCAPE: c = 0x1B; break;
    case VK_SPACE: c = u' '; break;
    default: return FALSE;
  }
  PostMessageW(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, c, msg->lParam);
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == TaskMessage() && msg->message != 0) {
    std::function<void()> task;
    {
      ThreadQueue& own = OwnQueue();
      std::lock_guard<std::mutex> hold(own.lock);
      auto it = own.tasks.find(msg->wParam);
      if (it == own.tasks.end()) return 0;
      task = std::move(it->second);
      own.tasks.erase(it);
    }
    if (task) task();
    return 0;
  }
  if (!msg->hwnd) return 0;
  return platform::detail::CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, void*) {
  if (hwnd && platform::detail::WindowThread(hwnd) != platform::CurrentThreadId()) return 0;
  ThreadQueue& own = OwnQueue();
  std::lock_guard<std::mutex> hold(own.lock);
  if (!hwnd && id == 0) {
    id = 0x7FFF;
    for (auto& t : own.timers) id = std::max(id, t.id + 1);
  }
  ULONGLONG due = platform::ClockNow() + std::max<UINT>(elapse, 1);
  for (auto& t : own.timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = elapse;
      t.due = due;
      return id ? id : 1;
    }
  }
  own.timers.push_back(Timer{hwnd, id, elapse, due});
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  ThreadQueue& own = OwnQueue();
  std::lock_guard<std::mutex> hold(own.lock);
  auto before = own.timers.size();
  std::erase_if(own.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return own.timers.size() != before ? TRUE : FALSE;
}

namespace platform {

void detail::EnsureThreadQueue() { OwnQueue(); }

bool PumpWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

void WaitForMessage(int timeoutMs) {
  ThreadQueue& own = OwnQueue();
  std::unique_lock<std::mutex> hold(own.lock);
  WaitForWork(own, hold, timeoutMs);
  own.woken = false;
}

ULONGLONG ClockNow() { return g_manualClock.load() ? g_manualNow.load() : SteadyNow(); }

void UseManualClock(bool manual) {
  if (manual && !g_manualClock.load()) g_manualNow.store(SteadyNow());
  g_manualClock.store(manual);
}

namespace {
void WakeAllQueues() {
  std::vector<std::shared_ptr<ThreadQueue>> queues;
  {
    std::lock_guard<std::mutex> hold(Registry().lock);
    for (auto& [id, q] : Registry().queues) queues.push_back(q);
  }
  for (auto& q : queues) {
    {
      std::lock_guard<std::mutex> hold(q->lock);
      q->woken = true;
    }
    q->wake.notify_all();
  }
}
}  // namespace

void AdvanceClock(ULONGLONG ms) {
  if (!g_manualClock.load()) UseManualClock(true);
  ThreadQueue& own = OwnQueue();
  ULONGLONG target = g_manualNow.load() + ms;
  for (;;) {
    ULONGLONG next = target;
    {
      std::lock_guard<std::mutex> hold(own.lock);
      for (auto& t : own.timers) {
        if (t.due > g_manualNow.load() && t.due < next) next = t.due;
      }
    }
    g_manualNow.store(std::max(g_manualNow.load(), next));
    PumpWaitingMessages();
    if (next >= target) break;
  }
  WakeAllQueues();
}

namespace {
bool PostTaskTo(std::shared_ptr<ThreadQueue> queue, HWND hwnd, std::function<void()> task) {
  if (!queue) return false;
  {
    std::lock_guard<std::mutex> hold(queue->lock);
    if (!queue->alive) return false;
    WPARAM token = queue->nextTask++;
    queue->tasks.emplace(token, std::move(task));
    queue->posted.push_back(MSG{hwnd, TaskMessage(), token, 0, Now(), {}});
  }
  queue->wake.notify_all();
  return true;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD thread) {
  if (thread == 0) return nullptr;
  if (thread == CurrentThreadId()) return Owner().queue;
  return QueueOf(thread);
}
}  // namespace

bool PostTask(HWND hwnd, std::function<void()> task) {
  return PostTaskTo(QueueOfThread(detail::WindowThread(hwnd)), hwnd, std::move(task));
}

bool PostThreadTask(DWORD threadId, std::function<void()> task) {
  return PostTaskTo(QueueOfThread(threadId), nullptr, std::move(task));
}

void WakeThread(DWORD threadId) {
  std::shared_ptr<ThreadQueue> q = QueueOfThread(threadId);
  if (!q) return;
  {
    std::lock_guard<std::mutex> hold(q->lock);
    q->woken = true;
  }
  q->wake.notify_all();
}

bool IsTaskMessage(const MSG& msg) { return msg.message != 0 && msg.message == TaskMessage(); }

}  // namespace platform
