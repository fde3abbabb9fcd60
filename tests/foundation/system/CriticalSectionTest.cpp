// The re-entrant lock: a holder may take it again, another thread waits for
// every hold to end, and an exception leaving a block lets it go.
#include "foundation/system/CriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(CriticalSectionTest, TheHolderEntersAgainAndOthersWaitForEveryHold) {
  wxtl::CriticalSection section;
  std::atomic<bool> otherIn{false};
  std::thread other;
  {
    wxtl::CriticalSection::Lock outer(section);
    {
      wxtl::CriticalSection::Lock inner(section);  // would deadlock on a plain mutex
      other = std::thread([&] {
        wxtl::CriticalSection::Lock lock(section);
        otherIn = true;
      });
      std::this_thread::sleep_for(50ms);
      EXPECT_FALSE(otherIn);
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(otherIn) << "one hold of two ended, the section must still be held";
  }
  other.join();
  EXPECT_TRUE(otherIn);
}

TEST(CriticalSectionTest, AnExceptionLeavingTheBlockFreesTheSection) {
  wxtl::CriticalSection section(4000);
  try {
    wxtl::CriticalSection::Lock lock(section);
    throw std::runtime_error("inside");
  } catch (const std::runtime_error&) {
  }
  std::atomic<bool> entered{false};
  std::thread other([&] {
    section.Enter();
    entered = true;
    section.Leave();
  });
  other.join();
  EXPECT_TRUE(entered);
}

// Counts kept under the section by several threads add up exactly.
TEST(CriticalSectionTest, GuardsSharedStateAcrossThreads) {
  wxtl::CriticalSection section;
  long long total = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        wxtl::CriticalSection::Lock lock(section);
        total = total + 1;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(total, 80000);
}

}  // namespace
