#include "ui/controls/CheckableGroupBox.h"

#include "platform/ui/Input.h"
#include "tests/ui/controls/ControlsFixture.h"

namespace {

using controls_test::HostDialog;

// An outer box with an inner box on it; a field on the inner box, a field on
// the outer box only, a field that only partly overlaps the outer box and a
// panel exactly behind the outer box. Positions in dialog units.
constexpr char kTemplates[] = R"(
DIALOG 9201 "Groups"
SIZE 260 160
GROUPBOX 300 "Outer" @ 10 10 160 120
GROUPBOX 301 "Inner" @ 20 30 80 60
EDITTEXT 302 "" @ 30 50 50 14
EDITTEXT 303 "" @ 110 50 50 14
EDITTEXT 304 "" @ 150 100 60 14
LTEXT 305 "" SS_SUNKEN @ 10 10 160 120
GROUPBOX 310 "First choice" @ 180 10 70 40
GROUPBOX 311 "Second choice" @ 180 60 70 40
DEFPUSHBUTTON 1 "OK" @ 200 140 50 14
END
)";

struct GroupsDialog : HostDialog {
  CCheckableGroupBox outer;
  CCheckableGroupBox inner;
  CCheckableGroupBox first;
  CCheckableGroupBox second;
  GroupsDialog() : HostDialog(9201) {
    dialog_test::AddTemplates(kTemplates);
    exchange = [this](CDataExchange* dx) {
      DDX_Control(dx, 300, outer);
      DDX_Control(dx, 301, inner);
      DDX_Control(dx, 310, first);
      DDX_Control(dx, 311, second);
    };
    init = [this] {
      outer.SetCheckStyle(BS_AUTOCHECKBOX);
      inner.SetCheckStyle(BS_AUTOCHECKBOX);
      first.SetCheckStyle(BS_AUTORADIOBUTTON);
      second.SetCheckStyle(BS_AUTORADIOBUTTON);
    };
  }
  bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) != FALSE; }
};

TEST(CheckableGroupBoxTest, NestedBoxesEnableWhatLiesOnThem) {
  struct Case {
    int outer;
    int inner;
    bool onInner;   // 302
    bool onOuter;   // 303
    bool partly;    // 304
    bool innerBox;  // 301
  };
  const Case cases[] = {
      {1, 1, true, true, true, true},
      {1, 0, false, true, true, true},  // the inner box keeps its controls off
      {0, 1, false, false, false, false},
      {0, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    GroupsDialog dlg;
    dialog_test::InspectOpen(dlg, [&](HWND) {
      // From the opposite state, so that every control has to change.
      dlg.outer.SetCheck(c.outer ? BST_UNCHECKED : BST_CHECKED);
      dlg.inner.SetCheck(c.inner ? BST_UNCHECKED : BST_CHECKED);
      dlg.inner.SetCheck(c.inner);
      dlg.outer.SetCheck(c.outer);
      SCOPED_TRACE(testing::Message() << "outer " << c.outer << ", inner " << c.inner);
      EXPECT_EQ(dlg.Enabled(302), c.onInner);
      EXPECT_EQ(dlg.Enabled(303), c.onOuter);
      EXPECT_EQ(dlg.Enabled(304), c.partly);
      EXPECT_EQ(dlg.Enabled(301), c.innerBox);
      EXPECT_EQ(dlg.inner.m_captionButton.IsWindowEnabled() != FALSE, c.innerBox);
      EXPECT_TRUE(dlg.Enabled(305));  // the panel behind the whole box is left alone
      EXPECT_EQ(dlg.outer.GetCheck(), c.outer);
    });
  }
}

TEST(CheckableGroupBoxTest, ClickOnTheCaptionTellsTheDialogAndSetCheckMessageChangesOnlyTheCaption) {
  platform::ScriptedDialogDriver driver;
  GroupsDialog dlg;
  driver
      .Inspect([&](HWND) {
        dlg.outer.SetCheck(BST_CHECKED);
        EXPECT_TRUE(dlg.Enabled(303));
        // What data exchange does: the caption changes, the controls stay.
        dlg.outer.SendMessage(BM_SETCHECK, BST_UNCHECKED);
        EXPECT_EQ(dlg.outer.SendMessage(BM_GETCHECK), BST_UNCHECKED);
        EXPECT_TRUE(dlg.Enabled(303));
      })
      .Do([&](HWND) { platform::input::Click(platform::input::CenterOf(dlg.outer.m_captionButton.m_hWnd)); })
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.outer.GetCheck(), BST_CHECKED);
        EXPECT_TRUE(dlg.Enabled(303));
        EXPECT_EQ(dlg.Count(300, BN_CLICKED), 1);
        // The caption took the box's text, and the box has none left.
        CString text;
        dlg.outer.m_captionButton.GetWindowText(text);
        EXPECT_EQ(text, u"Outer");
        EXPECT_EQ(GetWindowTextString(dlg.outer.m_hWnd), u"");
      });
  dlg.DoModal();
}

TEST(CheckableGroupBoxTest, RadioBoxesOfOneGroupUncheckEachOther) {
  platform::ScriptedDialogDriver driver;
  GroupsDialog dlg;
  driver.Inspect([&](HWND) { dlg.first.SetCheck(BST_CHECKED); })
      .Do([&](HWND) { platform::input::Click(platform::input::CenterOf(dlg.second.m_captionButton.m_hWnd)); })
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.second.GetCheck(), BST_CHECKED);
        EXPECT_EQ(dlg.first.GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(dlg.Count(311, BN_CLICKED), 1);
      });
  dlg.DoModal();
}

TEST(CheckableGroupBoxTest, DisablingTheBoxDisablesItsCaption) {
  platform::ScriptedDialogDriver driver;
  GroupsDialog dlg;
  driver.Inspect([&](HWND) {
    dlg.first.EnableWindow(FALSE);
    EXPECT_FALSE(dlg.first.m_captionButton.IsWindowEnabled());
    dlg.first.ShowGroup(SW_HIDE);
    EXPECT_FALSE(dlg.first.m_captionButton.IsWindowVisible());
  });
  dlg.DoModal();
}

TEST(CheckListBoxExTest, TextClicksToggleOnlyBeyondTheCheckArea) {
  constexpr char kList[] = R"(
DIALOG 9202 "Checks"
LISTBOX 320 "" LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY @ 10 10 150 80
DEFPUSHBUTTON 1 "OK"
END
)";
  dialog_test::AddTemplates(kList);
  struct ListDialog : HostDialog {
    CCheckListBoxEx list;
    int toggled = 0;
    ListDialog() : HostDialog(9202) {
      exchange = [this](CDataExchange* dx) { DDX_Control(dx, 320, list); };
      init = [this] {
        list.AddString(u"first");
        list.AddString(u"second");
      };
    }
    BOOL OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT* r) override {
      if (m == WM_CHECKLIST_TEXT_TOGGLED) ++toggled;
      return HostDialog::OnWndMsg(m, w, l, r);
    }
  };
  platform::ScriptedDialogDriver driver;
  ListDialog dlg;
  auto clickAt = [&](int x, int item) {
    CRect r;
    dlg.list.GetItemRect(item, &r);
    CPoint p(x, r.CenterPoint().y);
    dlg.list.ClientToScreen(&p);
    platform::input::Click(p);
  };
  driver.Do([&](HWND) { clickAt(40, 0); })  // the option is off
      .Inspect([&](HWND) { EXPECT_EQ(dlg.list.GetCheck(0), 0); })
      .Do([&](HWND) { dlg.list.SetToggleOnTextClick(true); })
      .Do([&](HWND) { clickAt(40, 0); })
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.list.GetCheck(0), 1);
        EXPECT_EQ(dlg.toggled, 1);
      })
      .Do([&](HWND) { clickAt(12, 1); })  // inside the check box: toggled once, by the base
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.list.GetCheck(1), 1);
        EXPECT_EQ(dlg.toggled, 1);
        EXPECT_EQ(dlg.Count(320, CLBN_CHKCHANGE), 1);
      });
  dlg.DoModal();
}

}  // namespace
