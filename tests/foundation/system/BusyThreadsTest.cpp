// The marks of busy threads: each thread's own, and gone when unmarked.
#include "foundation/system/BusyThreads.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(BusyThreadsTest, AMarkBelongsToTheThreadThatSetIt) {
  EXPECT_FALSE(IsMainThreadBusy());
  SetMainThreadBusy(true);
  EXPECT_TRUE(IsMainThreadBusy());
  bool otherSeesBusy = true;
  bool otherMarked = false;
  std::thread other([&] {
    otherSeesBusy = IsMainThreadBusy();
    SetMainThreadBusy(true);
    otherMarked = IsMainThreadBusy();
    SetMainThreadBusy(false);
  });
  other.join();
  EXPECT_FALSE(otherSeesBusy) << "another thread is not marked by this one's mark";
  EXPECT_TRUE(otherMarked);
  EXPECT_TRUE(IsMainThreadBusy()) << "the other thread's unmarking leaves this one's mark";
  SetMainThreadBusy(true);
  SetMainThreadBusy(false);
  EXPECT_FALSE(IsMainThreadBusy()) << "marking twice is one mark";
}

}  // namespace
