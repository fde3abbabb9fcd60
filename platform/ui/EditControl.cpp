// The "Edit" class: single- and multi-line text fields with a selection, a
// length limit, read-only state, a cue banner and the clipboard.
#include <optional>

#include "platform/Clipboard.h"
#include "platform/ui/ControlCommon.h"

namespace platform::controls {

namespace {

constexpr int kDefaultLimit = 30000;

class EditState {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case WM_SETTEXT: {
        LRESULT r = DefWindowProcW(h, m, w, l);
        m_start = m_end = 0;
        m_modified = false;
        NotifyParent(h, EN_UPDATE);
        NotifyParent(h, EN_CHANGE);
        return r;
      }
      case WM_CHAR:
        OnChar(h, static_cast<char16_t>(w));
        return 0;
      case WM_KEYDOWN:
        OnKey(h, static_cast<UINT>(w));
        return 0;
      case EM_GETSEL: {
        if (w) *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(m_start);
        if (l) *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(m_end);
        return static_cast<LRESULT>((static_cast<DWORD>(m_start) & 0xFFFF) | (static_cast<DWORD>(m_end) << 16));
      }
      case EM_SETSEL: {
        int n = GetWindowTextLengthW(h);
        int a = static_cast<int>(static_cast<LONG_PTR>(w));
        int b = static_cast<int>(l);
        if (a < 0) {  // removes the selection, the caret stays
          m_start = m_end;
        } else {
          if (b < 0 || b > n) b = n;
          if (a > n) a = n;
          m_start = std::min(a, b);
          m_end = std::max(a, b);
        }
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      }
      case EM_REPLACESEL:
        Replace(h, CString(l ? reinterpret_cast<const char16_t*>(l) : u""), true);
        return 0;
      case EM_LIMITTEXT:
        m_limit = w == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(w, 0x7FFFFFFE));
        return 0;
      case EM_GETLIMITTEXT:
        return m_limit;
      case EM_SETREADONLY: {
        DWORD style = StyleOf(h);
        SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(w ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      case EM_GETMODIFY:
        return m_modified ? TRUE : FALSE;
      case EM_SETMODIFY:
        m_modified = w != 0;
        return 0;
      case EM_SCROLLCARET:
        return TRUE;
      case EM_GETLINECOUNT: {
        CString t = GetWindowTextString(h);
        int lines = 1;
        for (int i = 0; i < t.GetLength(); ++i) lines += t[i] == u'\n' ? 1 : 0;
        return lines;
      }
      case EM_SETCUEBANNER:
        m_cue = CString(l ? reinterpret_cast<const char16_t*>(l) : u"");
        m_cueWhenFocused = w != 0;
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      case EM_GETCUEBANNER: {
        if (!w || l <= 0) return FALSE;
        platform::CopyTextToBuffer(m_cue, reinterpret_cast<char16_t*>(w), static_cast<int>(std::min<LPARAM>(l, INT_MAX)));
        return TRUE;
      }
      case EM_SETPASSWORDCHAR:
        m_password = static_cast<char16_t>(w);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case EM_CANUNDO:
        return m_undo.has_value() ? TRUE : FALSE;
      case EM_UNDO:
      case WM_UNDO:
        if (!m_undo || (StyleOf(h) & ES_READONLY)) return FALSE;
        Store(h, *std::exchange(m_undo, std::nullopt));
        m_start = m_end = GetWindowTextLengthW(h);
        return TRUE;
      case WM_COPY:
      case WM_CUT:
        if (m_end > m_start && !(StyleOf(h) & ES_PASSWORD) && OpenClipboard(h)) {
          EmptyClipboard();
          platform::SetClipboardTextData(CF_UNICODETEXT, GetWindowTextString(h).Mid(m_start, m_end - m_start));
          CloseClipboard();
          if (m == WM_CUT && !(StyleOf(h) & ES_READONLY)) Replace(h, CString(), true);
        }
        return 0;
      case WM_PASTE:
        if (!(StyleOf(h) & ES_READONLY) && OpenClipboard(h)) {
          std::optional<CString> text = platform::GetClipboardTextData(CF_UNICODETEXT);
          CloseClipboard();
          if (text) Replace(h, *text, true);
        }
        return 0;
      case WM_CLEAR:
        if (!(StyleOf(h) & ES_READONLY)) Replace(h, CString(), true);
        return 0;
      case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        auto* msg = reinterpret_cast<MSG*>(l);
        if ((StyleOf(h) & ES_MULTILINE) && (StyleOf(h) & ES_WANTRETURN) && msg &&
            ((msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) || (msg->message == WM_CHAR && msg->wParam == u'\r'))) {
          code |= DLGC_WANTALLKEYS;
        }
        return code;
      }
      case WM_LBUTTONDOWN:
        if (!IsEnabledChain(h)) return 0;
        SetFocus(h);
        m_start = m_end = GetWindowTextLengthW(h);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_SETFOCUS:
        NotifyParent(h, EN_SETFOCUS);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_KILLFOCUS:
        NotifyParent(h, EN_KILLFOCUS);
        InvalidateRect(h, nullptr, TRUE);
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
  int m_start = 0;
  int m_end = 0;
  int m_limit = kDefaultLimit;
  bool m_modified = false;
  CString m_cue;
  bool m_cueWhenFocused = false;
  char16_t m_password = u'\x25CF';
  std::optional<CString> m_undo;

  static void Store(HWND h, const CString& text) {
    DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
  }

  // Replaces the selection as typing does: refused beyond the limit (a paste
  // is cut to fit, as on Windows), the parent told of the change.
  void Replace(HWND h, CString insert, bool cutToFit) {
    CString text = GetWindowTextString(h);
    DWORD style = StyleOf(h);
    if (style & ES_UPPERCASE) insert.MakeUpper();
    if (style & ES_LOWERCASE) insert.MakeLower();
    if (!(style & ES_MULTILINE)) {
      int nl = insert.FindOneOf(u"\r\n");
      if (nl >= 0) insert = insert.Left(nl);
    }
    int room = m_limit - (text.GetLength() - (m_end - m_start));
    if (insert.GetLength() > room) {
      if (!cutToFit || room <= 0) {
        NotifyParent(h, EN_MAXTEXT);
        return;
      }
      insert = insert.Left(room);
      NotifyParent(h, EN_MAXTEXT);
    }
    m_undo = text;
    CString now = text.Left(m_start) + insert + text.Mid(m_end);
    Store(h, now);
    m_start = m_end = m_start + insert.GetLength();
    m_modified = true;
    NotifyParent(h, EN_UPDATE);
    NotifyParent(h, EN_CHANGE);
  }

  void OnChar(HWND h, char16_t c) {
    DWORD style = StyleOf(h);
    if (style & ES_READONLY) return;
    if (c == u'\b') {
      if (m_start == m_end && m_start > 0) --m_start;
      if (m_start != m_end) Replace(h, CString(), false);
      return;
    }
    if (c == u'\r') {
      if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) Replace(h, CString(u"\r\n"), false);
      return;
    }
    if (c < 0x20) return;
    if ((style & ES_NUMBER) && (c < u'0' || c > u'9')) return;
    Replace(h, CString(c), false);
  }

  void OnKey(HWND h, UINT vk) {
    int n = GetWindowTextLengthW(h);
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    auto moveTo = [&](int pos) {
      pos = std::clamp(pos, 0, n);
      if (shift) {
        m_end = pos;
        if (m_end < m_start) std::swap(m_start, m_end);
      } else {
        m_start = m_end = pos;
      }
      InvalidateRect(h, nullptr, TRUE);
    };
    switch (vk) {
      case VK_LEFT: moveTo((m_start == m_end || shift ? m_end : m_start) - (m_start == m_end || shift ? 1 : 0)); break;
      case VK_RIGHT: moveTo(m_end + (m_start == m_end || shift ? 1 : 0)); break;
      case VK_HOME: moveTo(0); break;
      case VK_END: moveTo(n); break;
      case VK_DELETE:
        if (StyleOf(h) & ES_READONLY) return;
        if (m_start == m_end && m_end < n) ++m_end;
        if (m_start != m_end) Replace(h, CString(), false);
        break;
      default:
        break;
    }
  }

  void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    DWORD style = StyleOf(h);
    bool enabled = IsEnabledChain(h);
    bool readOnly = (style & ES_READONLY) != 0;
    SelectWindowFont(h, dc);
    HBRUSH brush = RequestColours(h, dc, (enabled && !readOnly) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    if (brush) FillRect(dc, &r, brush);
    bool framed = (style & WS_BORDER) || (GetWindowLongW(h, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CLIENTEDGE));
    if (framed) DrawFieldFrame(dc, r);
    CString text = GetWindowTextString(h);
    if (style & ES_PASSWORD) text = CString(m_password, text.GetLength());
    RECT t{r.left + 3, r.top + 2, r.right - 3, r.bottom - 2};
    bool focused = GetFocus() == h;
    SetBkMode(dc, TRANSPARENT);
    if (text.IsEmpty() && !m_cue.IsEmpty() && (!focused || m_cueWhenFocused)) {
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      DrawTextW(dc, m_cue, &t, DT_SINGLELINE | DT_NOPREFIX);
    } else {
      if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      bool multi = (style & ES_MULTILINE) != 0;
      UINT format = DT_NOPREFIX | DT_EXPANDTABS | (multi ? ((style & ES_AUTOHSCROLL) ? 0 : DT_WORDBREAK) : DT_SINGLELINE);
      if (!multi && (style & ES_CENTER)) format |= DT_CENTER;
      if (!multi && (style & ES_RIGHT)) format |= DT_RIGHT;
      if (focused && m_end > m_start && !multi) {
        // The selection shows as highlighted text.
        int x0 = t.left + TextWidth(h, text.Left(m_start));
        int x1 = t.left + TextWidth(h, text.Left(m_end));
        RECT sel{x0, t.top, std::min<int>(x1, t.right), t.top + LineHeight(h)};
        FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
        DrawTextW(dc, text, &t, format);
        COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        int saved = SaveDC(dc);
        IntersectClipRect(dc, sel.left, sel.top, sel.right, sel.bottom);
        DrawTextW(dc, text, &t, format);
        RestoreDC(dc, saved);
        SetTextColor(dc, old);
      } else {
        DrawTextW(dc, text, &t, format);
      }
    }
    EndPaint(h, &ps);
  }
};

}  // namespace

void RegisterEdit() { RegisterStateful<EditState>(u"Edit", -1); }

}  // namespace platform::controls
