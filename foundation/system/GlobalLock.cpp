// The program-wide critical section and its guard.
#include "foundation/system/GlobalLock.h"

wxtl::CriticalSection& GetGlobalCriticalSection() {
  static wxtl::CriticalSection section;
  return section;
}

GlobalLockGuard::GlobalLockGuard() {
  GetGlobalCriticalSection().Enter();
  m_held = true;
}

GlobalLockGuard::~GlobalLockGuard() { Release(); }

void GlobalLockGuard::Release() {
  if (!m_held) return;
  m_held = false;
  GetGlobalCriticalSection().Leave();
}
