// The drag-and-drop list.
#include "ui/controls/DragAndDropListBox.h"

const platform::MessageMap* CDragAndDropListBox::GetThisMessageMap() {
  using T = CDragAndDropListBox;
  static const platform::MessageMap map{CListCtrl::GetThisMessageMap(),
                                        {
                                            platform::on::Mouse(WM_LBUTTONDOWN, &T::OnLButtonDown),
                                            platform::on::Mouse(WM_MOUSEMOVE, &T::OnMouseMove),
                                            platform::on::Mouse(WM_LBUTTONUP, &T::OnLButtonUp),
                                            platform::on::Timer(&T::OnTimer),
                                        }};
  return &map;
}

void CDragAndDropListBox::StopTimers() {
  KillTimer(kTimerDown);
  KillTimer(kTimerUp);
  m_nScrollInterval = 0;
}

void CDragAndDropListBox::OnLButtonDown(UINT, CPoint point) {
  Default();
  m_nDragIndex = -1;
  m_nDropIndex = -1;
  m_bDragging = false;
  m_nScrollInterval = 0;
  int item = HitTest(point);
  if (item < 0) return;
  m_nDragIndex = item;
  SetItemState(-1, 0, LVIS_SELECTED);
  SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
}

void CDragAndDropListBox::ApplyTimerRule(CPoint point) {
  CRect client;
  GetClientRect(&client);
  CRect row;
  // The first item gives the row height; the rule needs an item.
  if (GetItemCount() == 0 || !GetItemRect(0, &row, LVIR_BOUNDS) || row.Height() <= 0) return;
  int rowHeight = row.Height();
  UINT_PTR timer = 0;
  int distance = 0;
  if (point.y > client.Height()) {
    timer = kTimerDown;
    distance = point.y - client.Height();
  } else if (point.y < 0) {
    timer = kTimerUp;
    distance = -point.y;
  } else {
    StopTimers();
    return;
  }
  UINT interval = static_cast<UINT>(250 / (distance / rowHeight + 1));
  if (interval == m_nScrollInterval) return;
  m_nScrollInterval = interval;
  SetTimer(timer, interval, nullptr);
  OnTimer(timer);
}

void CDragAndDropListBox::OnMouseMove(UINT flags, CPoint point) {
  Default();
  if (!(flags & MK_LBUTTON)) return;
  if (m_nDragIndex >= 0 && !m_bDragging) {
    SetCapture();
    m_bDragging = true;
  }
  int item = HitTest(point);
  CRect client;
  GetClientRect(&client);
  if (item < 0) {
    if (client.PtInRect(point)) {
      StopTimers();
    } else {
      ApplyTimerRule(point);
    }
    return;
  }
  StopTimers();
  if (item != m_nDropIndex) MoveDropMarker(item);
}

void CDragAndDropListBox::OnTimer(UINT_PTR id) {
  if (id == kTimerDown) MoveDropMarker(m_nDropIndex + 1);
  if (id == kTimerUp) MoveDropMarker(m_nDropIndex - 1);
  Default();
}

void CDragAndDropListBox::DrawMarker(CDC& dc, int position, COLORREF colour) {
  CRect client;
  GetClientRect(&client);
  CRect r;
  int y;
  if (position == -1) {
    int last = GetItemCount() - 1;
    if (last < 0 || !GetItemRect(last, &r, LVIR_BOUNDS)) return;
    y = r.bottom;
    if (!client.PtInRect(CPoint(0, y))) return;
  } else {
    if (!GetItemRect(position, &r, LVIR_BOUNDS)) return;
    y = r.top + 1;
    if (!client.PtInRect(r.TopLeft())) return;
  }
  CPen pen(PS_SOLID, 2, colour);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(r.left, y);
  dc.LineTo(r.right - 1, y);
  dc.SelectObject(old);
}

void CDragAndDropListBox::MoveDropMarker(int position) {
  CClientDC dc(this);
  if (m_nDropIndex != m_nDragIndex) DrawMarker(dc, m_nDropIndex, RGB(255, 255, 255));
  m_nDropIndex = position;
  if (m_nDropIndex != m_nDragIndex) DrawMarker(dc, m_nDropIndex, RGB(0, 0, 0));
}

void CDragAndDropListBox::OnLButtonUp(UINT, CPoint point) {
  if (m_nDragIndex >= 0 && m_bDragging) {
    StopTimers();
    m_bDragging = false;
    ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
      MoveItem();
    } else {
      Invalidate();
      UpdateWindow();
    }
    m_nDragIndex = -1;
    m_nDropIndex = -1;
  }
  Default();
}

void CDragAndDropListBox::MoveItem() {
  int count = GetItemCount();
  int drag = m_nDragIndex;
  // The timers can carry the drop position past either end; it stays in the
  // list, and -1 stands for the end.
  int drop = m_nDropIndex < 0 || m_nDropIndex > count ? count : m_nDropIndex;
  if (drag >= 0 && drag < count) {
    CString text = GetItemText(drag, 0);
    DWORD_PTR data = GetItemData(drag);
    if (drag < drop) {
      SetRedraw(FALSE);
      int inserted = InsertItem(drop, text);
      SetItemData(inserted, data);
      DeleteItem(drag);
      SetItemState(-1, 0, LVIS_SELECTED);
      SetItemState(inserted - 1, LVIS_SELECTED, LVIS_SELECTED);
      SetRedraw(TRUE);
      Invalidate();
      UpdateWindow();
    } else if (drag > drop) {
      SetRedraw(FALSE);
      DeleteItem(drag);
      int inserted = InsertItem(drop, text);
      SetItemData(inserted, data);
      SetItemState(-1, 0, LVIS_SELECTED);
      SetItemState(inserted, LVIS_SELECTED, LVIS_SELECTED);
      SetRedraw(TRUE);
      Invalidate();
      UpdateWindow();
    }
  }
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID()), kMovedNotification),
                        reinterpret_cast<LPARAM>(m_hWnd));
  }
}
