// The small combo box variants.
#include "ui/controls/ComboVariants.h"

#include <algorithm>

const platform::MessageMap* CComboBoxWithEnterKeyHandler::GetThisMessageMap() {
  using T = CComboBoxWithEnterKeyHandler;
  static const platform::MessageMap map{CComboBox::GetThisMessageMap(), {platform::on::CtlColor(&T::OnCtlColor)}};
  return &map;
}

BOOL CComboBoxWithEnterKeyHandler::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_F3) &&
      (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    if (CWnd* parent = GetParent()) {
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID()), CBN_SELENDOK),
                          reinterpret_cast<LPARAM>(m_hWnd));
    }
    return TRUE;
  }
  return CComboBox::PreTranslateMessage(msg);
}

void CComboBoxWithEnterKeyHandler::SetCueBannerItalic(bool italic) {
  if (italic && !m_fontCueBanner.m_hObject) {
    CFont* font = GetFont();
    LOGFONTW lf;
    if (!font || !font->m_hObject || !font->GetLogFont(&lf)) return;
    lf.lfItalic = 1;
    m_fontCueBanner.CreateFontIndirect(&lf);
  } else {
    m_fontCueBanner.DeleteObject();
  }
}

HBRUSH CComboBoxWithEnterKeyHandler::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  HBRUSH brush = CWnd::OnCtlColor(dc, wnd, kind);
  if (m_fontCueBanner.m_hObject) {
    CString shown;
    int sel = GetCurSel();
    if (sel >= 0) {
      GetLBText(sel, shown);
    } else {
      GetWindowText(shown);
    }
    if (shown == GetCueBanner()) shown.Empty();
    HWND focus = ::GetFocus();
    if (focus && focus != m_hWnd && shown.IsEmpty() && !GetDroppedState()) dc->SelectObject(&m_fontCueBanner);
  }
  return brush;
}

void CExtendedComboBox2::FitDroppedWidth() {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) widest = std::max<int>(widest, dc.GetTextExtent(GetLBText(i)).cx);
  if (old) dc.SelectObject(old);
  SetDroppedWidth(static_cast<UINT>(widest));
}
