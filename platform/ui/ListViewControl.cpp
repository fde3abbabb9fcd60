// The "SysListView32" class in report view: columns, items with sub-item
// texts, item data and states, hit testing, item rectangles and the
// notifications of selection changes and clicks.
#include "platform/ui/ControlCommon.h"

namespace platform::controls {

namespace {

constexpr int kHeaderHeight = 24;
constexpr int kRowHeight = 18;

struct LvColumn {
  CString text;
  int width = 60;
  int fmt = LVCFMT_LEFT;
};

struct LvItem {
  std::vector<CString> texts;  // per column
  LPARAM data = 0;
  UINT state = 0;
  int image = -1;
};

class ListViewState {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(m_items.size());
      case LVM_INSERTCOLUMNW: {
        auto* c = reinterpret_cast<LVCOLUMNW*>(l);
        if (!c) return -1;
        int at = std::clamp(static_cast<int>(w), 0, static_cast<int>(m_columns.size()));
        LvColumn col;
        if (c->mask & LVCF_TEXT) col.text = CString(c->pszText ? c->pszText : u"");
        if (c->mask & LVCF_WIDTH) col.width = c->cx;
        if (c->mask & LVCF_FMT) col.fmt = c->fmt;
        m_columns.insert(m_columns.begin() + at, col);
        for (auto& item : m_items) {
          if (static_cast<int>(item.texts.size()) > at) item.texts.insert(item.texts.begin() + at, CString());
        }
        InvalidateRect(h, nullptr, TRUE);
        return at;
      }
      case LVM_DELETECOLUMN: {
        int i = static_cast<int>(w);
        if (i < 0 || i >= static_cast<int>(m_columns.size())) return FALSE;
        m_columns.erase(m_columns.begin() + i);
        for (auto& item : m_items) {
          if (static_cast<int>(item.texts.size()) > i) item.texts.erase(item.texts.begin() + i);
        }
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      case LVM_GETCOLUMNWIDTH:
        return (static_cast<int>(w) < static_cast<int>(m_columns.size())) ? m_columns[w].width : 0;
      case LVM_SETCOLUMNWIDTH: {
        int i = static_cast<int>(w);
        if (i < 0 || i >= static_cast<int>(m_columns.size())) return FALSE;
        int cx = static_cast<int>(static_cast<short>(LOWORD(static_cast<ULONG_PTR>(l))));
        if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
          int widest = cx == LVSCW_AUTOSIZE_USEHEADER ? TextWidth(h, m_columns[static_cast<size_t>(i)].text) : 0;
          for (auto& item : m_items) widest = std::max(widest, TextWidth(h, Text(item, i)));
          cx = widest + 12;
        }
        m_columns[static_cast<size_t>(i)].width = cx;
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      case LVM_GETCOLUMNW:
      case LVM_SETCOLUMNW: {
        auto* c = reinterpret_cast<LVCOLUMNW*>(l);
        int i = static_cast<int>(w);
        if (!c || i < 0 || i >= static_cast<int>(m_columns.size())) return FALSE;
        LvColumn& col = m_columns[static_cast<size_t>(i)];
        if (m == LVM_SETCOLUMNW) {
          if (c->mask & LVCF_TEXT) col.text = CString(c->pszText ? c->pszText : u"");
          if (c->mask & LVCF_WIDTH) col.width = c->cx;
          if (c->mask & LVCF_FMT) col.fmt = c->fmt;
          InvalidateRect(h, nullptr, TRUE);
        } else {
          if (c->mask & LVCF_WIDTH) c->cx = col.width;
          if (c->mask & LVCF_FMT) c->fmt = col.fmt;
          if ((c->mask & LVCF_TEXT) && c->pszText) platform::CopyTextToBuffer(col.text, c->pszText, c->cchTextMax);
        }
        return TRUE;
      }
      case LVM_INSERTITEMW: {
        auto* it = reinterpret_cast<LVITEMW*>(l);
        if (!it) return -1;
        int at = std::clamp(it->iItem, 0, static_cast<int>(m_items.size()));
        LvItem item;
        if (it->mask & LVIF_TEXT) SetText(item, 0, CString(it->pszText ? it->pszText : u""));
        if (it->mask & LVIF_PARAM) item.data = it->lParam;
        if (it->mask & LVIF_IMAGE) item.image = it->iImage;
        if (it->mask & LVIF_STATE) item.state = it->state & it->stateMask;
        m_items.insert(m_items.begin() + at, item);
        if (m_mark >= at) ++m_mark;
        NMLISTVIEW nm;
        nm.iItem = at;
        NotifyParent(h, &nm.hdr, LVN_INSERTITEM);
        Invalidate(h);
        return at;
      }
      case LVM_DELETEITEM: {
        int i = static_cast<int>(w);
        if (!Valid(i)) return FALSE;
        NMLISTVIEW nm;
        nm.iItem = i;
        nm.lParam = m_items[static_cast<size_t>(i)].data;
        NotifyParent(h, &nm.hdr, LVN_DELETEITEM);
        m_items.erase(m_items.begin() + i);
        if (m_mark == i) {
          m_mark = -1;
        } else if (m_mark > i) {
          --m_mark;
        }
        Invalidate(h);
        return TRUE;
      }
      case LVM_DELETEALLITEMS: {
        NMLISTVIEW nm;
        NotifyParent(h, &nm.hdr, LVN_DELETEALLITEMS);
        m_items.clear();
        m_mark = -1;
        m_top = 0;
        Invalidate(h);
        return TRUE;
      }
      case LVM_GETITEMW:
      case LVM_SETITEMW: {
        auto* it = reinterpret_cast<LVITEMW*>(l);
        if (!it || !Valid(it->iItem)) return FALSE;
        LvItem& item = m_items[static_cast<size_t>(it->iItem)];
        if (m == LVM_SETITEMW) {
          if (it->mask & LVIF_TEXT) SetText(item, it->iSubItem, CString(it->pszText ? it->pszText : u""));
          if (it->mask & LVIF_PARAM) item.data = it->lParam;
          if (it->mask & LVIF_IMAGE) item.image = it->iImage;
          if (it->mask & LVIF_STATE) ChangeState(h, it->iItem, it->state, it->stateMask);
          Invalidate(h);
        } else {
          if ((it->mask & LVIF_TEXT) && it->pszText) platform::CopyTextToBuffer(Text(item, it->iSubItem), it->pszText, it->cchTextMax);
          if (it->mask & LVIF_PARAM) it->lParam = item.data;
          if (it->mask & LVIF_IMAGE) it->iImage = item.image;
          if (it->mask & LVIF_STATE) it->state = item.state & it->stateMask;
        }
        return TRUE;
      }
      case LVM_SETITEMTEXTW: {
        auto* it = reinterpret_cast<LVITEMW*>(l);
        if (!it || !Valid(static_cast<int>(w))) return FALSE;
        SetText(m_items[w], it->iSubItem, CString(it->pszText ? it->pszText : u""));
        Invalidate(h);
        return TRUE;
      }
      case LVM_GETITEMTEXTW: {
        auto* it = reinterpret_cast<LVITEMW*>(l);
        if (!it || !Valid(static_cast<int>(w)) || !it->pszText) return 0;
        return platform::CopyTextToBuffer(Text(m_items[w], it->iSubItem), it->pszText, it->cchTextMax);
      }
      case LVM_SETITEMSTATE: {
        auto* it = reinterpret_cast<LVITEMW*>(l);
        if (!it) return FALSE;
        int i = static_cast<int>(static_cast<LONG_PTR>(w));
        if (i == -1) {
          for (int k = 0; k < static_cast<int>(m_items.size()); ++k) ChangeState(h, k, it->state, it->stateMask);
        } else if (Valid(i)) {
          ChangeState(h, i, it->state, it->stateMask);
        } else {
          return FALSE;
        }
        Invalidate(h);
        return TRUE;
      }
      case LVM_GETITEMSTATE:
        return Valid(static_cast<int>(w)) ? static_cast<LRESULT>(m_items[w].state & static_cast<UINT>(l)) : 0;
      case LVM_GETNEXTITEM: {
        int start = static_cast<int>(static_cast<LONG_PTR>(w));
        UINT flags = static_cast<UINT>(l);
        for (int i = start + 1; i < static_cast<int>(m_items.size()); ++i) {
          UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED);
          if ((m_items[static_cast<size_t>(i)].state & want) == want) return i;
        }
        return -1;
      }
      case LVM_GETSELECTEDCOUNT:
        return std::count_if(m_items.begin(), m_items.end(), [](const LvItem& i) { return (i.state & LVIS_SELECTED) != 0; });
      case LVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(l);
        int i = static_cast<int>(w);
        if (!r || !Valid(i)) return FALSE;
        int code = r->left;
        *r = ItemRect(h, i);
        if (code == LVIR_LABEL && !m_columns.empty()) r->right = r->left + m_columns[0].width;
        return TRUE;
      }
      case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(l);
        if (!info) return -1;
        info->iItem = HitTest(h, info->pt, &info->flags);
        return info->iItem;
      }
      case LVM_ENSUREVISIBLE: {
        int i = static_cast<int>(w);
        if (!Valid(i)) return FALSE;
        int rows = RowsPerPage(h);
        if (i < m_top) m_top = i;
        if (rows > 0 && i >= m_top + rows) m_top = i - rows + 1;
        Invalidate(h);
        return TRUE;
      }
      case LVM_GETTOPINDEX:
        return m_top;
      case LVM_GETCOUNTPERPAGE:
        return RowsPerPage(h);
      case LVM_SETIMAGELIST: {
        LRESULT old = reinterpret_cast<LRESULT>(m_images[w % 3]);
        m_images[w % 3] = reinterpret_cast<HIMAGELIST>(l);
        return old;
      }
      case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images[w % 3]);
      case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = m_exStyle;
        DWORD mask = w ? static_cast<DWORD>(w) : ~0u;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(l) & mask);
        return old;
      }
      case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_exStyle;
      case LVM_SETBKCOLOR:
        m_back = static_cast<COLORREF>(l);
        return TRUE;
      case LVM_GETBKCOLOR:
        return m_back;
      case LVM_SETTEXTCOLOR:
        m_text = static_cast<COLORREF>(l);
        return TRUE;
      case LVM_REDRAWITEMS:
        Invalidate(h);
        return TRUE;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        OnButtonDown(h, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, m == WM_RBUTTONDOWN);
        return 0;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP: {
        NMLISTVIEW nm;
        UINT flags = 0;
        nm.ptAction = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        nm.iItem = HitTest(h, nm.ptAction, &flags);
        NotifyParent(h, &nm.hdr, m == WM_LBUTTONUP ? NM_CLICK : NM_RCLICK);
        return 0;
      }
      case WM_LBUTTONDBLCLK: {
        NMLISTVIEW nm;
        UINT flags = 0;
        nm.ptAction = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        nm.iItem = HitTest(h, nm.ptAction, &flags);
        NotifyParent(h, &nm.hdr, NM_DBLCLK);
        return 0;
      }
      case WM_KEYDOWN:
        OnKey(h, static_cast<UINT>(w));
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS: {
        NMHDR nm;
        NotifyParent(h, &nm, m == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        Invalidate(h);
        return 0;
      }
      case WM_PAINT:
        Paint(h);
        return 0;
      default:
        return DefWindowProcW(h, m, w, l);
    }
  }

 private:
  std::vector<LvColumn> m_columns;
  std::vector<LvItem> m_items;
  HIMAGELIST m_images[3] = {};
  DWORD m_exStyle = 0;
  COLORREF m_back = CLR_NONE;
  COLORREF m_text = CLR_NONE;
  int m_top = 0;
  int m_mark = -1;

  bool Valid(int i) const { return i >= 0 && i < static_cast<int>(m_items.size()); }
  static int HeaderHeight(HWND h) { return (StyleOf(h) & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight; }
  static int RowsPerPage(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return std::max(0, (r.bottom - HeaderHeight(h)) / kRowHeight);
  }
  static void Invalidate(HWND h) { InvalidateRect(h, nullptr, TRUE); }

  static CString Text(const LvItem& item, int column) {
    return (column >= 0 && column < static_cast<int>(item.texts.size())) ? item.texts[static_cast<size_t>(column)] : CString();
  }
  static void SetText(LvItem& item, int column, const CString& text) {
    if (column < 0) return;
    if (static_cast<int>(item.texts.size()) <= column) item.texts.resize(static_cast<size_t>(column) + 1);
    item.texts[static_cast<size_t>(column)] = text;
  }

  int TotalWidth(HWND h) const {
    int w = 0;
    for (auto& c : m_columns) w += c.width;
    if (m_columns.empty()) {
      RECT r{};
      GetClientRect(h, &r);
      w = r.right;
    }
    return w;
  }

  RECT ItemRect(HWND h, int i) const {
    int top = HeaderHeight(h) + (i - m_top) * kRowHeight;
    return RECT{0, top, TotalWidth(h), top + kRowHeight};
  }

  int HitTest(HWND h, POINT p, UINT* flags) const {
    RECT client{};
    GetClientRect(h, &client);
    *flags = LVHT_NOWHERE;
    if (p.y < HeaderHeight(h)) {
      if (p.y < 0) *flags = LVHT_ABOVE;
      return -1;
    }
    if (p.y >= client.bottom) {
      *flags = LVHT_BELOW;
      return -1;
    }
    int i = m_top + (p.y - HeaderHeight(h)) / kRowHeight;
    if (!Valid(i) || p.x < 0 || p.x >= TotalWidth(h)) return -1;
    *flags = LVHT_ONITEMLABEL;
    return i;
  }

  void ChangeState(HWND h, int i, UINT state, UINT mask) {
    LvItem& item = m_items[static_cast<size_t>(i)];
    UINT old = item.state;
    UINT now = (old & ~mask) | (state & mask);
    if (now == old) return;
    item.state = now;
    if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED)) m_mark = i;
    NMLISTVIEW nm;
    nm.iItem = i;
    nm.uOldState = old;
    nm.uNewState = now;
    nm.uChanged = LVIF_STATE;
    nm.lParam = item.data;
    NotifyParent(h, &nm.hdr, LVN_ITEMCHANGED);
  }

  void SelectOnly(HWND h, int i) {
    for (int k = 0; k < static_cast<int>(m_items.size()); ++k) {
      if (k != i) ChangeState(h, k, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (Valid(i)) ChangeState(h, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Invalidate(h);
  }

  void OnButtonDown(HWND h, POINT p, bool right) {
    if (!IsEnabledChain(h)) return;
    SetFocus(h);
    UINT flags = 0;
    int i = HitTest(h, p, &flags);
    if (i < 0) {
      if (!right && !(StyleOf(h) & LVS_SHOWSELALWAYS)) SelectOnly(h, -1);
      return;
    }
    if (!(StyleOf(h) & LVS_SINGLESEL) && (GetKeyState(VK_CONTROL) & 0x8000)) {
      ChangeState(h, i, (m_items[static_cast<size_t>(i)].state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
      Invalidate(h);
      return;
    }
    SelectOnly(h, i);
  }

  void OnKey(HWND h, UINT vk) {
    int n = static_cast<int>(m_items.size());
    if (n == 0) return;
    int focus = -1;
    for (int i = 0; i < n; ++i) {
      if (m_items[static_cast<size_t>(i)].state & LVIS_FOCUSED) focus = i;
    }
    int to = focus;
    if (vk == VK_DOWN) to = std::min(n - 1, focus + 1);
    if (vk == VK_UP) to = std::max(0, focus - 1);
    if (vk == VK_HOME) to = 0;
    if (vk == VK_END) to = n - 1;
    if (to != focus && to >= 0) SelectOnly(h, to);
  }

  void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    SelectWindowFont(h, dc);
    HBRUSH back = m_back == CLR_NONE ? GetSysColorBrush(COLOR_WINDOW) : CreateSolidBrush(m_back);
    FillRect(dc, &r, back);
    if (m_back != CLR_NONE) DeleteObject(back);
    SetBkMode(dc, TRANSPARENT);
    int header = HeaderHeight(h);
    if (header) {
      RECT hr{0, 0, r.right, header};
      FillRect(dc, &hr, GetSysColorBrush(COLOR_BTNFACE));
      int x = 0;
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      for (auto& c : m_columns) {
        RECT cell{x + 6, 0, x + c.width - 4, header};
        DrawTextW(dc, c.text, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        RECT sep{x + c.width - 1, 3, x + c.width, header - 3};
        FillRect(dc, &sep, GetSysColorBrush(COLOR_BTNSHADOW));
        x += c.width;
      }
      RECT line{0, header - 1, r.right, header};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    bool focused = GetFocus() == h;
    bool fullRow = (m_exStyle & LVS_EX_FULLROWSELECT) != 0;
    for (int i = m_top; i < static_cast<int>(m_items.size()); ++i) {
      RECT row = ItemRect(h, i);
      if (row.top >= r.bottom) break;
      const LvItem& item = m_items[static_cast<size_t>(i)];
      bool selected = (item.state & LVIS_SELECTED) && (focused || (StyleOf(h) & LVS_SHOWSELALWAYS));
      int x = 0;
      for (size_t c = 0; c < std::max<size_t>(m_columns.size(), 1); ++c) {
        int width = m_columns.empty() ? r.right : m_columns[c].width;
        RECT cell{x, row.top, x + width, row.bottom};
        bool highlight = selected && (fullRow || c == 0);
        if (highlight) FillRect(dc, &cell, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        SetTextColor(dc, highlight && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                              : (m_text == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : m_text));
        RECT t{cell.left + 6, cell.top, cell.right - 2, cell.bottom};
        UINT align = (!m_columns.empty() && m_columns[c].fmt == LVCFMT_RIGHT) ? DT_RIGHT
                     : (!m_columns.empty() && m_columns[c].fmt == LVCFMT_CENTER) ? DT_CENTER : DT_LEFT;
        DrawTextW(dc, Text(item, static_cast<int>(c)), &t, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | align);
        x += width;
      }
      if (m_exStyle & LVS_EX_GRIDLINES) {
        RECT g{0, row.bottom - 1, TotalWidth(h), row.bottom};
        FillRect(dc, &g, GetSysColorBrush(COLOR_3DLIGHT));
      }
    }
    DrawFieldFrame(dc, r);
    EndPaint(h, &ps);
  }
};

}  // namespace

void RegisterListView() { RegisterStateful<ListViewState>(u"SysListView32", -1); }

}  // namespace platform::controls
