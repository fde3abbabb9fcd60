// The program-wide lock: exclusion between threads, re-entry on one thread
// and early release.
#include "foundation/system/GlobalLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(GlobalLockTest, GuardsAReadModifyWriteAcrossThreads) {
  // An unguarded read, pause and write loses updates; under the guard none are lost.
  int counter = 0;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        GlobalLockGuard guard;
        if (inside.fetch_add(1) != 0) overlapped = true;
        int seen = counter;
        std::this_thread::yield();
        counter = seen + 1;
        inside.fetch_sub(1);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, 800);
  EXPECT_FALSE(overlapped);
}

TEST(GlobalLockTest, ReleaseLeavesEarlyAndOnlyOnce) {
  GlobalLockGuard outer;
  {
    // Re-entry on the holding thread must not deadlock.
    GlobalLockGuard inner;
    inner.Release();
    inner.Release();
  }
  outer.Release();
  // Another thread can take the section now that both guards have let go.
  bool taken = false;
  std::thread other([&] {
    GlobalLockGuard guard;
    taken = true;
  });
  other.join();
  EXPECT_TRUE(taken);
}

TEST(GlobalLockTest, AnotherThreadWaitsForTheHolder) {
  std::atomic<bool> entered{false};
  std::thread other;
  {
    GlobalLockGuard guard;
    other = std::thread([&] {
      GlobalLockGuard inner;
      entered = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered);
  }
  other.join();
  EXPECT_TRUE(entered);
}

}  // namespace
