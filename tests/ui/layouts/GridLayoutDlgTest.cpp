#include "ui/layouts/GridLayoutDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/DialogDriver.h"
#include "platform/ui/Input.h"
#include "tests/ui/DialogTesting.h"
#include "ui/common/DialogResources.h"

namespace {

using dialog_test::Checked;
using dialog_test::Enabled;
using dialog_test::Shown;
using dialog_test::Text;

class GridLayoutDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(EnsureProgramResources()); }
};

// How the dialog opens for each page type and what OK returns unchanged.
TEST_F(GridLayoutDlgTest, OpensWithTheChoicesOfThePageType) {
  struct Case {
    int pageType;
    int layout;
    int checkedButton;  // the radio button shown selected
    bool responsive;    // the responsive button is shown
    bool columns;       // "Columns" with its texts, edits and arrows is shown
    bool recordsEnabled;
    bool fieldsEnabled;
    const char16_t* caption;
    int returned;
  };
  const Case cases[] = {
      {11, 0, 1052, true, true, true, false, u"list - grid layout", 0},
      {11, 1, 1055, true, true, true, false, u"list - grid layout", 1},
      {11, 2, 1104, true, true, false, true, u"list - grid layout", 2},
      {11, 3, 1110, true, true, false, false, u"list - grid layout", 3},
      // Print pages are never responsive.
      {17, 3, 1052, false, true, true, false, u"print - grid layout", 0},
      {17, 2, 1104, false, true, false, true, u"print - grid layout", 2},
      {23, 3, 1052, false, false, false, false, u"masterprint - grid layout", 0},
      // Only list and print pages arrange fields in columns.
      {22, 2, 1052, true, false, false, false, u"masterlist - grid layout", 0},
      {22, 1, 1055, true, false, false, false, u"masterlist - grid layout", 1},
      {22, 3, 1110, true, false, false, false, u"masterlist - grid layout", 3},
      {23, 1, 1055, false, false, false, false, u"masterprint - grid layout", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("page type " + std::to_string(c.pageType) + ", layout " + std::to_string(c.layout));
    CGridLayoutDlg dlg(c.layout, 3, 2, c.pageType);
    platform::ScriptedDialogDriver driver;
    driver
        .Inspect([&](HWND d) {
          for (int id : {1052, 1055, 1104, 1110}) EXPECT_EQ(Checked(d, id), id == c.checkedButton) << id;
          EXPECT_EQ(Shown(d, 1110), c.responsive);
          for (int id : {1104, 1603, 1604, 1059, 1122, 2583, 3003}) EXPECT_EQ(Shown(d, id), c.columns) << id;
          EXPECT_TRUE(Shown(d, 1052));
          EXPECT_TRUE(Shown(d, 1055));
          if (c.columns) {  // hidden edits have no state worth showing
            EXPECT_EQ(Enabled(d, 1059), c.recordsEnabled);
            EXPECT_EQ(Enabled(d, 1122), c.fieldsEnabled);
          }
          EXPECT_EQ(GetWindowTextString(d), c.caption);
          EXPECT_EQ(Text(d, 1059), u"2");
          EXPECT_EQ(Text(d, 1122), u"3");
        })
        .Click(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetGridLayout(), c.returned);
    EXPECT_EQ(dlg.GetRecordsPerRow(), 2);
    EXPECT_EQ(dlg.GetFieldsPerColumn(), 3);
  }
}

TEST_F(GridLayoutDlgTest, ChoosingALayoutSwapsTheNumberEditsAndOkReturnsTheChoice) {
  CGridLayoutDlg dlg(1, 3, 2, 11);
  platform::ScriptedDialogDriver driver;
  driver.Inspect([](HWND d) {
          EXPECT_TRUE(Enabled(d, 1059));
          EXPECT_FALSE(Enabled(d, 1122));
        })
      .Click(1104)
      .Inspect([](HWND d) {
        EXPECT_FALSE(Enabled(d, 1059));
        EXPECT_TRUE(Enabled(d, 1122));
      })
      .Type(1122, u"7")
      .Click(1110)
      .Inspect([](HWND d) {
        EXPECT_FALSE(Enabled(d, 1059));
        EXPECT_FALSE(Enabled(d, 1122));
      })
      .Click(1104)
      .Click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetGridLayout(), 2);
  EXPECT_EQ(dlg.GetFieldsPerColumn(), 7);
  EXPECT_EQ(dlg.GetRecordsPerRow(), 2);
}

TEST_F(GridLayoutDlgTest, ArrowsStepTheNumberWithinItsRange) {
  CGridLayoutDlg dlg(0, 1, 32766, 11);
  platform::ScriptedDialogDriver driver;
  driver.Type(1059, u"32766")
      .Key(VK_UP)
      .Key(VK_UP)  // stays at the top of the range
      .Inspect([](HWND d) { EXPECT_EQ(Text(d, 1059), u"32767"); })
      .Do([](HWND d) {
        // A click on the lower arrow of the records' control.
        RECT r{};
        GetWindowRect(GetDlgItem(d, 2583), &r);
        platform::input::Click(POINT{(r.left + r.right) / 2, r.bottom - 2});
      })
      .Inspect([](HWND d) { EXPECT_EQ(Text(d, 1059), u"32766"); })
      .Type(1059, u"1")
      .Key(VK_DOWN)  // stays at the bottom of the range
      .Inspect([](HWND d) { EXPECT_EQ(Text(d, 1059), u"1"); })
      .Click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetRecordsPerRow(), 1);
}

TEST_F(GridLayoutDlgTest, CancelKeepsTheValuesGiven) {
  CGridLayoutDlg dlg(1, 3, 2, 11);
  platform::ScriptedDialogDriver driver;
  driver.Click(1104).Type(1122, u"9").Click(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The click read the controls into the values; Cancel stores nothing more.
  EXPECT_EQ(dlg.GetGridLayout(), 2);
  EXPECT_EQ(dlg.GetFieldsPerColumn(), 3);
}

}  // namespace
