// The "SysTreeView32" class: a tree of items with text, item data, images and
// states, expansion, the caret (selected) item, hit testing and the
// notifications of selection and expansion.
#include <cstring>
#include <unordered_set>

#include "platform/ui/ControlCommon.h"

namespace platform::controls {

namespace {

constexpr int kRowHeight = 18;
constexpr int kIndent = 19;

struct TreeNode {
  CString text;
  LPARAM data = 0;
  UINT state = 0;
  int image = 0;
  int selectedImage = 0;
  int children = 0;  // the I_CHILDRENCALLBACK-free "has children" hint
  TreeNode* parent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> kids;
};

HTREEITEM ToHandle(TreeNode* n) { return reinterpret_cast<HTREEITEM>(n); }

class TreeViewState {
 public:
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(Insert(h, reinterpret_cast<TVINSERTSTRUCTW*>(l)));
      case TVM_DELETEITEM: {
        auto item = reinterpret_cast<HTREEITEM>(l);
        if (item == TVI_ROOT || !item) {
          DeleteChildren(h, &m_root);
        } else if (TreeNode* n = Node(item)) {
          Delete(h, n);
        } else {
          return FALSE;
        }
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      case TVM_GETCOUNT:
        return static_cast<LRESULT>(m_all.size());
      case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(Next(static_cast<UINT>(w), reinterpret_cast<HTREEITEM>(l)));
      case TVM_SELECTITEM:
        if (w == TVGN_CARET) return Select(h, Node(reinterpret_cast<HTREEITEM>(l)), TVC_UNKNOWN) ? TRUE : FALSE;
        if (w == TVGN_DROPHILITE) {
          m_drop = Node(reinterpret_cast<HTREEITEM>(l));
          InvalidateRect(h, nullptr, TRUE);
          return TRUE;
        }
        if (w == TVGN_FIRSTVISIBLE) return TRUE;
        return FALSE;
      case TVM_EXPAND:
        return Expand(h, Node(reinterpret_cast<HTREEITEM>(l)), static_cast<UINT>(w) & 3, TVC_UNKNOWN) ? TRUE : FALSE;
      case TVM_GETITEMW:
      case TVM_SETITEMW: {
        auto* item = reinterpret_cast<TVITEMW*>(l);
        TreeNode* n = item ? Node(item->hItem) : nullptr;
        if (!n) return FALSE;
        if (m == TVM_SETITEMW) {
          if (item->mask & TVIF_TEXT) n->text = CString(item->pszText ? item->pszText : u"");
          if (item->mask & TVIF_PARAM) n->data = item->lParam;
          if (item->mask & TVIF_IMAGE) n->image = item->iImage;
          if (item->mask & TVIF_SELECTEDIMAGE) n->selectedImage = item->iSelectedImage;
          if (item->mask & TVIF_CHILDREN) n->children = item->cChildren;
          if (item->mask & TVIF_STATE) n->state = (n->state & ~item->stateMask) | (item->state & item->stateMask);
          InvalidateRect(h, nullptr, TRUE);
        } else {
          if (item->mask & TVIF_TEXT) platform::CopyTextToBuffer(n->text, item->pszText, item->cchTextMax);
          if (item->mask & TVIF_PARAM) item->lParam = n->data;
          if (item->mask & TVIF_IMAGE) item->iImage = n->image;
          if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
          if (item->mask & TVIF_CHILDREN) item->cChildren = n->kids.empty() ? n->children : 1;
          if (item->mask & TVIF_STATE) item->state = n->state & item->stateMask;
        }
        return TRUE;
      }
      case TVM_GETITEMSTATE: {
        TreeNode* n = Node(reinterpret_cast<HTREEITEM>(w));
        return n ? static_cast<LRESULT>(n->state & static_cast<UINT>(l)) : 0;
      }
      case TVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(l);
        if (!r) return FALSE;
        HTREEITEM asked = nullptr;
        std::memcpy(&asked, r, sizeof asked);  // the item comes in the rectangle's first bytes
        TreeNode* n = Node(asked);
        if (!n) return FALSE;
        auto rows = Visible();
        auto it = std::find(rows.begin(), rows.end(), n);
        if (it == rows.end()) return FALSE;
        int row = static_cast<int>(it - rows.begin()) - m_top;
        RECT client{};
        GetClientRect(h, &client);
        int left = w ? Depth(n, h) * kIndent + kIndent : 0;
        int right = w ? left + TextWidth(h, n->text) + 6 : client.right;
        *r = RECT{left, row * kRowHeight, right, (row + 1) * kRowHeight};
        return TRUE;
      }
      case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(l);
        if (!info) return 0;
        info->hItem = HitTest(h, info->pt, &info->flags);
        return reinterpret_cast<LRESULT>(info->hItem);
      }
      case TVM_ENSUREVISIBLE: {
        TreeNode* n = Node(reinterpret_cast<HTREEITEM>(l));
        if (!n) return FALSE;
        for (TreeNode* p = n->parent; p && p != &m_root; p = p->parent) {
          if (!(p->state & TVIS_EXPANDED)) Expand(h, p, TVE_EXPAND, TVC_UNKNOWN);
        }
        auto rows = Visible();
        int i = static_cast<int>(std::find(rows.begin(), rows.end(), n) - rows.begin());
        RECT client{};
        GetClientRect(h, &client);
        int page = std::max(1, static_cast<int>(client.bottom / kRowHeight));
        if (i < m_top) m_top = i;
        if (i >= m_top + page) m_top = i - page + 1;
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      case TVM_SETIMAGELIST: {
        LRESULT old = reinterpret_cast<LRESULT>(m_images[w == TVSIL_STATE ? 1 : 0]);
        m_images[w == TVSIL_STATE ? 1 : 0] = reinterpret_cast<HIMAGELIST>(l);
        return old;
      }
      case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images[w == TVSIL_STATE ? 1 : 0]);
      case TVM_GETINDENT:
        return kIndent;
      case TVM_SETINDENT:
        return TRUE;
      case TVM_GETITEMHEIGHT:
        return kRowHeight;
      case TVM_GETVISIBLECOUNT: {
        RECT client{};
        GetClientRect(h, &client);
        return client.bottom / kRowHeight;
      }
      case TVM_SORTCHILDREN: {
        TreeNode* n = reinterpret_cast<HTREEITEM>(l) == TVI_ROOT || !l ? &m_root : Node(reinterpret_cast<HTREEITEM>(l));
        if (!n) return FALSE;
        std::stable_sort(n->kids.begin(), n->kids.end(),
                         [](const auto& a, const auto& b) { return a->text.CompareNoCase(b->text) < 0; });
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        OnButtonDown(h, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, m == WM_RBUTTONDOWN);
        return 0;
      case WM_LBUTTONDBLCLK: {
        NMHDR nm;
        NotifyParent(h, &nm, NM_DBLCLK);
        return 0;
      }
      case WM_KEYDOWN:
        OnKey(h, static_cast<UINT>(w));
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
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
  TreeNode m_root;
  std::unordered_set<TreeNode*> m_all;
  TreeNode* m_caret = nullptr;
  TreeNode* m_drop = nullptr;
  HIMAGELIST m_images[2] = {};
  int m_top = 0;

  TreeNode* Node(HTREEITEM item) const {
    auto* n = reinterpret_cast<TreeNode*>(item);
    return m_all.count(n) ? n : nullptr;
  }

  TreeNode* ParentOf(HTREEITEM item) {
    if (!item || item == TVI_ROOT) return &m_root;
    return Node(item);
  }

  HTREEITEM Insert(HWND h, TVINSERTSTRUCTW* in) {
    if (!in) return nullptr;
    TreeNode* parent = ParentOf(in->hParent);
    if (!parent) return nullptr;
    auto node = std::make_unique<TreeNode>();
    const TVITEMW& it = in->item;
    if (it.mask & TVIF_TEXT) node->text = CString(it.pszText ? it.pszText : u"");
    if (it.mask & TVIF_PARAM) node->data = it.lParam;
    if (it.mask & TVIF_IMAGE) node->image = it.iImage;
    if (it.mask & TVIF_SELECTEDIMAGE) node->selectedImage = it.iSelectedImage;
    if (it.mask & TVIF_CHILDREN) node->children = it.cChildren;
    if (it.mask & TVIF_STATE) node->state = it.state & it.stateMask;
    node->parent = parent;
    auto& kids = parent->kids;
    size_t at = kids.size();
    if (in->hInsertAfter == TVI_FIRST) {
      at = 0;
    } else if (in->hInsertAfter == TVI_SORT) {
      at = 0;
      while (at < kids.size() && kids[at]->text.CompareNoCase(node->text) <= 0) ++at;
    } else if (in->hInsertAfter && in->hInsertAfter != TVI_LAST) {
      for (size_t i = 0; i < kids.size(); ++i) {
        if (ToHandle(kids[i].get()) == in->hInsertAfter) at = i + 1;
      }
    }
    TreeNode* raw = node.get();
    kids.insert(kids.begin() + static_cast<long>(at), std::move(node));
    m_all.insert(raw);
    InvalidateRect(h, nullptr, TRUE);
    return ToHandle(raw);
  }

  void Forget(HWND h, TreeNode* n) {
    for (auto& k : n->kids) Forget(h, k.get());
    NMTREEVIEWW nm;
    nm.itemOld.hItem = ToHandle(n);
    nm.itemOld.lParam = n->data;
    NotifyParent(h, &nm.hdr, TVN_DELETEITEM);
    if (m_caret == n) m_caret = nullptr;
    if (m_drop == n) m_drop = nullptr;
    m_all.erase(n);
  }

  void Delete(HWND h, TreeNode* n) {
    Forget(h, n);
    auto& kids = n->parent->kids;
    kids.erase(std::remove_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; }), kids.end());
  }

  void DeleteChildren(HWND h, TreeNode* n) {
    for (auto& k : n->kids) Forget(h, k.get());
    n->kids.clear();
    m_top = 0;
  }

  static TreeNode* Sibling(TreeNode* n, int step) {
    if (!n || !n->parent) return nullptr;
    auto& kids = n->parent->kids;
    for (size_t i = 0; i < kids.size(); ++i) {
      if (kids[i].get() != n) continue;
      long j = static_cast<long>(i) + step;
      return (j >= 0 && j < static_cast<long>(kids.size())) ? kids[static_cast<size_t>(j)].get() : nullptr;
    }
    return nullptr;
  }

  std::vector<TreeNode*> Visible() const {
    std::vector<TreeNode*> rows;
    std::function<void(const TreeNode*)> walk = [&](const TreeNode* n) {
      for (auto& k : n->kids) {
        rows.push_back(k.get());
        if (k->state & TVIS_EXPANDED) walk(k.get());
      }
    };
    walk(&m_root);
    return rows;
  }

  HTREEITEM Next(UINT code, HTREEITEM item) {
    switch (code) {
      case TVGN_ROOT:
        return m_root.kids.empty() ? nullptr : ToHandle(m_root.kids.front().get());
      case TVGN_CARET:
        return ToHandle(m_caret);
      case TVGN_DROPHILITE:
        return ToHandle(m_drop);
      case TVGN_FIRSTVISIBLE: {
        auto rows = Visible();
        return m_top < static_cast<int>(rows.size()) ? ToHandle(rows[static_cast<size_t>(m_top)]) : nullptr;
      }
      default:
        break;
    }
    TreeNode* n = Node(item);
    if (!n) {
      if (code == TVGN_CHILD && (!item || item == TVI_ROOT)) return Next(TVGN_ROOT, nullptr);
      return nullptr;
    }
    switch (code) {
      case TVGN_NEXT: return ToHandle(Sibling(n, 1));
      case TVGN_PREVIOUS: return ToHandle(Sibling(n, -1));
      case TVGN_PARENT: return n->parent == &m_root ? nullptr : ToHandle(n->parent);
      case TVGN_CHILD: return n->kids.empty() ? nullptr : ToHandle(n->kids.front().get());
      case TVGN_NEXTVISIBLE:
      case TVGN_PREVIOUSVISIBLE: {
        auto rows = Visible();
        auto it = std::find(rows.begin(), rows.end(), n);
        if (it == rows.end()) return nullptr;
        if (code == TVGN_NEXTVISIBLE) return (it + 1) == rows.end() ? nullptr : ToHandle(*(it + 1));
        return it == rows.begin() ? nullptr : ToHandle(*(it - 1));
      }
      default: return nullptr;
    }
  }

  bool Select(HWND h, TreeNode* n, UINT action) {
    if (n == m_caret) return true;
    NMTREEVIEWW nm;
    nm.action = action;
    nm.itemOld.hItem = ToHandle(m_caret);
    nm.itemOld.lParam = m_caret ? m_caret->data : 0;
    nm.itemNew.hItem = ToHandle(n);
    nm.itemNew.lParam = n ? n->data : 0;
    if (NotifyParent(h, &nm.hdr, TVN_SELCHANGINGW)) return false;
    if (m_caret) m_caret->state &= ~TVIS_SELECTED;
    m_caret = n;
    if (n) n->state |= TVIS_SELECTED;
    NotifyParent(h, &nm.hdr, TVN_SELCHANGEDW);
    InvalidateRect(h, nullptr, TRUE);
    return true;
  }

  bool Expand(HWND h, TreeNode* n, UINT how, UINT action) {
    if (!n) return false;
    bool expanded = (n->state & TVIS_EXPANDED) != 0;
    bool want = how == TVE_TOGGLE ? !expanded : how == TVE_EXPAND;
    if (want == expanded) return true;
    NMTREEVIEWW nm;
    nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew.hItem = ToHandle(n);
    nm.itemNew.lParam = n->data;
    nm.itemNew.state = n->state;
    (void)action;
    if (NotifyParent(h, &nm.hdr, TVN_ITEMEXPANDINGW)) return false;
    if (want) {
      n->state |= TVIS_EXPANDED;
    } else {
      n->state &= ~TVIS_EXPANDED;
      // A collapsed item takes the caret from a hidden descendant.
      for (TreeNode* p = m_caret; p; p = p->parent) {
        if (p->parent == n) {
          Select(h, n, TVC_UNKNOWN);
          break;
        }
      }
    }
    nm.itemNew.state = n->state;
    NotifyParent(h, &nm.hdr, TVN_ITEMEXPANDEDW);
    InvalidateRect(h, nullptr, TRUE);
    return true;
  }

  int Depth(const TreeNode* n, HWND h) const {
    int d = 0;
    for (const TreeNode* p = n->parent; p && p != &m_root; p = p->parent) ++d;
    if (StyleOf(h) & TVS_LINESATROOT) ++d;
    return d;
  }

  HTREEITEM HitTest(HWND h, POINT p, UINT* flags) {
    auto rows = Visible();
    *flags = TVHT_NOWHERE;
    if (p.y < 0) return nullptr;
    int i = m_top + p.y / kRowHeight;
    if (i >= static_cast<int>(rows.size())) return nullptr;
    TreeNode* n = rows[static_cast<size_t>(i)];
    int depth = Depth(n, h);
    int buttonRight = depth * kIndent;
    int labelLeft = buttonRight + (m_images[0] ? kIndent : 0);
    if (p.x < buttonRight - kIndent) {
      *flags = TVHT_ONITEMINDENT;
    } else if (p.x < buttonRight) {
      *flags = TVHT_ONITEMBUTTON;
    } else if (p.x < labelLeft) {
      *flags = TVHT_ONITEMICON;
    } else if (p.x < labelLeft + TextWidth(h, n->text) + 6) {
      *flags = TVHT_ONITEMLABEL;
    } else {
      *flags = TVHT_ONITEMRIGHT;
    }
    return ToHandle(n);
  }

  void OnButtonDown(HWND h, POINT p, bool right) {
    if (!IsEnabledChain(h)) return;
    SetFocus(h);
    UINT flags = 0;
    TreeNode* n = Node(HitTest(h, p, &flags));
    if (!right && n && (flags & TVHT_ONITEMBUTTON) && (!n->kids.empty() || n->children)) {
      Expand(h, n, TVE_TOGGLE, TVC_BYMOUSE);
    } else if (!right && n && (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT))) {
      Select(h, n, TVC_BYMOUSE);
    }
    NMHDR nm;
    NotifyParent(h, &nm, right ? NM_RCLICK : NM_CLICK);
  }

  void OnKey(HWND h, UINT vk) {
    auto rows = Visible();
    if (rows.empty()) return;
    auto it = std::find(rows.begin(), rows.end(), m_caret);
    long i = it == rows.end() ? -1 : static_cast<long>(it - rows.begin());
    switch (vk) {
      case VK_DOWN: Select(h, rows[static_cast<size_t>(std::min<long>(i + 1, static_cast<long>(rows.size()) - 1))], TVC_BYKEYBOARD); break;
      case VK_UP: Select(h, rows[static_cast<size_t>(std::max<long>(i - 1, 0))], TVC_BYKEYBOARD); break;
      case VK_RIGHT: if (m_caret) Expand(h, m_caret, TVE_EXPAND, TVC_BYKEYBOARD); break;
      case VK_LEFT:
        if (m_caret && (m_caret->state & TVIS_EXPANDED)) {
          Expand(h, m_caret, TVE_COLLAPSE, TVC_BYKEYBOARD);
        } else if (m_caret && m_caret->parent != &m_root) {
          Select(h, m_caret->parent, TVC_BYKEYBOARD);
        }
        break;
      default: break;
    }
  }

  void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r{};
    GetClientRect(h, &r);
    SelectWindowFont(h, dc);
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    bool focused = GetFocus() == h;
    auto rows = Visible();
    for (int i = m_top; i < static_cast<int>(rows.size()); ++i) {
      TreeNode* n = rows[static_cast<size_t>(i)];
      int y = (i - m_top) * kRowHeight;
      if (y >= r.bottom) break;
      int x = Depth(n, h) * kIndent;
      if ((StyleOf(h) & TVS_HASBUTTONS) && (!n->kids.empty() || n->children)) {
        RECT box{x - 14, y + 4, x - 5, y + 13};
        FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
        RECT minus{box.left + 2, y + 8, box.right - 2, y + 9};
        FillRect(dc, &minus, GetSysColorBrush(COLOR_WINDOWTEXT));
        if (!(n->state & TVIS_EXPANDED)) {
          RECT plus{x - 10, box.top + 2, x - 9, box.bottom - 2};
          FillRect(dc, &plus, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
      }
      if (m_images[0]) x += kIndent;
      RECT label{x, y, x + TextWidth(h, n->text) + 6, y + kRowHeight};
      bool selected = (n == m_caret && (focused || (StyleOf(h) & TVS_SHOWSELALWAYS))) || n == m_drop;
      if (selected) FillRect(dc, &label, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      SetTextColor(dc, selected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
      RECT t{label.left + 3, label.top, label.right, label.bottom};
      DrawTextW(dc, n->text, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    DrawFieldFrame(dc, r);
    EndPaint(h, &ps);
  }
};

}  // namespace

void RegisterTreeView() { RegisterStateful<TreeViewState>(u"SysTreeView32", -1); }

}  // namespace platform::controls
