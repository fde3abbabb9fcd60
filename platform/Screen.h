// The screen as monitors with their rectangles. Without a display there is one
// virtual monitor; a presentation or a test can describe others.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct HMONITOR__;
using HMONITOR = HMONITOR__*;

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFOEXW {
  DWORD cbSize = sizeof(MONITORINFOEXW);
  RECT rcMonitor{};
  RECT rcWork{};
  DWORD dwFlags = 0;
  char16_t szDevice[32] = {};
};

namespace platform {

struct Monitor {
  RECT rect{};
  RECT work{};
  CString device;
};

// The first monitor is the primary one. An empty list restores the default
// single 1920x1080 monitor.
void SetMonitors(const std::vector<Monitor>& monitors);
std::vector<Monitor> GetMonitors();

}  // namespace platform

// The monitor with the largest overlap with the rectangle; without overlap the
// nearest one (or none/primary, as the flags say).
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFOEXW* info);
