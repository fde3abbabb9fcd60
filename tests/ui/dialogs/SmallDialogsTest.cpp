#include "ui/dialogs/SmallDialogs.h"

#include <gtest/gtest.h>

#include "platform/ui/DialogDriver.h"
#include "platform/ui/Input.h"
#include "platform/ui/PageHost.h"
#include "platform/ui/Resources.h"
#include "tests/ui/DialogTesting.h"
#include "ui/common/DialogResources.h"
#include "ui/common/HelpTopics.h"

namespace {

TEST(ProgramResourcesTest, EveryCompiledDialogResourceParses) {
  EXPECT_TRUE(EnsureProgramResources());
  for (UINT id : {708u, 706u, 147u, 491u, 630u, 688u, 10158u, 10274u}) {
    EXPECT_NE(platform::FindDialogTemplate(id), nullptr) << id;
  }
  const platform::AcceleratorTable* keys = platform::FindAcceleratorTable(366);
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->entries.size(), 9u);
}

TEST(GotoLineDlgTest, ShowsTheRangeAndTheSelectedLineAndReadsTheTypedNumber) {
  testing_support::TempDir dir;
  platform::ScriptedDialogDriver driver;
  CGotoLineDlg dlg;
  dlg.SetMaxLine(250);
  dlg.SetLine(17);
  driver
      .Inspect([&](HWND d) {
        EXPECT_EQ(dialog_test::Text(d, 2627), u"Line Number (1 - 250):");
        HWND edit = GetDlgItem(d, 1293);
        EXPECT_EQ(GetWindowTextString(edit), u"17");
        EXPECT_EQ(GetFocus(), edit);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 2u);
        auto picture = dialog_test::Take(d, dir, "goto-line.png");
        ASSERT_TRUE(picture);
        // The label's text, the selected "17" and the buttons' texts are there.
        EXPECT_GT(dialog_test::TextIn(*picture, d, 2627), 30);
        EXPECT_GT(dialog_test::CountColour(*picture, dialog_test::ControlRect(*picture, d, edit),
                                               GetSysColor(COLOR_HIGHLIGHT), 10),
                  20);
        EXPECT_GT(dialog_test::TextIn(*picture, d, IDOK), 10);
        EXPECT_GT(dialog_test::TextIn(*picture, d, IDCANCEL), 10);
        // The title bar carries the caption.
        EXPECT_GT(dialog_test::TitleText(*picture), 30);
      })
      .Type(1293, u"12ab")
      .Type(1293, u"1234567890123")  // cut at nine characters
      .Inspect([&](HWND d) { EXPECT_EQ(dialog_test::Text(d, 1293), u"123456789"); })
      .Type(1293, u"12ab")
      .Key(VK_RETURN);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strLine, u"12ab");
  EXPECT_EQ(dlg.GetLine(), 12);
}

TEST(GotoLineDlgTest, LineNumberConversion) {
  struct Case {
    const char16_t* text;
    int line;
  };
  for (Case c : {Case{u"12ab", 12}, Case{u"  7", 7}, Case{u"abc", 0}, Case{u"", 0}, Case{u"0042", 42}, Case{u" -3x", -3}}) {
    CGotoLineDlg dlg;
    dlg.m_strLine = c.text;
    EXPECT_EQ(dlg.GetLine(), c.line) << ToUtf8String(CString(c.text));
  }
}

TEST(DlgDropDownTest, OkIsEnabledOnlyWithASelection) {
  platform::ScriptedDialogDriver driver;
  DlgDropDown dlg({u"first", u"second", u"third"});
  dlg.m_strSelectedItem = u"before";
  driver.Inspect([](HWND d) { EXPECT_FALSE(dialog_test::Enabled(d, IDOK)); })
      .Key(VK_RETURN)  // a disabled OK does nothing
      .Inspect([](HWND d) { EXPECT_TRUE(IsWindow(d)); })
      .Select(2084, 1)
      .Inspect([](HWND d) { EXPECT_TRUE(dialog_test::Enabled(d, IDOK)); })
      .Click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetSelectedItem(), u"second");
}

TEST(DlgDropDownTest, AnEmptyListKeepsOkDisabledAndCancelKeepsTheSelection) {
  platform::ScriptedDialogDriver driver;
  DlgDropDown dlg;
  dlg.m_strSelectedItem = u"before";
  driver.Inspect([](HWND d) {
          EXPECT_FALSE(dialog_test::Enabled(d, IDOK));
          EXPECT_EQ(SendMessageW(GetDlgItem(d, 2084), CB_GETCOUNT, 0, 0), 0);
        })
      .Click(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetSelectedItem(), u"before");
}

TEST(FixMasterDetailsDlgTest, EachButtonHasItsAnswer) {
  struct Case {
    int button;
    INT_PTR result;
  };
  for (Case c : {Case{1286, IDOK}, Case{1091, IDCANCEL}, Case{1097, 0}}) {
    platform::ScriptedDialogDriver driver;
    CFixMasterDetailsDlg dlg;
    dlg.SetMessage(u"Orders, Customers");
    driver.Inspect([](HWND d) { EXPECT_EQ(dialog_test::Text(d, 1516), u"Orders, Customers"); })
        .Click(c.button);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.button;
  }
}

TEST(DisplayCustomExpressionDlgTest, KeepsTheTemplateCaptionWhenGivenNoneAndShowsItsHelp) {
  platform::RegisterResource(platform::ResourceTypeName(RT_HTML), 7401, "<b>Write an expression</b>");
  std::vector<CString> topics;
  SetHelpTopicHandler([&](const CString& t) { topics.push_back(t); });
  platform::ScriptedDialogDriver driver;
  CDisplayCustomExpressionDlg dlg(7401, CString());
  dlg.m_strExpression = u"strtoupper($value)";
  driver
      .Inspect([](HWND d) {
        EXPECT_EQ(GetWindowTextString(d), u"Display Custom Expression");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, 1734));
        platform::IPageHost* pane = platform::GetPageHost(GetDlgItem(d, 2638));
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetHtml(), u"<b>Write an expression</b>");
      })
      .Key(VK_F1)  // the shared help key: this dialog's own help topic
      .Type(1734, u"a")
      .Key(VK_RETURN)  // Enter makes a new line in the expression
      .Do([](HWND) { platform::input::Type(u"b"); })
      .Click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strExpression, u"a\r\nb");
  EXPECT_EQ(topics, std::vector<CString>{u"_Edit_as__settings.htm"});
  SetHelpTopicHandler(nullptr);

  platform::ScriptedDialogDriver second;
  CDisplayCustomExpressionDlg named(7401, u"Regular expression");
  second.Inspect([](HWND d) { EXPECT_EQ(GetWindowTextString(d), u"Regular expression"); }).Key(VK_ESCAPE);
  EXPECT_EQ(named.DoModal(), IDCANCEL);
}

TEST(FindTextDlgTest, ExchangesDirectionCaseTextAndWholeWord) {
  platform::ScriptedDialogDriver driver;
  CFindTextDlg dlg(nullptr);
  EXPECT_EQ(dlg.m_nDirection, 1);
  driver.Inspect([](HWND d) {
          EXPECT_TRUE(dialog_test::Checked(d, 1979));
          EXPECT_EQ(GetParent(d), nullptr);
        })
      .Type(1975, u"needle")
      .Click(1978)
      .Click(1977)
      .Click(1292)
      .Do([](HWND d) { SendMessageW(d, WM_COMMAND, IDOK, 0); });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strSearchText, u"needle");
  EXPECT_EQ(dlg.m_nDirection, 0);
  EXPECT_EQ(dlg.m_bMatchCase, TRUE);
  EXPECT_EQ(dlg.m_bWholeWord, TRUE);
}

}  // namespace
