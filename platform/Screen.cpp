// Monitors of the virtual screen.
#include "platform/Screen.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

#include "platform/Window.h"

namespace platform {

namespace {

std::mutex g_lock;

std::vector<Monitor> DefaultMonitors() {
  Monitor m;
  m.rect = RECT{0, 0, 1920, 1080};
  m.work = RECT{0, 0, 1920, 1040};
  m.device = u"\\\\.\\DISPLAY1";
  return {m};
}

std::vector<Monitor>& Monitors() {
  static std::vector<Monitor>* monitors = new std::vector<Monitor>(DefaultMonitors());
  return *monitors;
}

}  // namespace

void SetMonitors(const std::vector<Monitor>& monitors) {
  std::lock_guard<std::mutex> hold(g_lock);
  Monitors() = monitors.empty() ? DefaultMonitors() : monitors;
}

std::vector<Monitor> GetMonitors() {
  std::lock_guard<std::mutex> hold(g_lock);
  return Monitors();
}

}  // namespace platform

namespace {

// Monitor handles are their index plus one, so that null means none.
HMONITOR HandleOf(size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

std::int64_t Overlap(const RECT& a, const RECT& b) {
  std::int64_t w = std::min<std::int64_t>(a.right, b.right) - std::max<std::int64_t>(a.left, b.left);
  std::int64_t h = std::min<std::int64_t>(a.bottom, b.bottom) - std::max<std::int64_t>(a.top, b.top);
  return (w > 0 && h > 0) ? w * h : 0;
}

std::int64_t Distance(const RECT& a, const RECT& b) {
  std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
  std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  auto monitors = platform::GetMonitors();
  if (!rect) return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
  size_t best = 0;
  std::int64_t bestOverlap = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    std::int64_t o = Overlap(*rect, monitors[i].rect);
    if (o > bestOverlap) {
      bestOverlap = o;
      best = i;
    }
  }
  if (bestOverlap > 0) return HandleOf(best);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(0);
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  for (size_t i = 0; i < monitors.size(); ++i) {
    std::int64_t d = Distance(*rect, monitors[i].rect);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return HandleOf(best);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r{};
  if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFOEXW* info) {
  auto monitors = platform::GetMonitors();
  auto index = reinterpret_cast<std::uintptr_t>(monitor);
  if (!info || index == 0 || index > monitors.size()) return FALSE;
  const platform::Monitor& m = monitors[index - 1];
  info->rcMonitor = m.rect;
  info->rcWork = m.work;
  info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
  std::fill(std::begin(info->szDevice), std::end(info->szDevice), u'\0');
  std::copy_n(m.device.GetString(), std::min<int>(m.device.GetLength(), 31), info->szDevice);
  return TRUE;
}
