// The process's singletons: made once under concurrent first use, destroyed
// at exit before what was built earlier, and refused after that.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "project/WorkspaceHolder.h"
#include "project/startup/SingletonHolder.h"

namespace {

std::atomic<int> g_made{0};

struct SlowToMake {
  SlowToMake() {
    ++g_made;
    // Long enough for every other thread to arrive while it is being made.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  int value = 42;
};

TEST(SingletonHolderTest, ConcurrentFirstUseMakesOneInstance) {
  std::vector<SlowToMake*> seen(16, nullptr);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&, i] {
      while (!go.load()) std::this_thread::yield();
      seen[i] = &project::SingletonHolder<SlowToMake>::Instance();
    });
  }
  go.store(true);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(g_made.load(), 1);
  for (SlowToMake* instance : seen) EXPECT_EQ(instance, seen[0]);
  EXPECT_EQ(seen[0]->value, 42);
  EXPECT_EQ(&project::WorkspaceHolder::Instance(), &project::WorkspaceHolder::Instance());
}

struct Tracked {
  ~Tracked() { std::fputs("singleton destroyed\n", stderr); }
};

void AskAfterExit() {
  try {
    project::SingletonHolder<Tracked>::Instance();
    std::fputs("made again\n", stderr);
    std::_Exit(1);
  } catch (const std::logic_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    std::_Exit(3);
  }
}

TEST(SingletonHolderDeathTest, AtExitItGoesFirstAndIsNotMadeAgain) {
  // Registered before the instance exists, so it runs after the instance
  // has been destroyed.
  EXPECT_EXIT(
      {
        std::atexit(&AskAfterExit);
        project::SingletonHolder<Tracked>::Instance();
        std::exit(0);
      },
      ::testing::ExitedWithCode(3), "singleton destroyed\nDead Reference Detected");
}

}  // namespace
