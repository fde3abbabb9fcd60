// The "msctls_updown32" class: a pair of arrows that steps a number within a
// range, optionally written into the window before it (its buddy), and with
// UDS_ARROWKEYS also stepped by the buddy's up and down keys.
#include <cstdlib>
#include <string>

#include "platform/ui/ControlCommon.h"

namespace platform::controls {

namespace {

// The buddy's procedure hands the arrow keys to its up-down control.
void ForwardArrowKeys(HWND buddy, HWND updown) {
  auto previous = std::make_shared<WindowProc>();
  *previous = SetWindowProc(buddy, [previous, updown](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_KEYDOWN && (w == VK_UP || w == VK_DOWN) && IsWindow(updown)) {
      SendMessageW(updown, WM_KEYDOWN, w, l);
      return 0;
    }
    if (m == WM_GETDLGCODE) {
      LRESULT code = *previous ? (*previous)(h, m, w, l) : DefWindowProcW(h, m, w, l);
      return code | DLGC_WANTARROWS;
    }
    return *previous ? (*previous)(h, m, w, l) : DefWindowProcW(h, m, w, l);
  });
}

// The number a buddy's text begins with: blanks, an optional sign, digits.
bool ReadNumber(const CString& text, int* value) {
  std::string s = ToUtf8String(text);
  size_t i = s.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str() + i, &end, 10);
  if (end == s.c_str() + i) return false;
  *value = static_cast<int>(v);
  return true;
}

class UpDownState {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case WM_CREATE:
        if (StyleOf(h) & UDS_AUTOBUDDY) SetBuddy(h, GetWindow(h, GW_HWNDPREV));
        return 0;
      case UDM_SETRANGE32:
        m_lower = static_cast<int>(w);
        m_upper = static_cast<int>(l);
        return 0;
      case UDM_SETRANGE:
        m_upper = static_cast<short>(LOWORD(static_cast<ULONG_PTR>(l)));
        m_lower = static_cast<short>(HIWORD(static_cast<ULONG_PTR>(l)));
        return 0;
      case UDM_GETRANGE32:
        if (w) *reinterpret_cast<int*>(w) = m_lower;
        if (l) *reinterpret_cast<int*>(l) = m_upper;
        return 0;
      case UDM_SETPOS32:
      case UDM_SETPOS: {
        int old = m_pos;
        SetPos(h, static_cast<int>(m == UDM_SETPOS ? static_cast<short>(LOWORD(static_cast<ULONG_PTR>(l))) : l));
        return old;
      }
      case UDM_GETPOS32: {
        bool ok = ReadBuddy(h);
        if (l) *reinterpret_cast<BOOL*>(l) = ok ? FALSE : TRUE;
        return m_pos;
      }
      case UDM_GETPOS:
        return ReadBuddy(h) ? m_pos : static_cast<LRESULT>(static_cast<WORD>(m_pos) | 0x10000);
      case UDM_SETBUDDY: {
        HWND old = m_buddy;
        SetBuddy(h, reinterpret_cast<HWND>(w));
        return reinterpret_cast<LRESULT>(old);
      }
      case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(m_buddy);
      case WM_LBUTTONDOWN: {
        if (!IsEnabledChain(h)) return 0;
        RECT r{};
        GetClientRect(h, &r);
        bool up = (StyleOf(h) & UDS_HORZ) ? GET_X_LPARAM(l) >= r.right / 2 : GET_Y_LPARAM(l) < r.bottom / 2;
        Step(h, up ? 1 : -1);
        return 0;
      }
      case WM_KEYDOWN:
        if (IsEnabledChain(h) && (w == VK_UP || w == VK_DOWN)) Step(h, w == VK_UP ? 1 : -1);
        return 0;
      case WM_ENABLE:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_PAINT:
        Paint(h);
        return 0;
      default:
        return DefWindowProcW(h, m, w, l);
    }
  }

 private:
  int m_lower = 0;
  int m_upper = 100;
  int m_pos = 0;
  HWND m_buddy = nullptr;

  void SetBuddy(HWND h, HWND buddy) {
    m_buddy = buddy;
    if (buddy && (StyleOf(h) & UDS_ARROWKEYS)) ForwardArrowKeys(buddy, h);
  }

  int Clamp(int pos) const {
    int lo = std::min(m_lower, m_upper);
    int hi = std::max(m_lower, m_upper);
    return std::clamp(pos, lo, hi);
  }

  void SetPos(HWND h, int pos) {
    m_pos = Clamp(pos);
    if (m_buddy && (StyleOf(h) & UDS_SETBUDDYINT)) SetWindowTextW(m_buddy, FromUtf8String(std::to_string(m_pos)));
    InvalidateRect(h, nullptr, TRUE);
  }

  // Takes the buddy's number as the position; false when its text holds none.
  bool ReadBuddy(HWND h) {
    if (!m_buddy || !(StyleOf(h) & UDS_SETBUDDYINT)) return true;
    int value = 0;
    if (!ReadNumber(GetWindowTextString(m_buddy), &value)) return false;
    m_pos = Clamp(value);
    return true;
  }

  // One step towards the upper end of the range (up) or the lower end.
  void Step(HWND h, int direction) {
    ReadBuddy(h);
    int delta = m_upper >= m_lower ? direction : -direction;
    int next = m_pos + delta;
    int lo = std::min(m_lower, m_upper);
    int hi = std::max(m_lower, m_upper);
    if (next > hi) next = (StyleOf(h) & UDS_WRAP) ? lo : hi;
    if (next < lo) next = (StyleOf(h) & UDS_WRAP) ? hi : lo;
    SetPos(h, next);
    UINT message = (StyleOf(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    if (HWND parent = GetParent(h)) {
      SendMessageW(parent, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_pos)), reinterpret_cast<LPARAM>(h));
    }
  }

  void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    bool enabled = IsEnabledChain(h);
    RECT upper{r.left, r.top, r.right, r.bottom / 2};
    RECT lower{r.left, r.bottom / 2, r.right, r.bottom};
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    HPEN pen = CreatePen(PS_SOLID, 1, enabled ? RGB(60, 60, 60) : GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    int cx = (r.left + r.right) / 2;
    // An upward triangle in the upper half, a downward one in the lower half.
    int upY = (upper.top + upper.bottom) / 2 + 1;
    int downY = (lower.top + lower.bottom) / 2 - 1;
    for (int i = 0; i < 3; ++i) {
      MoveToEx(dc, cx - 2 + i, upY - i, nullptr);
      LineTo(dc, cx + 3 - i, upY - i);
      MoveToEx(dc, cx - 2 + i, downY + i, nullptr);
      LineTo(dc, cx + 3 - i, downY + i);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    FrameRect(dc, &upper, GetSysColorBrush(COLOR_BTNSHADOW));
    FrameRect(dc, &lower, GetSysColorBrush(COLOR_BTNSHADOW));
    EndPaint(h, &ps);
  }
};

}  // namespace

void RegisterUpDown() { RegisterStateful<UpDownState>(UPDOWN_CLASS, -1); }

}  // namespace platform::controls
