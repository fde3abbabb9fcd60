// The process's clipboard.
#include "platform/Clipboard.h"

#include <map>
#include <mutex>

#include "platform/Window.h"

namespace {

struct ClipboardState {
  std::mutex lock;
  bool open = false;
  HWND openedBy = nullptr;
  DWORD openedOnThread = 0;
  std::map<UINT, CString> data;
};

ClipboardState& State() {
  static ClipboardState* state = new ClipboardState;
  return *state;
}

// The clipboard is open for the caller when this thread opened it.
bool OpenHere(ClipboardState& s) { return s.open && s.openedOnThread == platform::CurrentThreadId(); }

}  // namespace

BOOL OpenClipboard(HWND owner) {
  auto& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.open && !(s.openedOnThread == platform::CurrentThreadId() && s.openedBy == owner)) return FALSE;
  s.open = true;
  s.openedBy = owner;
  s.openedOnThread = platform::CurrentThreadId();
  return TRUE;
}

BOOL CloseClipboard() {
  auto& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!OpenHere(s)) return FALSE;
  s.open = false;
  s.openedBy = nullptr;
  s.openedOnThread = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  auto& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!OpenHere(s)) return FALSE;
  s.data.clear();
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  auto& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.data.count(format) ? TRUE : FALSE;
}

namespace platform {

BOOL SetClipboardTextData(UINT format, const CString& text) {
  auto& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!OpenHere(s)) return FALSE;
  s.data[format] = text;
  return TRUE;
}

std::optional<CString> GetClipboardTextData(UINT format) {
  auto& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!OpenHere(s)) return std::nullopt;
  auto it = s.data.find(format);
  if (it == s.data.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
