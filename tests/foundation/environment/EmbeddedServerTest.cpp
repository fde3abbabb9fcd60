// The embedded server launcher with real Node.js over loopback: the port the
// server picked, the token on every request, the loopback address only, a
// server that writes much, stopping, and start failures.
#include "foundation/environment/EmbeddedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "foundation/system/Registry.h"
#include "platform/Process.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ProgramPath;

namespace fs = std::filesystem;

fs::path FixtureInstall() { return testing_support::TestDir() / "foundation/environment/fixtures/install"; }

struct HttpAnswer {
  int status = 0;  // 0: no answer
  std::string body;
};

HttpAnswer Get(int port, const std::string& path, const std::string& token, uint32_t address = INADDR_LOOPBACK) {
  HttpAnswer answer;
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return answer;
  timeval timeout{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(address);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return answer;
  }
  std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
  if (!token.empty()) request += "X-Quarnelle-Token: " + token + "\r\n";
  request += "\r\n";
  (void)!write(fd, request.data(), request.size());
  std::string reply;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) reply.append(buffer, static_cast<size_t>(n));
  close(fd);
  if (reply.compare(0, 9, "HTTP/1.1 ") == 0 || reply.compare(0, 9, "HTTP/1.0 ") == 0) {
    answer.status = std::atoi(reply.c_str() + 9);
  }
  auto body = reply.find("\r\n\r\n");
  if (body != std::string::npos) answer.body = reply.substr(body + 4);
  return answer;
}

// The local addresses on which some socket listens at the port, as the kernel
// lists them ("0100007F" is 127.0.0.1).
std::vector<std::string> ListeningAddresses(int port) {
  std::vector<std::string> found;
  char portHex[8];
  std::snprintf(portHex, sizeof portHex, "%04X", port);
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // heading
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      auto colon = local.rfind(':');
      if (state == "0A" && colon != std::string::npos && local.substr(colon + 1) == portHex) {
        found.push_back(local.substr(0, colon));
      }
    }
  }
  return found;
}

bool ProcessGone(int pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

TEST(EmbeddedServerTest, ServesOnTheLoopbackAddressOnlyToTheRunsToken) {
  CNodeJSOverlord server;
  ASSERT_EQ(server.Start(ProgramPath(FixtureInstall() / "wizard/nodeapps"), ProgramPath(FixtureInstall()), {}), 0);
  const int port = server.Port();
  const std::string token = ToUtf8String(server.Token());
  ASSERT_GT(port, 0);
  EXPECT_EQ(token.size(), 43u);

  HttpAnswer ok = Get(port, "/anything", token);
  EXPECT_EQ(ok.status, 200);
  EXPECT_NE(ok.body.find("\"answer\":\"embedded\""), std::string::npos) << ok.body;
  EXPECT_EQ(Get(port, "/anything", "").status, 403);
  EXPECT_EQ(Get(port, "/anything", std::string(token.size(), 'A')).status, 403);

  EXPECT_EQ(ListeningAddresses(port), std::vector<std::string>{"0100007F"});

  // Each run has its own token.
  CNodeJSOverlord second;
  ASSERT_EQ(second.Start(ProgramPath(FixtureInstall() / "wizard/nodeapps"), ProgramPath(FixtureInstall()), {}), 0);
  EXPECT_NE(second.Token(), server.Token());
  EXPECT_NE(second.Port(), port);
  EXPECT_EQ(Get(second.Port(), "/", token).status, 403);
}

TEST(EmbeddedServerTest, AServerThatWritesMuchKeepsAnswering) {
  CNodeJSOverlord server;
  ASSERT_EQ(server.Start(ProgramPath(FixtureInstall() / "wizard/nodeapps"), ProgramPath(FixtureInstall()), {}), 0);
  const std::string token = ToUtf8String(server.Token());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(server.Port(), "/chatter", token).status, 200) << i;
}

TEST(EmbeddedServerTest, StoppingEndsTheServer) {
  CNodeJSOverlord server;
  ASSERT_EQ(server.Start(ProgramPath(FixtureInstall() / "wizard/nodeapps"), ProgramPath(FixtureInstall()), {}), 0);
  const int port = server.Port();
  const int pid = server.ProcessId();
  ASSERT_GT(pid, 0);
  server.Stop();
  EXPECT_TRUE(ProcessGone(pid));
  EXPECT_EQ(server.Port(), 0);
  EXPECT_EQ(Get(port, "/", "").status, 0);  // nobody listens any more
}

TEST(EmbeddedServerTest, StartFailures) {
  testing_support::TempDir dir;
  // An application that fails at once.
  fs::create_directories(dir / "broken");
  testing_support::WriteBytes(dir / "broken" / "index.js", "process.exit(3);\n");
  CNodeJSOverlord server;
  EXPECT_EQ(server.Start(ProgramPath(dir / "broken"), ProgramPath(dir.path()), {}), CNodeJSOverlord::kEndedEarly);
  EXPECT_EQ(server.Port(), 0);

  // An application that never says where it listens.
  fs::create_directories(dir / "silent");
  testing_support::WriteBytes(dir / "silent" / "index.js",
                              "console.log('starting'); setInterval(() => {}, 1000);\n");
  server.SetStartTimeout(500);
  long long start = platform::MonotonicMilliseconds();
  EXPECT_EQ(server.Start(ProgramPath(dir / "silent"), ProgramPath(dir.path()), {}), CNodeJSOverlord::kNoPortInTime);
  EXPECT_LT(platform::MonotonicMilliseconds() - start, 5000);
  EXPECT_EQ(server.ProcessId(), 0);

  // No application folder at all.
  EXPECT_NE(server.Start(ProgramPath(dir / "missing"), ProgramPath(dir.path()), {}), 0);
}

// Run as a child with the installation folder set: the process-wide server.
TEST(DISABLED_EmbeddedServerChild, Run) {
  if (!std::getenv("QUARNELLE_EMBEDDED_CHILD")) GTEST_SKIP();
  bool started = StartEmbeddedServer();
  std::printf("STARTED=%d\n", started ? 1 : 0);
  CString url = GetEmbeddedServerUrl();
  std::printf("URL=%s\nURL2=%s\n", ToUtf8String(url).c_str(), ToUtf8String(GetEmbeddedServerUrl()).c_str());
  int port = GetEmbeddedServer()->GetPort();
  std::printf("STATUS=%d\n", Get(port, "/", ToUtf8String(GetEmbeddedServerToken())).status);
  int pid = dynamic_cast<CNodeJSOverlord*>(GetEmbeddedServer())->ProcessId();
  StopEmbeddedServer();
  std::printf("GONE=%d\n", ProcessGone(pid) ? 1 : 0);
}

TEST(EmbeddedServerTest, StartsFromTheInstallationAndStops) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  env.Set("QUARNELLE_MACHINE_REGISTRY", (dir / "machine.json").string());
  {
    CRegistry machine(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3"));
    ASSERT_TRUE(machine.WriteString(u"InstallationPath", ProgramPath(FixtureInstall())));
  }
  auto run = testing_support::RunTestProgram("DISABLED_EmbeddedServerChild.Run", {{"QUARNELLE_EMBEDDED_CHILD", "1"}});
  using testing_support::ChildValue;
  ASSERT_EQ(ChildValue(run.output, "STARTED"), "1") << run.output;
  std::string url = ChildValue(run.output, "URL");
  EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
  EXPECT_GT(std::atoi(url.substr(17).c_str()), 0);
  EXPECT_EQ(ChildValue(run.output, "URL2"), url);
  EXPECT_EQ(ChildValue(run.output, "STATUS"), "200");
  EXPECT_EQ(ChildValue(run.output, "GONE"), "1");
}

// A launcher that starts nothing: how the program's own start-up and stop
// treat whatever launcher is installed (the in-process designer server is one).
class RecordingLauncher : public IWebServerOverlord {
 public:
  struct Log {
    std::vector<std::string> calls;
  };
  RecordingLauncher(int startResult, int port, std::shared_ptr<Log> log)
      : m_startResult(startResult), m_port(port), m_log(std::move(log)) {}
  ~RecordingLauncher() override { m_log->calls.push_back("destroyed " + std::to_string(m_port)); }
  int Start(const CString& appFolder, const CString&, const std::map<CString, CString>& params) override {
    m_log->calls.push_back("start " + std::to_string(m_port) + " " + ToUtf8String(appFolder) +
                           (params.empty() ? "" : " with params"));
    return m_startResult;
  }
  void Stop() override { m_log->calls.push_back("stop " + std::to_string(m_port)); }
  int GetPort() const override { return m_port; }

 private:
  int m_startResult;
  int m_port;
  std::shared_ptr<Log> m_log;
};

TEST(EmbeddedServerTest, InstalledLauncherStartsStopsAndGivesItsAddress) {
  struct Case {
    int startResult;
    bool started;
  };
  const Case cases[] = {{0, true}, {1, false}, {3, false}, {-1, false}};
  for (const Case& c : cases) {
    auto log = std::make_shared<RecordingLauncher::Log>();
    InstallEmbeddedServer(std::make_unique<RecordingLauncher>(c.startResult, 1, log));
    EXPECT_EQ(StartEmbeddedServer(), c.started) << c.startResult;
    ASSERT_EQ(log->calls.size(), 1u);
    // From the installation's "wizard\nodeapps", with no parameters.
    const std::string start = log->calls[0];
    EXPECT_EQ(start.rfind("start 1 ", 0), 0u) << start;
    EXPECT_EQ(start.substr(start.size() - 16), "\\wizard\\nodeapps") << start;
    EXPECT_EQ(GetEmbeddedServerUrl(), u"http://127.0.0.1:1");
    EXPECT_EQ(GetEmbeddedServerUrl(), GetEmbeddedServerUrl());
    EXPECT_EQ(GetEmbeddedServerToken(), u"");  // nothing outside the process reaches it
    StopEmbeddedServer();
    EXPECT_EQ(log->calls, (std::vector<std::string>{start, "stop 1", "destroyed 1"}));
  }

  // Installing another stops and destroys the one before.
  auto log = std::make_shared<RecordingLauncher::Log>();
  InstallEmbeddedServer(std::make_unique<RecordingLauncher>(0, 7, log));
  InstallEmbeddedServer(std::make_unique<RecordingLauncher>(0, 9, log));
  EXPECT_EQ(log->calls, (std::vector<std::string>{"stop 7", "destroyed 7"}));
  EXPECT_EQ(GetEmbeddedServerUrl(), u"http://127.0.0.1:9");
  InstallEmbeddedServer(nullptr);
  EXPECT_EQ(log->calls.back(), "destroyed 9");
}

// The build's workers ask for the address at once; with no launcher
// installed yet exactly one is made.
TEST(EmbeddedServerTest, AddressAskedOnManyThreadsAtOnce) {
  InstallEmbeddedServer(nullptr);
  std::vector<std::thread> threads;
  std::vector<CString> urls(8);
  std::vector<IWebServerOverlord*> launchers(8);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      urls[i] = GetEmbeddedServerUrl();
      launchers[i] = GetEmbeddedServer();
    });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(urls[i], u"http://127.0.0.1:0");  // the Node.js launcher, not started
    EXPECT_EQ(launchers[i], launchers[0]);
  }
  EXPECT_NE(dynamic_cast<CNodeJSOverlord*>(launchers[0]), nullptr);
  StopEmbeddedServer();
}

}  // namespace
