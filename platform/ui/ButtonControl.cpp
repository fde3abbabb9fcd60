// The "Button" class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons.
#include "platform/ui/ControlCommon.h"

namespace platform::controls {

namespace {

bool IsCheckType(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadioType(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

class ButtonState {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    DWORD type = StyleOf(h) & BS_TYPEMASK;
    switch (m) {
      case BM_GETCHECK:
        return (IsCheckType(type) || IsRadioType(type)) ? m_check : 0;
      case BM_SETCHECK:
        if (m_check != static_cast<int>(w)) {
          m_check = static_cast<int>(w);
          InvalidateRect(h, nullptr, TRUE);
        }
        return 0;
      case BM_GETSTATE:
        return m_check | (m_pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
      case BM_SETSTATE:
        m_pushed = w != 0;
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case BM_SETSTYLE: {
        DWORD style = (StyleOf(h) & ~0xFFFFu) | (static_cast<DWORD>(w) & 0xFFFFu);
        SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(style));
        if (LOWORD(static_cast<ULONG_PTR>(l))) InvalidateRect(h, nullptr, TRUE);
        return 0;
      }
      case BM_CLICK:
        if (!IsEnabledChain(h)) return 0;
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageW(h, WM_LBUTTONUP, 0, 0);
        return 0;
      case BM_SETIMAGE: {
        LRESULT old = reinterpret_cast<LRESULT>(m_image);
        m_image = reinterpret_cast<HGDIOBJ>(l);
        m_imageType = static_cast<UINT>(w);
        InvalidateRect(h, nullptr, TRUE);
        return old;
      }
      case BM_GETIMAGE:
        return static_cast<UINT>(w) == m_imageType ? reinterpret_cast<LRESULT>(m_image) : 0;
      case BCM_GETIDEALSIZE: {
        auto* size = reinterpret_cast<SIZE*>(l);
        if (!size) return FALSE;
        CString text = GetWindowTextString(h);
        text.Replace(u"&", u"");
        *size = SIZE{TextWidth(h, text) + 20, std::max(LineHeight(h) + 10, 23)};
        return TRUE;
      }
      case WM_GETDLGCODE:
        if (type == BS_GROUPBOX) return DLGC_STATIC;
        if (IsRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
      case WM_LBUTTONDOWN:
        if (type == BS_GROUPBOX || !IsEnabledChain(h)) return 0;
        SetFocus(h);
        SetCapture(h);
        m_pushed = true;
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_LBUTTONUP: {
        if (!m_pushed) return 0;
        m_pushed = false;
        if (GetCapture() == h) ReleaseCapture();
        InvalidateRect(h, nullptr, TRUE);
        RECT r{};
        GetClientRect(h, &r);
        POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        if (PtInRect(&r, p)) Clicked(h, type);
        return 0;
      }
      case WM_KEYDOWN:
        if (w == VK_SPACE && type != BS_GROUPBOX) {
          m_pushed = true;
          InvalidateRect(h, nullptr, TRUE);
        }
        return 0;
      case WM_KEYUP:
        if (w == VK_SPACE && m_pushed) {
          m_pushed = false;
          InvalidateRect(h, nullptr, TRUE);
          Clicked(h, type);
        }
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        if (StyleOf(h) & BS_NOTIFY) NotifyParent(h, m == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_ENABLE:
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_PAINT:
        Paint(h, type);
        return 0;
      default:
        return DefWindowProcW(h, m, w, l);
    }
  }

 private:
  int m_check = BST_UNCHECKED;
  bool m_pushed = false;
  HGDIOBJ m_image = nullptr;
  UINT m_imageType = IMAGE_BITMAP;

  void Clicked(HWND h, DWORD type) {
    if (type == BS_AUTOCHECKBOX) {
      SendMessageW(h, BM_SETCHECK, m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (type == BS_AUTO3STATE) {
      SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>((m_check + 1) % 3), 0);
    } else if (type == BS_AUTORADIOBUTTON) {
      UncheckGroup(h);
      SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
    }
    NotifyParent(h, BN_CLICKED);
  }

  // The other automatic radio buttons of the group (from the WS_GROUP button
  // before this one up to the next WS_GROUP) lose their check.
  static void UncheckGroup(HWND h) {
    HWND parent = GetParent(h);
    if (!parent) return;
    std::vector<HWND> siblings;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) siblings.push_back(c);
    auto self = std::find(siblings.begin(), siblings.end(), h);
    if (self == siblings.end()) return;
    auto first = self;
    while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
    for (auto it = first; it != siblings.end(); ++it) {
      if (it != first && (StyleOf(*it) & WS_GROUP)) break;
      if (*it == h) continue;
      if (GetClassNameString(*it).CompareNoCase(u"Button") == 0 &&
          (StyleOf(*it) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        SendMessageW(*it, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
  }

  void Paint(HWND h, DWORD type) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    bool enabled = IsEnabledChain(h);
    bool focused = GetFocus() == h;
    CString text = GetWindowTextString(h);
    if (type == BS_OWNERDRAW) {
      UINT state = (m_pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED) |
                   (m_check ? ODS_CHECKED : 0);
      SendDrawItem(GetParent(h), h, dc, ODT_BUTTON, 0, ODA_DRAWENTIRE, state, r, 0);
      EndPaint(h, &ps);
      return;
    }
    SelectWindowFont(h, dc);
    bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (StyleOf(h) & BS_PUSHLIKE);
    HBRUSH brush = RequestColours(h, dc, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    if (push) {
      FillRect(dc, &r, GetSysColorBrush(m_pushed || (m_check && (StyleOf(h) & BS_PUSHLIKE)) ? COLOR_3DLIGHT : COLOR_BTNFACE));
      FrameRect(dc, &r, GetSysColorBrush(type == BS_DEFPUSHBUTTON ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
      if (type == BS_DEFPUSHBUTTON) {
        RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        FrameRect(dc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
      }
      RECT t = r;
      if (m_image) {
        SIZE s{};
        GetImageSize(m_image, &s);
        int x = text.IsEmpty() ? (r.right - s.cx) / 2 : r.left + 4;
        DrawImage(dc, m_image, x, (r.bottom - s.cy) / 2, 0, 0, 0, false);
        if (!text.IsEmpty()) t.left = x + s.cx + 2;
      }
      DrawTextW(dc, text, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (focused) {
        RECT f{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        DrawFocusRect(dc, &f);
      }
    } else if (type == BS_GROUPBOX) {
      int line = LineHeight(h);
      RECT frame{r.left, r.top + line / 2, r.right, r.bottom};
      FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
      if (!text.IsEmpty()) {
        RECT t{r.left + 8, r.top, r.right - 8, r.top + line};
        RECT calc = t;
        DrawTextW(dc, text, &calc, DT_CALCRECT | DT_SINGLELINE);
        RECT back{t.left - 2, t.top, calc.right + 2, t.bottom};
        if (brush) FillRect(dc, &back, brush);
        DrawTextW(dc, text, &t, DT_LEFT | DT_SINGLELINE);
      }
    } else {
      if (brush) FillRect(dc, &r, brush);
      int box = 13;
      int top = (r.bottom - r.top - box) / 2;
      bool leftText = (StyleOf(h) & BS_LEFTTEXT) != 0;
      RECT b{leftText ? r.right - box : r.left, top, leftText ? r.right : r.left + box, top + box};
      if (IsRadioType(type)) {
        HBRUSH fill = GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
        HGDIOBJ oldBrush = SelectObject(dc, fill);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Ellipse(dc, b.left, b.top, b.right, b.bottom);
        if (m_check) {
          SelectObject(dc, GetStockObject(BLACK_BRUSH));
          Ellipse(dc, b.left + 4, b.top + 4, b.right - 4, b.bottom - 4);
        }
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
      } else {
        DrawCheckMark(dc, b, m_check, enabled);
      }
      RECT t{leftText ? r.left : r.left + box + 4, r.top, leftText ? r.right - box - 4 : r.right, r.bottom};
      UINT format = DT_VCENTER | DT_SINGLELINE | ((StyleOf(h) & BS_MULTILINE) ? DT_WORDBREAK : 0);
      if (StyleOf(h) & BS_MULTILINE) format &= ~(DT_SINGLELINE | DT_VCENTER);
      DrawTextW(dc, text, &t, format);
      if (focused) {
        RECT calc = t;
        DrawTextW(dc, text, &calc, DT_CALCRECT | DT_SINGLELINE);
        int th = calc.bottom - calc.top;
        RECT f{t.left - 1, (r.bottom - th) / 2 - 1, calc.right + 1, (r.bottom + th) / 2 + 1};
        DrawFocusRect(dc, &f);
      }
    }
    EndPaint(h, &ps);
  }
};

}  // namespace

void RegisterButton() { RegisterStateful<ButtonState>(u"Button", -1); }

}  // namespace platform::controls
