// The "Static" class: labels, pictures, frames and owner-drawn statics.
#include "platform/ui/ControlCommon.h"

namespace platform::controls {

namespace {

class StaticState {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case STM_SETICON:
      case STM_SETIMAGE: {
        LRESULT old = reinterpret_cast<LRESULT>(m_image);
        m_image = reinterpret_cast<HGDIOBJ>(m == STM_SETICON ? w : static_cast<WPARAM>(l));
        InvalidateRect(h, nullptr, TRUE);
        return old;
      }
      case STM_GETICON:
      case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(m_image);
      case WM_GETDLGCODE:
        return DLGC_STATIC;
      case WM_LBUTTONDOWN:
        if (StyleOf(h) & SS_NOTIFY) NotifyParent(h, STN_CLICKED);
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
  HGDIOBJ m_image = nullptr;

  void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    DWORD style = StyleOf(h);
    DWORD type = style & SS_TYPEMASK;
    if (type == SS_OWNERDRAW) {
      SendDrawItem(GetParent(h), h, dc, ODT_STATIC, 0, ODA_DRAWENTIRE, IsEnabledChain(h) ? 0 : ODS_DISABLED, r, 0);
      EndPaint(h, &ps);
      return;
    }
    SelectWindowFont(h, dc);
    HBRUSH brush = RequestColours(h, dc, WM_CTLCOLORSTATIC);
    if (!(GetWindowLongW(h, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_TRANSPARENT)) && brush) FillRect(dc, &r, brush);
    if (type == SS_ICON || type == SS_BITMAP) {
      if (m_image) {
        SIZE s{};
        GetImageSize(m_image, &s);
        int x = (style & SS_CENTERIMAGE) ? (r.right - s.cx) / 2 : 0;
        int y = (style & SS_CENTERIMAGE) ? (r.bottom - s.cy) / 2 : 0;
        DrawImage(dc, m_image, x, y, 0, 0, 0, false);
      }
    } else if (type == SS_ETCHEDHORZ) {
      RECT line{r.left, r.top, r.right, r.top + 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    } else if (type == SS_BLACKFRAME) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
    } else if (type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) {
      if (!IsEnabledChain(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      SetBkMode(dc, TRANSPARENT);
      UINT format = DT_EXPANDTABS;
      if (type == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
      if (type == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
      if (type == SS_LEFT) format |= DT_WORDBREAK;
      if (type == SS_SIMPLE) format |= DT_SINGLELINE;
      if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
      if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
      switch (style & SS_ELLIPSISMASK) {
        case SS_ENDELLIPSIS: format = (format & ~DT_WORDBREAK) | DT_END_ELLIPSIS; break;
        case SS_PATHELLIPSIS: format = (format & ~DT_WORDBREAK) | DT_PATH_ELLIPSIS; break;
        case SS_WORDELLIPSIS: format = (format & ~DT_WORDBREAK) | DT_WORD_ELLIPSIS; break;
        default: break;
      }
      DrawTextW(dc, GetWindowTextString(h), &r, format);
    }
    if (style & SS_SUNKEN) DrawFieldFrame(dc, r);
    EndPaint(h, &ps);
  }
};

}  // namespace

void RegisterStatic() { RegisterStateful<StaticState>(u"Static", -1); }

}  // namespace platform::controls
