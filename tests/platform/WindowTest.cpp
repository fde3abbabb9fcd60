#include "platform/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

struct Recorder {
  std::vector<std::pair<HWND, UINT>> seen;
  platform::WindowProc Proc() {
    return [this](HWND h, UINT m, WPARAM, LPARAM) -> LRESULT {
      seen.emplace_back(h, m);
      return 0;
    };
  }
  bool Saw(HWND h, UINT m) const {
    for (auto& s : seen) {
      if (s.first == h && s.second == m) return true;
    }
    return false;
  }
};

HWND MakeWindow(HWND parent, int id, RECT rect, DWORD style = WS_VISIBLE, platform::WindowProc proc = {}) {
  platform::WindowCreateParams p;
  p.style = style | (parent && (style & WS_POPUP) == 0 ? WS_CHILD : 0);
  if (style & WS_POPUP) {
    p.owner = parent;
  } else {
    p.parent = parent;
  }
  p.id = id;
  p.rect = rect;
  p.proc = std::move(proc);
  return platform::CreateWindowHandle(p);
}

TEST(WindowTest, ChildRectanglesAreKeptInParentClientCoordinates) {
  HWND top = MakeWindow(nullptr, 0, {100, 50, 500, 450});
  HWND child = MakeWindow(top, 7, {10, 20, 110, 70});
  HWND grandchild = MakeWindow(child, 8, {5, 5, 15, 15});
  RECT r;
  ASSERT_TRUE(GetWindowRect(grandchild, &r));
  EXPECT_EQ(r.left, 115);
  EXPECT_EQ(r.top, 75);
  POINT p{120, 80};
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 10);
  EXPECT_EQ(GetDlgItem(top, 7), child);
  EXPECT_EQ(GetDlgCtrlID(grandchild), 8);
  EXPECT_EQ(GetParent(grandchild), child);
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST(WindowTest, TextsAreCutToTheCallersBufferAndTerminated) {
  HWND w = MakeWindow(nullptr, 0, {0, 0, 10, 10}, WS_VISIBLE, [](HWND h, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(h, m, wp, lp);
  });
  SetWindowTextW(w, u"abcdef");
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(SendMessageW(w, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(CString(buffer), u"abc");
  EXPECT_EQ(buffer[4], u'#');  // nothing written past the buffer
  EXPECT_EQ(SendMessageW(w, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 6);
  EXPECT_EQ(CString(buffer), u"abcdef");
  EXPECT_EQ(SendMessageW(w, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(SendMessageW(w, WM_GETTEXT, 8, 0), 0);
  EXPECT_EQ(platform::CopyTextToBuffer(u"xy", buffer, 1), 0);
  EXPECT_EQ(buffer[0], u'\0');
  DestroyWindow(w);
}

TEST(WindowTest, VisibilityFollowsParentsAndZOrderFollowsSetWindowPos) {
  HWND top = MakeWindow(nullptr, 0, {0, 0, 100, 100}, 0);
  HWND a = MakeWindow(top, 1, {0, 0, 1, 1});
  HWND b = MakeWindow(top, 2, {0, 0, 1, 1});
  EXPECT_FALSE(IsWindowVisible(a));  // the parent is hidden
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(a));
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  WINDOWPLACEMENT wp;
  ShowWindow(b, SW_HIDE);
  ASSERT_TRUE(GetWindowPlacement(b, &wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_HIDE));
  DestroyWindow(top);
}

TEST(WindowTest, DestroyReachesChildrenAndOwnedWindows) {
  Recorder rec;
  HWND top = MakeWindow(nullptr, 0, {0, 0, 10, 10}, WS_VISIBLE, rec.Proc());
  HWND child = MakeWindow(top, 1, {0, 0, 1, 1}, WS_VISIBLE, rec.Proc());
  HWND popup = MakeWindow(top, 0, {0, 0, 1, 1}, WS_POPUP | WS_VISIBLE, rec.Proc());
  EXPECT_EQ(GetParent(popup), top);  // a pop-up's "parent" is its owner
  EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
  DestroyWindow(top);
  for (HWND h : {top, child, popup}) {
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(rec.Saw(h, WM_DESTROY));
    EXPECT_TRUE(rec.Saw(h, WM_NCDESTROY));
  }
  EXPECT_EQ(SendMessageW(top, WM_USER, 0, 0), 0);
}

TEST(WindowTest, RegisteredMessagesShareOneNumberPerName) {
  UINT a = RegisterWindowMessageW(u"WM_TEST_ALPHA");
  UINT b = RegisterClipboardFormatW(u"wm_test_alpha");
  UINT c = RegisterWindowMessageW(u"WM_TEST_BETA");
  EXPECT_GE(a, kFirstRegisteredMessage);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
  // The same from another thread.
  UINT fromThread = 0;
  std::thread([&] { fromThread = RegisterWindowMessageW(u"WM_TEST_ALPHA"); }).join();
  EXPECT_EQ(fromThread, a);
}

TEST(MessageQueueTest, SendFromAnotherThreadRunsOnTheWindowsThread) {
  std::atomic<DWORD> handledOn{0};
  HWND w = MakeWindow(nullptr, 0, {}, 0, [&](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m != WM_USER + 1) return 0;
    handledOn = platform::CurrentThreadId();
    return static_cast<LRESULT>(wp * 2);
  });
  std::atomic<LRESULT> result{0};
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    result = SendMessageW(w, WM_USER + 1, 21, 0);
    finished = true;
  });
  // The worker waits until this thread reads its queue.
  while (!finished) {
    platform::PumpWaitingMessages();
    platform::WaitForMessage(10);
  }
  worker.join();
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(handledOn.load(), platform::CurrentThreadId());
  DestroyWindow(w);
}

TEST(MessageQueueTest, TwoThreadsSendingToEachOtherDoNotBlock) {
  std::atomic<HWND> second{nullptr};
  HWND first = MakeWindow(nullptr, 0, {}, 0, [](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    return m == WM_USER ? static_cast<LRESULT>(wp + 1) : 0;
  });
  std::atomic<LRESULT> fromWorker{0};
  std::thread worker([&] {
    HWND own = MakeWindow(nullptr, 0, {}, 0, [&](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
      // While handling a send from the main thread, send back to it.
      return m == WM_USER ? SendMessageW(first, WM_USER, wp * 10, 0) : 0;
    });
    second = own;
    fromWorker = SendMessageW(first, WM_USER, 1, 0);
    // Serve the main thread's send, then finish.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    DestroyWindow(own);
  });
  while (!second) {
    platform::PumpWaitingMessages();
    platform::WaitForMessage(5);
  }
  LRESULT r = SendMessageW(second, WM_USER, 5, 0);
  EXPECT_EQ(r, 51);
  PostThreadMessageW(GetWindowThreadProcessId(second, nullptr), WM_QUIT, 0, 0);
  worker.join();
  EXPECT_EQ(fromWorker.load(), 2);
  DestroyWindow(first);
}

TEST(MessageQueueTest, PostedMessagesArriveInOrderOnTheOwningThread) {
  std::vector<WPARAM> order;
  HWND w = MakeWindow(nullptr, 0, {}, 0, [&](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m == WM_USER + 2) order.push_back(wp);
    return 0;
  });
  std::thread([&] {
    for (WPARAM i = 0; i < 100; ++i) PostMessageW(w, WM_USER + 2, i, 0);
  }).join();
  PostQuitMessage(3);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  ASSERT_EQ(order.size(), 100u);
  for (WPARAM i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  DestroyWindow(w);
}

TEST(MessageQueueTest, SendingToAWindowWhoseThreadEndedReturnsAtOnce) {
  HWND orphan = nullptr;
  std::thread([&] { orphan = MakeWindow(nullptr, 0, {}, 0, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 9; }); })
      .join();
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SendMessageW(orphan, WM_USER, 0, 0), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(PostMessageW(orphan, WM_USER, 0, 0));
}

}  // namespace
