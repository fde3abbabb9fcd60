// The libcurl handle pool: the most recently released handle is reused, a
// lease gives its handle back with its last copy, a discarded one is not kept.
#include "net/CurlPool.h"

#include <gtest/gtest.h>

namespace {

TEST(CurlPoolTest, HandlesAreReusedMostRecentFirst) {
  publish::CCurlPool0 pool;
  void* first = pool.Acquire();
  void* second = pool.Acquire();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(pool.GetInUseCount(), 2);
  pool.Release(first);
  pool.Release(second);
  EXPECT_EQ(pool.GetInUseCount(), 0);
  EXPECT_EQ(pool.Acquire(), second);
  EXPECT_EQ(pool.Acquire(), first);
  pool.Release(first);
  pool.Release(second);
}

TEST(CurlPoolTest, LeasesReturnTheirHandleWithTheLastCopy) {
  publish::CCurlPool0 pool;
  void* handle = nullptr;
  {
    publish::CPooledHandle lease = pool.AcquireShared();
    handle = lease.Get();
    {
      publish::CPooledHandle copy = lease;
      EXPECT_EQ(copy.Get(), handle);
    }
    EXPECT_EQ(pool.GetInUseCount(), 1);
  }
  EXPECT_EQ(pool.GetInUseCount(), 0);
  {
    publish::CPooledHandle lease = pool.AcquireShared();
    EXPECT_EQ(lease.Get(), handle);
    lease.Discard();
  }
  EXPECT_EQ(pool.GetInUseCount(), 0);
  publish::CPooledHandle fresh = pool.AcquireShared();
  EXPECT_NE(fresh.Get(), nullptr);
}

TEST(CurlPoolTest, OnePoolPerProcess) { EXPECT_EQ(&publish::GetCurlPool(), &publish::GetCurlPool()); }

}  // namespace
