// Raw input: posted to the target window's queue like real input.
#include "platform/ui/Input.h"

#include <atomic>
#include <mutex>
#include <set>

namespace {

std::mutex g_lock;
std::set<int> g_keysDown;
POINT g_cursor{};

bool IsDown(int vk) {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_keysDown.count(vk) != 0;
}

void SetDown(int vk, bool down) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (down) {
    g_keysDown.insert(vk);
  } else {
    g_keysDown.erase(vk);
  }
}

WPARAM MouseFlags() {
  WPARAM f = 0;
  if (IsDown(VK_LBUTTON)) f |= MK_LBUTTON;
  if (IsDown(VK_RBUTTON)) f |= MK_RBUTTON;
  if (IsDown(VK_SHIFT)) f |= MK_SHIFT;
  if (IsDown(VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

bool EnabledChain(HWND h) {
  for (; h; h = (GetWindowLongW(h, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) ? GetParent(h) : nullptr) {
    if (!IsWindowEnabled(h)) return false;
  }
  return true;
}

void PostMouse(UINT message, POINT screen) {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    g_cursor = screen;
  }
  HWND target = GetCapture();
  if (!target) target = WindowFromPoint(screen);
  if (!target) return;
  if (message != WM_MOUSEMOVE && !GetCapture() && !EnabledChain(target)) return;
  POINT client = screen;
  ScreenToClient(target, &client);
  PostMessageW(target, message, MouseFlags(), MAKELPARAM(client.x, client.y));
}

}  // namespace

// The state the thread's messages have reached: a key is down for GetKeyState
// from the time its WM_KEYDOWN is taken from the queue, as on Windows.
thread_local std::set<int> t_keysSeen;

short GetKeyState(int virtualKey) { return t_keysSeen.count(virtualKey) ? static_cast<short>(0x8000) : 0; }

short GetAsyncKeyState(int virtualKey) { return IsDown(virtualKey) ? static_cast<short>(0x8000) : 0; }

namespace platform::detail {
void NoteInputMessage(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      t_keysSeen.insert(static_cast<int>(msg.wParam));
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      t_keysSeen.erase(static_cast<int>(msg.wParam));
      break;
    case WM_LBUTTONDOWN:
      t_keysSeen.insert(VK_LBUTTON);
      break;
    case WM_LBUTTONUP:
      t_keysSeen.erase(VK_LBUTTON);
      break;
    case WM_RBUTTONDOWN:
      t_keysSeen.insert(VK_RBUTTON);
      break;
    case WM_RBUTTONUP:
      t_keysSeen.erase(VK_RBUTTON);
      break;
    default:
      break;
  }
}
}  // namespace platform::detail

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  std::lock_guard<std::mutex> hold(g_lock);
  *point = g_cursor;
  return TRUE;
}

namespace platform::input {

void MouseMove(POINT screen) { PostMouse(WM_MOUSEMOVE, screen); }

void MouseDown(POINT screen, bool right) {
  SetDown(right ? VK_RBUTTON : VK_LBUTTON, true);
  PostMouse(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, screen);
}

void MouseUp(POINT screen, bool right) {
  SetDown(right ? VK_RBUTTON : VK_LBUTTON, false);
  PostMouse(right ? WM_RBUTTONUP : WM_LBUTTONUP, screen);
}

void Click(POINT screen, bool right) {
  MouseDown(screen, right);
  MouseUp(screen, right);
}

void KeyDown(UINT virtualKey) {
  bool system = IsDown(VK_MENU) && virtualKey != VK_MENU;
  SetDown(static_cast<int>(virtualKey), true);
  HWND focus = GetFocus();
  if (!focus) focus = GetActiveWindow();
  if (focus) PostMessageW(focus, system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 1);
}

void KeyUp(UINT virtualKey) {
  SetDown(static_cast<int>(virtualKey), false);
  HWND focus = GetFocus();
  if (!focus) focus = GetActiveWindow();
  if (focus) PostMessageW(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(0xC0000001));
}

void Key(UINT virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}

void Type(const CString& text) {
  HWND focus = GetFocus();
  if (!focus) return;
  for (int i = 0; i < text.GetLength(); ++i) PostMessageW(focus, WM_CHAR, text[i], 1);
}

POINT CenterOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace platform::input
