// CResize keeps the controls of a resizable window in place when the window
// changes size: each registered control has four anchor ratios, and each of
// its edges moves by its ratio times the owner's change of width or height.
// Rectangles are kept in doubles so that growing and shrinking back returns
// every control to its former pixel.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Controls.h"

constexpr DWORD RSZ_NOGRIP = 0x01;
constexpr DWORD RSZ_FIXEDWIDTH = 0x02;
constexpr DWORD RSZ_FIXEDHEIGHT = 0x04;
constexpr DWORD RSZ_NOMINSIZE = 0x08;
constexpr DWORD RSZ_NOCLIPCHILDREN = 0x10;
constexpr DWORD RSZ_NOTRANSPARENTBOXES = 0x20;

class CResize {
 public:
  struct CRectD {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    bool operator==(const CRectD& o) const {
      return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
  };

  struct CItem {
    HWND m_hWnd = nullptr;
    CRectD m_rcAnchors;
    CRectD m_rcRect;  // in the owner's client coordinates, unscrolled
    bool m_bClip = true;
    CRect GetRect() const {
      return CRect(static_cast<int>(m_rcRect.left), static_cast<int>(m_rcRect.top), static_cast<int>(m_rcRect.right),
                   static_cast<int>(m_rcRect.bottom));
    }
    CWnd* GetWnd() const { return CWnd::FromHandle(m_hWnd); }
  };

  CResize(CWnd* owner, DWORD flags);
  virtual ~CResize();
  CResize(const CResize&) = delete;
  CResize& operator=(const CResize&) = delete;

  void Attach(bool removeAll);
  // Registers the control, or adds the anchors to its registration.
  CItem* AddControl(UINT id, const CRectD& anchors, bool clip);
  CItem* SetControlAnchors(UINT id, double left, double top, double right, double bottom, bool clip = true) {
    return AddControl(id, CRectD{left, top, right, bottom}, clip);
  }
  CItem* SetWindowAnchors(HWND window, double left, double top, double right, double bottom, bool clip = true);
  // Replaces the last registration of the id, re-reading the control's place.
  CItem* ReplaceControl(UINT id, double left, double top, double right, double bottom, bool clip = true);
  void RemoveControl(CWnd* control);
  void RemoveControl(HWND control);
  void RemoveAllControls();
  // Takes the controls' current places as the base of later resizing.
  void RefreshControls();
  void RecordPositions() { RefreshControls(); }
  void ResetReferenceRects() { RefreshControls(); }
  void UpdateControlRect(UINT id);
  void Layout();
  void GetMinMaxInfo(MINMAXINFO* info);

  const std::vector<std::unique_ptr<CItem>>& Items() const { return m_arrItems; }
  CSize GetMinTrackSize() const { return m_szMinTrack; }

 protected:
  CWnd* m_pResizeOwner;
  DWORD m_dwResizeFlags;
  std::vector<std::unique_ptr<CItem>> m_arrItems;
  CRect m_rcWindow;
  CSize m_szMinTrack;
  CStatic m_grip;

 private:
  HWND OwnerWindow() const { return m_pResizeOwner ? m_pResizeOwner->m_hWnd : nullptr; }
  CRectD ClientRectOf(HWND control, bool addScroll) const;
};

// Where a placeholder control of a dialog stood, for the control that takes
// its place.
struct PlaceholderPlace {
  int id = 0;
  CWnd* parent = nullptr;
  CRect rect;  // in the parent's client coordinates
};

// Takes a placeholder control out of its dialog: notes its id, parent and
// rectangle, removes it from the parent's resizing when the parent resizes
// its controls, destroys it and detaches it from its object. False when the
// placeholder is no window.
bool RemovePlaceholder(CWnd* placeholder, PlaceholderPlace* place);
