// The application object's state.
#include "platform/App.h"

#include <atomic>
#include <mutex>

#include "platform/Window.h"

namespace platform {

namespace {

std::mutex g_lock;
CString& AppName() {
  static CString* name = new CString(u"Quarnelle");
  return *name;
}
std::atomic<HWND> g_mainWindow{nullptr};
std::atomic<bool> g_modeless{true};

}  // namespace

CString GetAppName() {
  std::lock_guard<std::mutex> hold(g_lock);
  return AppName();
}

void SetAppName(const CString& name) {
  std::lock_guard<std::mutex> hold(g_lock);
  AppName() = name;
}

HWND GetMainWindow() {
  HWND h = g_mainWindow.load();
  return IsWindow(h) ? h : nullptr;
}

void SetMainWindow(HWND hwnd) { g_mainWindow.store(hwnd); }

void EnableModeless(bool enable) { g_modeless.store(enable); }

bool IsModelessEnabled() { return g_modeless.load(); }

HWND GetSafeOwner(HWND parent, HWND* topLevel) {
  HWND owner = parent ? parent : GetMainWindow();
  // A box cannot be owned by a child window: climb to its top-level window.
  while (owner && (GetWindowLongW(owner, GWL_STYLE) & static_cast<LONG>(WS_CHILD))) owner = GetParent(owner);
  HWND top = owner;
  for (HWND up = owner; up; up = GetParent(up)) top = up;
  if (topLevel) {
    *topLevel = nullptr;
    if (top && IsWindowEnabled(top) && top != owner) {
      *topLevel = top;
      EnableWindow(top, FALSE);
    }
  }
  return owner;
}

}  // namespace platform
