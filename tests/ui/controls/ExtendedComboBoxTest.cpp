#include "ui/controls/ExtendedComboBox.h"

#include "ui/controls/ComboVariants.h"
#include "platform/ui/Input.h"
#include "tests/ui/controls/ControlsFixture.h"

namespace {

using controls_test::HostDialog;

constexpr char kTemplates[] = R"(
DIALOG 9101 "Combos"
LTEXT 199 "Checked:"
COMBOBOX 200 "" CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL
LTEXT 198 "Unchecked:"
COMBOBOX 201 "" CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL
LTEXT 197 "Entry:"
COMBOBOX 202 "" CBS_DROPDOWN | CBS_AUTOHSCROLL
LISTBOX 203 "" LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY
DEFPUSHBUTTON 1 "OK"
PUSHBUTTON 2 "Cancel"
END
)";

struct CombosDialog : HostDialog {
  CExtendedComboBox checked{true};
  CExtendedComboBox unchecked{false};
  CComboBoxWithEnterKeyHandler entry;
  CExtListBox headers;
  std::vector<int> selectionAtChange;  // the checked combo's selection at each CBN_SELCHANGE
  CombosDialog() : HostDialog(9101) {
    dialog_test::AddTemplates(kTemplates);
    exchange = [this](CDataExchange* dx) {
      DDX_Control(dx, 200, checked);
      DDX_Control(dx, 201, unchecked);
      DDX_Control(dx, 202, entry);
      DDX_Control(dx, 203, headers);
    };
    init = [this] {
      for (CExtendedComboBox* c : {&checked, &unchecked}) {
        for (const char16_t* t : {u"alpha", u"beta", u"gamma"}) c->AddString(t);
        c->EnableItem(1, false);
      }
    };
  }
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    if (LOWORD(w) == 200 && HIWORD(w) == CBN_SELCHANGE) selectionAtChange.push_back(checked.GetCurSel());
    return HostDialog::OnCommand(w, l);
  }
};

TEST(ExtendedComboBoxTest, ChoosingAnUnavailableItemIsUndoneOnlyWithTheCheck) {
  platform::ScriptedDialogDriver driver;
  CombosDialog dlg;
  driver.Select(200, 0)
      .Select(200, 1)  // unavailable: undone
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.checked.GetCurSel(), 0);
        CString text;
        dlg.checked.GetWindowText(text);
        EXPECT_EQ(text, u"alpha");
        EXPECT_EQ(dlg.checked.m_strText, u"alpha");
      })
      .Select(201, 0)
      .Select(201, 1)  // without the check the choice stands
      .Inspect([&](HWND) {
        EXPECT_EQ(dlg.unchecked.GetCurSel(), 1);
        CString text;
        dlg.unchecked.GetWindowText(text);
        EXPECT_EQ(text, u"beta");
      })
      .Key(VK_ESCAPE);
  dlg.DoModal();
  // The dialog heard of the pick of "beta" and then of the return to "alpha".
  ASSERT_GE(dlg.selectionAtChange.size(), 3u);
  EXPECT_EQ(dlg.selectionAtChange.back(), 0);
  EXPECT_EQ(dlg.Count(200, CBN_SELENDOK), 2);
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST(ExtendedComboBoxTest, TypingTheInitialOfAnUnavailableItemDoesNothing) {
  platform::ScriptedDialogDriver driver;
  CombosDialog dlg;
  driver.Do([&](HWND d) { SendMessageW(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dlg.checked.m_hWnd), TRUE); })
      .Do([](HWND) { platform::input::Type(u"b"); })
      .Inspect([&](HWND) { EXPECT_EQ(dlg.checked.GetCurSel(), -1); })
      .Do([](HWND) { platform::input::Type(u"g"); })
      .Inspect([&](HWND) { EXPECT_EQ(dlg.checked.GetCurSel(), 2); })
      .Key(VK_ESCAPE);
  dlg.DoModal();
}

TEST(ExtendedComboBoxTest, EnableItemBeyondTheItemsOnlyGrowsTheMarks) {
  CombosDialog dlg;
  dialog_test::InspectOpen(dlg, [&](HWND) {
    CExtendedComboBox& c = dlg.checked;
    c.m_arrDisabled.clear();
    c.EnableItem(5, false);
    EXPECT_EQ(c.m_arrDisabled, std::vector<UINT>({0, 0, 0}));
    EXPECT_TRUE(c.IsItemEnabled(5));
    EXPECT_TRUE(c.IsItemEnabled(-1));
    c.EnableItem(2, false);
    EXPECT_FALSE(c.IsItemEnabled(2));
    c.ResetContent();
    EXPECT_TRUE(c.m_arrDisabled.empty());
    EXPECT_EQ(c.GetCount(), 0);
  });
}

TEST(ExtendedComboBoxTest, OpenListIsAsHighAsItsItemsUpToFifteen) {
  struct Case {
    int items;
    int heights;
  };
  for (Case c : {Case{30, 15}, Case{3, 4}}) {
    CombosDialog dlg;
    dlg.init = [&] {
      for (int i = 0; i < c.items; ++i) dlg.checked.AddString(FormatString(u"item %d", i));
    };
    dialog_test::InspectOpen(dlg, [&](HWND) {
      dlg.checked.ShowDropDown(TRUE);
      ASSERT_TRUE(dlg.checked.m_listBox.m_hWnd);  // bound when the list asked for its colours
      CRect list;
      dlg.checked.m_listBox.GetWindowRect(&list);
      EXPECT_EQ(list.Height(), c.heights * dlg.checked.GetItemHeight(0)) << c.items << " items";
      CRect combo;
      dlg.checked.GetClientRect(&combo);
      EXPECT_EQ(list.Width(), combo.Width());
      dlg.checked.ShowDropDown(FALSE);
    });
    EXPECT_FALSE(dlg.checked.m_listBox.m_hWnd);  // let go when the combo box went
  }
}

TEST(ExtendedComboBoxTest, EnterInTheEditBoxReachesTheParentAsAChoice) {
  platform::ScriptedDialogDriver driver;
  CombosDialog dlg;
  driver.Type(202, u"typed").Key(VK_RETURN).Inspect([&](HWND d) {
    EXPECT_EQ(dlg.Count(202, CBN_SELENDOK), 1);
    EXPECT_TRUE(IsWindow(d));  // Enter did not press OK
  });
  driver.Key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(ExtendedComboBoxTest, ItalicCueBannerOnlyForAnEmptyField) {
  CombosDialog dlg;
  dialog_test::InspectOpen(dlg, [&](HWND) {
    CComboBoxWithEnterKeyHandler& c = dlg.entry;
    c.SetCueBanner(u"search");
    c.SetCueBannerItalic(true);
    ASSERT_TRUE(c.HasItalicCueBanner());
    COMBOBOXINFO info;
    c.GetComboBoxInfo(&info);
    dlg.checked.SetFocus();  // the focus is elsewhere
    auto fontAfterRequest = [&] {
      HDC dc = GetDC(info.hwndItem);
      SendMessageW(c.m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(info.hwndItem));
      HGDIOBJ f = GetCurrentObject(dc, OBJ_FONT);
      ReleaseDC(info.hwndItem, dc);
      return f;
    };
    EXPECT_EQ(fontAfterRequest(), c.m_fontCueBanner.m_hObject);
    c.SetWindowText(u"search");  // the banner's own text counts as empty

    EXPECT_EQ(fontAfterRequest(), c.m_fontCueBanner.m_hObject);
    c.SetWindowText(u"typed");
    EXPECT_NE(fontAfterRequest(), c.m_fontCueBanner.m_hObject);
    c.SetCueBannerItalic(true);  // a second call removes the italic font
    EXPECT_FALSE(c.HasItalicCueBanner());
  });
}

TEST(ExtendedComboBoxTest, FitDroppedWidthOfAnEmptyComboBoxIsTheComboBoxWidth) {
  dialog_test::Host host(CRect(0, 0, 400, 300), WS_POPUP);
  ASSERT_TRUE(host.parent.m_hWnd);
  CExtendedComboBox2 combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(10, 10, 110, 200), &host.parent, 5));
  combo.FitDroppedWidth();
  EXPECT_EQ(combo.GetDroppedWidth(), 100);
  combo.AddString(u"a much longer item than the combo box is wide");
  combo.FitDroppedWidth();
  EXPECT_GT(combo.GetDroppedWidth(), 100);
}

TEST(ExtendedComboBoxTest, HeaderItemsStayOnTopWhenAnItemMovesUp) {
  CombosDialog dlg;
  dialog_test::InspectOpen(dlg, [&](HWND) {
    CExtListBox& l = dlg.headers;
    for (const char16_t* t : {u"Header", u"one", u"two", u"three"}) l.AddString(t);
    l.SetItemEnabled(0, false);
    EXPECT_FALSE(l.IsItemEnabled(0));
    l.SetItemData(3, 0);
    l.MoveItemToTop(3);
    EXPECT_EQ(l.GetText(0), u"Header");
    EXPECT_EQ(l.GetText(1), u"three");
    EXPECT_EQ(l.GetText(3), u"two");
    l.ResetContent();
    EXPECT_EQ(l.GetCount(), 0);
  });
}

}  // namespace
