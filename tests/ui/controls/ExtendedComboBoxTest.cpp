#include "ui/controls/ExtendedComboBox.h"

#include <algorithm>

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
LISTBOX 204 "" LBS_OWNERDRAWFIXED | LBS_NOTIFY
DEFPUSHBUTTON 1 "OK"
PUSHBUTTON 2 "Cancel"
END
)";

struct CombosDialog : HostDialog {
  CExtendedComboBox checked{true};
  CExtendedComboBox unchecked{false};
  CComboBoxWithEnterKeyHandler entry;
  CExtListBox headers;
  CExtendedListBox marked;
  std::vector<int> selectionAtChange;  // the checked combo's selection at each CBN_SELCHANGE
  CombosDialog() : HostDialog(9101) {
    dialog_test::AddTemplates(kTemplates);
    exchange = [this](CDataExchange* dx) {
      DDX_Control(dx, 200, checked);
      DDX_Control(dx, 201, unchecked);
      DDX_Control(dx, 202, entry);
      DDX_Control(dx, 203, headers);
      DDX_Control(dx, 204, marked);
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

// What the owner-drawn items look like in a picture of the dialog: each item
// a band of the item height from the list's top, inside the list's frame and
// a pixel short of its neighbours.
class ItemPicture {
 public:
  ItemPicture(HWND dialog, HWND list, int itemHeight, const testing_support::TempDir& dir, const std::string& name)
      : m_image(dialog_test::Take(dialog, dir, name)), m_height(itemHeight) {
    if (m_image) m_list = dialog_test::ControlRect(*m_image, dialog, list);
  }
  bool Taken() const { return m_image != nullptr; }
  RECT Item(int index) const {
    return RECT{m_list.left + 2, m_list.top + index * m_height + 1, m_list.right - 2,
                m_list.top + (index + 1) * m_height - 1};
  }
  // Black text, grey text (not black), the highlight and light text on it.
  int Black(int index) const { return dialog_test::CountText(*m_image, Item(index)); }
  int Grey(int index) const { return dialog_test::CountColour(*m_image, Item(index), RGB(150, 150, 150), 45); }
  int Highlight(int index) const {
    return dialog_test::CountColour(*m_image, Item(index), GetSysColor(COLOR_HIGHLIGHT), 30);
  }
  int Light(int index) const { return dialog_test::CountColour(*m_image, Item(index), RGB(255, 255, 255), 20); }
  int Area(int index) const {
    RECT r = Item(index);
    return (r.right - r.left) * (r.bottom - r.top);
  }
  // The right edge of the item's dark text; its left edge when there is none.
  int TextRight(int index) const {
    RECT r = Item(index);
    int right = r.left;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (dialog_test::CountText(*m_image, RECT{x, y, x + 1, y + 1})) right = std::max(right, x + 1);
      }
    }
    return right;
  }

 private:
  std::unique_ptr<platform::WindowImage> m_image;
  RECT m_list{};
  int m_height;
};

TEST(ExtendedComboBoxTest, TheOpenListDrawsAnUnavailableItemGreyAndNeverHighlightsIt) {
  testing_support::TempDir dir;
  for (int chosen : {2, 1}) {
    SCOPED_TRACE(chosen);
    CombosDialog dlg;  // alpha, beta (unavailable), gamma
    dialog_test::InspectOpen(dlg, [&](HWND d) {
      dlg.checked.SetCurSel(chosen);
      dlg.checked.ShowDropDown(TRUE);  // the chosen item is the one under the pointer
      ASSERT_TRUE(dlg.checked.m_listBox.m_hWnd);
      ItemPicture items(d, dlg.checked.m_listBox.m_hWnd, dlg.checked.GetItemHeight(0), dir,
                        "extended-combo-" + std::to_string(chosen) + ".png");
      ASSERT_TRUE(items.Taken());
      EXPECT_GT(items.Black(0), 10) << "alpha";
      EXPECT_EQ(items.Highlight(0), 0);
      EXPECT_EQ(items.Black(1), 0) << "beta is grey, not black";
      EXPECT_GT(items.Grey(1), 10);
      EXPECT_EQ(items.Highlight(1), 0) << "not even under the pointer";
      if (chosen == 2) {
        EXPECT_GT(items.Highlight(2), items.Area(2) / 2) << "gamma under the pointer";
        EXPECT_GT(items.Light(2), 10);
        EXPECT_EQ(items.Black(2), 0);
      } else {
        EXPECT_GT(items.Black(2), 10);
        EXPECT_EQ(items.Highlight(2), 0);
      }
      dlg.checked.ShowDropDown(FALSE);
    });
  }
}

TEST(ExtendedComboBoxTest, TheMarkedListDrawsUnmarkedItemsGreyAndHighlightsOnlyAChosenMarkedOne) {
  testing_support::TempDir dir;
  for (int chosen : {0, 1}) {
    SCOPED_TRACE(chosen);
    CombosDialog dlg;
    dialog_test::InspectOpen(dlg, [&](HWND d) {
      CExtendedListBox& l = dlg.marked;
      for (const char16_t* t : {u"marked", u"unmarked", u"marked"}) l.AddString(t);
      l.SetItemData(0, 1);
      l.SetItemData(2, 3);  // the lowest bit counts
      EXPECT_TRUE(l.IsItemEnabled(0));
      EXPECT_FALSE(l.IsItemEnabled(1));
      EXPECT_TRUE(l.IsItemEnabled(2));
      l.SetCurSel(chosen);
      ItemPicture items(d, l.m_hWnd, l.GetItemHeight(0), dir, "extended-list-" + std::to_string(chosen) + ".png");
      ASSERT_TRUE(items.Taken());
      EXPECT_EQ(items.Black(1), 0) << "an unmarked item is grey, not black";
      EXPECT_GT(items.Grey(1), 10);
      EXPECT_EQ(items.Highlight(1), 0) << "and not highlighted when chosen";
      EXPECT_GT(items.Black(2), 10);
      if (chosen == 0) {
        EXPECT_GT(items.Highlight(0), 30) << "behind the chosen item's text";
        EXPECT_GT(items.Light(0), 5);
      } else {
        EXPECT_GT(items.Black(0), 10);
        EXPECT_EQ(items.Highlight(0), 0);
      }
    });
  }
}

TEST(ExtendedComboBoxTest, AHeaderIsDrawnBoldAndNeverHighlighted) {
  testing_support::TempDir dir;
  for (int chosen : {0, 1}) {
    SCOPED_TRACE(chosen);
    CombosDialog dlg;
    dialog_test::InspectOpen(dlg, [&](HWND d) {
      CExtListBox& l = dlg.headers;
      for (const char16_t* t : {u"Fields", u"Fields", u"other"}) l.AddString(t);
      l.SetItemEnabled(0, false);  // a header
      l.SetCurSel(chosen);
      ItemPicture items(d, l.m_hWnd, l.GetItemHeight(0), dir, "header-list-" + std::to_string(chosen) + ".png");
      ASSERT_TRUE(items.Taken());
      EXPECT_EQ(items.Highlight(0), 0) << "a header is not highlighted, chosen or not";
      EXPECT_GT(items.Black(0), 10);
      EXPECT_GT(items.Black(2), 10);
      if (chosen == 1) {
        EXPECT_GT(items.Highlight(1), items.Area(1) / 2) << "the chosen item";
        EXPECT_GT(items.Light(1), 10);
      } else {
        // The same text in normal weight: the bold header is wider and darker.
        EXPECT_EQ(items.Highlight(1), 0);
        EXPECT_GT(items.TextRight(0), items.TextRight(1));
        EXPECT_GT(items.Black(0), items.Black(1) * 6 / 5);
      }
    });
  }
}

}  // namespace
