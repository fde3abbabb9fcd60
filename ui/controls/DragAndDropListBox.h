// A list view in report view whose items the user reorders by dragging one
// item and dropping it before another. A two-pixel line marks the drop
// position; holding the pointer above or below the list moves the drop
// position by a timer, faster the farther away the pointer is. After a drop
// the parent gets WM_COMMAND with code 1.
#pragma once

#include "platform/ui/Controls.h"

class CDragAndDropListBox : public CListCtrl {
 public:
  static constexpr UINT_PTR kTimerDown = 100;
  static constexpr UINT_PTR kTimerUp = 101;
  static constexpr UINT kMovedNotification = 1;

  int m_nDragIndex = -1;
  int m_nDropIndex = -1;
  bool m_bDragging = false;
  UINT m_nScrollInterval = 0;

  DECLARE_MESSAGE_MAP()

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  void MoveDropMarker(int position);
  void MoveItem();

 private:
  void StopTimers();
  void DrawMarker(CDC& dc, int position, COLORREF colour);
  void ApplyTimerRule(CPoint point);
};
