// The state dialog.
#include "ui/common/StateDialog.h"

#include <algorithm>

CStateDialogImpl::CStateDialogImpl(UINT templateId, CWnd* parent, const StateLayoutItem* const* layout)
    : CMyDialog(templateId, parent, FALSE, CString()), m_pLayout(layout) {}

const platform::MessageMap* CStateDialogImpl::GetThisMessageMap() {
  using T = CStateDialogImpl;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Size(&T::OnStateSize),
                                            platform::on::Message(WM_GETMINMAXINFO, &T::OnStateGetMinMaxInfo),
                                        }};
  return &map;
}

void CStateDialogImpl::OnStateSize(UINT, int, int) {
  Default();
  if (!m_bLayoutInProgress) CResize::Layout();
}

LRESULT CStateDialogImpl::OnStateGetMinMaxInfo(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (info) info->ptMinTrackSize = POINT{m_nMinWidth, m_nMinHeight};
  return 0;
}

CRect CStateDialogImpl::ClientRectOf(HWND control) const {
  CRect r;
  ::GetClientRect(control, &r);
  POINT a{r.left, r.top};
  POINT b{r.right, r.bottom};
  ::ClientToScreen(control, &a);
  ::ClientToScreen(control, &b);
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  return CRect(a.x, a.y, b.x, b.y);
}

void CStateDialogImpl::ApplyState(int state, int top) {
  if (!m_hWnd || !m_pLayout) return;
  std::vector<HWND> children;
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!m_unmanaged.count(c)) children.push_back(c);
  }
  CRect d;
  GetClientRect(&d);
  CRect previous = d;
  previous.bottom = top;
  std::vector<HWND> placed;
  for (const StateLayoutItem* item = m_pLayout[state]; item->placement != 0; ++item) {
    if (item->condition && !*item->condition) continue;
    HWND control = item->controlId ? ::GetDlgItem(m_hWnd, item->controlId) : nullptr;
    CRect r;
    if (control) {
      children.erase(std::remove(children.begin(), children.end(), control), children.end());
      r = ClientRectOf(control);
    }
    CRect a = previous;
    if (item->anchorId) {
      if (HWND anchor = ::GetDlgItem(m_hWnd, item->anchorId)) a = ClientRectOf(anchor);
    }
    int gap = item->gap == -1 ? 10 : item->gap;
    int left = 0;
    int y = 0;
    switch (item->placement) {
      case PlaceRightOf:
        left = a.right + gap;
        y = a.top + a.Height() / 2 - r.Height() / 2;
        break;
      case PlaceLeftOf:
        left = a.left - gap - r.Width();
        y = a.top + a.Height() / 2 - r.Height() / 2;
        break;
      case PlaceBelowAligned:
        left = a.left;
        y = a.bottom + gap;
        break;
      case PlaceBelowAtMargin:
        left = 10;
        y = a.bottom + gap;
        break;
      case PlaceBelowRight:
        left = d.right - 10 - r.Width();
        y = a.bottom + gap;
        break;
      case PlaceBelowCentered:
        left = d.Width() / 2 - r.Width() / 2;
        y = a.bottom + gap;
        break;
      default:
        break;
    }
    CRect now(left, y, left + r.Width(), y + r.Height());
    if (control) {
      ::MoveWindow(control, now.left, now.top, now.Width(), now.Height(), TRUE);
      placed.push_back(control);
    }
    previous = now;
  }
  for (HWND c : children) ::ShowWindow(c, SW_HIDE);
  for (HWND c : placed) {
    if (!::IsWindowVisible(c)) ::ShowWindow(c, SW_SHOW);
    ::InvalidateRect(c, nullptr, TRUE);
  }
  CRect window;
  GetWindowRect(&window);
  window.bottom += previous.bottom - d.bottom + 10;
  m_nMinWidth = window.Width();
  m_nMinHeight = window.Height();
  m_bLayoutInProgress = true;
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER);
  m_bLayoutInProgress = false;
  ResetReferenceRects();
}
