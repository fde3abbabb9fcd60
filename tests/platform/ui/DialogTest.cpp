#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Render.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr char kTemplates[] = R"(
# A dialog with a field of each kind, laid out without positions.
DIALOG 9001 "Test fields"
LTEXT 100 "Name:"
EDITTEXT 101 "" ES_AUTOHSCROLL
AUTOCHECKBOX 102 "Enabled"
GROUPBOX 103 "Direction"
AUTORADIOBUTTON 104 "&Up" WS_GROUP
AUTORADIOBUTTON 105 "&Down"
LTEXT 106 "Kind:"
COMBOBOX 107 "" CBS_DROPDOWNLIST | WS_VSCROLL
LISTBOX 108 "" LBS_NOTIFY
DEFPUSHBUTTON 1 "OK"
PUSHBUTTON 2 "Cancel"
END
)";

void RegisterTemplates() {
  static bool done = [] {
    std::string error;
    EXPECT_TRUE(platform::AddDialogResources(kTemplates, &error)) << error;
    return true;
  }();
  (void)done;
}

class FieldsDlg : public CDialog {
 public:
  FieldsDlg() : CDialog(9001) { RegisterTemplates(); }
  CString m_name = u"first";
  int m_enabled = 1;
  int m_direction = 1;
  int m_kind = -1;
  int selChanges = 0;
  std::vector<CString> log;
  CComboBox m_combo;

  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 107, m_combo);
    DDX_Text(dx, 101, m_name);
    DDV_MaxChars(dx, m_name, 8);
    DDX_Check(dx, 102, m_enabled);
    DDX_Radio(dx, 104, m_direction);
    DDX_CBIndex(dx, 107, m_kind);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const char16_t* k : {u"alpha", u"beta", u"gamma"}) m_combo.AddString(k);
    return TRUE;
  }
  void OnKindChanged() {
    ++selChanges;
    log.push_back(m_combo.GetLBText(m_combo.GetCurSel()));
  }
  DECLARE_MESSAGE_MAP()
};

const platform::MessageMap* FieldsDlg::GetThisMessageMap() {
  using T = FieldsDlg;
  static const platform::MessageMap map{CDialog::GetThisMessageMap(),
                                        {platform::on::Control(CBN_SELCHANGE, 107, &T::OnKindChanged)}};
  return &map;
}

TEST(DialogTest, ScriptedUserFillsTheFieldsAndPressesEnter) {
  platform::ScriptedDialogDriver driver;
  driver.Inspect([](HWND dlg) {
          // Data exchange put the members into the controls.
          EXPECT_EQ(GetWindowTextString(GetDlgItem(dlg, 101)), u"first");
          EXPECT_EQ(SendMessageW(GetDlgItem(dlg, 102), BM_GETCHECK, 0, 0), BST_CHECKED);
          EXPECT_EQ(SendMessageW(GetDlgItem(dlg, 105), BM_GETCHECK, 0, 0), BST_CHECKED);
          // The first tab stop has the focus.
          EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 101));
        })
      .Type(101, u"a longer name")  // cut at the limit of 8
      .Click(102)
      .Click(104)
      .Select(107, 2)
      .Key(VK_RETURN);
  FieldsDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_name, u"a longer");
  EXPECT_EQ(dlg.m_enabled, 0);
  EXPECT_EQ(dlg.m_direction, 0);
  EXPECT_EQ(dlg.m_kind, 2);
  EXPECT_EQ(dlg.selChanges, 1);
  ASSERT_EQ(dlg.log.size(), 1u);
  EXPECT_EQ(dlg.log[0], u"gamma");
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_FALSE(dlg.m_hWnd);
}

TEST(DialogTest, EscapeCancelsAndLeavesTheMembersAsTheyWere) {
  platform::ScriptedDialogDriver driver;
  driver.Type(101, u"changed").Key(VK_ESCAPE);
  FieldsDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_name, u"first");
}

TEST(DialogTest, WithoutAUserTheDialogTakesCancelAndSaysSo) {
  ASSERT_EQ(platform::GetDialogDriver(), nullptr);
  FieldsDlg dlg;
  testing::internal::CaptureStderr();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"Test fields\" (9001)"), std::string::npos) << said;
  EXPECT_NE(said.find("Cancel"), std::string::npos) << said;
  EXPECT_EQ(dlg.m_name, u"first");  // nothing was read back
}

TEST(DialogTest, OwnerIsDisabledWhileTheDialogRuns) {
  platform::WindowCreateParams p;
  p.style = WS_VISIBLE;
  p.rect = RECT{0, 0, 800, 600};
  HWND owner = platform::CreateWindowHandle(p);
  CWnd ownerWnd;
  ownerWnd.Attach(owner);
  platform::ScriptedDialogDriver driver;
  bool ownerEnabledDuring = true;
  HWND ownerOfDialog = nullptr;
  driver.Inspect([&](HWND dlg) {
    ownerEnabledDuring = IsWindowEnabled(owner) != FALSE;
    ownerOfDialog = GetWindow(dlg, GW_OWNER);
  });
  FieldsDlg dlg;
  dlg.m_pParentWnd = &ownerWnd;
  dlg.DoModal();
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_EQ(ownerOfDialog, owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
  ownerWnd.Detach();
  DestroyWindow(owner);
}

TEST(DialogTest, FlowLayoutPutsLabelsBesideFieldsAndButtonsAtTheBottomRight) {
  RegisterTemplates();
  const platform::DialogTemplate* t = platform::FindDialogTemplate(9001);
  ASSERT_NE(t, nullptr);
  platform::DialogLayout layout = platform::LayoutDialog(*t);
  const auto& r = layout.controls;
  // Label and edit share a row, the edit to the right of the label.
  EXPECT_LE(r[0].right, r[1].left);
  EXPECT_LT(r[1].top, r[0].bottom);
  // The group box encloses its radio buttons.
  EXPECT_LE(r[3].top, r[4].top);
  EXPECT_GE(r[3].bottom, r[5].bottom);
  // OK and Cancel side by side below everything, Cancel at the right edge.
  EXPECT_EQ(r[9].top, r[10].top);
  EXPECT_LT(r[9].right, r[10].left);
  EXPECT_GT(r[9].top, r[8].bottom);
  EXPECT_EQ(r[10].right + 11, layout.client.cx);
}

TEST(DialogTest, MalformedTemplatesAreRefusedWithTheLine) {
  std::string error;
  EXPECT_FALSE(platform::AddDialogResources("DIALOG 1 \"x\"\nFROB 1 \"y\"\nEND\n", &error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
  EXPECT_FALSE(platform::AddDialogResources("DIALOG 1 \"x\"\nLTEXT 1 \"unterminated\nEND\n", &error));
  EXPECT_FALSE(platform::AddDialogResources("DIALOG 1 \"x\"\n", &error));
  EXPECT_NE(error.find("END"), std::string::npos);
}

TEST(DialogTest, PictureShowsTheControls) {
  testing_support::TempDir dir;
  platform::ScriptedDialogDriver driver;
  std::unique_ptr<platform::WindowImage> picture;
  driver.Inspect([&](HWND dlg) { picture = platform::RenderWindow(dlg); });
  FieldsDlg dlg;
  dlg.DoModal();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->SavePng((dir / "fields.png").string()));
  // The dialog face is grey and the edit box is white inside.
  POINT c = picture->ClientOrigin();
  EXPECT_EQ(picture->Pixel(c.x + 3, c.y + 3), GetSysColor(COLOR_BTNFACE));
  EXPECT_GT(testing_support::ReadBytes(dir / "fields.png").size(), 1000u);
}

}  // namespace
