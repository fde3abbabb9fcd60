#include "ui/controls/DragAndDropListBox.h"

#include "platform/ui/Input.h"
#include "tests/ui/controls/ControlsFixture.h"

namespace {

using controls_test::HostDialog;

constexpr char kTemplates[] = R"(
DIALOG 9301 "Order"
LISTVIEW 400 "" LVS_REPORT | LVS_SHOWSELALWAYS @ 10 10 150 100
DEFPUSHBUTTON 1 "OK" @ 110 120 50 14
END
)";

struct OrderDialog : HostDialog {
  CDragAndDropListBox list;
  OrderDialog() : HostDialog(9301) {
    dialog_test::AddTemplates(kTemplates);
    exchange = [this](CDataExchange* dx) { DDX_Control(dx, 400, list); };
    init = [this] {
      list.InsertColumn(0, u"Item", LVCFMT_LEFT, 120);
      list.InsertColumn(1, u"Note", LVCFMT_LEFT, 80);
      const char16_t* names[] = {u"zero", u"one", u"two", u"three", u"four"};
      for (int i = 0; i < 5; ++i) {
        list.InsertItem(i, names[i]);
        list.SetItemText(i, 1, u"note");
        list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
      }
    };
  }
  CPoint ItemCentre(int item) {
    CRect r;
    list.GetItemRect(item, &r, LVIR_BOUNDS);
    CPoint p(r.left + 10, r.CenterPoint().y);
    list.ClientToScreen(&p);
    return p;
  }
  std::vector<CString> Order() {
    std::vector<CString> names;
    for (int i = 0; i < list.GetItemCount(); ++i) names.push_back(list.GetItemText(i, 0));
    return names;
  }
};

TEST(DragAndDropListBoxTest, DraggingTheFirstItemOntoTheFourthLeavesItThird) {
  platform::ScriptedDialogDriver driver;
  OrderDialog dlg;
  driver.Do([&](HWND) { platform::input::MouseDown(dlg.ItemCentre(0)); })
      .Do([&](HWND) { platform::input::MouseMove(dlg.ItemCentre(1)); })
      .Do([&](HWND) { platform::input::MouseMove(dlg.ItemCentre(3)); })
      .Inspect([&](HWND) {
        EXPECT_TRUE(dlg.list.m_bDragging);
        EXPECT_EQ(dlg.list.m_nDragIndex, 0);
        EXPECT_EQ(dlg.list.m_nDropIndex, 3);
      })
      .Do([&](HWND) { platform::input::MouseUp(dlg.ItemCentre(3)); })
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.Order(), (std::vector<CString>{u"one", u"two", u"zero", u"three", u"four"}));
        EXPECT_EQ(dlg.list.GetItemData(2), 100u);
        EXPECT_EQ(dlg.list.GetItemState(2, LVIS_SELECTED), LVIS_SELECTED);
        EXPECT_EQ(dlg.list.GetSelectedCount(), 1u);
        // Only the first column travels with the item.
        EXPECT_EQ(dlg.list.GetItemText(2, 1), u"");
        EXPECT_EQ(dlg.Count(400, 1), 1);
        EXPECT_EQ(dlg.list.m_nDragIndex, -1);
        EXPECT_FALSE(dlg.list.m_bDragging);
        EXPECT_EQ(GetCapture(), nullptr);
      });
  dlg.DoModal();
}

TEST(DragAndDropListBoxTest, DroppingAnItemOnItselfChangesNothingButTellsTheParent) {
  platform::ScriptedDialogDriver driver;
  OrderDialog dlg;
  driver.Do([&](HWND) { platform::input::MouseDown(dlg.ItemCentre(2)); })
      .Do([&](HWND) { platform::input::MouseMove(dlg.ItemCentre(2)); })
      .Do([&](HWND) { platform::input::MouseUp(dlg.ItemCentre(2)); })
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.Order(), (std::vector<CString>{u"zero", u"one", u"two", u"three", u"four"}));
        EXPECT_EQ(dlg.Count(400, 1), 1);
      });
  dlg.DoModal();
}

TEST(DragAndDropListBoxTest, HoldingThePointerBelowTheListMovesTheDropPositionByTheTimer) {
  platform::UseManualClock(true);
  platform::ScriptedDialogDriver driver;
  OrderDialog dlg;
  driver.Do([&](HWND) { platform::input::MouseDown(dlg.ItemCentre(0)); })
      .Do([&](HWND) { platform::input::MouseMove(dlg.ItemCentre(0)); })
      .Do([&](HWND) {
        // Between two and three row heights below the list.
        CRect client;
        dlg.list.GetClientRect(&client);
        CRect row;
        dlg.list.GetItemRect(0, &row, LVIR_BOUNDS);
        CPoint p(20, client.bottom + 2 * row.Height() + row.Height() / 2);
        dlg.list.ClientToScreen(&p);
        platform::input::MouseMove(p);
      })
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.list.m_nScrollInterval, 83u);
        EXPECT_EQ(dlg.list.m_nDropIndex, 1);  // moved once at once
      })
      .AdvanceClock(82)
      .Inspect([&](HWND) { EXPECT_EQ(dlg.list.m_nDropIndex, 1); })
      .AdvanceClock(1)
      .Inspect([&](HWND) { EXPECT_EQ(dlg.list.m_nDropIndex, 2); })
      .AdvanceClock(166)
      .Inspect([&](HWND) { EXPECT_EQ(dlg.list.m_nDropIndex, 4); })
      .Do([&](HWND) { platform::input::MouseUp(dlg.ItemCentre(4)); })
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.Order(), (std::vector<CString>{u"one", u"two", u"three", u"zero", u"four"}));
        EXPECT_EQ(dlg.list.m_nScrollInterval, 0u);
      });
  dlg.DoModal();
  platform::UseManualClock(false);
}

TEST(DragAndDropListBoxTest, ADropCarriedPastTheEndPutsTheItemLast) {
  platform::UseManualClock(true);
  platform::ScriptedDialogDriver driver;
  OrderDialog dlg;
  driver.Do([&](HWND) { platform::input::MouseDown(dlg.ItemCentre(1)); })
      .Do([&](HWND) { platform::input::MouseMove(dlg.ItemCentre(1)); })
      .Do([&](HWND) {
        CRect client;
        dlg.list.GetClientRect(&client);
        CPoint p(20, client.bottom + 1);
        dlg.list.ClientToScreen(&p);
        platform::input::MouseMove(p);
      })
      .AdvanceClock(250 * 10)  // far past the last item
      .Do([&](HWND) { platform::input::MouseUp(dlg.ItemCentre(4)); })
      .Inspect([&](HWND) {
        // Nothing is lost: the item goes to the end.
        EXPECT_EQ(dlg.Order(), (std::vector<CString>{u"zero", u"two", u"three", u"four", u"one"}));
      });
  dlg.DoModal();
  platform::UseManualClock(false);
}

}  // namespace
