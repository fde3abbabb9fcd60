// The "ListBox" class: items with item data, single or multiple selection,
// owner drawing, keyboard selection and, for check list boxes, a check state
// per item.
#include "platform/ui/ControlCommon.h"

namespace platform::controls {

namespace {

constexpr int kDefaultItemHeight = 16;

struct ListItem {
  CString text;
  ULONG_PTR data = 0;
  bool selected = false;
  int check = 0;
};

class ListBoxState {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m != 0 && m == ListBoxGetCheckMessage()) return Valid(static_cast<int>(w)) ? m_items[w].check : LB_ERR;
    if (m != 0 && m == ListBoxSetCheckMessage()) {
      if (!Valid(static_cast<int>(w))) return LB_ERR;
      m_items[w].check = static_cast<int>(l);
      InvalidateRect(h, nullptr, TRUE);
      return LB_OKAY;
    }
    switch (m) {
      case LB_ADDSTRING:
        return Insert(h, -1, l, true);
      case LB_INSERTSTRING:
        return Insert(h, static_cast<int>(static_cast<LONG_PTR>(w)), l, false);
      case LB_DELETESTRING: {
        int i = static_cast<int>(w);
        if (!Valid(i)) return LB_ERR;
        m_items.erase(m_items.begin() + i);
        if (m_cur == i) {
          m_cur = -1;
        } else if (m_cur > i) {
          --m_cur;
        }
        if (m_caret >= static_cast<int>(m_items.size())) m_caret = static_cast<int>(m_items.size()) - 1;
        InvalidateRect(h, nullptr, TRUE);
        return static_cast<LRESULT>(m_items.size());
      }
      case LB_RESETCONTENT:
        m_items.clear();
        m_cur = m_caret = -1;
        m_top = 0;
        InvalidateRect(h, nullptr, TRUE);
        return LB_OKAY;
      case LB_GETCOUNT:
        return static_cast<LRESULT>(m_items.size());
      case LB_SETCURSEL: {
        if (Multi(h)) return LB_ERR;
        int i = static_cast<int>(static_cast<LONG_PTR>(w));
        Select(h, Valid(i) ? i : -1);
        return Valid(i) ? i : LB_ERR;
      }
      case LB_GETCURSEL:
        return Multi(h) ? m_caret : m_cur;
      case LB_SETSEL: {
        if (!Multi(h)) return LB_ERR;
        int i = static_cast<int>(l);
        if (i == -1) {
          for (auto& item : m_items) item.selected = w != 0;
        } else if (Valid(i)) {
          m_items[static_cast<size_t>(i)].selected = w != 0;
          m_caret = i;
        } else {
          return LB_ERR;
        }
        InvalidateRect(h, nullptr, TRUE);
        return LB_OKAY;
      }
      case LB_GETSEL: {
        int i = static_cast<int>(w);
        if (!Valid(i)) return LB_ERR;
        return Multi(h) ? (m_items[static_cast<size_t>(i)].selected ? 1 : 0) : (i == m_cur ? 1 : 0);
      }
      case LB_GETSELCOUNT: {
        if (!Multi(h)) return LB_ERR;
        return std::count_if(m_items.begin(), m_items.end(), [](const ListItem& i) { return i.selected; });
      }
      case LB_GETSELITEMS: {
        if (!Multi(h)) return LB_ERR;
        auto* out = reinterpret_cast<int*>(l);
        int n = 0;
        for (int i = 0; i < static_cast<int>(m_items.size()) && n < static_cast<int>(w); ++i) {
          if (m_items[static_cast<size_t>(i)].selected) out[n++] = i;
        }
        return n;
      }
      case LB_GETTEXT:
        return QueryItem(m_items, ItemQuery::Text, w, l);
      case LB_GETTEXTLEN:
        return QueryItem(m_items, ItemQuery::TextLength, w, l);
      case LB_GETITEMDATA:
        return QueryItem(m_items, ItemQuery::Data, w, l);
      case LB_SETITEMDATA: {
        LRESULT r = QueryItem(m_items, ItemQuery::SetData, w, l);
        if (r == LB_OKAY) InvalidateRect(h, nullptr, TRUE);
        return r;
      }
      case LB_FINDSTRING:
      case LB_FINDSTRINGEXACT:
      case LB_SELECTSTRING: {
        CString text(l ? reinterpret_cast<const char16_t*>(l) : u"");
        int i = Find(static_cast<int>(static_cast<LONG_PTR>(w)), text, m == LB_FINDSTRINGEXACT);
        if (m == LB_SELECTSTRING && i >= 0) Select(h, i);
        return i;
      }
      case LB_GETITEMRECT: {
        int i = static_cast<int>(w);
        if (!l || (i != 0 && !Valid(i))) return LB_ERR;
        *reinterpret_cast<RECT*>(l) = ItemRect(h, i);
        return LB_OKAY;
      }
      case LB_ITEMFROMPOINT: {
        int x = GET_X_LPARAM(l);
        int y = GET_Y_LPARAM(l);
        RECT r{};
        GetClientRect(h, &r);
        int n = static_cast<int>(m_items.size());
        if (n == 0) return MAKELPARAM(0, 1);
        int i = m_top + (y < 0 ? 0 : y / ItemHeight(h));
        bool outside = x < 0 || x >= r.right || y < 0 || y >= r.bottom || i >= n;
        i = std::clamp(i, 0, n - 1);
        return MAKELPARAM(i, outside ? 1 : 0);
      }
      case LB_SETITEMHEIGHT:
        m_itemHeight = std::max(1, static_cast<int>(LOWORD(static_cast<ULONG_PTR>(l))));
        m_measured = true;
        InvalidateRect(h, nullptr, TRUE);
        return LB_OKAY;
      case LB_GETITEMHEIGHT:
        return ItemHeight(h);
      case LB_SETTOPINDEX:
        m_top = std::clamp(static_cast<int>(w), 0, std::max(0, static_cast<int>(m_items.size()) - 1));
        InvalidateRect(h, nullptr, TRUE);
        return LB_OKAY;
      case LB_GETTOPINDEX:
        return m_top;
      case LB_SETCARETINDEX:
        if (!Valid(static_cast<int>(w))) return LB_ERR;
        m_caret = static_cast<int>(w);
        return LB_OKAY;
      case LB_GETCARETINDEX:
        return m_caret;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_LBUTTONDOWN:
        OnClick(h, GET_X_LPARAM(l), GET_Y_LPARAM(l), false);
        return 0;
      case WM_LBUTTONDBLCLK:
        OnClick(h, GET_X_LPARAM(l), GET_Y_LPARAM(l), true);
        return 0;
      case WM_KEYDOWN:
        OnKey(h, static_cast<UINT>(w));
        return 0;
      case WM_CHAR:
        OnChar(h, static_cast<char16_t>(w));
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        if (StyleOf(h) & LBS_NOTIFY) NotifyParent(h, m == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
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
  std::vector<ListItem> m_items;
  int m_cur = -1;
  int m_caret = -1;
  int m_top = 0;
  int m_itemHeight = kDefaultItemHeight;
  bool m_measured = false;

  bool Valid(int i) const { return i >= 0 && i < static_cast<int>(m_items.size()); }
  static bool Multi(HWND h) { return (StyleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  static bool OwnerDrawn(HWND h) { return (StyleOf(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  static bool HasStrings(HWND h) { return !OwnerDrawn(h) || (StyleOf(h) & LBS_HASSTRINGS); }

  int ItemHeight(HWND h) {
    if (OwnerDrawn(h) && !m_measured) {
      m_measured = true;
      MEASUREITEMSTRUCT mi;
      mi.CtlType = ODT_LISTBOX;
      mi.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
      mi.itemHeight = kDefaultItemHeight;
      if (HWND parent = GetParent(h)) SendMessageW(parent, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
      if (mi.itemHeight > 0) m_itemHeight = static_cast<int>(mi.itemHeight);
    }
    return m_itemHeight;
  }

  RECT ItemRect(HWND h, int i) {
    RECT r{};
    GetClientRect(h, &r);
    int ih = ItemHeight(h);
    return RECT{0, (i - m_top) * ih, r.right, (i - m_top + 1) * ih};
  }

  LRESULT Insert(HWND h, int at, LPARAM l, bool add) {
    ListItem item;
    if (HasStrings(h)) {
      item.text = CString(l ? reinterpret_cast<const char16_t*>(l) : u"");
    } else {
      item.data = static_cast<ULONG_PTR>(l);
    }
    at = ItemInsertPosition(m_items, at, item.text, add, (StyleOf(h) & LBS_SORT) && HasStrings(h));
    if (at < 0) return LB_ERR;
    m_items.insert(m_items.begin() + at, item);
    if (m_cur >= at) ++m_cur;
    InvalidateRect(h, nullptr, TRUE);
    return at;
  }

  int Find(int start, const CString& text, bool exact) const { return FindItem(m_items, start, text, exact); }

  void Select(HWND h, int i) {
    if (Multi(h)) {
      for (auto& item : m_items) item.selected = false;
      if (Valid(i)) m_items[static_cast<size_t>(i)].selected = true;
    }
    m_cur = i;
    if (Valid(i)) m_caret = i;
    InvalidateRect(h, nullptr, TRUE);
  }

  void OnClick(HWND h, int x, int y, bool doubleClick) {
    if (!IsEnabledChain(h)) return;
    SetFocus(h);
    int ih = ItemHeight(h);
    int i = m_top + (y < 0 ? -1 : y / ih);
    (void)x;
    if (!Valid(i)) return;
    bool notify = (StyleOf(h) & LBS_NOTIFY) != 0;
    if (doubleClick) {
      if (notify) NotifyParent(h, LBN_DBLCLK);
      return;
    }
    if (StyleOf(h) & LBS_MULTIPLESEL) {
      m_items[static_cast<size_t>(i)].selected = !m_items[static_cast<size_t>(i)].selected;
      m_caret = i;
      InvalidateRect(h, nullptr, TRUE);
      if (notify) NotifyParent(h, LBN_SELCHANGE);
      return;
    }
    if ((StyleOf(h) & LBS_EXTENDEDSEL) && (GetKeyState(VK_CONTROL) & 0x8000)) {
      m_items[static_cast<size_t>(i)].selected = !m_items[static_cast<size_t>(i)].selected;
      m_caret = i;
      InvalidateRect(h, nullptr, TRUE);
      if (notify) NotifyParent(h, LBN_SELCHANGE);
      return;
    }
    bool changed = Multi(h) || i != m_cur;
    Select(h, i);
    if (changed && notify) NotifyParent(h, LBN_SELCHANGE);
  }

  void OnKey(HWND h, UINT vk) {
    if ((StyleOf(h) & LBS_WANTKEYBOARDINPUT) && ParentTookKey(h, WM_VKEYTOITEM, vk)) return;
    int n = static_cast<int>(m_items.size());
    if (n == 0) return;
    int from = Multi(h) ? m_caret : m_cur;
    switch (vk) {
      case VK_DOWN: MoveTo(h, std::min(n - 1, from + 1)); break;
      case VK_UP: MoveTo(h, std::max(0, from - 1)); break;
      case VK_HOME: MoveTo(h, 0); break;
      case VK_END: MoveTo(h, n - 1); break;
      case VK_SPACE:
        if ((StyleOf(h) & LBS_MULTIPLESEL) && Valid(m_caret)) {
          m_items[static_cast<size_t>(m_caret)].selected = !m_items[static_cast<size_t>(m_caret)].selected;
          InvalidateRect(h, nullptr, TRUE);
          if (StyleOf(h) & LBS_NOTIFY) NotifyParent(h, LBN_SELCHANGE);
        }
        break;
      default: break;
    }
  }

  // Offers a key to the parent (WM_VKEYTOITEM or WM_CHARTOITEM): -2 means
  // it handled the key, an index moves the selection there, -1 leaves the
  // key to the list. True when the list is done with the key.
  bool ParentTookKey(HWND h, UINT message, UINT key) {
    HWND parent = GetParent(h);
    if (!parent) return false;
    LRESULT r = SendMessageW(parent, message, MAKEWPARAM(key, static_cast<UINT>(m_caret)), reinterpret_cast<LPARAM>(h));
    if (r == -2) return true;
    if (r < 0) return false;
    MoveTo(h, static_cast<int>(r));
    return true;
  }

  void MoveTo(HWND h, int i) {
    if (!Valid(i) || i == (Multi(h) ? m_caret : m_cur)) return;
    Select(h, i);
    if (StyleOf(h) & LBS_NOTIFY) NotifyParent(h, LBN_SELCHANGE);
  }

  void OnChar(HWND h, char16_t c) {
    if (c < 0x20) return;
    if (((StyleOf(h) & LBS_WANTKEYBOARDINPUT) || !HasStrings(h)) && ParentTookKey(h, WM_CHARTOITEM, c)) return;
    int n = static_cast<int>(m_items.size());
    char16_t up = ToUpperUnit(c);
    for (int k = 1; k <= n; ++k) {
      int i = (m_caret + k + n) % n;
      if (ToUpperUnit(m_items[static_cast<size_t>(i)].text[0]) == up) {
        MoveTo(h, i);
        return;
      }
    }
  }

  void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    bool enabled = IsEnabledChain(h);
    SelectWindowFont(h, dc);
    HBRUSH brush = RequestColours(h, dc, WM_CTLCOLORLISTBOX);
    if (brush) FillRect(dc, &r, brush);
    COLORREF text = GetTextColor(dc);
    int ih = ItemHeight(h);
    bool focused = GetFocus() == h;
    for (int i = m_top; i < static_cast<int>(m_items.size()); ++i) {
      RECT item{0, (i - m_top) * ih, r.right, (i - m_top + 1) * ih};
      if (item.top >= r.bottom) break;
      const ListItem& it = m_items[static_cast<size_t>(i)];
      bool selected = Multi(h) ? it.selected : i == m_cur;
      if (OwnerDrawn(h)) {
        UINT state = (selected ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED) | (focused && i == m_caret ? ODS_FOCUS : 0);
        SendDrawItem(GetParent(h), h, dc, ODT_LISTBOX, static_cast<UINT>(i), ODA_DRAWENTIRE, state, item, it.data);
        continue;
      }
      if (selected) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : (enabled ? text : GetSysColor(COLOR_GRAYTEXT)));
      SetBkMode(dc, TRANSPARENT);
      RECT t{item.left + 2, item.top, item.right, item.bottom};
      DrawTextW(dc, it.text, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
    }
    DrawFieldFrame(dc, r);
    EndPaint(h, &ps);
  }
};

}  // namespace

void RegisterListBox() { RegisterStateful<ListBoxState>(u"ListBox", -1); }

}  // namespace platform::controls
