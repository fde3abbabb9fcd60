// Questions about the machine and the program's resources, the clipboard, the
// running processes and the monitors.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// Processors the process may run on; 0 when the affinity cannot be read.
DWORD GetProcessorCount();
// The number of set bits of an affinity mask.
DWORD CountAffinityBits(std::uint64_t mask);

// Language identifier of the program's dialog resources; 0 when none is found.
DWORD GetUILanguageId();

RECT GetMonitorRectOfWindow(HWND hwnd);
void ScreenRectToMonitorRect(HWND hwnd, RECT& rect);
void MonitorPointToScreen(HWND hwnd, POINT& point);

void SetClipboardText(HWND owner, const CString& text);
CString GetClipboardText(HWND owner);

struct ProcessEntry {
  CString exeName;
  CString windowTitle;
  DWORD processId = 0;
  DWORD threadCount = 0;
  DWORD parentProcessId = 0;
  LONG basePriority = 0;
};

// Processes whose executable name is one of the names (exact, case-sensitive);
// all of them when the list is empty. With readWindowTitles, the title of each
// process's first visible top-level window without owner.
std::vector<ProcessEntry> ListProcesses(const std::vector<CString>& exeNames, bool readWindowTitles);
