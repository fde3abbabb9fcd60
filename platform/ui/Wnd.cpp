// Window objects: handle maps, subclassing, message dispatch and reflection.
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Screen.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WindowObserver.h"

struct CWnd::ProcSlot {
  CWnd* owner = nullptr;
  platform::WindowProc super;
};

namespace {

struct HandleMaps {
  std::mutex lock;
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

HandleMaps& Maps() {
  static HandleMaps* maps = new HandleMaps;
  return *maps;
}

// Wrappers of windows this thread destroyed, kept until it is idle.
std::vector<std::unique_ptr<CWnd>>& RetiredWrappers() {
  thread_local std::vector<std::unique_ptr<CWnd>> retired;
  return retired;
}

// Temporary wrappers leave the map when their window goes.
class TemporaryWrapperCleaner : public platform::IWindowObserver {
 public:
  void OnWindowDestroyed(HWND hwnd) override {
    std::unique_ptr<CWnd> gone;
    {
      std::lock_guard<std::mutex> hold(Maps().lock);
      auto it = Maps().temporary.find(hwnd);
      if (it == Maps().temporary.end()) return;
      gone = std::move(it->second);
      Maps().temporary.erase(it);
    }
    gone->m_hWnd = nullptr;
    RetiredWrappers().push_back(std::move(gone));
  }
};

void EnsureCleaner() {
  static TemporaryWrapperCleaner* cleaner = [] {
    auto* c = new TemporaryWrapperCleaner;
    platform::AddWindowObserver(c);
    return c;
  }();
  (void)cleaner;
}

bool InRange(UINT v, UINT first, UINT last) { return v >= first && v <= last; }

// The first entry that matches, the most derived class's map first; that
// entry alone decides, as in the framework.
template <typename F>
const platform::MessageMapEntry* FindEntry(const platform::MessageMap* map, F&& matches) {
  for (const platform::MessageMap* m = map; m; m = m->base) {
    for (const auto& e : m->entries) {
      if (matches(e)) return &e;
    }
  }
  return nullptr;
}

bool IsColourMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// The control an owner-draw or colour message of a parent is about.
HWND ReflectionSource(HWND self, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      return d && d->CtlType != ODT_MENU ? d->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      return m && m->CtlType != ODT_MENU ? GetDlgItem(self, static_cast<int>(m->CtlID)) : nullptr;
    }
    case WM_COMPAREITEM: {
      auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      return c ? c->hwndItem : nullptr;
    }
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
      return reinterpret_cast<HWND>(lParam);
    default:
      return IsColourMessage(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
  }
}

}  // namespace

CWnd::~CWnd() {
  *m_alive = false;
  if (m_hWnd && ::IsWindow(m_hWnd) && m_slot && FromHandlePermanent(m_hWnd) == this) {
    // The window goes with its object, as the framework does; its messages no
    // longer reach this half-destroyed object.
    HWND h = m_hWnd;
    m_slot->owner = nullptr;
    Detach();
    ::DestroyWindow(h);
  } else if (m_hWnd) {
    Detach();
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  if (!hwnd) return nullptr;
  std::lock_guard<std::mutex> hold(Maps().lock);
  auto it = Maps().permanent.find(hwnd);
  return it == Maps().permanent.end() ? nullptr : it->second;
}

void CWnd::DeleteTempMap() {
  // Destroying a wrapper may retire more; take the list first.
  while (!RetiredWrappers().empty()) {
    std::vector<std::unique_ptr<CWnd>> batch;
    batch.swap(RetiredWrappers());
  }
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd || !::IsWindow(hwnd)) return nullptr;
  if (CWnd* p = FromHandlePermanent(hwnd)) return p;
  EnsureCleaner();
  std::lock_guard<std::mutex> hold(Maps().lock);
  auto& slot = Maps().temporary[hwnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hwnd;
  }
  return slot.get();
}

BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd || !::IsWindow(hwnd)) return FALSE;
  std::lock_guard<std::mutex> hold(Maps().lock);
  if (Maps().permanent.count(hwnd)) return FALSE;
  Maps().permanent[hwnd] = this;
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (!h) return nullptr;
  {
    std::lock_guard<std::mutex> hold(Maps().lock);
    auto it = Maps().permanent.find(h);
    if (it != Maps().permanent.end() && it->second == this) Maps().permanent.erase(it);
  }
  if (m_slot) m_slot->owner = nullptr;
  m_slot.reset();
  m_hWnd = nullptr;
  return h;
}

void CWnd::InstallProcedure() {
  m_slot = std::make_shared<ProcSlot>();
  m_slot->owner = this;
  std::shared_ptr<ProcSlot> slot = m_slot;
  m_slot->super = platform::SetWindowProc(m_hWnd, [slot](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (slot->owner) return slot->owner->Dispatch(m, w, l);
    return slot->super ? slot->super(h, m, w, l) : DefWindowProcW(h, m, w, l);
  });
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  InstallProcedure();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd || !m_slot) return nullptr;
  platform::SetWindowProc(m_hWnd, m_slot->super);
  return Detach();
}

BOOL CWnd::Create(const char16_t* className, const char16_t* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style,
                    const RECT& rect, CWnd* parentOrOwner, UINT id) {
  if (m_hWnd) return FALSE;
  platform::WindowCreateParams p;
  p.className = className ? className : u"";
  p.text = windowName ? windowName : u"";
  p.style = style;
  p.exStyle = exStyle;
  p.rect = rect;
  p.id = static_cast<int>(id);
  HWND relative = parentOrOwner ? parentOrOwner->m_hWnd : nullptr;
  if (style & WS_CHILD) {
    p.parent = relative;
  } else {
    p.owner = relative;
  }
  p.onCreating = [this](HWND h) {
    if (Attach(h)) {
      PreSubclassWindow();
      InstallProcedure();
    }
  };
  HWND h = platform::CreateWindowHandle(p);
  if (!h) {
    if (m_hWnd) Detach();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

LRESULT CWnd::Default() { return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam); }

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<bool> alive = m_alive;
  MSG saved = m_currentMsg;
  m_currentMsg = MSG{m_hWnd, message, wParam, lParam, 0, {}};
  if (message == WM_NCDESTROY) {
    LRESULT r = DefWindowProc(message, wParam, lParam);
    if (*alive) {
      Detach();
      PostNcDestroy();  // may delete the object
    }
    return r;
  }
  LRESULT r = WindowProc(message, wParam, lParam);
  if (*alive) m_currentMsg = saved;
  return r;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_slot && m_slot->super) return m_slot->super(m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT r = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    if (!OnNotify(wParam, lParam, &r)) return FALSE;
    *result = r;
    return TRUE;
  }
  const bool colour = IsColourMessage(message);
  const platform::MessageMapEntry* entry = FindEntry(GetMessageMap(), [&](const platform::MessageMapEntry& e) {
    return (e.kind == platform::MessageMapEntry::Kind::Message && InRange(message, e.first, e.last)) ||
           (e.kind == platform::MessageMapEntry::Kind::Registered && e.registered && *e.registered != 0 &&
            *e.registered == message);
  });
  if (entry) {
    r = colour ? static_cast<LRESULT>(message - WM_CTLCOLORMSGBOX) : 0;
    if (entry->call(this, wParam, lParam, &r)) {
      *result = r;
      return TRUE;
    }
  }
  // Owner-draw and colour requests of a child go back to the child's object.
  if (HWND child = ReflectionSource(m_hWnd, message, wParam, lParam)) {
    CWnd* c = FromHandlePermanent(child);
    r = 0;
    if (c && c != this && c->OnChildNotify(message, wParam, lParam, &r)) {
      *result = r;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  UINT code = HIWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  if (!control) {
    code = 0;  // menus and accelerators are plain commands
  } else if (CWnd* c = FromHandlePermanent(control); c && c != this) {
    LRESULT r = 0;
    if (c->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
  }
  return OnCmdMsg(id, static_cast<int>(code));
}

BOOL CWnd::OnCmdMsg(UINT id, int code) {
  const platform::MessageMapEntry* entry = FindEntry(GetMessageMap(), [&](const platform::MessageMapEntry& e) {
    return (e.kind == platform::MessageMapEntry::Kind::Command && code == 0 && InRange(id, e.first, e.last)) ||
           (e.kind == platform::MessageMapEntry::Kind::Control && static_cast<UINT>(code) == e.code &&
            InRange(id, e.first, e.last));
  });
  LRESULT r = 0;
  return entry && entry->call(this, MAKEWPARAM(id, static_cast<UINT>(code)), 0, &r);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  if (CWnd* c = FromHandlePermanent(header->hwndFrom); c && c != this) {
    if (c->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return TRUE;
  }
  UINT id = static_cast<UINT>(header->idFrom);
  const platform::MessageMapEntry* entry = FindEntry(GetMessageMap(), [&](const platform::MessageMapEntry& e) {
    return e.kind == platform::MessageMapEntry::Kind::Notify && e.code == header->code && InRange(id, e.first, e.last);
  });
  return entry && entry->call(this, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  using Kind = platform::MessageMapEntry::Kind;
  switch (message) {
    case WM_COMMAND: {
      UINT code = HIWORD(wParam);
      const platform::MessageMapEntry* entry = FindEntry(GetMessageMap(), [&](const platform::MessageMapEntry& e) {
        return e.kind == Kind::ReflectCommand && e.code == code;
      });
      return entry && entry->call(this, wParam, lParam, result);
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      const platform::MessageMapEntry* entry = FindEntry(GetMessageMap(), [&](const platform::MessageMapEntry& e) {
        return e.kind == Kind::ReflectNotify && header && e.code == header->code;
      });
      return entry && entry->call(this, wParam, lParam, result);
    }
    case WM_DRAWITEM:
      DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      *result = TRUE;
      return TRUE;
    case WM_MEASUREITEM:
      MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      *result = TRUE;
      return TRUE;
    case WM_COMPAREITEM:
      *result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      return TRUE;
    default: {
      const bool colour = IsColourMessage(message);
      const platform::MessageMapEntry* entry = FindEntry(GetMessageMap(), [&](const platform::MessageMapEntry& e) {
        return e.kind == Kind::ReflectMessage && InRange(message, e.first, e.last);
      });
      if (!entry) return FALSE;
      *result = colour ? static_cast<LRESULT>(message - WM_CTLCOLORMSGBOX) : 0;
      return entry->call(this, wParam, lParam, result);
    }
  }
}

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  UINT message = WM_CTLCOLORMSGBOX + kind;
  WPARAM w = reinterpret_cast<WPARAM>(dc ? dc->m_hDC : nullptr);
  LPARAM l = reinterpret_cast<LPARAM>(wnd ? wnd->m_hWnd : nullptr);
  if (CWnd* c = wnd ? FromHandlePermanent(wnd->m_hWnd) : nullptr; c && c != this) {
    LRESULT r = 0;
    if (c->OnChildNotify(message, w, l, &r)) return reinterpret_cast<HBRUSH>(r);
  }
  return reinterpret_cast<HBRUSH>(DefWindowProc(message, w, l));
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}
void CWnd::DoDataExchange(CDataExchange*) {}
void CWnd::DrawItem(LPDRAWITEMSTRUCT) {}
void CWnd::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CWnd::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const platform::DataExchangeFailure&) {
    return FALSE;
  }
  return TRUE;
}

const platform::MessageMap* CWnd::GetThisMessageMap() {
  static const platform::MessageMap map{nullptr, {}};
  return &map;
}

const platform::MessageMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

void CWnd::SetWindowText(const CString& text) { ::SetWindowTextW(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const { text = GetWindowTextString(m_hWnd); }

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  DWORD style = GetStyle();
  DWORD now = (style & ~remove) | add;
  if (now == style) return FALSE;
  ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(now));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  DWORD style = GetExStyle();
  DWORD now = (style & ~remove) | add;
  if (now == style) return FALSE;
  ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(now));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongW(m_hWnd, GWL_ID, id)); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER) ? ::GetWindow(m_hWnd, GW_OWNER) : ::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr)); }

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }

namespace {

// The controls Tab moves through, in order: visible, enabled children with a
// tab stop; a child dialog's own controls take its place.
void CollectTabStops(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    LONG style = GetWindowLongW(c, GWL_STYLE);
    if (!(style & static_cast<LONG>(WS_VISIBLE)) || (style & static_cast<LONG>(WS_DISABLED))) continue;
    if ((GetWindowLongW(c, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CONTROLPARENT)) || (style & static_cast<LONG>(DS_CONTROL))) {
      CollectTabStops(c, out);
    } else if (style & static_cast<LONG>(WS_TABSTOP)) {
      out.push_back(c);
    }
  }
}

}  // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  std::vector<HWND> stops;
  CollectTabStops(m_hWnd, stops);
  if (stops.empty()) return nullptr;
  HWND from = control ? control->m_hWnd : nullptr;
  // A control inside a tab stop (a combo box's edit box) counts as that stop.
  auto it = std::find_if(stops.begin(), stops.end(), [&](HWND h) { return h == from || ::IsChild(h, from); });
  if (it == stops.end()) return FromHandle(previous ? stops.back() : stops.front());
  size_t i = static_cast<size_t>(it - stops.begin());
  size_t n = stops.size();
  return FromHandle(stops[previous ? (i + n - 1) % n : (i + 1) % n]);
}

void CWnd::ScreenToClient(RECT* r) const {
  if (!r) return;
  POINT a{r->left, r->top};
  POINT b{r->right, r->bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(RECT* r) const {
  if (!r) return;
  POINT a{r->left, r->top};
  POINT b{r->right, r->bottom};
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  *r = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  if (repaint) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT me{};
  ::GetWindowRect(m_hWnd, &me);
  HWND relative = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  RECT area{};
  if (relative && ::IsWindowVisible(relative)) {
    ::GetWindowRect(relative, &area);
  } else {
    MONITORINFOEXW info;
    GetMonitorInfoW(MonitorFromRect(&me, MONITOR_DEFAULTTOPRIMARY), &info);
    area = info.rcWork;
  }
  int w = me.right - me.left;
  int h = me.bottom - me.top;
  int x = area.left + (area.right - area.left - w) / 2;
  int y = area.top + (area.bottom - area.top - h) / 2;
  if (GetStyle() & WS_CHILD) {
    POINT p{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    x = p.x;
    y = p.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), MAKELPARAM(redraw ? 1 : 0, 0));
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

CDC* CWnd::GetDC() {
  auto* dc = new CDC;
  dc->Attach(::GetDC(m_hWnd));
  return dc;
}

int CWnd::ReleaseDC(CDC* dc) {
  if (!dc) return 0;
  int r = ::ReleaseDC(m_hWnd, dc->Detach());
  delete dc;
  return r;
}

namespace {
const char* BarKey(int bar, const char* field) {
  static const char* const kKeys[2][4] = {{"sb.h.min", "sb.h.max", "sb.h.page", "sb.h.pos"},
                                          {"sb.v.min", "sb.v.max", "sb.v.page", "sb.v.pos"}};
  int b = bar == SB_VERT ? 1 : 0;
  int f = field[0] == 'i' ? 0 : field[0] == 'a' ? 1 : field[0] == 'p' ? 2 : 3;
  return kKeys[b][f];
}
}  // namespace

BOOL CWnd::SetScrollInfo(int bar, const SCROLLINFO* info, BOOL) {
  if (!info || !m_hWnd) return FALSE;
  if (info->fMask & SIF_RANGE) {
    platform::SetWindowProp(m_hWnd, BarKey(bar, "i"), info->nMin);
    platform::SetWindowProp(m_hWnd, BarKey(bar, "a"), info->nMax);
  }
  if (info->fMask & SIF_PAGE) platform::SetWindowProp(m_hWnd, BarKey(bar, "p"), info->nPage);
  if (info->fMask & SIF_POS) platform::SetWindowProp(m_hWnd, BarKey(bar, "s"), info->nPos);
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
  if (!info || !m_hWnd) return FALSE;
  info->fMask = mask;
  info->nMin = static_cast<int>(platform::GetWindowProp(m_hWnd, BarKey(bar, "i")));
  info->nMax = static_cast<int>(platform::GetWindowProp(m_hWnd, BarKey(bar, "a")));
  info->nPage = static_cast<UINT>(platform::GetWindowProp(m_hWnd, BarKey(bar, "p")));
  info->nPos = static_cast<int>(platform::GetWindowProp(m_hWnd, BarKey(bar, "s")));
  info->nTrackPos = info->nPos;
  return TRUE;
}

int CWnd::SetScrollPos(int bar, int pos, BOOL) {
  int old = GetScrollPos(bar);
  platform::SetWindowProp(m_hWnd, BarKey(bar, "s"), pos);
  return old;
}

int CWnd::GetScrollPos(int bar) const { return static_cast<int>(platform::GetWindowProp(m_hWnd, BarKey(bar, "s"))); }

void CWnd::ShowScrollBar(UINT bar, BOOL show) {
  DWORD bits = bar == SB_VERT ? WS_VSCROLL : bar == SB_HORZ ? WS_HSCROLL : (WS_VSCROLL | WS_HSCROLL);
  if (show) {
    ModifyStyle(0, bits);
  } else {
    ModifyStyle(bits, 0);
  }
}

void CWnd::ScrollWindow(int dx, int dy, const RECT*, const RECT*) {
  // Without a scroll rectangle the children move with the content.
  std::vector<HWND> children;
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) {
    RECT r{};
    ::GetWindowRect(c, &r);
    POINT p{r.left, r.top};
    ::ScreenToClient(m_hWnd, &p);
    ::SetWindowPos(c, nullptr, p.x + dx, p.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Invalidate();
}

void CWnd::SetDlgItemText(int id, const CString& text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  text = GetWindowTextString(::GetDlgItem(m_hWnd, id));
  return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check, 0); }

UINT CWnd::IsDlgButtonChecked(int id) const { return static_cast<UINT>(SendDlgItemMessage(id, BM_GETCHECK, 0, 0)); }

void CWnd::CheckRadioButton(int first, int last, int check) {
  for (int id = first; id <= last; ++id) SendDlgItemMessage(id, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id) {
    if (SendDlgItemMessage(id, BM_GETCHECK, 0, 0) == BST_CHECKED) return id;
  }
  return 0;
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  CString text = GetWindowTextString(::GetDlgItem(m_hWnd, id));
  text.Trim();
  if (translated) *translated = FALSE;
  bool negative = false;
  int i = 0;
  if (isSigned && text.GetLength() > 0 && text[0] == u'-') {
    negative = true;
    i = 1;
  }
  if (i >= text.GetLength()) return 0;
  long long v = 0;
  for (; i < text.GetLength(); ++i) {
    char16_t c = text[i];
    if (c < u'0' || c > u'9') return 0;
    v = v * 10 + (c - u'0');
    if (v > 0xFFFFFFFFLL) return 0;
  }
  if (isSigned && v > (negative ? 2147483648LL : 2147483647LL)) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(negative ? -v : v);
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  SetDlgItemText(id, isSigned ? FormatString(u"%d", static_cast<int>(value)) : FormatString(u"%u", value));
}
