#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/ui/Controls.h"
#include "platform/ui/Input.h"
#include "platform/ui/Menu.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/WindowObserver.h"

namespace {

struct Host {
  CWnd parent;
  Host() { parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(100, 100, 600, 500), nullptr, 0); }
  ~Host() { parent.DestroyWindow(); }
};

// A window object that records the commands and notifications of its children.
struct Recorder : CWnd {
  std::vector<std::pair<int, int>> commands;
  std::vector<UINT> notifications;
  std::vector<UINT_PTR> timers;
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    commands.emplace_back(LOWORD(w), HIWORD(w));
    return CWnd::OnCommand(w, l);
  }
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* r) override {
    notifications.push_back(reinterpret_cast<NMHDR*>(l)->code);
    return CWnd::OnNotify(w, l, r);
  }
  void OnTimer(UINT_PTR id) { timers.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

const platform::MessageMap* Recorder::GetThisMessageMap() {
  static const platform::MessageMap map{CWnd::GetThisMessageMap(), {platform::on::Timer(&Recorder::OnTimer)}};
  return &map;
}

TEST(TimerTest, TimersFireOnTheManualClockAtEveryPeriod) {
  platform::UseManualClock(true);
  Recorder w;
  w.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  w.SetTimer(7, 100);
  w.SetTimer(8, 250);
  platform::AdvanceClock(99);
  EXPECT_TRUE(w.timers.empty());
  platform::AdvanceClock(251);  // 100, 200, 250, 300
  EXPECT_EQ(w.timers, (std::vector<UINT_PTR>{7, 7, 8, 7}));
  w.KillTimer(7);
  platform::AdvanceClock(200);  // 500
  EXPECT_EQ(w.timers.back(), 8u);
  EXPECT_EQ(w.timers.size(), 5u);
  w.DestroyWindow();
  platform::AdvanceClock(1000);  // a destroyed window's timers are gone
  EXPECT_EQ(w.timers.size(), 5u);
  platform::UseManualClock(false);
}

TEST(TimerTest, RealTimeTimersWakeAWaitingLoop) {
  Recorder w;
  w.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  w.SetTimer(1, 20);
  auto start = std::chrono::steady_clock::now();
  MSG msg;
  while (w.timers.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    GetMessageW(&msg, nullptr, 0, 0);
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(w.timers.size(), 1u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
  w.DestroyWindow();
}

TEST(TaskTest, TasksRunOnTheWindowsThreadInOrderWithItsMessages) {
  std::vector<int> order;
  platform::WindowCreateParams p;
  p.proc = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) order.push_back(static_cast<int>(w));
    return DefWindowProcW(h, m, w, l);
  };
  HWND window = platform::CreateWindowHandle(p);
  DWORD self = platform::CurrentThreadId();
  std::atomic<DWORD> ranOn{0};
  std::thread([&] {
    PostMessageW(window, WM_USER, 1, 0);
    platform::PostTask(window, [&] {
      order.push_back(2);
      ranOn = platform::CurrentThreadId();
    });
    PostMessageW(window, WM_USER, 3, 0);
  }).join();
  platform::PumpWaitingMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ranOn.load(), self);
  DestroyWindow(window);
  EXPECT_FALSE(platform::PostTask(window, [] {}));
}

TEST(TaskTest, AWaitingThreadIsWokenFromAnother) {
  auto waiter = std::async(std::launch::async, [] {
    platform::PumpWaitingMessages();  // makes the queue
    auto start = std::chrono::steady_clock::now();
    platform::WaitForMessage(-1);
    return std::chrono::steady_clock::now() - start;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Wake every thread that has a queue; the waiter is among them.
  for (int i = 0; i < 100 && waiter.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready; ++i) {
    platform::UseManualClock(true);
    platform::AdvanceClock(1);
    platform::UseManualClock(false);
  }
  ASSERT_EQ(waiter.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

struct Watcher : platform::IWindowObserver {
  std::vector<std::pair<HWND, std::string>> events;
  void OnWindowCreated(HWND h) override { events.emplace_back(h, "created"); }
  void OnWindowDestroyed(HWND h) override { events.emplace_back(h, "destroyed"); }
  void OnWindowChanged(HWND h, platform::WindowChange c) override {
    const char* names[] = {"text", "style", "position", "visibility", "enabled", "parent", "focus"};
    events.emplace_back(h, names[static_cast<int>(c)]);
  }
  void OnWindowInvalidated(HWND h) override { events.emplace_back(h, "invalid"); }
  bool Saw(HWND h, const std::string& what) const {
    return std::find(events.begin(), events.end(), std::make_pair(h, what)) != events.end();
  }
};

// Code that destroys a window through its plain wrapper may still look at
// the wrapper afterwards (the sanitizer build catches a freed one).
TEST(WrapperTest, PlainWrapperOutlivesItsWindowUntilTheThreadIsIdle) {
  Host host;
  auto makeStatic = [&](int id) {
    platform::WindowCreateParams p;
    p.className = u"STATIC";
    p.style = WS_CHILD | WS_VISIBLE;
    p.rect = RECT{0, 0, 10, 10};
    p.parent = host.parent.m_hWnd;
    p.id = id;
    return platform::CreateWindowHandle(p);
  };
  HWND child = makeStatic(7);
  CWnd* wrapper = host.parent.GetDlgItem(7);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->m_hWnd, child);
  EXPECT_EQ(CWnd::FromHandle(child), wrapper);
  EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);
  EXPECT_TRUE(wrapper->DestroyWindow());
  EXPECT_EQ(wrapper->m_hWnd, nullptr);
  EXPECT_FALSE(wrapper->IsWindow());
  EXPECT_EQ(CWnd::FromHandle(child), nullptr);
  CWnd::DeleteTempMap();
  // A later window gets a wrapper of its own.
  HWND next = makeStatic(8);
  CWnd* other = CWnd::FromHandle(next);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->m_hWnd, next);
  EXPECT_EQ(other->GetDlgCtrlID(), 8);
}

TEST(ObserverTest, ObserversSeeCreationChangesRepaintsAndDestruction) {
  Watcher watcher;
  platform::AddWindowObserver(&watcher);
  {
    Host host;
    CEdit edit;
    edit.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 20), &host.parent, 5);
    EXPECT_TRUE(watcher.Saw(edit.m_hWnd, "created"));
    edit.SetWindowText(u"hello");
    EXPECT_TRUE(watcher.Saw(edit.m_hWnd, "text"));
    EXPECT_TRUE(watcher.Saw(edit.m_hWnd, "invalid"));
    edit.EnableWindow(FALSE);
    EXPECT_TRUE(watcher.Saw(edit.m_hWnd, "enabled"));
    edit.MoveWindow(5, 5, 100, 20);
    EXPECT_TRUE(watcher.Saw(edit.m_hWnd, "position"));
    HWND h = edit.m_hWnd;
    edit.DestroyWindow();
    EXPECT_TRUE(watcher.Saw(h, "destroyed"));
  }
  platform::RemoveWindowObserver(&watcher);
}

TEST(ControlsTest, EditKeepsItsLimitAndReadOnlyStateAgainstTyping) {
  Host host;
  Recorder parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
  CEdit edit;
  edit.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 20), &parent, 5);
  edit.SetLimitText(3);
  edit.SetFocus();
  platform::input::Type(u"abcd");
  platform::PumpWaitingMessages();
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, u"abc");
  int changes = 0;
  int maxText = 0;
  for (auto& c : parent.commands) {
    changes += c.second == static_cast<int>(EN_CHANGE);
    maxText += c.second == static_cast<int>(EN_MAXTEXT);
  }
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(maxText, 1);
  edit.SetWindowText(u"a longer text");  // the limit binds typing only
  edit.GetWindowText(text);
  EXPECT_EQ(text, u"a longer text");
  edit.SetReadOnly(TRUE);
  platform::input::Type(u"z");
  platform::input::Key(VK_BACK);
  platform::PumpWaitingMessages();
  edit.GetWindowText(text);
  EXPECT_EQ(text, u"a longer text");
  edit.SetReadOnly(FALSE);
  edit.SetSel(0, 1);
  edit.ReplaceSel(u"A");  // beyond the limit of 3: refused
  edit.GetWindowText(text);
  EXPECT_EQ(text, u"a longer text");
  edit.SetLimitText(0);
  edit.ReplaceSel(u"A");
  edit.GetWindowText(text);
  EXPECT_EQ(text, u"A longer text");
  parent.DestroyWindow();
}

// Both kinds of item control keep their items alike; the test runs on each.
template <typename Control>
void CheckItemsOf(Control& c, UINT textLength, UINT itemData, UINT setItemData) {
  // Sorted: added items go after those that do not sort after them.
  EXPECT_EQ(c.AddString(u"pear"), 0);
  EXPECT_EQ(c.AddString(u"Apple"), 0);
  EXPECT_EQ(c.AddString(u"apple"), 1);  // equal ignoring case: after the first
  EXPECT_EQ(c.AddString(u"zucchini"), 3);
  // Insertion ignores the order; -1 is the end, past the end is refused.
  EXPECT_EQ(c.InsertString(1, u"fig"), 1);
  EXPECT_EQ(c.InsertString(-1, u"end"), 5);
  EXPECT_EQ(c.InsertString(9, u"far"), -1);
  ASSERT_EQ(c.GetCount(), 6);
  // Apple fig apple pear zucchini end
  EXPECT_EQ(c.FindString(-1, u"APP"), 0);
  EXPECT_EQ(c.FindString(0, u"app"), 2);
  EXPECT_EQ(c.FindString(2, u"app"), 0);  // on from the top
  EXPECT_EQ(c.FindStringExact(-1, u"app"), -1);
  EXPECT_EQ(c.FindStringExact(-1, u"END"), 5);
  EXPECT_EQ(c.FindString(-1, u"zucchini and more"), -1);
  EXPECT_EQ(c.SendMessage(textLength, 4, 0), 8);
  EXPECT_EQ(c.SendMessage(textLength, 6, 0), -1);
  EXPECT_EQ(c.SendMessage(setItemData, 3, 77), 0);
  EXPECT_EQ(c.SendMessage(itemData, 3, 0), 77);
  EXPECT_EQ(c.SendMessage(setItemData, 6, 1), -1);
  EXPECT_EQ(c.SendMessage(itemData, static_cast<WPARAM>(-1), 0), -1);
}

TEST(ControlsTest, ComboAndListBoxesKeepSortedAndInsertedItemsAlike) {
  Host host;
  CComboBox combo;
  combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 200), &host.parent, 1);
  CheckItemsOf(combo, CB_GETLBTEXTLEN, CB_GETITEMDATA, CB_SETITEMDATA);
  EXPECT_EQ(combo.GetLBText(1), u"fig");
  CListBox list;
  list.Create(WS_VISIBLE | LBS_SORT | LBS_HASSTRINGS, CRect(100, 0, 200, 200), &host.parent, 2);
  CheckItemsOf(list, LB_GETTEXTLEN, LB_GETITEMDATA, LB_SETITEMDATA);
  EXPECT_EQ(list.GetText(4), u"zucchini");
}

// A parent that answers the keys its list boxes offer it.
struct KeyParent : Recorder {
  LRESULT answer = -1;
  std::vector<std::pair<UINT, UINT>> offered;  // message, key
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_VKEYTOITEM || m == WM_CHARTOITEM) {
      offered.emplace_back(m, LOWORD(w));
      return answer;
    }
    return Recorder::WindowProc(m, w, l);
  }
};

TEST(ControlsTest, ListBoxesOfferKeysToTheirParentWhenAsked) {
  KeyParent parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
  CListBox list;
  list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT, CRect(0, 0, 100, 100), &parent, 6);
  for (const char16_t* t : {u"alpha", u"beta", u"gamma"}) list.AddString(t);
  list.SetCurSel(0);
  list.SetFocus();
  struct Step {
    LRESULT answer;
    UINT key;        // a virtual key, or 0 to type the character
    char16_t typed;
    UINT offeredAs;  // the message the parent got
    int selected;
  };
  const Step steps[] = {
      {-2, VK_DOWN, 0, WM_VKEYTOITEM, 0},  // the parent handled it
      {2, VK_DOWN, 0, WM_VKEYTOITEM, 2},   // the parent chose the item
      {-1, VK_UP, 0, WM_VKEYTOITEM, 1},    // left to the list
      {-1, 0, u'a', WM_CHARTOITEM, 0},     // the list finds the initial
      {-2, 0, u'g', WM_CHARTOITEM, 0},
  };
  for (const Step& step : steps) {
    parent.answer = step.answer;
    parent.offered.clear();
    if (step.key) {
      platform::input::Key(step.key);
    } else {
      platform::input::Type(CString(step.typed));
    }
    platform::PumpWaitingMessages();
    SCOPED_TRACE(testing::Message() << "answer " << step.answer << ", key " << step.key << ", typed " << int(step.typed));
    ASSERT_EQ(parent.offered.size(), 1u);
    EXPECT_EQ(parent.offered[0].first, step.offeredAs);
    EXPECT_EQ(parent.offered[0].second, step.key ? step.key : static_cast<UINT>(step.typed));
    EXPECT_EQ(list.GetCurSel(), step.selected);
  }
  // Without the style the parent is not asked.
  CListBox plain;
  plain.Create(WS_VISIBLE | LBS_HASSTRINGS, CRect(0, 100, 100, 200), &parent, 7);
  plain.AddString(u"one");
  plain.AddString(u"two");
  plain.SetCurSel(0);
  plain.SetFocus();
  parent.offered.clear();
  platform::input::Key(VK_DOWN);
  platform::PumpWaitingMessages();
  EXPECT_TRUE(parent.offered.empty());
  EXPECT_EQ(plain.GetCurSel(), 1);
  parent.DestroyWindow();
}

TEST(ControlsTest, ComboSelectionNotificationsComeInWindowsOrder) {
  Recorder parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0);
  CComboBox combo;
  combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(10, 10, 150, 200), &parent, 9);
  for (const char16_t* t : {u"one", u"two"}) combo.AddString(t);
  struct Seen {
    int code;
    int sel;
    CString text;
  };
  std::vector<Seen> seen;
  struct Spy : CWnd {
    std::vector<Seen>* seen;
    CComboBox* combo;
    BOOL OnCommand(WPARAM w, LPARAM l) override {
      CString t;
      combo->GetWindowText(t);
      seen->push_back({HIWORD(w), combo->GetCurSel(), t});
      return CWnd::OnCommand(w, l);
    }
  };
  parent.DestroyWindow();
  Spy spy;
  spy.seen = &seen;
  spy.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0);
  CComboBox c2;
  spy.combo = &c2;
  c2.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(10, 10, 150, 200), &spy, 9);
  c2.AddString(u"one");
  c2.AddString(u"two");
  c2.SetCurSel(0);
  c2.ShowDropDown(TRUE);
  COMBOBOXINFO info;
  c2.GetComboBoxInfo(&info);
  POINT p{5, c2.GetItemHeight(0) + 2};
  ClientToScreen(info.hwndList, &p);
  platform::input::Click(p);
  platform::PumpWaitingMessages();
  std::vector<int> codes;
  for (auto& s : seen) codes.push_back(s.code);
  EXPECT_EQ(codes, (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  // The selection has moved when the parent hears of it; the field still
  // shows the old text until the list closes.
  EXPECT_EQ(seen[1].sel, 1);
  EXPECT_EQ(seen[1].text, u"one");
  EXPECT_EQ(seen[2].text, u"one");
  EXPECT_EQ(seen[3].text, u"two");
  spy.DestroyWindow();
}

TEST(ControlsTest, ListViewAndTreeViewKeepTheirItems) {
  Recorder parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 400), nullptr, 0);
  CListCtrl list;
  list.Create(LVS_REPORT | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 3);
  list.InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
  list.InsertItem(0, u"b");
  list.InsertItem(0, u"a");
  list.SetItemText(1, 1, u"sub");
  list.SetItemData(1, 42);
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 0), u"a");
  EXPECT_EQ(list.GetItemText(1, 1), u"sub");
  EXPECT_EQ(list.GetItemData(1), 42u);
  CRect r;
  ASSERT_TRUE(list.GetItemRect(1, &r, LVIR_BOUNDS));
  EXPECT_EQ(list.HitTest(r.CenterPoint()), 1);
  EXPECT_EQ(list.HitTest(CPoint(5, 190)), -1);
  CPoint click = r.CenterPoint();
  list.ClientToScreen(&click);
  platform::input::Click(click);
  platform::PumpWaitingMessages();
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_NE(std::find(parent.notifications.begin(), parent.notifications.end(), LVN_ITEMCHANGED), parent.notifications.end());
  EXPECT_EQ(parent.notifications.back(), NM_CLICK);

  CTreeCtrl tree;
  tree.Create(TVS_HASBUTTONS | WS_VISIBLE, CRect(200, 0, 400, 200), &parent, 4);
  HTREEITEM root = tree.InsertItem(u"root");
  HTREEITEM c = tree.InsertItem(u"child", root);
  tree.SetItemData(c, 7);
  EXPECT_EQ(tree.GetChildItem(root), c);
  EXPECT_EQ(tree.GetParentItem(c), nullptr == root ? nullptr : root);
  EXPECT_EQ(tree.GetNextVisibleItem(root), nullptr);  // collapsed
  tree.Expand(root, TVE_EXPAND);
  EXPECT_EQ(tree.GetNextVisibleItem(root), c);
  tree.SelectItem(c);
  EXPECT_EQ(tree.GetSelectedItem(), c);
  EXPECT_EQ(tree.GetItemData(c), 7u);
  tree.DeleteItem(root);
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  parent.DestroyWindow();
}

TEST(ControlsTest, PopupMenuChoiceComesFromTheDriver) {
  platform::ScriptedDialogDriver driver;
  driver.ChooseMenu(32);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 31, u"&Add");
  menu.AppendMenu(MF_STRING, 32, u"&Delete");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 33, u"Greyed");
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 32);
  driver.ChooseMenu(33);  // a greyed item cannot be chosen
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);  // nothing scripted
  menu.CheckMenuItem(31, MF_CHECKED);
  EXPECT_EQ(menu.GetMenuState(31, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(menu.GetMenuItemCount(), 4u);
}

TEST(ControlsTest, ClicksGoThroughGroupBoxesAndSkipDisabledControls) {
  Recorder parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 400), nullptr, 0);
  CButton group;
  group.Create(u"group", BS_GROUPBOX | WS_VISIBLE, CRect(10, 10, 200, 200), &parent, 1);
  CButton check;
  check.Create(u"check", BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, CRect(20, 30, 150, 50), &parent, 2);
  CPoint p(40, 40);
  parent.ClientToScreen(&p);
  EXPECT_EQ(WindowFromPoint(p), check.m_hWnd);
  platform::input::Click(p);
  platform::PumpWaitingMessages();
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  check.EnableWindow(FALSE);
  platform::input::Click(p);
  platform::PumpWaitingMessages();
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  parent.DestroyWindow();
}

}  // namespace
