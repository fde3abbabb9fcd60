// Per-thread message queues and cross-thread sends.
#include "platform/MessageQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/Window.h"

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

struct ThreadQueue {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  bool alive = true;
  bool quit = false;
  int quitCode = 0;
};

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

DWORD Now() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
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
      if (remove) own.posted.erase(it);
      return true;
    }
  }
  if (own.quit) {
    if (msg) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(own.quitCode), 0, Now(), {}};
    if (remove) own.quit = false;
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
    own.wake.wait(hold, [&] { return !own.sent.empty() || !own.posted.empty() || own.quit; });
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  return platform::detail::CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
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
  auto ready = [&] { return !own.sent.empty() || !own.posted.empty() || own.quit; };
  if (timeoutMs < 0) {
    own.wake.wait(hold, ready);
  } else {
    own.wake.wait_for(hold, std::chrono::milliseconds(timeoutMs), ready);
  }
}

}  // namespace platform
