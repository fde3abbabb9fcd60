// Observers of every window of the process: told when a window is created or
// destroyed, when something about it that a viewer shows changes, and when it
// needs repainting. A presentation (a browser view, a toolkit) follows the
// windows through these calls; tests use them to see what changed.
#pragma once

#include "platform/WinTypes.h"

namespace platform {

enum class WindowChange {
  Text,        // the window text
  Style,       // style or extended style bits
  Position,    // rectangle or Z order
  Visibility,  // shown or hidden
  Enabled,     // enabled or disabled
  Parent,      // parent or owner
  Focus,       // gained or lost the keyboard focus
};

// Calls come on the thread that made the change, outside the window table's
// lock; an observer must not block on another window thread.
class IWindowObserver {
 public:
  virtual ~IWindowObserver() = default;
  virtual void OnWindowCreated(HWND) {}
  virtual void OnWindowDestroyed(HWND) {}
  virtual void OnWindowChanged(HWND, WindowChange) {}
  virtual void OnWindowInvalidated(HWND) {}
};

void AddWindowObserver(IWindowObserver* observer);
void RemoveWindowObserver(IWindowObserver* observer);

namespace detail {
void NotifyCreated(HWND hwnd);
void NotifyDestroyed(HWND hwnd);
void NotifyChanged(HWND hwnd, WindowChange change);
void NotifyInvalidated(HWND hwnd);
}  // namespace detail

}  // namespace platform
