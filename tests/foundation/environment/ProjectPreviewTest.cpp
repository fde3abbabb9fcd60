// The project preview over small in-memory services: the project's own
// address first, else the preview server on the output folder, with the
// browser start recorded through the program launcher.
#include "foundation/environment/ProjectPreview.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/environment/PreviewServices.h"
#include "platform/App.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"

namespace {

using Argv = std::vector<std::string>;

struct FakeProject : IPreviewProject {
  bool open = true;
  CString url;
  CString outputDir = u"Z:\\projects\\shop\\output";
  CString folder = u"Z:\\projects\\shop";
  bool IsProjectOpen() const override { return open; }
  CString GetPreviewUrl() const override { return url; }
  CString GetOutputDir() const override { return outputDir; }
  CString GetProjectFolder() const override { return folder; }
};

struct StartCall {
  CString work;
  CString output;
  PreviewConnectionMap connections;
};

// A server that serves the folder it was last started on when told to.
struct FakeServer : IPreviewServer {
  bool canPreview = true;
  std::set<int> refusedTypes;
  std::vector<int> servedTypesAsked;
  int startResult = kServing;
  std::vector<StartCall> starts;
  CString current;
  int port = 8085;
  bool CanPreview() override { return canPreview; }
  bool CanServe(int type) override {
    servedTypesAsked.push_back(type);
    return !refusedTypes.count(type);
  }
  int Start(const CString& work, const CString& output, const PreviewConnectionMap& connections) override {
    starts.push_back({work, output, connections});
    if (startResult == kServing) current = output;
    return startResult;
  }
  CString GetCurrentFolder() override { return current; }
  int GetPort() override { return port; }
};

struct FakeConnections : IPreviewConnections {
  int type = 2;
  int typeAsked = 0;
  PreviewConnectionMap map{{u"conn1", u"shop.sqlite"}, {u"conn2", u"crm"}};
  int GetDefaultDatabaseType() override {
    ++typeAsked;
    return type;
  }
  PreviewConnectionMap GetConnectionMap() override { return map; }
};

struct FakeNotice : ICannotPreviewNotice {
  int shown = 0;
  void Show() override { ++shown; }
};

class ProjectPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = {SetPreviewProject(&m_project), SetPreviewServer(&m_server), SetPreviewConnections(&m_connections),
               SetCannotPreviewNotice(&m_notice)};
    m_previousLauncher = platform::SetLauncher([this](const Argv& argv) {
      m_started.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    SetPreviewProject(m_saved.project);
    SetPreviewServer(m_saved.server);
    SetPreviewConnections(m_saved.connections);
    SetCannotPreviewNotice(m_saved.notice);
    platform::SetLauncher(m_previousLauncher);
  }

  // The addresses handed to the desktop's opener.
  std::vector<std::string> Opened() const {
    std::vector<std::string> targets;
    for (const Argv& argv : m_started) {
      EXPECT_EQ(argv.size(), 2u);
      EXPECT_EQ(argv[0], "xdg-open");
      if (argv.size() == 2) targets.push_back(argv[1]);
    }
    return targets;
  }

  struct Saved {
    IPreviewProject* project;
    IPreviewServer* server;
    IPreviewConnections* connections;
    ICannotPreviewNotice* notice;
  } m_saved{};
  FakeProject m_project;
  FakeServer m_server;
  FakeConnections m_connections;
  FakeNotice m_notice;
  platform::ScriptedMessageBoxDriver m_boxes;
  platform::Launcher m_previousLauncher;
  std::vector<Argv> m_started;
};

// "http://localhost:<port>/index.htm?tc=<digits>": the digits, or -1.
long long TickOf(const std::string& address, int port) {
  std::string prefix = "http://localhost:" + std::to_string(port) + "/index.htm?tc=";
  if (address.compare(0, prefix.size(), prefix) != 0) return -1;
  std::string digits = address.substr(prefix.size());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoll(digits);
}

TEST_F(ProjectPreviewTest, TheProjectsOwnAddressIsPreferred) {
  m_project.url = u"https://shop.example.com/index.php";
  PreviewInBrowser();
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://shop.example.com/index.php"});
  EXPECT_TRUE(m_server.starts.empty());
  EXPECT_EQ(m_notice.shown, 0);
}

TEST_F(ProjectPreviewTest, TheServerIsStartedOnTheOutputFolderAndItsIndexOpened) {
  m_server.port = 8091;
  PreviewInBrowser();
  ASSERT_EQ(m_server.starts.size(), 1u);
  EXPECT_EQ(m_server.starts[0].work, u"Z:\\projects\\shop\\tmp");
  EXPECT_EQ(m_server.starts[0].output, u"Z:\\projects\\shop\\output");
  EXPECT_EQ(m_server.starts[0].connections, m_connections.map);
  EXPECT_EQ(m_server.servedTypesAsked, std::vector<int>{2});
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_GE(TickOf(Opened()[0], 8091), 0) << Opened()[0];
  EXPECT_EQ(m_boxes.CallCount(), 0u);

  // Serving the output folder already, the server is not started again.
  PreviewInBrowser();
  EXPECT_EQ(m_server.starts.size(), 1u);
  EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(ProjectPreviewTest, TwoPreviewsNeverShareATick) {
  PreviewInBrowser();
  PreviewInBrowser();
  PreviewInBrowser();
  std::vector<std::string> opened = Opened();
  ASSERT_EQ(opened.size(), 3u);
  long long first = TickOf(opened[0], 8085), second = TickOf(opened[1], 8085), third = TickOf(opened[2], 8085);
  EXPECT_GE(first, 0);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
}

TEST_F(ProjectPreviewTest, ServerStartResults) {
  // 1 is reported with the application's title; 2 and 3 were reported by the
  // server; anything else goes on to the browser.
  const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, false}, {4, true}, {-1, true}};
  for (const auto& [result, opens] : cases) {
    SCOPED_TRACE(result);
    m_started.clear();
    m_server.current.Empty();
    m_server.startResult = result;
    size_t boxesBefore = m_boxes.CallCount();
    PreviewInBrowser();
    EXPECT_EQ(m_server.starts.back().output, m_project.outputDir);
    EXPECT_EQ(Opened().size(), opens ? 1u : 0u);
    EXPECT_EQ(m_boxes.CallCount() - boxesBefore, result == 1 ? 1u : 0u);
  }
  std::vector<platform::MessageBoxCall> calls = m_boxes.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"Cannot start server.\r\nPlease rebuild project.");
  EXPECT_EQ(calls[0].caption, platform::GetAppName());
  EXPECT_EQ(m_notice.shown, 0);
}

TEST_F(ProjectPreviewTest, AProjectTheServerCannotPreviewIsExplainedOnce) {
  m_server.refusedTypes = {1};
  m_connections.type = 1;
  PreviewInBrowser();
  EXPECT_EQ(m_notice.shown, 1);

  EXPECT_EQ(m_connections.typeAsked, 1);

  // A server that cannot preview at all does not have the connection asked.
  m_connections.type = 2;
  m_server.canPreview = false;
  PreviewInBrowser();
  EXPECT_EQ(m_notice.shown, 2);
  EXPECT_EQ(m_connections.typeAsked, 1);
  EXPECT_TRUE(m_server.starts.empty());
  EXPECT_TRUE(m_started.empty());
  EXPECT_EQ(m_boxes.CallCount(), 0u);
}

TEST_F(ProjectPreviewTest, NothingHappensWithoutAnOpenProject) {
  m_project.open = false;
  PreviewInBrowser();
  SetPreviewProject(nullptr);
  PreviewInBrowser();
  EXPECT_TRUE(m_server.starts.empty());
  EXPECT_TRUE(m_started.empty());
  EXPECT_EQ(m_notice.shown, 0);
}

TEST_F(ProjectPreviewTest, WithoutAServerTheProjectCannotBePreviewed) {
  SetPreviewServer(nullptr);
  PreviewInBrowser();
  EXPECT_EQ(m_notice.shown, 1);
  EXPECT_TRUE(m_started.empty());
}

}  // namespace
