// The one program-wide lock, for the few tables that several build workers
// fill on first use, and its scoped holder.
#pragma once

#include "foundation/system/CriticalSection.h"

// The section itself, made on first use (safe from any thread).
wxtl::CriticalSection& GetGlobalCriticalSection();

// Enters the program-wide section when made and leaves it when destroyed,
// or earlier through Release. The section is recursive: a holder may call
// code that takes the guard again.
class GlobalLockGuard {
 public:
  GlobalLockGuard();
  ~GlobalLockGuard();
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

  // Leaves the section now; the destructor then does nothing. Calling it
  // again does nothing either.
  void Release();

 private:
  bool m_held = false;
};
