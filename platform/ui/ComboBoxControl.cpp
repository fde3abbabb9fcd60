// The "ComboBox" class with its edit box ("Edit", id 1001) and its list
// ("ComboLBox"): items with item data, the selection, the drop-down state and
// the notifications in the order Windows sends them. When a choice is ended
// the window text is still the old one at CBN_SELCHANGE and CBN_SELENDOK and
// takes the new item's text just before CBN_CLOSEUP.
#include <climits>

#include "platform/ui/ControlCommon.h"

namespace platform::controls {

namespace {

constexpr int kEditId = 1001;
constexpr int kArrowWidth = 17;
constexpr int kDefaultItemHeight = 16;

struct ComboItem {
  CString text;
  ULONG_PTR data = 0;
};

class ComboState : public std::enable_shared_from_this<ComboState> {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case WM_CREATE:
        Create(h);
        return 0;
      case CB_ADDSTRING:
        return Insert(h, -1, l, true);
      case CB_INSERTSTRING:
        return Insert(h, static_cast<int>(static_cast<LONG_PTR>(w)), l, false);
      case CB_DELETESTRING: {
        int i = static_cast<int>(w);
        if (!Valid(i)) return CB_ERR;
        m_items.erase(m_items.begin() + i);
        if (m_cur == i) {
          m_cur = -1;
        } else if (m_cur > i) {
          --m_cur;
        }
        Changed(h);
        return static_cast<LRESULT>(m_items.size());
      }
      case CB_RESETCONTENT:
        m_items.clear();
        m_cur = m_hot = -1;
        SetText(h, CString());
        Changed(h);
        return CB_OKAY;
      case CB_GETCOUNT:
        return static_cast<LRESULT>(m_items.size());
      case CB_GETCURSEL:
        return m_cur;
      case CB_SETCURSEL: {
        int i = static_cast<int>(static_cast<LONG_PTR>(w));
        if (!Valid(i)) {
          m_cur = -1;
          SetText(h, CString());
          Changed(h);
          return CB_ERR;
        }
        m_cur = m_hot = i;
        SetText(h, m_items[static_cast<size_t>(i)].text);
        Changed(h);
        return i;
      }
      case CB_GETLBTEXT:
        return QueryItem(m_items, ItemQuery::Text, w, l);
      case CB_GETLBTEXTLEN:
        return QueryItem(m_items, ItemQuery::TextLength, w, l);
      case CB_GETITEMDATA:
        return QueryItem(m_items, ItemQuery::Data, w, l);
      case CB_SETITEMDATA:
        return QueryItem(m_items, ItemQuery::SetData, w, l);
      case CB_FINDSTRING:
      case CB_FINDSTRINGEXACT:
      case CB_SELECTSTRING: {
        CString text(l ? reinterpret_cast<const char16_t*>(l) : u"");
        int i = Find(static_cast<int>(static_cast<LONG_PTR>(w)), text, m == CB_FINDSTRINGEXACT);
        if (m == CB_SELECTSTRING && i >= 0) {
          m_cur = m_hot = i;
          SetText(h, m_items[static_cast<size_t>(i)].text);
          Changed(h);
        }
        return i;
      }
      case CB_SHOWDROPDOWN:
        if (w) {
          Drop(h);
        } else {
          CloseUp(h, false);
        }
        return TRUE;
      case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
      case CB_GETDROPPEDCONTROLRECT:
        if (l) {
          RECT wr{};
          GetWindowRect(h, &wr);
          *reinterpret_cast<RECT*>(l) = RECT{wr.left, wr.top, wr.left + DroppedWidth(h), wr.bottom + ListHeight()};
        }
        return TRUE;
      case CB_SETITEMHEIGHT:
        if (static_cast<LONG_PTR>(w) == -1) {
          RECT r{};
          GetWindowRect(h, &r);
          SetWindowPos(h, nullptr, 0, 0, r.right - r.left, static_cast<int>(l) + 6, SWP_NOMOVE | SWP_NOZORDER);
        } else {
          m_itemHeight = static_cast<int>(l);
          m_measured = true;
        }
        return CB_OKAY;
      case CB_GETITEMHEIGHT:
        if (static_cast<LONG_PTR>(w) == -1) {
          RECT r{};
          GetClientRect(h, &r);
          return r.bottom - 6;
        }
        return ItemHeight(h);
      case CB_SETDROPPEDWIDTH:
        m_droppedWidth = static_cast<int>(w);
        return DroppedWidth(h);
      case CB_GETDROPPEDWIDTH:
        return DroppedWidth(h);
      case CB_LIMITTEXT:
        if (m_edit) SendMessageW(m_edit, EM_LIMITTEXT, w, 0);
        return TRUE;
      case CB_GETEDITSEL:
        return m_edit ? SendMessageW(m_edit, EM_GETSEL, w, l) : CB_ERR;
      case CB_SETEDITSEL:
        if (!m_edit) return CB_ERR;
        SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(static_cast<ULONG_PTR>(l)))),
                     static_cast<short>(HIWORD(static_cast<ULONG_PTR>(l))));
        return TRUE;
      case CB_SETCUEBANNER:
        m_cue = CString(l ? reinterpret_cast<const char16_t*>(l) : u"");
        if (m_edit) SendMessageW(m_edit, EM_SETCUEBANNER, 0, l);
        InvalidateRect(h, nullptr, TRUE);
        return 1;
      case CB_GETCUEBANNER: {
        if (!w || l <= 0) return 0;
        platform::CopyTextToBuffer(m_cue, reinterpret_cast<char16_t*>(w), static_cast<int>(std::min<LPARAM>(l, INT_MAX)));
        return 1;
      }
      case CB_GETCOMBOBOXINFO: {
        auto* info = reinterpret_cast<COMBOBOXINFO*>(l);
        if (!info) return FALSE;
        info->hwndCombo = h;
        info->hwndItem = m_edit;
        info->hwndList = m_list;
        GetClientRect(h, &info->rcItem);
        info->rcButton = info->rcItem;
        info->rcItem.right -= kArrowWidth;
        info->rcButton.left = info->rcItem.right;
        return TRUE;
      }
      case CB_GETTOPINDEX:
        return m_top;
      case WM_SETTEXT:
        return SetWindowTextFromCaller(h, CString(l ? reinterpret_cast<const char16_t*>(l) : u""));
      case WM_SETFONT:
        if (m_edit) SendMessageW(m_edit, WM_SETFONT, w, l);
        if (m_list) SendMessageW(m_list, WM_SETFONT, w, l);
        return DefWindowProcW(h, m, w, l);
      case WM_COMMAND:
        if (reinterpret_cast<HWND>(l) == m_edit && m_edit) OnEditNotify(h, HIWORD(w));
        return 0;
      case WM_SETFOCUS:
        if (m_edit) {
          SetFocus(m_edit);
          SendMessageW(m_edit, EM_SETSEL, 0, -1);
        } else {
          NotifyParent(h, CBN_SETFOCUS);
        }
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_KILLFOCUS:
        if (!m_edit) {
          CloseUp(h, false);
          NotifyParent(h, CBN_KILLFOCUS);
        }
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_LBUTTONDOWN:
        if (!IsEnabledChain(h)) return 0;
        if (GetFocus() != h && GetFocus() != m_edit) SetFocus(h);
        if (Type(h) != CBS_SIMPLE) {
          if (m_dropped) {
            CloseUp(h, false);
          } else {
            Drop(h);
          }
        }
        return 0;
      case WM_KEYDOWN:
        OnKey(h, static_cast<UINT>(w));
        return 0;
      case WM_CHAR:
        if (!m_edit) OnChar(h, static_cast<char16_t>(w));
        return 0;
      case WM_CHARTOITEM: {
        // The first item after the current one that starts with the character.
        char16_t c = ToUpperUnit(static_cast<char16_t>(LOWORD(w)));
        int n = static_cast<int>(m_items.size());
        for (int k = 1; k <= n; ++k) {
          int i = (m_cur + k + n) % n;
          if (ToUpperUnit(m_items[static_cast<size_t>(i)].text[0]) == c) return i;
        }
        return -1;
      }
      case WM_GETDLGCODE: {
        UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        auto* msg = reinterpret_cast<MSG*>(l);
        if (m_dropped && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
          code |= DLGC_WANTALLKEYS;
        }
        return code;
      }
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORSTATIC: {
        HWND parent = GetParent(h);
        LRESULT r = parent ? SendMessageW(parent, m, w, l) : 0;
        return r ? r : DefWindowProcW(h, m, w, l);
      }
      case WM_ENABLE:
        if (m_edit) EnableWindow(m_edit, static_cast<BOOL>(w));
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      case WM_SIZE:
        Layout(h);
        return 0;
      case WM_PAINT:
        Paint(h);
        return 0;
      default:
        return DefWindowProcW(h, m, w, l);
    }
  }

  LRESULT ListHandle(HWND list, UINT m, WPARAM w, LPARAM l) {
    HWND combo = m_self;
    switch (m) {
      case WM_LBUTTONDOWN:
      case WM_MOUSEMOVE: {
        int i = ItemAt(list, GET_X_LPARAM(l), GET_Y_LPARAM(l));
        if (i >= 0 && i != m_hot) {
          m_hot = i;
          InvalidateRect(list, nullptr, TRUE);
        }
        return 0;
      }
      case WM_LBUTTONUP: {
        int i = ItemAt(list, GET_X_LPARAM(l), GET_Y_LPARAM(l));
        if (i >= 0) {
          Commit(combo, i);
        } else if (Type(combo) != CBS_SIMPLE) {
          CloseUp(combo, false);
        }
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        PaintList(list, combo);
        return 0;
      default:
        return DefWindowProcW(list, m, w, l);
    }
  }

 private:
  std::vector<ComboItem> m_items;
  int m_cur = -1;
  int m_hot = -1;
  int m_top = 0;
  bool m_dropped = false;
  int m_droppedWidth = 0;
  int m_itemHeight = kDefaultItemHeight;
  bool m_measured = false;
  HWND m_self = nullptr;
  HWND m_edit = nullptr;
  HWND m_list = nullptr;
  CString m_cue;
  bool m_settingText = false;

  static DWORD Type(HWND h) { return StyleOf(h) & CBS_TYPEMASK; }
  bool Valid(int i) const { return i >= 0 && i < static_cast<int>(m_items.size()); }
  static bool OwnerDrawn(HWND h) { return (StyleOf(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

  void Create(HWND h) {
    m_self = h;
    DWORD type = Type(h);
    RECT r{};
    GetClientRect(h, &r);
    int field = kDefaultItemHeight + 6;
    if (type != CBS_SIMPLE && r.bottom > field) {
      // A template gives a drop-down combo box the height of its open list;
      // the window itself is as high as its field.
      SetWindowPos(h, nullptr, 0, 0, r.right, field, SWP_NOMOVE | SWP_NOZORDER);
      GetClientRect(h, &r);
    }
    auto self = weak_from_this();
    WindowCreateParams list;
    list.className = u"ComboLBox";
    list.proc = [self](HWND hl, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      auto s = self.lock();
      return s ? s->ListHandle(hl, m, w, l) : DefWindowProcW(hl, m, w, l);
    };
    if (type == CBS_SIMPLE) {
      list.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
      list.parent = h;
      list.rect = RECT{0, field, r.right, std::max<LONG>(r.bottom, field + kDefaultItemHeight)};
    } else {
      list.style = WS_POPUP | WS_BORDER;
      list.owner = h;
    }
    m_list = CreateWindowHandle(list);
    if (type != CBS_DROPDOWNLIST) {
      WindowCreateParams edit;
      edit.className = u"Edit";
      edit.style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
      edit.parent = h;
      edit.id = kEditId;
      m_edit = CreateWindowHandle(edit);
    }
    Layout(h);
  }

  void Layout(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    int field = Type(h) == CBS_SIMPLE ? kDefaultItemHeight + 6 : r.bottom;
    if (m_edit) {
      int right = Type(h) == CBS_SIMPLE ? r.right - 1 : r.right - kArrowWidth - 1;
      MoveWindow(m_edit, 1, 1, std::max(0, right - 1), std::max(0, field - 2), FALSE);
    }
    if (m_list && Type(h) == CBS_SIMPLE) {
      MoveWindow(m_list, 0, field, r.right, std::max<LONG>(0, r.bottom - field), FALSE);
    }
  }

  int ItemHeight(HWND h) {
    if (OwnerDrawn(h) && !m_measured) {
      // Measured when first needed, so that an object bound to the combo box
      // after its creation answers the request.
      m_measured = true;
      MEASUREITEMSTRUCT mi;
      mi.CtlType = ODT_COMBOBOX;
      mi.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
      mi.itemHeight = kDefaultItemHeight;
      HWND parent = GetParent(h);
      if (parent) SendMessageW(parent, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
      if (mi.itemHeight > 0) m_itemHeight = static_cast<int>(mi.itemHeight);
    }
    return m_itemHeight;
  }

  int DroppedWidth(HWND h) const {
    RECT r{};
    GetWindowRect(h, &r);
    return std::max<int>(m_droppedWidth, r.right - r.left);
  }

  int ListHeight() const { return m_itemHeight * std::clamp<int>(static_cast<int>(m_items.size()), 1, 30) + 2; }

  LRESULT Insert(HWND h, int at, LPARAM l, bool add) {
    ComboItem item;
    bool strings = !OwnerDrawn(h) || (StyleOf(h) & CBS_HASSTRINGS);
    if (strings) {
      item.text = CString(l ? reinterpret_cast<const char16_t*>(l) : u"");
    } else {
      item.data = static_cast<ULONG_PTR>(l);
    }
    at = ItemInsertPosition(m_items, at, item.text, add, (StyleOf(h) & CBS_SORT) != 0);
    if (at < 0) return CB_ERR;
    m_items.insert(m_items.begin() + at, item);
    if (m_cur >= at) ++m_cur;
    Changed(h);
    return at;
  }

  int Find(int start, const CString& text, bool exact) const { return FindItem(m_items, start, text, exact); }

  // The text shown in the field, without the notifications of typing.
  void SetText(HWND h, const CString& text) {
    if (m_edit) {
      m_settingText = true;
      SendMessageW(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
      m_settingText = false;
    }
    DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
  }

  // SetWindowText on the combo box: a drop-down list can only show one of its
  // items (or nothing), so it selects the item of that text.
  LRESULT SetWindowTextFromCaller(HWND h, const CString& text) {
    if (Type(h) == CBS_DROPDOWNLIST) {
      if (text.IsEmpty()) {
        m_cur = -1;
      } else {
        int i = Find(-1, text, true);
        if (i < 0) return CB_ERR;
        m_cur = m_hot = i;
      }
      SetText(h, m_cur >= 0 ? m_items[static_cast<size_t>(m_cur)].text : CString());
    } else {
      SetText(h, text);
    }
    InvalidateRect(h, nullptr, TRUE);
    return TRUE;
  }

  void Changed(HWND h) {
    InvalidateRect(h, nullptr, TRUE);
    if (m_list) InvalidateRect(m_list, nullptr, TRUE);
  }

  void OnEditNotify(HWND h, UINT code) {
    switch (code) {
      case EN_CHANGE: {
        if (m_settingText) return;
        CString text = GetWindowTextString(m_edit);
        DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
        if (Valid(m_cur) && m_items[static_cast<size_t>(m_cur)].text != text) m_cur = -1;
        NotifyParent(h, CBN_EDITUPDATE);
        NotifyParent(h, CBN_EDITCHANGE);
        return;
      }
      case EN_SETFOCUS:
        NotifyParent(h, CBN_SETFOCUS);
        return;
      case EN_KILLFOCUS:
        CloseUp(h, false);
        NotifyParent(h, CBN_KILLFOCUS);
        return;
      default:
        return;
    }
  }

  void Drop(HWND h) {
    if (m_dropped || Type(h) == CBS_SIMPLE || !m_list) return;
    NotifyParent(h, CBN_DROPDOWN);
    RECT wr{};
    GetWindowRect(h, &wr);
    int ih = ItemHeight(h);
    (void)ih;
    m_hot = m_cur;
    m_dropped = true;
    SetWindowPos(m_list, HWND_TOP, wr.left, wr.bottom, DroppedWidth(h), ListHeight(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The list asks its combo box for its colours when it shows.
    HDC dc = GetDC(m_list);
    RequestColours(m_list, dc, WM_CTLCOLORLISTBOX);
    ReleaseDC(m_list, dc);
    Changed(h);
  }

  void CloseUp(HWND h, bool) {
    if (!m_dropped) return;
    m_dropped = false;
    ShowWindow(m_list, SW_HIDE);
    NotifyParent(h, CBN_SELENDCANCEL);
    NotifyParent(h, CBN_CLOSEUP);
    Changed(h);
  }

  // The user chose an item: the selection moves, the parent hears of it while
  // the field still shows the old text, then the field takes the new text.
  void Commit(HWND h, int i) {
    bool changed = i != m_cur;
    m_cur = m_hot = i;
    if (changed) NotifyParent(h, CBN_SELCHANGE);
    NotifyParent(h, CBN_SELENDOK);
    bool wasDropped = m_dropped;
    m_dropped = false;
    if (wasDropped) ShowWindow(m_list, SW_HIDE);
    if (Valid(m_cur)) SetText(h, m_items[static_cast<size_t>(m_cur)].text);
    if (wasDropped) NotifyParent(h, CBN_CLOSEUP);
    Changed(h);
  }

  void OnKey(HWND h, UINT vk) {
    int n = static_cast<int>(m_items.size());
    if (vk == VK_F4) {
      if (m_dropped) {
        Commit(h, m_hot >= 0 ? m_hot : m_cur);
      } else {
        Drop(h);
      }
      return;
    }
    if (m_dropped && vk == VK_RETURN) {
      if (Valid(m_hot)) {
        Commit(h, m_hot);
      } else {
        CloseUp(h, false);
      }
      return;
    }
    if (m_dropped && vk == VK_ESCAPE) {
      CloseUp(h, false);
      return;
    }
    if ((vk == VK_DOWN || vk == VK_UP) && n > 0) {
      int from = m_dropped ? m_hot : m_cur;
      int to = std::clamp(from < 0 ? 0 : from + (vk == VK_DOWN ? 1 : -1), 0, n - 1);
      if (m_dropped) {
        m_hot = to;
        InvalidateRect(m_list, nullptr, TRUE);
      } else if (to != m_cur) {
        m_cur = m_hot = to;
        NotifyParent(h, CBN_SELCHANGE);
        SetText(h, m_items[static_cast<size_t>(to)].text);
        Changed(h);
      }
    }
  }

  void OnChar(HWND h, char16_t c) {
    if (c < 0x20) return;
    LRESULT r = SendMessageW(h, WM_CHARTOITEM, MAKEWPARAM(c, static_cast<UINT>(m_cur)), reinterpret_cast<LPARAM>(m_list));
    int i = static_cast<int>(r);
    if (!Valid(i)) return;
    if (m_dropped) {
      m_hot = i;
      InvalidateRect(m_list, nullptr, TRUE);
    } else if (i != m_cur) {
      m_cur = m_hot = i;
      NotifyParent(h, CBN_SELCHANGE);
      SetText(h, m_items[static_cast<size_t>(i)].text);
      Changed(h);
    }
  }

  int ItemAt(HWND list, int x, int y) {
    RECT r{};
    GetClientRect(list, &r);
    if (x < 0 || x >= r.right || y < 0 || y >= r.bottom) return -1;
    int i = m_top + y / std::max(1, ItemHeight(m_self));
    return Valid(i) ? i : -1;
  }

  void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    bool enabled = IsEnabledChain(h);
    DWORD type = Type(h);
    SelectWindowFont(h, dc);
    if (type == CBS_SIMPLE) {
      EndPaint(h, &ps);
      return;
    }
    HBRUSH brush = RequestColours(h, dc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    if (brush) FillRect(dc, &r, brush);
    DrawFieldFrame(dc, r);
    RECT arrow{r.right - kArrowWidth, r.top + 1, r.right - 1, r.bottom - 1};
    DrawArrowButton(dc, arrow, enabled);
    if (type == CBS_DROPDOWNLIST) {
      RECT field{r.left + 2, r.top + 2, r.right - kArrowWidth - 1, r.bottom - 2};
      bool focused = GetFocus() == h && !m_dropped;
      if (OwnerDrawn(h)) {
        UINT state = ODS_COMBOBOXEDIT | (focused ? (ODS_SELECTED | ODS_FOCUS) : 0) | (enabled ? 0 : ODS_DISABLED);
        UINT item = m_cur >= 0 ? static_cast<UINT>(m_cur) : static_cast<UINT>(-1);
        SendDrawItem(GetParent(h), h, dc, ODT_COMBOBOX, item, ODA_DRAWENTIRE, state, field,
                     Valid(m_cur) ? m_items[static_cast<size_t>(m_cur)].data : 0);
      } else {
        if (focused) {
          FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
          SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (!enabled) {
          SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        SetBkMode(dc, TRANSPARENT);
        RECT t{field.left + 2, field.top, field.right, field.bottom};
        CString shown = GetWindowTextString(h);
        if (shown.IsEmpty() && !m_cue.IsEmpty()) {
          SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
          shown = m_cue;
        }
        DrawTextW(dc, shown, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
    }
    EndPaint(h, &ps);
  }

  void PaintList(HWND list, HWND combo) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(list, &ps);
    RECT r{};
    GetClientRect(list, &r);
    SelectWindowFont(combo, dc);
    HBRUSH brush = RequestColours(list, dc, WM_CTLCOLORLISTBOX);
    if (brush) FillRect(dc, &r, brush);
    int ih = ItemHeight(combo);
    bool enabled = IsEnabledChain(combo);
    for (int i = m_top; i < static_cast<int>(m_items.size()); ++i) {
      RECT item{0, (i - m_top) * ih, r.right, (i - m_top + 1) * ih};
      if (item.top >= r.bottom) break;
      bool selected = i == m_hot;
      if (OwnerDrawn(combo)) {
        UINT state = (selected ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED);
        SendDrawItem(GetParent(combo), combo, dc, ODT_COMBOBOX, static_cast<UINT>(i), ODA_DRAWENTIRE, state, item,
                     m_items[static_cast<size_t>(i)].data);
        continue;
      }
      if (selected) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      SetBkMode(dc, TRANSPARENT);
      RECT t{item.left + 2, item.top, item.right, item.bottom};
      DrawTextW(dc, m_items[static_cast<size_t>(i)].text, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    EndPaint(list, &ps);
  }
};

}  // namespace

void RegisterComboBox() {
  RegisterStateful<ComboState>(u"ComboBox", -1);
  WindowClass list;
  list.background = COLOR_WINDOW;
  RegisterWindowClass(u"ComboLBox", std::move(list));
}

}  // namespace platform::controls
