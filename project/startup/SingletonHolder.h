// One instance of a class per process: made on first use, under a lock of
// the class's own that exists before any code runs, and destroyed at exit
// before everything that was built before it. Asking for it after it was
// destroyed throws std::logic_error("Dead Reference Detected").
#pragma once

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <stdexcept>

namespace project {

template <class T>
class SingletonHolder {
 public:
  SingletonHolder() = delete;

  static T& Instance() {
    T* instance = s_instance.load(std::memory_order_acquire);
    return instance ? *instance : MakeInstance();
  }

 private:
  static T& MakeInstance() {
    // The lock is only taken while there is no instance yet.
    std::lock_guard lock(s_lock);
    T* instance = s_instance.load(std::memory_order_relaxed);
    if (instance) return *instance;
    if (s_destroyed.load(std::memory_order_relaxed)) throw std::logic_error("Dead Reference Detected");
    instance = ::new (static_cast<void*>(s_storage)) T;
    // Registered after the instance is built: at exit it goes before every
    // object built earlier.
    std::atexit(&Destroy);
    s_instance.store(instance, std::memory_order_release);
    return *instance;
  }

  static void Destroy() {
    std::lock_guard lock(s_lock);
    T* instance = s_instance.exchange(nullptr, std::memory_order_acq_rel);
    s_destroyed.store(true, std::memory_order_relaxed);
    if (instance) instance->~T();
  }

  // Constant-initialised: they exist before any start-up code runs.
  static inline std::mutex s_lock;
  static inline std::atomic<T*> s_instance{nullptr};
  static inline std::atomic<bool> s_destroyed{false};
  alignas(T) static inline unsigned char s_storage[sizeof(T)];
};

}  // namespace project
