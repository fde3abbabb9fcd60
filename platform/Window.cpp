// The window table behind the Win32 window calls.
#include "platform/Window.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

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
};

// Windows are few and touched from the threads that own them; one lock keeps
// the table consistent, and is never held while a window procedure runs.
struct WindowTable {
  std::recursive_mutex lock;
  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> windows;
  std::vector<HWND> topLevel;  // Z order, topmost first
  std::uintptr_t nextHandle = 0x10000;
};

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

HWND CreateWindowHandle(const WindowCreateParams& params) {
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
    if (params.proc) w->proc = std::make_shared<WindowProc>(params.proc);
    if (params.style & WS_CHILD) {
      w->parent = params.parent;
      Find(params.parent)->children.push_back(hwnd);
    } else {
      w->owner = Find(params.owner) ? params.owner : nullptr;
      t.topLevel.insert(t.topLevel.begin(), hwnd);
    }
    t.windows.emplace(hwnd, std::move(w));
  }
  if (SendMessageW(hwnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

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

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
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
  {
    std::lock_guard<std::recursive_mutex> hold(Table().lock);
    WindowRecord* w = Find(hwnd);
    if (!w) return FALSE;
    w->text = text;
  }
  return TRUE;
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
  if (wasVisible != nowVisible) SendMessageW(hwnd, WM_SHOWWINDOW, nowVisible ? TRUE : FALSE, 0);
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
  if (wasDisabled == static_cast<bool>(enable)) SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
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
  if (!proc || !*proc) return 0;
  return (*proc)(hwnd, message, wParam, lParam);
}

DWORD WindowThread(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> hold(Table().lock);
  WindowRecord* w = Find(hwnd);
  return w ? w->threadId : 0;
}

}  // namespace platform::detail
