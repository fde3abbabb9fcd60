// Helpers of the built-in controls and their registration.
#include "platform/ui/ControlCommon.h"

#include <mutex>

namespace platform::controls {

UINT ListBoxGetCheckMessage() {
  static const UINT id = RegisterWindowMessageW(u"Quarnelle.ListBoxGetCheck");
  return id;
}

UINT ListBoxSetCheckMessage() {
  static const UINT id = RegisterWindowMessageW(u"Quarnelle.ListBoxSetCheck");
  return id;
}

void NotifyParent(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID(hwnd)), code), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT NotifyParent(HWND hwnd, NMHDR* header, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent || !header) return 0;
  header->hwndFrom = hwnd;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  header->code = code;
  return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

HBRUSH RequestColours(HWND hwnd, HDC dc, UINT message) {
  HWND parent = GetParent(hwnd);
  LRESULT r = parent ? SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd))
                     : DefWindowProcW(hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
  if (!r) r = DefWindowProcW(hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
  return reinterpret_cast<HBRUSH>(r);
}

void SelectWindowFont(HWND hwnd, HDC dc) {
  HFONT f = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  SelectObject(dc, f ? static_cast<HGDIOBJ>(f) : GetStockObject(DEFAULT_GUI_FONT));
}

int LineHeight(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  SelectWindowFont(hwnd, dc);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight;
}

int TextWidth(HWND hwnd, const CString& text) {
  HDC dc = GetDC(hwnd);
  SelectWindowFont(hwnd, dc);
  SIZE s{};
  GetTextExtentPoint32W(dc, text, &s);
  ReleaseDC(hwnd, dc);
  return s.cx;
}

bool IsEnabledChain(HWND hwnd) {
  for (HWND h = hwnd; h; h = (StyleOf(h) & WS_CHILD) ? GetParent(h) : nullptr) {
    if (!IsWindowEnabled(h)) return false;
  }
  return true;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

void SendDrawItem(HWND notifyTo, HWND control, HDC dc, UINT type, UINT item, UINT action, UINT state, RECT rect,
                  ULONG_PTR data) {
  DRAWITEMSTRUCT d;
  d.CtlType = type;
  d.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
  d.itemID = item;
  d.itemAction = action;
  d.itemState = state;
  d.hwndItem = control;
  d.hDC = dc;
  d.rcItem = rect;
  d.itemData = data;
  int saved = SaveDC(dc);
  SendMessageW(notifyTo, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
  RestoreDC(dc, saved);
}

void DrawFieldFrame(HDC dc, const RECT& r) { FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); }

void DrawArrowButton(HDC dc, const RECT& r, bool enabled) {
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  HPEN pen = CreatePen(PS_SOLID, 1, enabled ? RGB(60, 60, 60) : GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  int cx = (r.left + r.right) / 2;
  int cy = (r.top + r.bottom) / 2 - 1;
  for (int i = 0; i < 4; ++i) {
    MoveToEx(dc, cx - 3 + i, cy + i, nullptr);
    LineTo(dc, cx + 4 - i, cy + i);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

void DrawCheckMark(HDC dc, const RECT& box, int state, bool enabled) {
  FillRect(dc, &box, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_3DDKSHADOW));
  if (state == 0) return;
  COLORREF c = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
  if (state == 2) {
    RECT inner{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
    HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    FillRect(dc, &inner, b);
    DeleteObject(b);
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, 2, c);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, box.left + 3, box.top + 6, nullptr);
  LineTo(dc, box.left + 5, box.top + 9);
  LineTo(dc, box.left + 10, box.top + 3);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace platform::controls

namespace platform::detail {

void EnsureStandardControls() {
  static std::once_flag once;
  std::call_once(once, [] {
    using namespace platform::controls;
    RegisterButton();
    RegisterStatic();
    RegisterEdit();
    RegisterComboBox();
    RegisterListBox();
    RegisterListView();
    RegisterTreeView();
    RegisterDialogClass();
    RegisterBrowser();
    RegisterUpDown();
  });
}

}  // namespace platform::detail
