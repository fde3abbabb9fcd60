#include <gtest/gtest.h>

#include "tests/ui/DialogTesting.h"
#include "ui/common/StateDialog.h"

namespace {

constexpr char kTemplates[] = R"(
DIALOG 9701 "States"
SIZE 200 120
LTEXT 20 "Text" @ 5 5 190 20
PUSHBUTTON 21 "Yes" @ 10 60 50 14
PUSHBUTTON 22 "No" @ 70 60 50 14
PUSHBUTTON 23 "Cancel" @ 130 60 50 14
PUSHBUTTON 24 "OK" @ 10 90 50 14
LTEXT 25 "link" @ 5 100 40 8
END
)";

enum class Box { Ok, YesNo, Spaced };

bool g_showNo = true;
const StateLayoutItem kOk[] = {{24, 0, PlaceBelowCentered, nullptr, -1}, {}};
const StateLayoutItem kYesNo[] = {{22, 0, PlaceBelowRight, &g_showNo, -1}, {21, 0, PlaceLeftOf, nullptr, 3}, {}};
const StateLayoutItem kSpaced[] = {{0, 0, PlaceBelowAtMargin, nullptr, 20}, {23, 0, PlaceBelowAligned, nullptr, 0}, {}};
const StateLayoutItem* const kLayouts[] = {kOk, kYesNo, kSpaced};

struct StatesDlg : CStateDialog<Box> {
  StatesDlg() : CStateDialog<Box>(9701, nullptr, kLayouts, Box::Ok) { dialog_test::AddTemplates(kTemplates); }
  BOOL OnInitDialog() override {
    CStateDialog<Box>::OnInitDialog();
    AddUnmanagedWindow(::GetDlgItem(m_hWnd, 25));
    return TRUE;
  }
  CRect Rect(int id) { return dialog_test::RectIn(m_hWnd, ::GetDlgItem(m_hWnd, id)); }
  bool Shown(int id) { return ::IsWindowVisible(::GetDlgItem(m_hWnd, id)) != FALSE; }
};

TEST(StateDialogTest, AStateShowsAndPlacesExactlyItsControls) {
  StatesDlg dlg;
  dialog_test::InspectOpen(dlg, [&](HWND) {
    CRect client;
    dlg.GetClientRect(&client);
    dlg.SetState(Box::Ok, 40);
    EXPECT_TRUE(dlg.Shown(24));
    EXPECT_FALSE(dlg.Shown(21));
    EXPECT_FALSE(dlg.Shown(20));  // not listed: hidden
    EXPECT_TRUE(dlg.Shown(25));   // unmanaged
    CRect ok = dlg.Rect(24);
    EXPECT_EQ(ok.top, 50);
    EXPECT_EQ(ok.left, client.Width() / 2 - ok.Width() / 2);
    // The client area ends 10 pixels below the last item.
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.bottom, ok.bottom + 10);
    RECT window{};
    dlg.GetWindowRect(&window);
    MINMAXINFO info;
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.y, window.bottom - window.top);

    dlg.SetState(Box::YesNo, 40);
    EXPECT_EQ(dlg.GetState(), Box::YesNo);
    EXPECT_FALSE(dlg.Shown(24));
    CRect no = dlg.Rect(22);
    CRect yes = dlg.Rect(21);
    EXPECT_EQ(no.right, client.Width() - 10);
    EXPECT_EQ(yes.right, no.left - 3);  // a gap of 3 is taken as given
    EXPECT_EQ(yes.top, no.top);

    g_showNo = false;  // skipped entirely: Yes goes left of the reference
    dlg.SetState(Box::YesNo, 40);
    EXPECT_FALSE(dlg.Shown(22));
    EXPECT_TRUE(dlg.Shown(21));
    g_showNo = true;

    dlg.SetState(Box::Spaced, 40);
    CRect cancel = dlg.Rect(23);
    EXPECT_EQ(cancel.left, 10);
    EXPECT_EQ(cancel.top, 40 + 20);  // the spacer took the gap of 20, then a gap of 0
  });
}

TEST(ResizeTest, ResizingAndBackReturnsEveryControlToItsPixel) {
  constexpr char kResize[] = R"(
DIALOG 9702 "Resize"
SIZE 200 100
EDITTEXT 30 "" @ 10 10 60 14
EDITTEXT 31 "" @ 80 10 60 14
PUSHBUTTON 32 "x" @ 150 80 40 14
END
)";
  dialog_test::AddTemplates(kResize);
  CMyDialog dlg(9702);
  dialog_test::InspectOpen(dlg, [&](HWND d) {
    dlg.SetControlAnchors(30, 0.2, 0.4, 0.6, 0.4);
    dlg.SetControlAnchors(31, 0, 0, 1, 0);
    dlg.SetControlAnchors(31, 0, 0, 0, 1);  // anchors add up
    dlg.SetControlAnchors(32, 0.5, 0, 0.5, 0);
    dlg.SetControlAnchors(32, 0.5, 0, 0.5, 0);  // twice: moves by the full change
    auto rect = [d](int id) { return dialog_test::RectIn(d, ::GetDlgItem(d, id)); };
    CRect a = rect(30);
    CRect b = rect(31);
    CRect c = rect(32);
    CRect w;
    dlg.GetWindowRect(&w);
    dlg.SetWindowPos(nullptr, 0, 0, w.Width() + 100, w.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(rect(31).Width(), b.Width() + 100);
    EXPECT_EQ(rect(31).Height(), b.Height() + 50);
    EXPECT_EQ(rect(32).left, c.left + 100);
    EXPECT_EQ(rect(30).left, a.left + 20);
    dlg.SetWindowPos(nullptr, 0, 0, w.Width() + 3, w.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // 0.2 of 3 is 0.6: truncated toward zero.
    EXPECT_EQ(rect(30).left, a.left);
    dlg.SetWindowPos(nullptr, 0, 0, w.Width(), w.Height(), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(rect(30), a);
    EXPECT_EQ(rect(31), b);
    EXPECT_EQ(rect(32), c);
    // A control that is not there is not registered.
    EXPECT_EQ(dlg.SetControlAnchors(999, 1, 1, 1, 1), nullptr);
  });
}

TEST(ResizeTest, GroupBoxesWithoutTabStopBecomeTransparent) {
  constexpr char kBoxes[] = R"(
DIALOG 9703 "Boxes"
SIZE 200 100
GROUPBOX 40 "Group" @ 5 5 100 50
AUTOCHECKBOX 41 "Check" @ 10 20 60 10
PUSHBUTTON 42 "Push" @ 120 20 40 14
END
)";
  dialog_test::AddTemplates(kBoxes);
  CMyDialog dlg(9703);
  dialog_test::InspectOpen(dlg, [&](HWND d) {
    auto transparent = [&](int id) {
      return (GetWindowLongW(GetDlgItem(d, id), GWL_EXSTYLE) & static_cast<LONG>(WS_EX_TRANSPARENT)) != 0;
    };
    EXPECT_TRUE(transparent(40));
    EXPECT_FALSE(transparent(41));
    EXPECT_FALSE(transparent(42));
  });
}

}  // namespace
