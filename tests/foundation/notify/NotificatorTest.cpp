#include "foundation/notify/Notificator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

// A window that records the WM_NOTIFY codes it gets and answers as told.
struct NotifyWindow {
  std::vector<UINT> codes;
  std::vector<HWND> senders;
  std::vector<int> values;  // of ValueRecord notifications
  DWORD handledOn = 0;
  LRESULT answer = 0;
  HWND hwnd = nullptr;
  NotifyWindow();
  ~NotifyWindow() { DestroyWindow(hwnd); }
};

struct ValueRecord : utils::CNotificationBase {
  int value = 0;
  CString text;
};

NotifyWindow::NotifyWindow() {
  platform::WindowCreateParams p;
  p.proc = [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m != WM_NOTIFY) return DefWindowProcW(h, m, w, l);
    auto* header = reinterpret_cast<utils::CNotificationBase*>(l);
    codes.push_back(header->code);
    senders.push_back(header->hwndFrom);
    if (header->code == 77) values.push_back(static_cast<ValueRecord*>(header)->value);
    handledOn = platform::CurrentThreadId();
    return answer;
  };
  hwnd = platform::CreateWindowHandle(p);
}

struct Subscriber {
  std::vector<UINT> seen;
  bool answer = false;
  bool OnNotify(utils::CNotificationBase* h) {
    seen.push_back(h ? h->code : 0xFFFF);
    return answer;
  }
};

TEST(NotificatorTest, WindowSinksEachGetTheirOwnCodeUntilOneAnswers) {
  NotifyWindow a;
  NotifyWindow b;
  b.answer = 1;
  Subscriber later;
  utils::CNotificator n;
  n.SetSenderWindow(a.hwnd);
  n.AddWindowSink(a.hwnd, 10);
  n.AddWindowSink(b.hwnd, 20);
  n.AddFuncSink(&Subscriber::OnNotify, &later);
  utils::CNotificationBase header;
  header.idFrom = 5;
  EXPECT_TRUE(n.Notify(&header));
  EXPECT_EQ(a.codes, std::vector<UINT>({10}));
  EXPECT_EQ(b.codes, std::vector<UINT>({20}));
  EXPECT_EQ(a.senders[0], a.hwnd);
  EXPECT_EQ(header.idFrom, 0u);
  EXPECT_TRUE(later.seen.empty());  // the second window answered
}

TEST(NotificatorTest, WithoutSinksNothingHandlesIt) {
  utils::CNotificator n;
  utils::CNotificationBase header;
  EXPECT_FALSE(n.Notify(&header));
  EXPECT_FALSE(n.Notify(nullptr));
}

TEST(NotificatorTest, FunctionSinkSeesTheCodeAWindowSinkWroteAndUniqueAddsOnce) {
  NotifyWindow w;
  Subscriber s;
  utils::CNotificator n;
  n.AddWindowSink(w.hwnd, 42);
  n.AddFuncSink(&Subscriber::OnNotify, &s, true);
  n.AddFuncSink(&Subscriber::OnNotify, &s, true);  // already there
  EXPECT_EQ(n.GetSinkCount(), 2u);
  utils::CNotificationBase header;
  header.code = 7;
  EXPECT_FALSE(n.Notify(&header));
  EXPECT_EQ(s.seen, std::vector<UINT>({42}));
  // Without a record the window still gets a header with its code; the
  // function sink gets none.
  EXPECT_FALSE(n.Notify(nullptr));
  EXPECT_EQ(w.codes, std::vector<UINT>({42, 42}));
  EXPECT_EQ(s.seen.back(), 0xFFFFu);
  n.RemoveFuncSink(&Subscriber::OnNotify, &s);
  EXPECT_EQ(n.GetSinkCount(), 1u);
}

TEST(NotificatorTest, CopiesHaveTheirOwnSinks) {
  NotifyWindow w;
  Subscriber s;
  auto original = std::make_unique<utils::CNotificator>();
  original->AddWindowSink(w.hwnd, 1);
  original->AddFuncSink(&Subscriber::OnNotify, &s);
  original->AddWindowSink(w.hwnd, 3);
  {
    utils::CNotificator copy;
    copy = *original;
    ASSERT_EQ(copy.GetSinkCount(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NE(copy.GetSinks()[i], original->GetSinks()[i]);
    EXPECT_EQ(copy.GetSenderWindow(), original->GetSenderWindow());
  }
  // The copy is gone; the original's sinks still work.
  utils::CNotificationBase header;
  original->Notify(&header);
  EXPECT_EQ(w.codes, std::vector<UINT>({1, 3}));
  EXPECT_EQ(s.seen.size(), 1u);
}

// The window's thread waits for a worker that notifies the window: the
// notification reaches the window afterwards, on its own thread, in order,
// and the worker finishes without waiting for the window.
TEST(NotificatorTest, WorkerNotifyingAWindowWhoseThreadWaitsForItDoesNotDeadlock) {
  NotifyWindow w;
  std::vector<int> funcOrder;
  struct Counter {
    std::vector<int>* order;
    bool OnValue(ValueRecord* r) {
      order->push_back(r->value);
      return false;
    }
  } counter{&funcOrder};
  utils::CNotificator n;
  n.AddWindowSink(w.hwnd, 77);
  n.AddFuncSink(&Counter::OnValue, &counter);
  auto worker = std::async(std::launch::async, [&] {
    for (int i = 0; i < 50; ++i) {
      ValueRecord r;
      r.value = i;
      r.text = u"a record that dies before the window reads its copy";
      n.Notify(&r);
    }
  });
  // This thread does not read its queue while it waits: a blocking send from
  // the worker would never return.
  bool finished = worker.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!finished) {
    while (worker.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) platform::PumpWaitingMessages();
  }
  ASSERT_TRUE(finished) << "the worker waited for the window's thread";
  EXPECT_TRUE(w.values.empty());  // nothing arrives behind the thread's back
  platform::PumpWaitingMessages();
  ASSERT_EQ(w.values.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(w.values[static_cast<size_t>(i)], i);
    EXPECT_EQ(funcOrder[static_cast<size_t>(i)], i);
  }
  EXPECT_EQ(w.handledOn, platform::CurrentThreadId());
}

TEST(NotificatorTest, RecordsForAWindowThatIsGoneAreDropped) {
  auto w = std::make_unique<NotifyWindow>();
  utils::CNotificator n;
  n.AddWindowSink(w->hwnd, 9);
  std::thread([&] {
    ValueRecord r;
    n.Notify(&r);
  }).join();
  w.reset();  // destroyed with the copy still queued
  EXPECT_TRUE(platform::PumpWaitingMessages());
}

}  // namespace
