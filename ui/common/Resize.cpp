// The control layout helper.
#include "ui/common/Resize.h"

#include <algorithm>
#include <cmath>

namespace {
// Truncation toward zero, except that a value within rounding error of a
// whole pixel is that pixel: otherwise a few resizes there and back can leave
// 14.999999 where 15 was meant, and the control one pixel off.
int ToPixel(double v) {
  double whole = std::round(v);
  if (std::fabs(v - whole) < 1e-6) return static_cast<int>(whole);
  return static_cast<int>(v);
}
}  // namespace

CResize::CResize(CWnd* owner, DWORD flags) : m_pResizeOwner(owner), m_dwResizeFlags(flags) {}

CResize::~CResize() = default;

void CResize::Attach(bool removeAll) {
  if (removeAll) m_arrItems.clear();
  HWND owner = OwnerWindow();
  if (!owner) return;
  ::GetWindowRect(owner, &m_rcWindow);
  if (!(m_dwResizeFlags & RSZ_NOMINSIZE)) m_szMinTrack = CSize(m_rcWindow.Width(), m_rcWindow.Height());
  if (!(m_dwResizeFlags & RSZ_NOCLIPCHILDREN)) {
    SetWindowLongW(owner, GWL_STYLE, GetWindowLongW(owner, GWL_STYLE) | static_cast<LONG>(WS_CLIPCHILDREN));
  }
  if (!(m_dwResizeFlags & RSZ_NOGRIP) && !m_grip.m_hWnd) {
    CRect client;
    ::GetClientRect(owner, &client);
    m_grip.Create(u"", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(0, 0, 16, 16), m_pResizeOwner, 32767);
    ::SetWindowPos(m_grip.m_hWnd, HWND_TOP, client.right - 16, client.bottom - 16, 0, 0, SWP_NOSIZE);
    AddControl(32767, CRectD{1, 1, 1, 1}, true);
  }
}

CResize::CRectD CResize::ClientRectOf(HWND control, bool addScroll) const {
  HWND owner = OwnerWindow();
  CRect r;
  ::GetWindowRect(control, &r);
  POINT a{r.left, r.top};
  POINT b{r.right, r.bottom};
  ::ScreenToClient(owner, &a);
  ::ScreenToClient(owner, &b);
  CRectD d{static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x), static_cast<double>(b.y)};
  if (addScroll && m_pResizeOwner) {
    double h = m_pResizeOwner->GetScrollPos(SB_HORZ);
    double v = m_pResizeOwner->GetScrollPos(SB_VERT);
    d.left += h;
    d.right += h;
    d.top += v;
    d.bottom += v;
  }
  return d;
}

CResize::CItem* CResize::AddControl(UINT id, const CRectD& anchors, bool clip) {
  HWND owner = OwnerWindow();
  CItem* item = nullptr;
  for (auto& i : m_arrItems) {
    if (i->m_hWnd && ::GetDlgCtrlID(i->m_hWnd) == static_cast<int>(id)) {
      item = i.get();
      break;
    }
  }
  if (item) {
    item->m_rcAnchors.left += anchors.left;
    item->m_rcAnchors.top += anchors.top;
    item->m_rcAnchors.right += anchors.right;
    item->m_rcAnchors.bottom += anchors.bottom;
  } else {
    HWND control = owner ? ::GetDlgItem(owner, static_cast<int>(id)) : nullptr;
    if (!control) return nullptr;
    auto added = std::make_unique<CItem>();
    added->m_hWnd = control;
    added->m_rcAnchors = anchors;
    added->m_rcRect = ClientRectOf(control, true);
    item = added.get();
    m_arrItems.push_back(std::move(added));
    if (!(m_dwResizeFlags & RSZ_NOTRANSPARENTBOXES) && GetClassNameString(control).CompareNoCase(u"Button") == 0) {
      DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
      if ((style & 7) != 0 && !(style & WS_TABSTOP)) {
        SetWindowLongW(control, GWL_EXSTYLE, GetWindowLongW(control, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_TRANSPARENT));
      }
    }
  }
  item->m_bClip = clip;
  return item;
}

CResize::CItem* CResize::SetWindowAnchors(HWND window, double left, double top, double right, double bottom, bool clip) {
  return AddControl(static_cast<UINT>(::GetDlgCtrlID(window)), CRectD{left, top, right, bottom}, clip);
}

CResize::CItem* CResize::ReplaceControl(UINT id, double left, double top, double right, double bottom, bool clip) {
  for (auto it = m_arrItems.rbegin(); it != m_arrItems.rend(); ++it) {
    if ((*it)->m_hWnd && ::GetDlgCtrlID((*it)->m_hWnd) == static_cast<int>(id)) {
      m_arrItems.erase(std::next(it).base());
      break;
    }
  }
  return SetControlAnchors(id, left, top, right, bottom, clip);
}

void CResize::RemoveControl(CWnd* control) { RemoveControl(control ? control->m_hWnd : nullptr); }

void CResize::RemoveControl(HWND control) {
  auto it = std::find_if(m_arrItems.begin(), m_arrItems.end(), [&](const auto& i) { return i->m_hWnd == control; });
  if (it != m_arrItems.end()) m_arrItems.erase(it);
}

void CResize::RemoveAllControls() { m_arrItems.clear(); }

void CResize::RefreshControls() {
  Attach(false);
  for (auto& i : m_arrItems) {
    if (::IsWindow(i->m_hWnd)) i->m_rcRect = ClientRectOf(i->m_hWnd, false);
  }
}

void CResize::UpdateControlRect(UINT id) {
  HWND control = OwnerWindow() ? ::GetDlgItem(OwnerWindow(), static_cast<int>(id)) : nullptr;
  if (!control) return;
  for (auto& i : m_arrItems) {
    if (i->m_hWnd == control) i->m_rcRect = ClientRectOf(control, false);
  }
}

void CResize::Layout() {
  if (m_arrItems.empty()) return;
  CRect now;
  ::GetWindowRect(OwnerWindow(), &now);
  int dx = now.Width() - m_rcWindow.Width();
  int dy = now.Height() - m_rcWindow.Height();
  for (auto& i : m_arrItems) {
    CRectD r{i->m_rcRect.left + dx * i->m_rcAnchors.left, i->m_rcRect.top + dy * i->m_rcAnchors.top,
             i->m_rcRect.right + dx * i->m_rcAnchors.right, i->m_rcRect.bottom + dy * i->m_rcAnchors.bottom};
    if (r == i->m_rcRect) continue;
    i->m_rcRect = r;
    if (!::IsWindow(i->m_hWnd)) continue;
    // Truncated toward zero, the size from the exact difference.
    ::SetWindowPos(i->m_hWnd, nullptr, ToPixel(r.left), ToPixel(r.top), ToPixel(r.Width()), ToPixel(r.Height()),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_rcWindow = now;
}

void CResize::GetMinMaxInfo(MINMAXINFO* info) {
  if (!info) return;
  if (!m_rcWindow.IsRectEmpty()) {
    if (m_dwResizeFlags & RSZ_FIXEDWIDTH) info->ptMaxSize.x = info->ptMaxTrackSize.x = m_rcWindow.Width();
    if (m_dwResizeFlags & RSZ_FIXEDHEIGHT) info->ptMaxSize.y = info->ptMaxTrackSize.y = m_rcWindow.Height();
  }
  if (m_szMinTrack.cx) info->ptMinTrackSize.x = m_szMinTrack.cx;
  if (m_szMinTrack.cy) info->ptMinTrackSize.y = m_szMinTrack.cy;
}

bool RemovePlaceholder(CWnd* placeholder, PlaceholderPlace* place) {
  if (!placeholder || !placeholder->m_hWnd || !::IsWindow(placeholder->m_hWnd) || !place) return false;
  place->id = placeholder->GetDlgCtrlID();
  place->parent = placeholder->GetParent();
  placeholder->ShowWindow(SW_HIDE);
  placeholder->GetWindowRect(&place->rect);
  if (place->parent) place->parent->ScreenToClient(&place->rect);
  CWnd* owner = place->parent ? CWnd::FromHandlePermanent(place->parent->m_hWnd) : nullptr;
  if (auto* resize = dynamic_cast<CResize*>(owner)) resize->RemoveControl(placeholder);
  HWND old = placeholder->m_hWnd;
  placeholder->DestroyWindow();
  if (placeholder->m_hWnd == old) placeholder->Detach();
  return true;
}
