#include "ui/dialogs/EditWithButton.h"

#include <gtest/gtest.h>

#include "platform/ui/DialogDriver.h"
#include "tests/ui/DialogTesting.h"

namespace {

constexpr char kTemplates[] = R"(
DIALOG 9501 "Host"
SIZE 220 80
LTEXT -1 "Icon:" @ 7 9 40 8
EDITTEXT 3001 "placeholder" @ 50 7 160 14
DEFPUSHBUTTON 1 "OK" @ 106 60 50 14
PUSHBUTTON 2 "Cancel" @ 160 60 50 14
END
)";

struct FixedEditor : CEditWithButton::ExternalEditor {
  CString answer;
  CString seenCurrent;
  CString seenValue;
  int calls = 0;
  CString Edit(const CString& current, const CString& value) override {
    ++calls;
    seenCurrent = current;
    seenValue = value;
    return answer;
  }
};

// A dialog of the program that places the control over its placeholder.
class HostDlg : public CMyDialog {
 public:
  HostDlg() : CMyDialog(9501) { dialog_test::AddTemplates(kTemplates); }
  CEditWithButton field;
  std::vector<std::pair<int, int>> commands;
  BOOL OnInitDialog() override {
    CMyDialog::OnInitDialog();
    field.SetNotifyOnChange(true);
    EXPECT_TRUE(field.CreateInPlace(GetDlgItem(3001)));
    return TRUE;
  }
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    if (l) commands.emplace_back(LOWORD(w), HIWORD(w));
    return CMyDialog::OnCommand(w, l);
  }
};

TEST(EditWithButtonTest, TheButtonHandsTheTextToTheEditorAndTellsTheParent) {
  auto editor = std::make_shared<FixedEditor>();
  editor->answer = CString(u"X");
  platform::ScriptedDialogDriver driver;
  HostDlg dlg;
  driver
      .Inspect([&](HWND d) {
        // The placeholder is gone; the control has its id and place.
        HWND control = GetDlgItem(d, 3001);
        ASSERT_EQ(control, dlg.field.m_hWnd);
        EXPECT_EQ(GetClassNameString(control), u"#32770");
        RECT r{};
        GetWindowRect(control, &r);
        POINT p{r.left, r.top};
        ScreenToClient(d, &p);
        EXPECT_EQ(p.x, platform::DialogUnitsToPixelsX(50));
        EXPECT_EQ(p.y, platform::DialogUnitsToPixelsY(7));
        EXPECT_EQ(GetWindowTextString(dlg.field.GetLabel()->m_hWnd), u"Value:");
        dlg.field.SetExternalEditor(editor);
        dlg.field.SetValue(u"second text");
        dlg.field.SetText(u"before");
      })
      .Click(CEditWithButton::kButtonId)
      .Inspect([&](HWND) {
        EXPECT_EQ(editor->calls, 1);
        EXPECT_EQ(editor->seenCurrent, u"before");
        EXPECT_EQ(editor->seenValue, u"second text");
        EXPECT_EQ(dlg.field.GetText(), u"X");
        ASSERT_FALSE(dlg.commands.empty());
        EXPECT_EQ(dlg.commands.back(), std::make_pair(3001, static_cast<int>(CBN_SELCHANGE)));
      })
      .Click(CEditWithButton::kButtonId)  // the same text again: nothing to tell
      .Key(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_EQ(editor->calls, 2);
  int changes = 0;
  for (auto& c : dlg.commands) changes += (c == std::make_pair(3001, static_cast<int>(CBN_SELCHANGE))) ? 1 : 0;
  EXPECT_EQ(changes, 1);
}

TEST(EditWithButtonTest, CreateInPlaceWithoutAWindowDoesNothing) {
  CEditWithButton field;
  CWnd nothing;
  EXPECT_FALSE(field.CreateInPlace(&nothing));
  EXPECT_FALSE(field.CreateInPlace(nullptr));
  EXPECT_FALSE(field.m_hWnd);
}

TEST(EditWithButtonTest, LayoutOfTheButtonLabelAndCombo) {
  HostDlg dlg;
  dialog_test::InspectOpen(dlg, [&](HWND) {
    CEditWithButton& f = dlg.field;
    auto rectOf = [&](CWnd* w) { return dialog_test::RectIn(f.m_hWnd, w->m_hWnd); };
    CRect button = rectOf(f.GetButton());
    CRect combo = rectOf(f.GetCombo());
    // A maximum narrower than the ideal width shortens the text in the middle.
    f.SetButtonText(u"A rather long button caption", -1, 60);
    CString caption;
    f.GetButton()->GetWindowText(caption);
    EXPECT_NE(caption.Find(u"..."), -1);
    EXPECT_NE(caption, u"A rather long button caption");
    EXPECT_EQ(rectOf(f.GetButton()).Width(), 60);
    EXPECT_EQ(rectOf(f.GetButton()).right, button.right);  // the right edge stays
    // Hiding the button widens the combo box to the button's right edge.
    f.ShowButton(false);
    EXPECT_EQ(rectOf(f.GetCombo()).right, button.right);
    f.ShowButton(true);
    EXPECT_EQ(rectOf(f.GetCombo()).right, rectOf(f.GetButton()).left - 4);
    // A longer label moves the combo box's left edge by as much.
    CRect label = rectOf(f.GetLabel());
    int comboLeft = rectOf(f.GetCombo()).left;
    f.SetLabelText(u"A longer label:");
    int grown = rectOf(f.GetLabel()).Width() - label.Width();
    EXPECT_GT(grown, 0);
    EXPECT_EQ(rectOf(f.GetCombo()).left, comboLeft + grown);
    (void)combo;
  });
}

TEST(EditWithButtonTest, ComboStylesAndTextsOfADropDownList) {
  HostDlg dlg;
  dialog_test::InspectOpen(dlg, [&](HWND) {
    CEditWithButton& f = dlg.field;
    EXPECT_EQ(f.GetCombo()->GetStyle() & CBS_TYPEMASK, CBS_SIMPLE);
    f.SetComboStyle(CBS_DROPDOWNLIST);
    HWND rebuilt = f.GetCombo()->m_hWnd;
    EXPECT_EQ(f.GetCombo()->GetStyle() & CBS_TYPEMASK, CBS_DROPDOWNLIST);
    EXPECT_TRUE(f.GetCombo()->GetStyle() & WS_VSCROLL);
    f.SetComboStyle(CBS_DROPDOWN);  // both bits of 2 are set in 3: nothing changes
    EXPECT_EQ(f.GetCombo()->m_hWnd, rebuilt);
    f.SetItemsWithState({{u"red", true}, {u"green", false}, {u"blue", true}}, u"blue");
    EXPECT_EQ(f.GetCurSel(), 2);
    EXPECT_FALSE(f.GetCombo()->IsItemEnabled(1));
    f.SetText(u"purple");  // no such item: the selection stays
    EXPECT_EQ(f.GetCurSel(), 2);
    f.SetText(u"Red");  // items are matched exactly
    EXPECT_EQ(f.GetCurSel(), 2);
    f.SetText(u"red");
    EXPECT_EQ(f.GetCurSel(), 0);
    EXPECT_EQ(f.GetText(), u"red");
    f.SetReadOnly(true);
    EXPECT_FALSE(f.GetCombo()->IsWindowEnabled());
    f.SetEnabled(false);
    EXPECT_FALSE(f.GetButton()->IsWindowEnabled());
    EXPECT_FALSE(f.GetLabel()->IsWindowEnabled());
  });
}

}  // namespace
