// The libcurl handle pool and its leases.
#include "net/CurlPool.h"

#include <atomic>
#include <stdexcept>

#include <curl/curl.h>

namespace publish {

struct CPooledHandle::Lease {
  void* handle = nullptr;
  CCurlPool0* pool = nullptr;
  bool discard = false;

  ~Lease() {
    if (!pool) return;
    // A handle that could not be made is not kept for the next caller.
    if (discard || !handle) {
      pool->Discard(handle);
    } else {
      pool->Release(handle);
    }
  }
};

CPooledHandle::CPooledHandle(void* handle, CCurlPool0* pool) : m_lease(std::make_shared<Lease>()) {
  m_lease->handle = handle;
  m_lease->pool = pool;
}

void* CPooledHandle::Get() const { return m_lease->handle; }

void CPooledHandle::Discard() { m_lease->discard = true; }

CCurlPool0::CCurlPool0() { curl_global_init(CURL_GLOBAL_ALL); }

CCurlPool0::~CCurlPool0() {
  Clear();
  curl_global_cleanup();
}

CPooledHandle CCurlPool0::AcquireShared() { return CPooledHandle(Acquire(), this); }

void* CCurlPool0::CreateHandle() { return curl_easy_init(); }

void CCurlPool0::DestroyHandle(void* handle) { curl_easy_cleanup(static_cast<CURL*>(handle)); }

namespace {

// The flag and the lock need no destruction, so a call made while the other
// statics are being destroyed still finds them.
constinit std::atomic<bool> g_dead{false};
std::mutex g_lock;

struct PoolOwner {
  std::unique_ptr<CCurlPool0> pool;
  ~PoolOwner() {
    std::lock_guard<std::mutex> hold(g_lock);
    pool.reset();
    g_dead = true;
  }
};

PoolOwner g_owner;

}  // namespace

CCurlPool0& GetCurlPool() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_dead) throw std::logic_error("Dead Reference Detected");
  if (!g_owner.pool) g_owner.pool = std::make_unique<CCurlPool0>();
  return *g_owner.pool;
}

}  // namespace publish
