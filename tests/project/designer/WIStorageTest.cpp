// The designer storage's announcements: sent with its lock released, in the
// order of the changes that caused them, on any number of threads.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "project/WIStorage.h"

namespace {

using json = nlohmann::json;

// Keeps every "wz" and "free" per table, and lets a test act from inside the
// designer's handling of one.
class AnnouncementProvider : public WizardInterfaceProvider {
 public:
  void SetWorkspace(project::IWorkspace*) override {}
  json Call(const std::string& name, const json& args) override {
    std::string table = args.value("table", std::string());
    {
      std::lock_guard lock(mutex);
      sent[table].push_back(name);
    }
    if (onAnnouncement) onAnnouncement(name, table);
    return true;
  }
  json CallAsync(const std::string&, const json&, Callback) override { return false; }
  json CallAndWait(const std::string&, const json&) override { return json::object(); }
  json CloseProject(const json&) override { return true; }
  json OpenProject(const json&) override { return true; }
  json ReloadDesigner(const json&) override { return true; }
  json CopyPagesDb(const json&) override { return false; }

  std::mutex mutex;
  std::map<std::string, std::vector<std::string>> sent;
  std::function<void(const std::string&, const std::string&)> onAnnouncement;
};

class WIStorageAnnouncementTest : public ::testing::Test {
 protected:
  WIStorageAnnouncementTest() { WIStorage::SetWizardProvider(&provider); }
  ~WIStorageAnnouncementTest() override { WIStorage::SetWizardProvider(nullptr); }

  AnnouncementProvider provider;
};

// The designer may ask the storage for tables while it handles "wz" or
// "free", also on another thread it waits for: the storage's lock is free.
TEST_F(WIStorageAnnouncementTest, TheDesignerMayUseTheStorageWhileItHandlesAnAnnouncement) {
  WIStorage storage(nullptr);
  int countSeen = -1;
  provider.onAnnouncement = [&](const std::string&, const std::string& table) {
    if (table != "orders") return;
    std::packaged_task<int()> task([&] {
      std::shared_ptr<WI> lines = storage.GetWI(u"lines");
      return storage.GetRefCount(u"orders");
    });
    std::future<int> answer = task.get_future();
    std::thread other(std::move(task));
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      other.detach();  // blocked on the storage's lock: reported below
      return;
    }
    other.join();
    countSeen = answer.get();
  };
  storage.AddRef(u"orders");
  EXPECT_EQ(countSeen, 1) << "the other thread could not reach the storage while \"wz\" was handled";
  storage.Release(u"orders");
  EXPECT_EQ(countSeen, 0);
  provider.onAnnouncement = nullptr;

  // Each table was announced and freed, in that order; "lines" came and went
  // once for each of the two announcements of "orders".
  EXPECT_EQ(provider.sent["orders"], (std::vector<std::string>{"wz", "free"}));
  EXPECT_EQ(provider.sent["lines"], (std::vector<std::string>{"wz", "free", "wz", "free"}));
  EXPECT_EQ(storage.GetRefCount(u"orders"), 0);
  EXPECT_EQ(storage.GetRefCount(u"lines"), 0);
}

// A table taken from within the handling of another, on the same thread,
// is announced after it, and nothing waits on itself.
TEST_F(WIStorageAnnouncementTest, ATableTakenWhileAnotherIsAnnouncedIsAnnouncedAfterIt) {
  WIStorage storage(nullptr);
  std::vector<std::string> order;
  std::shared_ptr<WI> taken;
  provider.onAnnouncement = [&](const std::string& method, const std::string& table) {
    order.push_back(method + " " + table);
    if (method == "wz" && table == "orders") taken = storage.GetWI(u"customers");
    if (method == "free" && table == "orders") taken.reset();
  };
  storage.AddRef(u"orders");
  EXPECT_EQ(storage.GetRefCount(u"customers"), 1);
  storage.Release(u"orders");
  EXPECT_EQ(order, (std::vector<std::string>{"wz orders", "wz customers", "free orders", "free customers"}));
  EXPECT_EQ(storage.GetRefCount(u"customers"), 0);
}

// Eight threads take and give back references to three tables and
// "<global>". Every table's announcements alternate, starting with "wz", and
// end with "free" once nothing is held; "<global>" is never freed.
TEST_F(WIStorageAnnouncementTest, AnnouncementsStayInOrderOnManyThreads) {
  const CString tables[] = {u"orders", u"Kunden Straße", u"lines", u"<global>"};
  {
    WIStorage storage(nullptr);
    provider.onAnnouncement = [&](const std::string&, const std::string& table) {
      // Reading the counts from the designer's side must never block.
      (void)storage.GetRefCount(FromUtf8String(table));
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < 400; ++i) {
          const CString& table = tables[(t + i) % 4];
          if (i % 3 == 0) {
            storage.AddRef(table);
            std::shared_ptr<WI> handle = storage.GetWI(table);
            std::shared_ptr<WI> copy = handle;
            storage.Release(table);
          } else {
            std::shared_ptr<WI> handle = storage.GetWI(table);
            EXPECT_EQ(handle->GetTableName(), table);
          }
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (const CString& table : tables) EXPECT_EQ(storage.GetRefCount(table), 0) << ToUtf8String(table);
    provider.onAnnouncement = nullptr;
  }
  for (const CString& name : tables) {
    const std::vector<std::string>& sent = provider.sent[ToUtf8String(name)];
    ASSERT_FALSE(sent.empty()) << ToUtf8String(name);
    if (name == u"<global>") {
      for (const std::string& method : sent) EXPECT_EQ(method, "wz");
      continue;
    }
    for (size_t i = 0; i < sent.size(); ++i) {
      ASSERT_EQ(sent[i], i % 2 == 0 ? "wz" : "free") << ToUtf8String(name) << " at " << i;
    }
    EXPECT_EQ(sent.back(), "free") << ToUtf8String(name);
  }
}

// Giving back what was never taken, or taking an empty name, changes nothing
// and sends nothing.
TEST_F(WIStorageAnnouncementTest, ReferencesThatDoNotCountSendNothing) {
  WIStorage storage(nullptr);
  storage.Release(u"orders");
  storage.AddRef(u"");
  std::shared_ptr<WI> dummy = storage.GetWI(u"");
  EXPECT_TRUE(dummy->GetTableName().IsEmpty());
  dummy.reset();
  EXPECT_TRUE(provider.sent.empty());
  EXPECT_EQ(storage.GetRefCount(u"orders"), 0);
}

}  // namespace
