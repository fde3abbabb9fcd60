#include "foundation/system/SystemInfo.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <thread>

#include "foundation/system/SavedWindowState.h"
#include "platform/Clipboard.h"
#include "platform/Screen.h"
#include "platform/Window.h"

namespace {

TEST(SystemInfoTest, ProcessorCountFollowsTheAffinityMask) {
  EXPECT_EQ(CountAffinityBits(0b100101), 3u);
  EXPECT_EQ(CountAffinityBits(0), 0u);
  EXPECT_EQ(CountAffinityBits(~0ull), 64u);

  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  ASSERT_EQ(GetProcessorCount(), static_cast<DWORD>(CPU_COUNT(&allowed)));
  // A thread limited to fewer processors sees that many.
  cpu_set_t fewer;
  CPU_ZERO(&fewer);
  int wanted = std::min(2, CPU_COUNT(&allowed));
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < wanted; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &fewer);
      ++taken;
    }
  }
  DWORD seen = 0;
  std::thread([&] {
    sched_setaffinity(0, sizeof fewer, &fewer);
    seen = GetProcessorCount();
  }).join();
  EXPECT_EQ(seen, static_cast<DWORD>(wanted));
}

TEST(SystemInfoTest, InterfaceLanguageIsThatOfTheResources) {
  EXPECT_EQ(GetUILanguageId(), 1033u);
  EXPECT_EQ(GetUILanguageId(), 1033u);
}

TEST(SystemInfoTest, ClipboardKeepsContentOnEmptyTextAndWhenHeldElsewhere) {
  SetClipboardText(nullptr, u"first");
  EXPECT_EQ(GetClipboardText(nullptr), u"first");
  SetClipboardText(nullptr, u"");
  EXPECT_EQ(GetClipboardText(nullptr), u"first");
  // Another thread holds the clipboard open: nothing changes, nothing is read.
  std::atomic<bool> opened{false};
  std::atomic<bool> release{false};
  std::thread holder([&] {
    OpenClipboard(nullptr);
    opened = true;
    while (!release) std::this_thread::yield();
    CloseClipboard();
  });
  while (!opened) std::this_thread::yield();
  SetClipboardText(nullptr, u"second");
  EXPECT_EQ(GetClipboardText(nullptr), u"");
  release = true;
  holder.join();
  EXPECT_EQ(GetClipboardText(nullptr), u"first");
}

TEST(SystemInfoTest, ProcessListMatchesNamesExactlyAndReadsOwnWindowTitles) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  std::string path(exe);
  CString name = FromUtf8String(path.substr(path.rfind('/') + 1));

  platform::WindowCreateParams owned;
  platform::WindowCreateParams visible;
  visible.text = u"Quarnelle 10.3 (Build 33793 x64) - C:\\p\\shop.zavk";
  visible.style = WS_VISIBLE;
  HWND main = platform::CreateWindowHandle(visible);

  auto all = ListProcesses({}, false);
  EXPECT_GT(all.size(), 1u);
  auto mine = ListProcesses({name}, true);
  bool found = false;
  for (auto& p : mine) {
    if (p.processId == static_cast<DWORD>(getpid())) {
      found = true;
      EXPECT_EQ(p.windowTitle, visible.text);
      EXPECT_GE(p.threadCount, 1u);
    }
  }
  EXPECT_TRUE(found);
  CString otherCase(name);
  otherCase.MakeUpper();
  if (otherCase != name) {
    for (auto& p : ListProcesses({otherCase}, false)) EXPECT_NE(p.processId, static_cast<DWORD>(getpid()));
  }
  // A window that has an owner is not the main window.
  ShowWindow(main, SW_HIDE);
  owned.style = WS_VISIBLE | WS_POPUP;
  owned.owner = main;
  owned.text = u"owned";
  HWND popup = platform::CreateWindowHandle(owned);
  for (auto& p : ListProcesses({name}, true)) {
    if (p.processId == static_cast<DWORD>(getpid())) {
      EXPECT_EQ(p.windowTitle, u"");
    }
  }
  DestroyWindow(popup);
  DestroyWindow(main);
}

TEST(SystemInfoTest, MonitorOfAWindowIsTheNearestOne) {
  platform::SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, u"one"},
                         {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, u"two"}});
  platform::WindowCreateParams p;
  p.rect = RECT{2000, 100, 2400, 400};
  HWND w = platform::CreateWindowHandle(p);
  RECT m = GetMonitorRectOfWindow(w);
  EXPECT_EQ(m.left, 1920);
  EXPECT_EQ(m.right, 3200);
  RECT r{2000, 100, 2400, 400};
  ScreenRectToMonitorRect(w, r);
  EXPECT_EQ(r.left, 80);
  EXPECT_EQ(r.right, 480);
  POINT pt{80, 100};
  MonitorPointToScreen(w, pt);
  EXPECT_EQ(pt.x, 2000);
  // Off every monitor, the nearest one is taken.
  SetWindowPos(w, nullptr, 5000, 0, 10, 10, SWP_NOZORDER);
  EXPECT_EQ(GetMonitorRectOfWindow(w).left, 1920);
  DestroyWindow(w);
  platform::SetMonitors({});
}

TEST(SavedWindowStateTest, RestoreGivesTheBorrowedWindowBack) {
  platform::WindowCreateParams dlg;
  dlg.style = WS_VISIBLE;
  dlg.rect = RECT{100, 100, 600, 500};
  HWND dialog = platform::CreateWindowHandle(dlg);
  platform::WindowCreateParams ctl;
  ctl.style = WS_VISIBLE | WS_CHILD;
  ctl.parent = dialog;
  ctl.id = 1001;
  ctl.rect = RECT{10, 20, 210, 70};
  HWND control = platform::CreateWindowHandle(ctl);
  platform::WindowCreateParams pop;
  pop.style = WS_VISIBLE | WS_POPUP;
  HWND popup = platform::CreateWindowHandle(pop);

  CSavedWindowState saved(control);
  EXPECT_EQ(saved.GetWindow(), control);
  // The pop-up borrows the control.
  SetParent(control, popup);
  SetWindowLongW(control, GWL_ID, 5);
  SetWindowPos(control, nullptr, 0, 0, 50, 50, SWP_NOZORDER);

  saved.Restore(nullptr, true);
  EXPECT_EQ(GetParent(control), dialog);
  EXPECT_EQ(GetDlgCtrlID(control), 1001);
  EXPECT_FALSE(IsWindowVisible(control));
  RECT r;
  GetWindowRect(control, &r);
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right, 310);
  saved.Restore();
  EXPECT_TRUE(IsWindowVisible(control));

  // A window that is gone is neither saved nor restored.
  DestroyWindow(popup);
  CSavedWindowState gone(popup);
  EXPECT_EQ(gone.GetWindow(), nullptr);
  gone.Restore();
  DestroyWindow(dialog);
}

}  // namespace
