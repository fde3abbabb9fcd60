// The edit-with-button control.
#include "ui/dialogs/EditWithButton.h"

#include <algorithm>

#include "foundation/text/TextEdit.h"
#include "foundation/text/TextExtent.h"

CString CEditWithButton::ExternalEditor::Edit(const CString& current, const CString&) { return current; }

CEditWithButton::CEditWithButton() : CMyDialog(kTemplate, nullptr) {}

const platform::MessageMap* CEditWithButton::GetThisMessageMap() {
  using T = CEditWithButton;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Command(kButtonId, &T::OnButtonClicked),
                                            platform::on::Enable(&T::OnEnable),
                                        }};
  return &map;
}

BOOL CEditWithButton::CreateInPlace(CWnd* placeholder, bool show) {
  PlaceholderPlace place;
  if (!RemovePlaceholder(placeholder, &place)) return FALSE;
  m_nCtrlID = place.id;
  return CreateAt(place.parent, static_cast<UINT>(m_nCtrlID), place.rect, show);
}

BOOL CEditWithButton::CreateAt(CWnd* parent, UINT id, const CRect& rect, bool show) {
  if (!CreateChild(kTemplate, parent, id)) return FALSE;
  MoveWindow(&rect, TRUE);
  ShowWindow(show ? SW_SHOW : SW_HIDE);
  return TRUE;
}

BOOL CEditWithButton::CreateChild(UINT templateId, CWnd* parent, UINT id) {
  m_nCtrlID = static_cast<int>(id);
  if (!CDialog::Create(templateId, parent)) return FALSE;
  SetDlgCtrlID(static_cast<int>(id));
  return TRUE;
}

void CEditWithButton::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Control(dx, kComboId, m_combo);
  DDX_Control(dx, kButtonId, m_button);
}

BOOL CEditWithButton::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (!m_strText.IsEmpty()) m_combo.SetWindowText(m_strText);
  SetControlAnchors(static_cast<UINT>(kLabelId), 0, 0, 0, 1);
  SetControlAnchors(kComboId, 0, 0, 1, 1);
  SetControlAnchors(kButtonId, 1, 0, 1, 1);
  SetLabelText(u"Value:");
  SetButtonText(u"...");
  SetEnabled(m_bEnabled);
  return FALSE;
}

LRESULT CEditWithButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && m_combo.m_hWnd && reinterpret_cast<HWND>(lParam) == m_combo.m_hWnd &&
      m_bNotifyOnChange) {
    UINT code = HIWORD(wParam);
    if (code == CBN_SELENDOK || code == CBN_SELCHANGE) NotifyParent(code);
  }
  return CMyDialog::DefWindowProc(message, wParam, lParam);
}

void CEditWithButton::NotifyParent(UINT code) {
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID()), code), reinterpret_cast<LPARAM>(m_hWnd));
  }
}

CRect CEditWithButton::ChildRect(CWnd* child) const {
  CRect r;
  child->GetWindowRect(&r);
  ScreenToClient(&r);
  return r;
}

void CEditWithButton::SetText(const CString& text) {
  m_strText = text;
  if (!m_hWnd || !m_combo.m_hWnd) return;
  if ((m_combo.GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWNLIST) {
    for (int i = 0; i < m_combo.GetCount(); ++i) {
      if (m_combo.GetLBText(i) == text) {
        m_combo.SetCurSel(i);
        break;
      }
    }
  } else {
    m_combo.SetCurSel(-1);
    m_combo.SetWindowText(text);
  }
}

CString CEditWithButton::GetText() {
  if (m_hWnd && m_combo.m_hWnd) m_combo.GetWindowText(m_strText);
  return m_strText;
}

void CEditWithButton::SetCueBanner(const CString& text) {
  m_strCueBanner = text;
  if (m_combo.m_hWnd) m_combo.SetCueBanner(text);
}

void CEditWithButton::SetItemsWithState(const std::vector<std::pair<CString, bool>>& items, const CString& current) {
  if (!m_hWnd) return;
  m_combo.ResetContent();
  for (const auto& [text, enabled] : items) {
    int i = m_combo.AddString(text);
    m_combo.EnableItem(i, enabled);
  }
  SetText(current);
}

void CEditWithButton::FillAutoCompleteCombo(const std::vector<CString>& items, const CString& current) {
  if (!m_hWnd) return;
  m_combo.ResetContent();
  for (const CString& t : items) m_combo.AddString(t);
  SetText(current);
  // The shell's automatic completion of paths and addresses has no
  // counterpart here; the items themselves are offered.
}

void CEditWithButton::FillAutoCompleteComboFromSet(const std::set<CString>& items, const CString& current) {
  FillAutoCompleteCombo(std::vector<CString>(items.begin(), items.end()), current);
}

void CEditWithButton::ExchangeText(CDataExchange* dx, CString& text) {
  if (dx->m_bSaveAndValidate) {
    text = GetText();
  } else {
    SetText(text);
  }
}

void CEditWithButton::SetLabelText(const CString& text, int minWidth, int maxWidth) {
  CWnd* label = GetLabel();
  if (!label || !m_combo.m_hWnd) return;
  int width = GetTextExtent(label, text).cx + 4;
  if (minWidth >= 0) width = std::max(width, minWidth);
  if (maxWidth >= 0) width = std::min(width, maxWidth);
  CRect r = ChildRect(label);
  int change = width - r.Width();
  r.right += change;
  label->MoveWindow(&r);
  label->SetWindowText(text);
  if (m_bShowLabel) {
    CRect c = ChildRect(&m_combo);
    c.left += change;
    m_combo.MoveWindow(&c);
  }
  RecordPositions();
}

void CEditWithButton::SetButtonText(const CString& text, int minWidth, int maxWidth) {
  if (!m_button.m_hWnd || !m_combo.m_hWnd) return;
  m_button.SetWindowText(text);
  SIZE ideal{};
  m_button.GetIdealSize(&ideal);
  int width = ideal.cx;
  if (minWidth >= 0) width = std::max(width, minWidth);
  if (maxWidth >= 0 && width > maxWidth) {
    width = maxWidth;
    m_button.SetWindowText(EllipsizeMiddle(text, maxWidth, ideal.cx - 4));
  }
  CRect r = ChildRect(&m_button);
  int change = width - r.Width();
  r.left = r.right - width;
  m_button.MoveWindow(&r);
  if (m_bShowButton) {
    CRect c = ChildRect(&m_combo);
    c.right -= change;
    m_combo.MoveWindow(&c);
  }
  RecordPositions();
}

void CEditWithButton::ShowButton(bool show) {
  m_bShowButton = show;
  if (!m_button.m_hWnd) return;
  m_button.ShowWindow(show ? SW_SHOW : SW_HIDE);
  CRect b = ChildRect(&m_button);
  CRect c = ChildRect(&m_combo);
  c.right = show ? b.left - 4 : b.right;
  m_combo.MoveWindow(&c);
  RecordPositions();
}

void CEditWithButton::ShowLabel(bool show) {
  m_bShowLabel = show;
  CWnd* label = GetLabel();
  if (!label || !m_combo.m_hWnd) return;
  label->ShowWindow(show ? SW_SHOW : SW_HIDE);
  CRect l = ChildRect(label);
  CRect c = ChildRect(&m_combo);
  c.left = show ? l.right + 4 : l.left;
  m_combo.MoveWindow(&c);
  RecordPositions();
}

void CEditWithButton::SetComboStyle(UINT type) {
  type &= CBS_TYPEMASK;
  if (!m_combo.m_hWnd) return;
  DWORD style = m_combo.GetStyle();
  if ((style & type) == type) return;
  std::vector<CString> items;
  for (int i = 0; i < m_combo.GetCount(); ++i) items.push_back(m_combo.GetLBText(i));
  CString text;
  m_combo.GetWindowText(text);
  CRect r = ChildRect(&m_combo);
  RemoveControl(&m_combo);
  CFont* font = GetFont();
  m_combo.DestroyWindow();
  DWORD now = (style & ~CBS_TYPEMASK) | type | (type != CBS_SIMPLE ? WS_VSCROLL : 0);
  m_combo.Create(now, r, this, kComboId);
  m_combo.SetFont(font);
  FillAutoCompleteCombo(items, text);
  m_combo.SetCueBanner(m_strCueBanner);
}

void CEditWithButton::SetButtonStyle(UINT type) {
  type &= 7;
  if (type == 4 || type == 7 || !m_button.m_hWnd) return;
  DWORD style = m_button.GetStyle();
  if ((style & type) == type) return;
  CString text;
  m_button.GetWindowText(text);
  int check = m_button.GetCheck();
  CRect r = ChildRect(&m_button);
  RemoveControl(&m_button);
  CFont* font = GetFont();
  m_button.DestroyWindow();
  m_button.Create(text, (style & ~7u) | type, r, this, kButtonId);
  m_button.SetFont(font);
  m_button.SetCheck(check);
}

void CEditWithButton::SetReadOnly(bool readOnly) {
  if (!m_combo.m_hWnd) return;
  if ((m_combo.GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWN) {
    COMBOBOXINFO info;
    m_combo.GetComboBoxInfo(&info);
    if (info.hwndItem) ::SendMessageW(info.hwndItem, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
  } else {
    m_combo.EnableWindow(readOnly ? FALSE : TRUE);
  }
}

void CEditWithButton::SetEnabled(bool enabled) {
  m_bEnabled = enabled;
  if (m_hWnd) EnableWindow(enabled ? TRUE : FALSE);
}

void CEditWithButton::OnEnable(BOOL enable) {
  if (m_button.m_hWnd) m_button.EnableWindow(enable);
  if (m_combo.m_hWnd) m_combo.EnableWindow(enable);
  if (CWnd* label = GetLabel()) label->EnableWindow(enable);
}

void CEditWithButton::SetButtonCheck(int state) {
  if (m_button.m_hWnd) m_button.SetCheck(state);
  OnButtonClicked();
}

void CEditWithButton::OnButtonClicked() {
  if (!m_pEditor) return;
  CString current = GetText();
  CString edited = m_pEditor->Edit(current, m_strValue);
  if (edited == current) return;
  SetText(edited);
  if (m_bNotifyOnChange) NotifyParent(CBN_SELCHANGE);
}
