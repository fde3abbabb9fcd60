// Saving and restoring a borrowed window.
#include "foundation/system/SavedWindowState.h"

void CSavedWindowState::Save(HWND hwnd) {
  m_hWnd = m_hParent = m_hOwner = nullptr;
  m_rect = RECT{};
  m_nID = 0;
  m_nShowCmd = 0;
  if (!hwnd || !IsWindow(hwnd)) return;
  m_hWnd = hwnd;
  m_hParent = GetParent(hwnd);
  // The owner as the framework reports it: the owner when set, else the parent.
  HWND owner = ::GetWindow(hwnd, GW_OWNER);
  m_hOwner = owner ? owner : m_hParent;
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (m_hParent) {
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(m_hParent, &topLeft);
    ScreenToClient(m_hParent, &bottomRight);
    r = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
  m_rect = r;
  m_nID = GetDlgCtrlID(hwnd);
  WINDOWPLACEMENT wp;
  if (GetWindowPlacement(hwnd, &wp)) {
    m_nShowCmd = static_cast<int>(wp.showCmd);
  } else {
    m_nShowCmd = IsWindowVisible(hwnd) ? SW_SHOW : SW_HIDE;
  }
}

void CSavedWindowState::Restore(HWND hwnd, bool hide) {
  HWND w = hwnd ? hwnd : m_hWnd;
  if (!w || !IsWindow(w)) return;
  ShowWindow(w, hide ? SW_HIDE : m_nShowCmd);
  SetParent(w, m_hParent);
  if (!m_hParent) SetWindowLongPtrW(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hOwner));
  SetWindowPos(w, HWND_BOTTOM, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, 0);
  SetWindowLongW(w, GWL_ID, m_nID);
}
