// The process-wide set of marked threads.
#include "foundation/system/BusyThreads.h"

#include <mutex>
#include <set>
#include <thread>

namespace {

struct BusyThreads {
  std::mutex lock;
  std::set<std::thread::id> ids;
};

BusyThreads& TheBusyThreads() {
  static BusyThreads threads;
  return threads;
}

}  // namespace

void SetMainThreadBusy(bool busy) {
  BusyThreads& threads = TheBusyThreads();
  std::lock_guard<std::mutex> hold(threads.lock);
  if (busy) {
    threads.ids.insert(std::this_thread::get_id());
  } else {
    threads.ids.erase(std::this_thread::get_id());
  }
}

bool IsMainThreadBusy() {
  BusyThreads& threads = TheBusyThreads();
  std::lock_guard<std::mutex> hold(threads.lock);
  return threads.ids.count(std::this_thread::get_id()) != 0;
}
