#include "ui/controls/ColorControls.h"
#include "ui/controls/WindowFunctions.h"
#include "platform/ui/Render.h"
#include "tests/ui/controls/ControlsFixture.h"

namespace {

using dialog_test::Host;

COLORREF BackgroundOf(CWnd& control, UINT message) {
  HDC dc = GetDC(control.m_hWnd);
  SendMessageW(control.GetParent()->m_hWnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control.m_hWnd));
  COLORREF c = GetBkColor(dc);
  ReleaseDC(control.m_hWnd, dc);
  return c;
}

TEST(ColorControlsTest, CurrentColourCellFollowsThePalettesColour) {
  auto& table = GetColourTable(nullptr, false);
  ASSERT_EQ(table.size(), 40u);
  EXPECT_EQ(table[0].szName, u"Black");
  EXPECT_EQ(table[13].crColour, RGB(0, 0, 255));
  EXPECT_EQ(table[39].szName, u"White");

  struct Step {
    COLORREF colour;
    size_t cells;
    COLORREF last;
  };
  const Step steps[] = {
      {RGB(1, 2, 3), 41, RGB(1, 2, 3)},    // a 41st cell opens a sixth row
      {RGB(0, 0, 255), 41, RGB(1, 2, 3)},  // blue is in the table: the extra cell stays
      {RGB(4, 5, 6), 41, RGB(4, 5, 6)},    // replaced
      {CLR_DEFAULT, 40, RGB(255, 255, 255)},
      {CLR_DEFAULT, 40, RGB(255, 255, 255)},
  };
  for (const Step& s : steps) {
    CColourPopup palette(s.colour);
    palette.Open();
    ASSERT_EQ(palette.GetCellCount(), static_cast<int>(s.cells));
    EXPECT_EQ(palette.GetCell(palette.GetCellCount() - 1).crColour, s.last);
    if (s.cells == 41) {
      EXPECT_EQ(palette.GetCell(40).szName, u"Current color");
      EXPECT_EQ(palette.GetRowCount(), 6);
      EXPECT_EQ(palette.GetCellPosition(40).x, 0);
      EXPECT_EQ(palette.GetCellPosition(40).y, 5);
    } else {
      EXPECT_EQ(palette.GetRowCount(), 5);
    }
  }
}

TEST(ColorControlsTest, ReadOnlyEditShowsTheStoredBackgroundAndEditableOneWhite) {
  Host host;
  CColorEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 30), &host.parent, 7));
  edit.SetBkColor(RGB(10, 20, 30));
  edit.SetTextColor(RGB(200, 0, 0));
  edit.SetReadOnly(true);
  EXPECT_EQ(BackgroundOf(edit, WM_CTLCOLORSTATIC), RGB(10, 20, 30));
  edit.SetReadOnly(false);
  EXPECT_EQ(BackgroundOf(edit, WM_CTLCOLOREDIT), RGB(255, 255, 255));
  edit.SetReadOnly(true);
  EXPECT_EQ(BackgroundOf(edit, WM_CTLCOLORSTATIC), RGB(10, 20, 30));
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

TEST(ColorControlsTest, ColoredStaticKeepsItsColourWhileShownWhite) {
  Host host;
  CColorStatic label;
  ASSERT_TRUE(label.Create(u"label", WS_VISIBLE, CRect(10, 40, 200, 60), &host.parent, 8));
  EXPECT_EQ(BackgroundOf(label, WM_CTLCOLORSTATIC), GetSysColor(COLOR_BTNFACE));
  label.SetBkColor(RGB(1, 100, 1));
  EXPECT_TRUE(label.SetColored(false));
  EXPECT_EQ(BackgroundOf(label, WM_CTLCOLORSTATIC), RGB(255, 255, 255));
  label.SetColored(true);
  EXPECT_EQ(BackgroundOf(label, WM_CTLCOLORSTATIC), RGB(1, 100, 1));
  // The picture shows it.
  auto image = platform::RenderWindow(host.parent.m_hWnd);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(195, 55), RGB(1, 100, 1));
}

LOGFONTW FontOf(CWnd& w) {
  LOGFONTW lf;
  w.GetFont()->GetLogFont(&lf);
  return lf;
}

TEST(WindowFunctionsTest, FontChangesCopyTheCurrentFont) {
  Host host;
  CStatic label;
  label.Create(u"x", WS_VISIBLE, CRect(0, 0, 50, 20), &host.parent, 1);
  SetWindowFontBold(&label, true);  // no font yet: nothing happens
  EXPECT_EQ(label.GetFont(), nullptr);
  LOGFONTW lf;
  lf.lfHeight = -11;
  lf.lfWeight = 650;
  CFont font;
  font.CreateFontIndirect(&lf);
  label.SetFont(&font);
  SetWindowFontBold(&label, false);
  EXPECT_EQ(FontOf(label).lfWeight, FW_NORMAL);
  SetWindowFontBold(&label, true);
  EXPECT_EQ(FontOf(label).lfWeight, FW_BOLD);
  SetWindowFontUnderline(&label, true);
  EXPECT_EQ(FontOf(label).lfUnderline, 1);
  EXPECT_EQ(FontOf(label).lfWeight, FW_BOLD);
  EnlargeWindowFont(&label, 2);
  EXPECT_EQ(FontOf(label).lfHeight, -13);
  lf.lfHeight = 0;
  CFont zero;
  zero.CreateFontIndirect(&lf);
  label.SetFont(&zero);
  EnlargeWindowFont(&label, 2);
  EXPECT_EQ(FontOf(label).lfHeight, 2);
}

TEST(WindowFunctionsTest, SortedInsertionPutsEqualTextsAfterTheExistingOnes) {
  Host host;
  CComboBox combo;
  combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 100, 200), &host.parent, 2);
  EXPECT_EQ(ComboInsertSorted(&combo, u"m", false), 0);
  EXPECT_EQ(ComboInsertSorted(&combo, u"z", false), 1);
  EXPECT_EQ(ComboInsertSorted(&combo, u"a", false), 0);
  combo.SetItemData(1, 7);
  EXPECT_EQ(ComboInsertSorted(&combo, u"m", false), 2);  // after the first "m"
  EXPECT_EQ(combo.GetItemData(1), 7u);
  EXPECT_EQ(ComboInsertSorted(&combo, u"B", false), 0);   // "B" < "a" by code unit
  EXPECT_EQ(ComboInsertSorted(&combo, u"b", true), 2);    // after "a" and "B"
}

TEST(WindowFunctionsTest, TreeSearchGoesDepthFirstFromTheRoots) {
  Host host;
  CTreeCtrl tree;
  tree.Create(WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &host.parent, 3);
  HTREEITEM first = tree.InsertItem(u"first");
  HTREEITEM child = tree.InsertItem(u"child", first);
  HTREEITEM deep = tree.InsertItem(u"target", child);
  HTREEITEM second = tree.InsertItem(u"target");
  EXPECT_EQ(FindTreeItemByText(&tree, nullptr, u"target"), deep);
  EXPECT_EQ(FindTreeItemByText(&tree, second, u"target"), second);
  EXPECT_EQ(FindTreeItemByText(&tree, child, u"child"), child);
  EXPECT_EQ(FindTreeItemByText(&tree, nullptr, u"TARGET"), nullptr);
  EXPECT_EQ(FindTreeItemByText(&tree, nullptr, u"none"), nullptr);
}

TEST(WindowFunctionsTest, MenuStyleIsReplacedAndBottomDistanceMeasured) {
  CMenu menu;
  menu.CreatePopupMenu();
  CMenu sub;
  sub.CreatePopupMenu();
  MENUINFO info;
  info.fMask = MIM_STYLE;
  info.dwStyle = MNS_CHECKORBMP;
  menu.SetMenuInfo(&info);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), u"Sub");
  SetMenuNoCheck(menu, true);
  MENUINFO read;
  read.fMask = MIM_STYLE;
  menu.GetMenuInfo(&read);
  EXPECT_EQ(read.dwStyle, MNS_NOCHECK);
  GetMenuInfo(GetSubMenu(menu, 0), &read);
  EXPECT_EQ(read.dwStyle, MNS_NOCHECK);

  Host host;
  CStatic a;
  CStatic b;
  a.Create(u"a", WS_VISIBLE, CRect(0, 10, 50, 30), &host.parent, 4);
  b.Create(u"b", WS_VISIBLE, CRect(0, 40, 50, 75), &host.parent, 5);
  EXPECT_EQ(BottomDistance(&host.parent, &a, &b), 45);
  EXPECT_EQ(BottomDistance(nullptr, &a, &b), 45);
  EXPECT_EQ(BottomDistance(nullptr, &a, nullptr), 0);
}

TEST(WindowFunctionsTest, FontFamiliesAreOrderedAndNotEmpty) {
  const auto& families = GetFontFamilies();
  ASSERT_FALSE(families.empty());
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  EXPECT_EQ(&families, &GetFontFamilies());
}

}  // namespace
