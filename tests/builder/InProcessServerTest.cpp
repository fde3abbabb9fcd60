// Every test of the build library runs as the program does: with the page
// designer's server started in process at the beginning, so that a build
// that asks the designer is answered without a box and without the network.
#include <gtest/gtest.h>

#include <memory>

#include "builder/designer/DesignerServer.h"
#include "foundation/environment/EmbeddedServer.h"
#include "net/HttpClient.h"
#include "project/designer/ServerProvider.h"

namespace {

class ProgramServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    InstallEmbeddedServer(std::make_unique<designerServer::InProcessServerLauncher>());
    StartEmbeddedServer();
  }
  void TearDown() override { StopEmbeddedServer(); }
};

const ::testing::Environment* const kProgramServer =
    ::testing::AddGlobalTestEnvironment(new ProgramServerEnvironment);

TEST(InProcessServerTest, TheProgramsServerAnswersTheEmbeddedOriginInProcess) {
  ASSERT_NE(dynamic_cast<designerServer::InProcessServerLauncher*>(GetEmbeddedServer()), nullptr);
  EXPECT_EQ(GetEmbeddedServer()->GetPort(), 1);
  const std::string url = ServerProvider::MakeUrl("pagetypes");
  EXPECT_TRUE(Http::Client::IsRouted(url)) << url;
  // No project is open in the designer: answered in process, as unavailable.
  EXPECT_EQ(Http::Send(Http::Request(url)).status, 503);
}

}  // namespace
