// The window table behind the Win32 window calls.
#include "platform/Window.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/ui/WinUser.h"
#include "platform/ui/WindowObserver.h"

namespace {

struct WindowRecord {
  HWND handle = nullptr;
  HWND parent = nullptr;  // child windows
  HWND owner = nullptr;   // top-level windows
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR userData = 0;
  CString className;
  CString text;
  RECT rect{};
  int showCmd = SW_SHOWNORMAL;
  DWORD threadId = 0;
  std::shared_ptr<platform::WindowProc> proc;
  std::vector<HWND> children;  // Z order, topmost first
  std::map<std::string, LONG_PTR> props;
  int background = -1;  // system colour the background is erased with
  bool invalid = false;
};

// Focus, capture and the active window of one thread.
struct ThreadInput {
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
};

// Windows are few and touched from the threads that own them; one lock keeps
// the table consistent, and is never held while a window procedure runs.
struct WindowTable {
  std::recursive_mutex lock;
  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> windows;
  std::vector<HWND> topLevel;  // Z order, topmost first
  std::uintptr_t nextHandle = 0x10000;
  std::map<CString, platform::WindowClass> classes;  // keys upper-cased
  std::unordered_map<DWORD, ThreadInput> input;
};

CString ClassKey(const CString& name) {
  CString key(name);
  key.MakeUpper();
  return key;
}

struct ObserverList {
  std::mutex lock;
  std::vector<platform::IWindowObserver*> observers;
};

ObserverList& Observers() {
  static ObserverList* list = new ObserverList;
  return *list;
}

template <typename F>
void ForEachObserver(F&& f) {
  std::vector<platform::IWindowObserver*> snapshot;
  {
    std::lock_guard<std::mutex> hold(Observers().lock);
    if (Observers().observers.empty()) return;
    snapshot = Observers().observers;
  }
  for (auto* o : snapshot) f(o);
}

WindowTable& Table() {
  static WindowTable* table = new WindowTable;  // lives until exit, after every window user
  return *table;
}

WindowRecord* Find(HWND hwnd) {
  auto& t = Table();
  auto it = t.windows.find(hwnd);
  return it == t.windows.end() ? nullptr : it->second.get();
}

std::vector<HWND>& SiblingsOf(WindowRecord& w) {
  auto& t = Table();
  if (w.parent) {
    if (WindowRecord* p = Find(w.parent)) return p->children;
  }
  return t.topLevel;
}

void Unlink(WindowRecord& w) {
  auto& list = SiblingsOf(w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

POINT ClientOrigin(HWND hwnd) {
  POINT origin{};
  for (WindowRecord* w = Find(hwnd); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
    origin.x += w->rect.left;
    origin.y += w->rect.top;
  }
  return origin;
}

std::shared_ptr<platform::WindowProc> ProcOf(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  return w ? w->proc : nullptr;
}

struct MessageRegistry {
  std::mutex lock;
  std::map<CString, UINT> byName;  // keys upper-cased
  UINT next = kFirstRegisteredMessage;
};

MessageRegistry& Messages() {
  static MessageRegistry* registry = new MessageRegistry;
  return *registry;
}

}  // namespace

namespace platform {

DWORD CurrentThreadId() {
  thread_local DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
  return id;
}

namespace detail {
void EnsureStandardControls();
}

HWND CreateWindowHandle(const WindowCreateParams& params) {
  detail::EnsureStandardControls();
  detail::EnsureThreadQueue();
  HWND hwnd;
  {
    auto& t = Table();
    std::lock_guard<std::recursive_mutex> hold(t.lock);
    if ((params.style & WS_CHILD) && !Find(params.parent)) return nullptr;
    auto w = std::make_unique<WindowRecord>();
    hwnd = reinterpret_cast<HWND>(t.nextHandle);
    t.nextHandle += 4;
    w->handle = hwnd;
    w->className = params.className;
    w->text = params.text;
    w->style = params.style;
    w->exStyle = params.exStyle;
    w->rect = params.rect;
    w->id = params.id;
    w->threadId = CurrentThreadId();
    auto cls = t.classes.find(ClassKey(params.className));
    if (cls != t.classes.end()) w->background = cls->second.background;
    if (params.proc) {
      w->proc = std::make_shared<WindowProc>(params.proc);
    } else if (cls != t.classes.end() && cls->second.makeProc) {
      w->proc = std::make_shared<WindowProc>(cls->second.makeProc());
    }
    if (params.style & WS_CHILD) {
      w->parent = params.parent;
      Find(params.parent)->children.push_back(hwnd);
    } else {
      w->owner = Find(params.owner) ? params.owner : nullptr;
      t.topLevel.insert(t.topLevel.begin(), hwnd);
    }
    t.windows.emplace(hwnd, std::move(w));
  }
  if (params.onCreating) params.onCreating(hwnd);
  if (SendMessageW(hwnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  detail::NotifyCreated(hwnd);
  return hwnd;
}

void RegisterWindowClass(const CString& name, WindowClass windowClass) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  Table().classes[ClassKey(name)] = std::move(windowClass);
}

bool IsWindowClassRegistered(const CString& name) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  return Table().classes.count(ClassKey(name)) != 0;
}

int ClassBackground(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  return w ? w->background : -1;
}

void SetWindowProp(HWND hwnd, const char* name, LONG_PTR value) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  if (WindowRecord* w = Find(hwnd)) w->props[name] = value;
}

LONG_PTR GetWindowProp(HWND hwnd, const char* name) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  auto it = w->props.find(name);
  return it == w->props.end() ? 0 : it->second;
}

LONG_PTR RemoveWindowProp(HWND hwnd, const char* name) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  auto it = w->props.find(name);
  if (it == w->props.end()) return 0;
  LONG_PTR v = it->second;
  w->props.erase(it);
  return v;
}

void AddWindowObserver(IWindowObserver* observer) {
  std::lock_guard<std::mutex> hold(Observers().lock);
  Observers().observers.push_back(observer);
}

void RemoveWindowObserver(IWindowObserver* observer) {
  std::lock_guard<std::mutex> hold(Observers().lock);
  auto& v = Observers().observers;
  v.erase(std::remove(v.begin(), v.end(), observer), v.end());
}

namespace detail {
void NotifyCreated(HWND hwnd) {
  ForEachObserver([&](IWindowObserver* o) { o->OnWindowCreated(hwnd); });
}
void NotifyDestroyed(HWND hwnd) {
  ForEachObserver([&](IWindowObserver* o) { o->OnWindowDestroyed(hwnd); });
}
void NotifyChanged(HWND hwnd, WindowChange change) {
  ForEachObserver([&](IWindowObserver* o) { o->OnWindowChanged(hwnd, change); });
}
void NotifyInvalidated(HWND hwnd) {
  ForEachObserver([&](IWindowObserver* o) { o->OnWindowInvalidated(hwnd); });
}
}  // namespace detail

WindowProc SetWindowProc(HWND hwnd, WindowProc proc) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return {};
  WindowProc old = w->proc ? *w->proc : WindowProc();
  w->proc = proc ? std::make_shared<WindowProc>(std::move(proc)) : nullptr;
  return old;
}

}  // namespace platform

BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  return Find(hwnd) != nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  platform::detail::NotifyDestroyed(hwnd);
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    for (auto& [thread, in] : Table().input) {
      if (in.focus == hwnd) in.focus = nullptr;
      if (in.capture == hwnd) in.capture = nullptr;
      if (in.active == hwnd) in.active = nullptr;
    }
  }
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> dependants;
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    WindowRecord* w = Find(hwnd);
    if (!w) return TRUE;
    dependants = w->children;
    for (auto& [other, record] : Table().windows) {
      if (record->owner == hwnd) dependants.push_back(other);
    }
  }
  for (HWND d : dependants) DestroyWindow(d);
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  if (WindowRecord* w = Find(hwnd)) {
    Unlink(*w);
    Table().windows.erase(hwnd);
  }
  return TRUE;
}

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(child);
  if (!w || (newParent && !Find(newParent)) || newParent == child) return nullptr;
  HWND old = w->parent;
  Unlink(*w);
  if (newParent) {
    w->parent = newParent;
    w->style |= WS_CHILD;
    Find(newParent)->children.insert(Find(newParent)->children.begin(), child);
  } else {
    w->parent = nullptr;
    w->style &= ~WS_CHILD;
    Table().topLevel.insert(Table().topLevel.begin(), child);
  }
  // Windows reports the desktop when there was no parent; we have none.
  platform::detail::NotifyChanged(child, platform::WindowChange::Parent);
  return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->owner;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  auto& list = SiblingsOf(*w);
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST:
      return list.front();
    case GW_HWNDLAST:
      return list.back();
    case GW_HWNDNEXT:
      return (it != list.end() && it + 1 != list.end()) ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
      return (it != list.end() && it != list.begin()) ? *(it - 1) : nullptr;
    default:
      return nullptr;
  }
}

HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(dialog);
  if (!w) return nullptr;
  for (HWND c : w->children) {
    if (Find(c)->id == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  return w ? w->id : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID:
      return w->id;
    case GWLP_USERDATA:
      return w->userData;
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    default:
      return 0;
  }
}

namespace {
LONG_PTR StoreWindowLong(HWND hwnd, int index, LONG_PTR value);
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  LONG_PTR old = StoreWindowLong(hwnd, index, value);
  if ((index == GWL_STYLE || index == GWL_EXSTYLE) && old != value && IsWindow(hwnd)) {
    platform::detail::NotifyChanged(hwnd, platform::WindowChange::Style);
  }
  if (index == GWLP_HWNDPARENT) platform::detail::NotifyChanged(hwnd, platform::WindowChange::Parent);
  return old;
}

namespace {
LONG_PTR StoreWindowLong(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWL_STYLE:
      w->style = static_cast<DWORD>(value);
      break;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(value);
      break;
    case GWL_ID:
      w->id = static_cast<int>(value);
      break;
    case GWLP_USERDATA:
      w->userData = value;
      break;
    case GWLP_HWNDPARENT: {
      // Sets the owner of a top-level window; a child window keeps its parent.
      HWND owner = reinterpret_cast<HWND>(value);
      if (!(w->style & WS_CHILD) && owner != hwnd) w->owner = Find(owner) ? owner : nullptr;
      break;
    }
    default:
      return 0;
  }
  return old;
}
}  // namespace

LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  LONG_PTR v = (index == GWL_STYLE || index == GWL_EXSTYLE) ? static_cast<LONG_PTR>(static_cast<DWORD>(value)) : value;
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, v));
}

CString GetWindowTextString(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  return w ? w->text : CString();
}

int GetWindowTextLengthW(HWND hwnd) { return GetWindowTextString(hwnd).GetLength(); }

BOOL SetWindowTextW(HWND hwnd, const CString& text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString())) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  POINT origin = (w->style & WS_CHILD) ? ClientOrigin(w->parent) : POINT{};
  *rect = RECT{w->rect.left + origin.x, w->rect.top + origin.y, w->rect.right + origin.x, w->rect.bottom + origin.y};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  if (!Find(hwnd) || !point) return FALSE;
  POINT origin = ClientOrigin(hwnd);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  if (!Find(hwnd) || !point) return FALSE;
  POINT origin = ClientOrigin(hwnd);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  bool moved = false;
  bool sized = false;
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
      moved = r.left != x || r.top != y;
      r.right += x - r.left;
      r.bottom += y - r.top;
      r.left = x;
      r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
      sized = (r.right - r.left) != cx || (r.bottom - r.top) != cy;
      r.right = r.left + cx;
      r.bottom = r.top + cy;
    }
    w->rect = r;
    if (!(flags & SWP_NOZORDER)) {
      auto& list = SiblingsOf(*w);
      list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
      if (insertAfter == HWND_BOTTOM) {
        list.push_back(hwnd);
      } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(list.begin(), hwnd);
      } else {
        auto it = std::find(list.begin(), list.end(), insertAfter);
        list.insert(it == list.end() ? list.begin() : it + 1, hwnd);
      }
    }
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  }
  RECT now{};
  GetClientRect(hwnd, &now);
  if (moved || sized || !(flags & SWP_NOZORDER)) {
    platform::detail::NotifyChanged(hwnd, platform::WindowChange::Position);
  }
  if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) platform::detail::NotifyChanged(hwnd, platform::WindowChange::Visibility);
  if (moved) SendMessageW(hwnd, WM_MOVE, 0, 0);
  if (sized) {
    SendMessageW(hwnd, WM_SIZE, 0,
                 static_cast<LPARAM>((static_cast<DWORD>(now.bottom) << 16) | (static_cast<DWORD>(now.right) & 0xFFFF)));
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w || !placement) return FALSE;
  placement->flags = 0;
  if (!(w->style & WS_VISIBLE)) {
    placement->showCmd = SW_HIDE;
  } else if (w->style & WS_MINIMIZE) {
    placement->showCmd = SW_SHOWMINIMIZED;
  } else if (w->style & WS_MAXIMIZE) {
    placement->showCmd = SW_SHOWMAXIMIZED;
  } else {
    placement->showCmd = SW_SHOWNORMAL;
  }
  placement->rcNormalPosition = w->rect;
  return TRUE;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  bool wasVisible;
  bool nowVisible;
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    if (cmdShow == SW_HIDE) {
      w->style &= ~WS_VISIBLE;
    } else {
      w->style |= WS_VISIBLE;
      w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      if (cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINNOACTIVE) w->style |= WS_MINIMIZE;
      if (cmdShow == SW_SHOWMAXIMIZED) w->style |= WS_MAXIMIZE;
      w->showCmd = cmdShow;
    }
    nowVisible = (w->style & WS_VISIBLE) != 0;
  }
  if (wasVisible != nowVisible) {
    SendMessageW(hwnd, WM_SHOWWINDOW, nowVisible ? TRUE : FALSE, 0);
    platform::detail::NotifyChanged(hwnd, platform::WindowChange::Visibility);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  for (; w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
  }
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled;
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable) {
      w->style &= ~WS_DISABLED;
    } else {
      w->style |= WS_DISABLED;
    }
  }
  if (wasDisabled == static_cast<bool>(enable)) {
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    platform::detail::NotifyChanged(hwnd, platform::WindowChange::Enabled);
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL EnumWindows(const std::function<BOOL(HWND)>& callback) {
  std::vector<HWND> list;
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    list = Table().topLevel;
  }
  for (HWND h : list) {
    if (IsWindow(h) && !callback(h)) return FALSE;
  }
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, const std::function<BOOL(HWND)>& callback) {
  std::vector<HWND> list;
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    WindowRecord* w = Find(parent);
    if (!w) return FALSE;
    list = w->children;
  }
  for (HWND h : list) {
    if (!IsWindow(h)) continue;
    if (!callback(h)) return FALSE;
    if (!EnumChildWindows(h, callback)) return FALSE;
  }
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return 0;
  if (processId) *processId = static_cast<DWORD>(::getpid());
  return w->threadId;
}

UINT RegisterWindowMessageW(const CString& name) {
  if (name.IsEmpty()) return 0;
  CString key(name);
  key.MakeUpper();
  auto& r = Messages();
  std::lock_guard<std::mutex> hold(r.lock);
  auto it = r.byName.find(key);
  if (it != r.byName.end()) return it->second;
  if (r.next > 0xFFFF) return 0;
  UINT id = r.next++;
  r.byName.emplace(key, id);
  return id;
}

UINT RegisterClipboardFormatW(const CString& name) { return RegisterWindowMessageW(name); }

namespace platform::detail {

LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<platform::WindowProc> proc = ProcOf(hwnd);
  if (!proc || !*proc) return IsWindow(hwnd) ? DefWindowProcW(hwnd, message, wParam, lParam) : 0;
  return (*proc)(hwnd, message, wParam, lParam);
}

DWORD WindowThread(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  return w ? w->threadId : 0;
}

}  // namespace platform::detail

namespace platform::detail {
// Background erasing and default control colours are the drawing layer's.
void EraseBackground(HWND hwnd, HDC dc, int colourIndex);
LRESULT DefaultControlColor(UINT message, HDC dc);
}  // namespace platform::detail

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      CString text(lParam ? reinterpret_cast<const char16_t*>(lParam) : u"");
      {
        std::lock_guard<std::recursive_mutex> hold(Table().lock);
        WindowRecord* w = Find(hwnd);
        if (!w) return FALSE;
        if (w->text == text) return TRUE;
        w->text = text;
      }
      platform::detail::NotifyChanged(hwnd, platform::WindowChange::Text);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case WM_GETTEXT: {
      int size = wParam > static_cast<WPARAM>(INT_MAX) ? INT_MAX : static_cast<int>(wParam);
      return platform::CopyTextToBuffer(GetWindowTextString(hwnd), reinterpret_cast<char16_t*>(lParam), size);
    }
    case WM_GETTEXTLENGTH:
      return GetWindowTextString(hwnd).GetLength();
    case WM_SETFONT:
      platform::SetWindowProp(hwnd, "font", static_cast<LONG_PTR>(wParam));
      if (LOWORD(static_cast<ULONG_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return platform::GetWindowProp(hwnd, "font");
    case WM_SETICON: {
      const char* key = wParam == ICON_SMALL ? "icon.small" : "icon.big";
      LRESULT old = platform::GetWindowProp(hwnd, key);
      platform::SetWindowProp(hwnd, key, lParam);
      return old;
    }
    case WM_SETREDRAW:
      platform::SetWindowProp(hwnd, "noredraw", wParam ? 0 : 1);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      int colour = platform::ClassBackground(hwnd);
      if (colour < 0) return 0;
      platform::detail::EraseBackground(hwnd, reinterpret_cast<HDC>(wParam), colour);
      return 1;
    }
    case WM_PAINT:
      ValidateRect(hwnd, nullptr);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return platform::detail::DefaultControlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
      return -1;
    case WM_CONTEXTMENU:
      if (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) {
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
      }
      return 0;
    default:
      return 0;
  }
}

CString GetClassNameString(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  return w ? w->className : CString();
}

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  if (flags == GA_PARENT) return (w->style & WS_CHILD) ? w->parent : nullptr;
  while ((w->style & WS_CHILD) && Find(w->parent)) w = Find(w->parent);
  if (flags == GA_ROOTOWNER) {
    while (w->owner && Find(w->owner)) {
      w = Find(w->owner);
      while ((w->style & WS_CHILD) && Find(w->parent)) w = Find(w->parent);
    }
  }
  return w->handle;
}

BOOL IsZoomed(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_MAXIMIZE)) ? TRUE : FALSE; }

BOOL IsIconic(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_MINIMIZE)) ? TRUE : FALSE; }

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  if (!placement || !IsWindow(hwnd)) return FALSE;
  const RECT& r = placement->rcNormalPosition;
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return TRUE;
}

namespace {

ThreadInput& InputOfThisThread() { return Table().input[platform::CurrentThreadId()]; }

}  // namespace

HWND SetFocus(HWND hwnd) {
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    if (hwnd && !Find(hwnd)) return nullptr;
    ThreadInput& in = InputOfThisThread();
    old = in.focus;
    if (old == hwnd) return old;
    in.focus = hwnd;
  }
  if (old && IsWindow(old)) {
    SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    platform::detail::NotifyChanged(old, platform::WindowChange::Focus);
  }
  if (hwnd && GetFocus() == hwnd) {
    SetActiveWindow(GetAncestor(hwnd, GA_ROOT));
    SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    platform::detail::NotifyChanged(hwnd, platform::WindowChange::Focus);
  }
  return old;
}

HWND GetFocus() {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  HWND f = InputOfThisThread().focus;
  return Find(f) ? f : nullptr;
}

HWND SetCapture(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  ThreadInput& in = InputOfThisThread();
  HWND old = in.capture;
  in.capture = Find(hwnd) ? hwnd : nullptr;
  return old;
}

BOOL ReleaseCapture() {
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    ThreadInput& in = InputOfThisThread();
    old = in.capture;
    in.capture = nullptr;
  }
  if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  HWND c = InputOfThisThread().capture;
  return Find(c) ? c : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  ThreadInput& in = InputOfThisThread();
  HWND old = in.active;
  if (!hwnd || Find(hwnd)) in.active = hwnd;
  return Find(old) ? old : nullptr;
}

HWND GetActiveWindow() {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  HWND a = InputOfThisThread().active;
  return Find(a) ? a : nullptr;
}

namespace {

// Windows that answer HTTRANSPARENT on Windows: a click goes to what lies under them.
bool PassesHitsThrough(const WindowRecord& w) {
  CString cls = ClassKey(w.className);
  if (cls == u"BUTTON") return (w.style & BS_TYPEMASK) == BS_GROUPBOX;
  if (cls == u"STATIC") return (w.style & SS_NOTIFY) == 0;
  return false;
}

bool ContainsScreenPoint(HWND hwnd, POINT p) {
  RECT r{};
  return GetWindowRect(hwnd, &r) && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

HWND HitTest(HWND hwnd, POINT screen) {
  WindowRecord* w = Find(hwnd);
  if (!w) return nullptr;
  for (HWND c : w->children) {
    WindowRecord* cw = Find(c);
    if (!cw || !(cw->style & WS_VISIBLE) || !ContainsScreenPoint(c, screen)) continue;
    if (HWND h = HitTest(c, screen)) return h;
  }
  return PassesHitsThrough(*w) ? nullptr : hwnd;
}

}  // namespace

HWND WindowFromPoint(POINT screenPoint) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  for (HWND top : Table().topLevel) {
    WindowRecord* w = Find(top);
    if (!w || !(w->style & WS_VISIBLE) || !ContainsScreenPoint(top, screenPoint)) continue;
    HWND h = HitTest(top, screenPoint);
    return h ? h : top;
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(parent);
  if (!w) return nullptr;
  RECT client{};
  GetClientRect(parent, &client);
  if (clientPoint.x < client.left || clientPoint.x >= client.right || clientPoint.y < client.top ||
      clientPoint.y >= client.bottom) {
    return nullptr;
  }
  for (HWND c : w->children) {
    WindowRecord* cw = Find(c);
    if (cw && clientPoint.x >= cw->rect.left && clientPoint.x < cw->rect.right && clientPoint.y >= cw->rect.top &&
        clientPoint.y < cw->rect.bottom) {
      return c;
    }
  }
  return parent;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    w->invalid = true;
    auto it = w->props.find("noredraw");
    if (it != w->props.end() && it->second) return TRUE;
  }
  platform::detail::NotifyInvalidated(hwnd);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  w->invalid = false;
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) { return IsWindow(hwnd); }

BOOL RedrawWindow(HWND hwnd, const RECT* rect, void*, UINT flags) {
  if (!IsWindow(hwnd)) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
  if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
  if (flags & RDW_ALLCHILDREN) {
    EnumChildWindows(hwnd, [&](HWND c) {
      if (flags & RDW_INVALIDATE) InvalidateRect(c, nullptr, TRUE);
      return TRUE;
    });
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->invalid ? RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top} : RECT{};
  return w->invalid ? TRUE : FALSE;
}

int platform::CopyTextToBuffer(const CString& text, char16_t* out, int size) {
  if (!out || size <= 0) return 0;
  int n = std::min(text.GetLength(), size - 1);
  std::copy_n(text.GetString(), n, out);
  out[n] = 0;
  return n;
}
