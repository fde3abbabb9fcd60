// The designer's open project: which store a request reaches, and that a
// request in progress keeps it until the request ends.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "project/designer/DesignerDataStore.h"
#include "project/designer/DesignerPageRenderer.h"
#include "project/designer/DesignerSession.h"

namespace {

TEST(DesignerSessionTest, TheLastStoreOpenedIsTheOneRequestsReach) {
  DesignerDataStore first;
  DesignerDataStore second;
  DesignerSession::Open(&first, nullptr);
  EXPECT_TRUE(DesignerSession::IsOpen(&first));
  DesignerSession::Open(&second, nullptr);
  EXPECT_FALSE(DesignerSession::IsOpen(&first));
  {
    DesignerSession::Lease lease = DesignerSession::Acquire();
    ASSERT_TRUE(lease);
    EXPECT_EQ(lease.GetStore(), &second);
  }
  // Closing a store that is not the open one leaves the open one.
  DesignerSession::Close(&first);
  DesignerSession::Close(nullptr);
  EXPECT_TRUE(DesignerSession::IsOpen(&second));
  DesignerSession::Close(&second);
  EXPECT_FALSE(DesignerSession::IsOpen(&second));
  EXPECT_FALSE(DesignerSession::IsOpen(nullptr));
  EXPECT_FALSE(DesignerSession::Acquire());
  DesignerSession::Open(nullptr, nullptr);
  EXPECT_FALSE(DesignerSession::Acquire());
}

// A store that goes away waits for the request that reads it; requests may
// run side by side.
TEST(DesignerSessionTest, ClosingWaitsForTheRequestsInProgress) {
  DesignerDataStore store;
  DesignerSession::Open(&store, nullptr);
  DesignerSession::Lease first = DesignerSession::Acquire();
  ASSERT_TRUE(first);
  std::atomic<bool> secondHeld{false};
  std::thread reader([&] {
    DesignerSession::Lease second = DesignerSession::Acquire();
    secondHeld = static_cast<bool>(second);
  });
  reader.join();
  EXPECT_TRUE(secondHeld) << "a second request waited for the first";

  std::atomic<bool> closed{false};
  std::thread closer([&] {
    DesignerSession::Close(&store);
    closed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(closed) << "closed while a request still read the store";
  EXPECT_EQ(first.GetStore(), &store);
  first = DesignerSession::Lease();
  closer.join();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(DesignerSession::Acquire());
}

class FixedRenderer : public DesignerPageRenderer {
 public:
  nlohmann::json BuildPage(project::IWorkspace*, const nlohmann::json&) override { return {{"html", "<p></p>"}}; }
};

TEST(DesignerPageRendererTest, TheInstalledRendererIsTheOneFoundUntilRemoved) {
  EXPECT_EQ(GetDesignerPageRenderer(), nullptr);
  FixedRenderer renderer;
  InstallDesignerPageRenderer(&renderer);
  EXPECT_EQ(GetDesignerPageRenderer(), &renderer);
  InstallDesignerPageRenderer(nullptr);
  EXPECT_EQ(GetDesignerPageRenderer(), nullptr);
}

}  // namespace
