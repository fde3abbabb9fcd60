// The lock the program's threaded parts guard their shared state with, and
// its scoped holder. A thread that holds it may take it again.
#pragma once

#include <mutex>

namespace wxtl {

class CriticalSection {
 public:
  // The spin count tunes waiting on some systems; here the mutex decides.
  explicit CriticalSection(unsigned /*spinCount*/ = 0) {}
  virtual ~CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter() { m_mutex.lock(); }
  void Leave() { m_mutex.unlock(); }

  // Holds the section from its making to its end, an exception's unwinding
  // included.
  class Lock {
   public:
    explicit Lock(CriticalSection& section) : m_pSection(&section) { m_pSection->Enter(); }
    ~Lock() { m_pSection->Leave(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    CriticalSection* m_pSection;
  };

 private:
  std::recursive_mutex m_mutex;
};

}  // namespace wxtl
