// The process-wide pool of libcurl easy handles. Handles are reused, most
// recently released first, so that a request finds the connection (and the
// cookies) of the one before it; a lease gives its handle back when the last
// copy of it goes away.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

namespace publish {

template <typename Handle>
class CHandlePool {
 public:
  CHandlePool() = default;
  CHandlePool(const CHandlePool&) = delete;
  CHandlePool& operator=(const CHandlePool&) = delete;
  virtual ~CHandlePool() = default;

  // The most recently released idle handle, else a new one.
  Handle Acquire() {
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_nInUse;
    if (!m_idle.empty()) {
      Handle handle = m_idle.front();
      m_idle.pop_front();
      return handle;
    }
    return CreateHandle();
  }
  void Release(Handle handle) {
    std::lock_guard<std::mutex> hold(m_lock);
    --m_nInUse;
    m_idle.push_front(handle);
  }
  // Destroys the handle instead of keeping it.
  void Discard(Handle handle) {
    std::lock_guard<std::mutex> hold(m_lock);
    --m_nInUse;
    DestroyHandle(handle);
  }
  // Destroys every idle handle.
  void Clear() {
    std::lock_guard<std::mutex> hold(m_lock);
    for (Handle handle : m_idle) DestroyHandle(handle);
    m_idle.clear();
  }
  int GetInUseCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_nInUse;
  }

 protected:
  virtual Handle CreateHandle() = 0;
  virtual void DestroyHandle(Handle handle) = 0;

 private:
  mutable std::mutex m_lock;
  std::deque<Handle> m_idle;
  int m_nInUse = 0;
};

class CCurlPool0;

// A shared lease on one pooled handle: copies share it, and the handle goes
// back to the pool (or is destroyed, after Discard) when the last copy goes.
class CPooledHandle {
 public:
  CPooledHandle(void* handle, CCurlPool0* pool);
  void* Get() const;
  // The handle is destroyed instead of going back to the pool.
  void Discard();

 private:
  struct Lease;
  std::shared_ptr<Lease> m_lease;
};

class CCurlPool0 : public CHandlePool<void*> {
 public:
  CCurlPool0();
  ~CCurlPool0() override;

  // A handle wrapped in a lease of its own.
  CPooledHandle AcquireShared();

 protected:
  void* CreateHandle() override;
  void DestroyHandle(void* handle) override;
};

// The one pool of the process, created on the first call and destroyed at
// exit; a call after that raises std::logic_error "Dead Reference Detected".
CCurlPool0& GetCurlPool();

}  // namespace publish
