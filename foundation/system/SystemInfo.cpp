// System information, clipboard and process list.
#include "foundation/system/SystemInfo.h"

#include <atomic>

#include "foundation/resources/StringTable.h"
#include "platform/Clipboard.h"
#include "platform/Screen.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace {

std::atomic<DWORD> g_uiLanguage{0};

MONITORINFOEXW MonitorOf(HWND hwnd) {
  MONITORINFOEXW info;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
  return info;
}

}  // namespace

DWORD CountAffinityBits(std::uint64_t mask) {
  DWORD count = 0;
  while (mask != 0) {
    mask &= mask - 1;
    ++count;
  }
  return count;
}

DWORD GetProcessorCount() { return platform::GetAffinityProcessorCount(); }

DWORD GetUILanguageId() {
  DWORD cached = g_uiLanguage.load();
  if (cached != 0) return cached;
  // The program's resources are compiled in, in one language.
  g_uiLanguage.store(kResourceLanguage);
  return kResourceLanguage;
}

RECT GetMonitorRectOfWindow(HWND hwnd) { return MonitorOf(hwnd).rcMonitor; }

void ScreenRectToMonitorRect(HWND hwnd, RECT& rect) {
  RECT m = MonitorOf(hwnd).rcMonitor;
  rect.left -= m.left;
  rect.right -= m.left;
  rect.top -= m.top;
  rect.bottom -= m.top;
}

void MonitorPointToScreen(HWND hwnd, POINT& point) {
  RECT m = MonitorOf(hwnd).rcMonitor;
  point.x += m.left;
  point.y += m.top;
}

void SetClipboardText(HWND owner, const CString& text) {
  if (text.IsEmpty()) return;
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  platform::SetClipboardTextData(CF_UNICODETEXT, text);
  CloseClipboard();
}

CString GetClipboardText(HWND owner) {
  if (!OpenClipboard(owner)) return CString();
  auto text = platform::GetClipboardTextData(CF_UNICODETEXT);
  CloseClipboard();
  if (!text) return CString();
  // The clipboard's text ends at its first terminator.
  int end = text->Find(u'\0');
  return end >= 0 ? text->Left(end) : *text;
}

std::vector<ProcessEntry> ListProcesses(const std::vector<CString>& exeNames, bool readWindowTitles) {
  std::vector<ProcessEntry> result;
  for (const auto& p : platform::SnapshotProcesses()) {
    bool listed = exeNames.empty();
    for (const auto& name : exeNames) {
      if (name == p.exeName) {
        listed = true;
        break;
      }
    }
    if (!listed) continue;
    ProcessEntry e;
    e.exeName = p.exeName;
    e.processId = p.processId;
    e.threadCount = p.threadCount;
    e.parentProcessId = p.parentProcessId;
    e.basePriority = p.basePriority;
    if (readWindowTitles) {
      EnumWindows([&](HWND h) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid != e.processId || GetWindow(h, GW_OWNER) != nullptr || !IsWindowVisible(h)) return TRUE;
        e.windowTitle = GetWindowTextString(h).Left(260);
        return FALSE;
      });
    }
    result.push_back(std::move(e));
  }
  return result;
}
