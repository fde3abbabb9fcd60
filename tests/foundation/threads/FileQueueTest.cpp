#include "foundation/threads/FileQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/MessageQueue.h"
#include "platform/Window.h"

namespace utils {
namespace {

using namespace std::chrono_literals;

struct NumberTask : FQElementBase {
  int value = 0;
};
struct NumberContext : FQContext {};

// Records what it processed and how often each context was reported done.
// Values below zero ask to be queued again once; values of 1000 and above
// are left unfinished.
class RecordingQueue : public CFileQueue<NumberTask, NumberContext> {
 public:
  explicit RecordingQueue(unsigned threads) : CFileQueue(threads) {}
  ~RecordingQueue() override { Shutdown(); }

  std::mutex lock;
  std::vector<int> processed;
  std::map<int, int> doneCount;
  std::set<int> retried;
  std::function<void(int)> onProcess;

 protected:
  int Process(NumberTask& task, int /*attempt*/) override {
    if (onProcess) onProcess(task.value);
    std::lock_guard<std::mutex> hold(lock);
    processed.push_back(task.value);
    if (task.value < 0 && retried.insert(task.value).second) return 1;
    return task.value >= 1000 ? 2 : 0;
  }
  void OnContextDone(int id) override { ++doneCount[id]; }
};

int Queue(RecordingQueue& queue, std::initializer_list<int> values) {
  int id = queue.AddContext(NumberContext{});
  for (int v : values) {
    NumberTask task;
    task.value = v;
    queue.AddTask(task, id);
  }
  return id;
}

class FileQueueWorkers : public ::testing::TestWithParam<unsigned> {};

TEST_P(FileQueueWorkers, EveryElementIsProcessedOnceAndEachContextFinishesOnce) {
  RecordingQueue queue(GetParam());
  std::vector<int> ids;
  std::multiset<int> expected;
  for (int c = 0; c < 5; ++c) {
    int id = queue.AddContext(NumberContext{});
    for (int i = 0; i < 40; ++i) {
      NumberTask task;
      task.value = c * 100 + i;
      expected.insert(task.value);
      queue.AddTask(task, id);
    }
    ids.push_back(id);
  }
  for (int id : ids) queue.Commit(id);
  for (int id : ids) EXPECT_EQ(queue.Wait(id, false, false, true), kFQDone);
  std::lock_guard<std::mutex> hold(queue.lock);
  EXPECT_EQ(std::multiset<int>(queue.processed.begin(), queue.processed.end()), expected);
  for (int id : ids) EXPECT_EQ(queue.doneCount[id], 1) << id;
}

TEST_P(FileQueueWorkers, AnElementPutBackIsProcessedAgainBeforeTheContextIsDone) {
  RecordingQueue queue(GetParam());
  int id = Queue(queue, {1, -5, 2});
  queue.Commit(id);
  ASSERT_EQ(queue.Wait(id, false, false, true), kFQDone);
  std::lock_guard<std::mutex> hold(queue.lock);
  EXPECT_EQ(std::count(queue.processed.begin(), queue.processed.end(), -5), 2);
  EXPECT_EQ(queue.processed.size(), 4u);
  EXPECT_EQ(queue.doneCount[id], 1);
}

TEST_P(FileQueueWorkers, TasksAddedFromManyThreadsAreAllProcessed) {
  RecordingQueue queue(GetParam());
  int id = queue.AddContext(NumberContext{});
  std::vector<std::thread> adders;
  for (int t = 0; t < 4; ++t) {
    adders.emplace_back([&queue, id, t] {
      for (int i = 0; i < 50; ++i) {
        NumberTask task;
        task.value = t * 50 + i;
        queue.AddTask(task, id);
      }
    });
  }
  for (auto& adder : adders) adder.join();
  queue.Commit(id);
  ASSERT_EQ(queue.Wait(id, false, false, true), kFQDone);
  std::lock_guard<std::mutex> hold(queue.lock);
  EXPECT_EQ(queue.processed.size(), 200u);
}

INSTANTIATE_TEST_SUITE_P(OneAndFour, FileQueueWorkers, ::testing::Values(1u, 4u));

TEST(FileQueueTest, OneWorkerTakesTheElementsInQueueOrder) {
  RecordingQueue queue(1);
  int id = Queue(queue, {5, 3, 9, 1});
  queue.Commit(id);
  ASSERT_EQ(queue.Wait(id, false, false, true), kFQDone);
  EXPECT_EQ(queue.processed, (std::vector<int>{5, 3, 9, 1}));
}

TEST(FileQueueTest, AnEmptyContextIsDoneWhenCommitted) {
  RecordingQueue queue(2);
  int id = queue.AddContext(NumberContext{});
  queue.Commit(id);
  EXPECT_EQ(queue.Wait(id, false, false, false), kFQDone);
  EXPECT_EQ(queue.doneCount[id], 1);
  EXPECT_EQ(queue.Wait(12345, false, false, false), kFQNoContext);
}

TEST(FileQueueTest, NothingIsTakenBeforeTheContextIsCommitted) {
  RecordingQueue queue(2);
  int id = Queue(queue, {1, 2});
  std::this_thread::sleep_for(50ms);
  {
    std::lock_guard<std::mutex> hold(queue.lock);
    EXPECT_TRUE(queue.processed.empty());
  }
  queue.Commit(id);
  EXPECT_EQ(queue.Wait(id, false, false, true), kFQDone);
}

TEST(FileQueueTest, HoldingTheGatePausesTheWorkers) {
  RecordingQueue queue(2);
  int id = Queue(queue, {1, 2, 3});
  {
    wxtl::CriticalSection::Lock gate(queue.GetGate());
    queue.Commit(id);
    std::this_thread::sleep_for(50ms);
    std::lock_guard<std::mutex> hold(queue.lock);
    EXPECT_TRUE(queue.processed.empty());
  }
  EXPECT_EQ(queue.Wait(id, false, false, true), kFQDone);
  EXPECT_EQ(queue.processed.size(), 3u);
}

TEST(FileQueueTest, AbortingEndsAContextWhoseElementNeverFinishes) {
  RecordingQueue queue(1);
  int id = Queue(queue, {1000});
  queue.Commit(id);
  // The element is processed but left unfinished: the context is not done.
  for (int i = 0; i < 200; ++i) {
    {
      std::lock_guard<std::mutex> hold(queue.lock);
      if (!queue.processed.empty()) break;
    }
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_EQ(queue.processed.size(), 1u);
  EXPECT_EQ(queue.Wait(id, true, false, false), kFQDone);
  EXPECT_EQ(queue.doneCount[id], 1);
}

TEST(FileQueueTest, WindowTasksPostedDuringTheWaitRunOnTheWaitingThread) {
  platform::PumpWaitingMessages();
  const DWORD self = platform::CurrentThreadId();
  std::atomic<bool> ranOnWaiter{false};
  RecordingQueue queue(2);
  queue.onProcess = [&](int) {
    platform::PostThreadTask(self, [&] { ranOnWaiter = platform::CurrentThreadId() == self; });
    // The element only finishes once the waiting thread has run the task.
    for (int i = 0; i < 2000 && !ranOnWaiter.load(); ++i) std::this_thread::sleep_for(1ms);
  };
  int id = Queue(queue, {1});
  queue.Commit(id);
  EXPECT_EQ(queue.Wait(id, false, true, false), kFQDone);
  EXPECT_TRUE(ranOnWaiter.load());
}

TEST(FileQueueTest, DestroyingThePoolWaitsForTheElementBeingProcessed) {
  std::atomic<bool> finished{false};
  std::atomic<bool> started{false};
  {
    RecordingQueue queue(2);
    queue.onProcess = [&](int) {
      started = true;
      std::this_thread::sleep_for(100ms);
      finished = true;
    };
    int id = Queue(queue, {1});
    queue.Commit(id);
    while (!started.load()) std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(finished.load());
}

TEST(FileQueueTest, AnIdlePoolStopsAtOnce) {
  auto start = std::chrono::steady_clock::now();
  { RecordingQueue queue(4); }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
}  // namespace utils
