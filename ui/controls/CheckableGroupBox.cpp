// Checkable group boxes and check list boxes with text clicks.
#include "ui/controls/CheckableGroupBox.h"

#include "foundation/text/TextExtent.h"

const platform::MessageMap* CCheckableGroupBox::GetThisMessageMap() {
  using T = CCheckableGroupBox;
  static const platform::MessageMap map{CButton::GetThisMessageMap(),
                                        {
                                            platform::on::Message(BM_GETCHECK, &T::OnGetCheck),
                                            platform::on::Message(BM_SETCHECK, &T::OnSetCheck),
                                            platform::on::Enable(&T::OnEnable),
                                            platform::on::Command(kCaptionId, &T::OnCaptionClicked),
                                        }};
  return &map;
}

void CCheckableGroupBox::SetCheckStyle(UINT style) {
  CString text;
  GetWindowText(text);
  SetWindowText(CString());
  CSize size = GetTextExtent(this, text);
  CRect r;
  GetWindowRect(&r);
  ScreenToClient(&r);
  r.left += 5;
  r.right = r.left + size.cx + 25;
  r.bottom = r.top + size.cy;
  DWORD type;
  if (style == BS_AUTOCHECKBOX) {
    type = BS_AUTOCHECKBOX;
  } else if (style == BS_AUTORADIOBUTTON) {
    type = BS_AUTORADIOBUTTON;
  } else {
    return;
  }
  m_captionButton.Create(text, WS_CHILD | WS_TABSTOP | type, r, this, kCaptionId);
  m_captionButton.SetFont(GetFont());
  m_captionButton.ShowWindow(SW_SHOW);
}

int CCheckableGroupBox::GetCheck() const { return m_captionButton.m_hWnd ? m_captionButton.GetCheck() : BST_UNCHECKED; }

void CCheckableGroupBox::SetCheck(int state) {
  if (m_captionButton.m_hWnd) m_captionButton.SetCheck(state);
  UpdateGroupControls();
}

LRESULT CCheckableGroupBox::OnGetCheck(WPARAM, LPARAM) {
  return m_captionButton.m_hWnd ? m_captionButton.GetCheck() : BST_UNCHECKED;
}

LRESULT CCheckableGroupBox::OnSetCheck(WPARAM wParam, LPARAM) {
  // Data exchange reads and writes the caption's state; the controls follow
  // only at the next click or SetCheck.
  if (m_captionButton.m_hWnd) m_captionButton.SetCheck(static_cast<int>(wParam));
  return 0;
}

void CCheckableGroupBox::OnEnable(BOOL enable) {
  if (m_captionButton.m_hWnd) m_captionButton.EnableWindow(enable);
  Default();
}

void CCheckableGroupBox::ShowGroup(int cmdShow) {
  ShowWindow(cmdShow);
  if (m_captionButton.m_hWnd) m_captionButton.ShowWindow(cmdShow);
}

void CCheckableGroupBox::OnCaptionClicked() {
  UpdateGroupControls();
  CWnd* parent = GetParent();
  if ((m_captionButton.GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON && parent) {
    for (HWND c = ::GetWindow(parent->m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      auto* other = dynamic_cast<CCheckableGroupBox*>(CWnd::FromHandlePermanent(c));
      if (other && other != this && other->m_nGroupID == m_nGroupID) other->SetCheck(BST_UNCHECKED);
    }
  }
  if (parent) {
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID()), BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_hWnd));
  }
}

void CCheckableGroupBox::UpdateGroupControls() {
  if (!m_bAutoEnable || !m_hWnd) return;
  bool enable = GetCheck() == BST_CHECKED;
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect box;
  GetWindowRect(&box);
  std::vector<CCheckableGroupBox*> inner;
  for (HWND c = ::GetWindow(parent->m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (c == m_hWnd || c == m_captionButton.m_hWnd) continue;
    CRect r;
    ::GetWindowRect(c, &r);
    CRect common;
    // On the box: overlapping it, but not covering all of it (a panel or tab
    // control behind the box is left alone).
    if (!common.IntersectRect(&r, &box) || common == box) continue;
    ::EnableWindow(c, enable ? TRUE : FALSE);
    auto* group = dynamic_cast<CCheckableGroupBox*>(CWnd::FromHandlePermanent(c));
    if (group && enable) inner.push_back(group);
  }
  for (CCheckableGroupBox* g : inner) g->UpdateGroupControls();
}

const platform::MessageMap* CCheckListBoxEx::GetThisMessageMap() {
  using T = CCheckListBoxEx;
  static const platform::MessageMap map{CCheckListBox::GetThisMessageMap(),
                                        {platform::on::Mouse(WM_LBUTTONDOWN, &T::OnLButtonDown)}};
  return &map;
}

void CCheckListBoxEx::OnLButtonDown(UINT flags, CPoint point) {
  CCheckListBox::OnLButtonDown(flags, point);
  if (!m_bToggleOnTextClick || point.x <= 12) return;
  BOOL outside = FALSE;
  int index = static_cast<int>(ItemFromPoint(point, outside));
  if (index < 0 || index >= GetCount()) return;
  SetCheck(index, GetCheck(index) ? 0 : 1);
  if (CWnd* owner = GetParent()) owner->SendMessage(WM_CHECKLIST_TEXT_TOGGLED, 0, 0);
}
