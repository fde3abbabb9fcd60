// Screen checks over the monitor list, and the theme library at run time.
#include "foundation/system/WindowChecks.h"

#include <algorithm>
#include <climits>

#include "platform/Library.h"
#include "platform/Screen.h"

namespace {

constexpr int kMinWidth = 600;
constexpr int kMinHeight = 400;
constexpr int kMargin = 10;
constexpr DWORD kEnableTabTexture = 6;  // enable, with the tab control's texture

using EnableThemeDialogTextureProc = long (*)(HWND, DWORD);

}  // namespace

bool IsRectOnScreen(const RECT& rect, bool checkSize) {
  if (checkSize && (rect.right - rect.left < kMinWidth || rect.bottom - rect.top < kMinHeight)) return false;
  auto monitors = platform::GetMonitors();
  if (monitors.empty()) return false;
  RECT screen{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const auto& m : monitors) {
    screen.left = std::min(screen.left, m.rect.left);
    screen.top = std::min(screen.top, m.rect.top);
    screen.right = std::max(screen.right, m.rect.right);
    screen.bottom = std::max(screen.bottom, m.rect.bottom);
  }
  return rect.left >= screen.left - kMargin && rect.right <= screen.right + kMargin &&
         rect.top >= screen.top - kMargin && rect.bottom <= screen.bottom + kMargin;
}

bool EnableDialogTheme(HWND hwnd) {
  HMODULE theme = platform::LoadLibrary(u"UxTheme.dll");
  if (!theme) return false;
  void* proc = platform::GetProcAddress(theme, "EnableThemeDialogTexture");
  if (proc) reinterpret_cast<EnableThemeDialogTextureProc>(proc)(hwnd, kEnableTabTexture);
  platform::FreeLibrary(theme);
  return true;
}
