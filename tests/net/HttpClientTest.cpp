// The HTTP client's records end to end: methods, statuses, bodies both ways
// and headers against PHP's development server on the loopback address, and
// origins routed in process, which never reach the network even where a
// real listener waits on their port.
#include "net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/PhpServer.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::PhpServer;

class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_server = std::make_unique<PhpServer>(testing_support::TestDir() / "net/fixtures/client_router.php");
  }
  static void TearDownTestSuite() { s_server.reset(); }

  void SetUp() override {
    ASSERT_TRUE(s_server->IsRunning()) << s_server->Failure();
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      m_env.Unset(name);
    }
  }

  static Http::Request Make(int method, const std::string& path, std::string body = std::string()) {
    Http::Request request;
    request.method = method;
    request.url = s_server->Url(path);
    request.body = std::move(body);
    return request;
  }

  static std::unique_ptr<PhpServer> s_server;
  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

std::unique_ptr<PhpServer> HttpClientTest::s_server;

// A socket listening on a loopback port the system picked; it accepts
// nothing, so whether anybody connected shows in its queue.
class Listener {
 public:
  Listener() {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_fd, 16) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return;
    }
    m_port = ntohs(address.sin_port);
  }
  ~Listener() {
    if (m_fd >= 0) close(m_fd);
  }
  int Port() const { return m_port; }
  // True when a connection waits to be accepted.
  bool WasContacted() const {
    pollfd entry{m_fd, POLLIN, 0};
    return poll(&entry, 1, 50) > 0;
  }

 private:
  int m_fd = -1;
  int m_port = 0;
};

// Answers every request itself and keeps what it got.
class RecordingBackend : public Http::Backend {
 public:
  Http::Response Send(const Http::Request& request) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_requests.push_back(request);
    Http::Response response;
    response.status = 200;
    response.statusText = "OK";
    response.body = "in process: " + request.url;
    return response;
  }
  std::vector<Http::Request> Requests() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
  }

 private:
  mutable std::mutex m_lock;
  std::vector<Http::Request> m_requests;
};

TEST_F(HttpClientTest, MethodsCarryTheirBodies) {
  const std::string body = "{\"name\":\"Gr\xC3\xBC\xC3\x9F\"}";
  struct Case {
    int method;
    const char* name;
    bool bodySent;
  };
  const Case cases[] = {
      {Http::kGet, "GET", false},         {Http::kPost, "POST", true},       {Http::kPut, "PUT", true},
      {Http::kDelete, "DELETE", true},    {Http::kOptions, "OPTIONS", true}, {Http::kPatch, "PATCH", true},
      {7, "GET", false},  // no method set goes out as GET
  };
  for (const Case& c : cases) {
    Http::Request request = Make(c.method, "/echo", body);
    request.headers["Content-Type"] = "application/json";
    request.headers["X-Custom"] = "value 1";
    const Http::Response response = Http::Client::Send(request);
    ASSERT_EQ(response.status, 200) << c.name << " " << response.statusText;
    const nlohmann::json echo = response.GetJson();
    EXPECT_EQ(echo["method"], c.name);
    EXPECT_EQ(echo["body"], c.bodySent ? body : "") << c.name;
    EXPECT_EQ(echo["length"], c.bodySent ? std::to_string(body.size()) : "") << c.name;
    EXPECT_EQ(echo["type"], "application/json") << c.name;
    EXPECT_EQ(echo["custom"], "value 1") << c.name;
    EXPECT_EQ(response.headers.at("x-echo"), "yes");
    EXPECT_EQ(response.url, s_server->Url("/echo"));
  }

  // A POST without a body sends none.
  const nlohmann::json empty = Http::Client::Send(Make(Http::kPost, "/echo")).GetJson();
  EXPECT_EQ(empty["method"], "POST");
  EXPECT_EQ(empty["body"], "");

  // HEAD answers the headers and comes back without waiting for a body.
  const Http::Response head = Http::Client::Send(Make(Http::kHead, "/echo"));
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(head.headers.at("x-echo"), "yes");
}

TEST_F(HttpClientTest, StatusAndItsTextFromTheStatusLine) {
  struct Case {
    int code;
    const char* text;
  };
  // PHP's own phrases: it has none for 418, and says so on the status line
  // (where the registered phrases would say "Unknown").
  const Case cases[] = {{200, "OK"},
                        {201, "Created"},
                        {404, "Not Found"},
                        {418, "Unknown Status Code"},
                        {500, "Internal Server Error"},
                        {503, "Service Unavailable"}};
  for (const Case& c : cases) {
    const Http::Response response = Http::Client::Send(Make(Http::kGet, "/status?code=" + std::to_string(c.code)));
    EXPECT_EQ(response.status, c.code);
    EXPECT_EQ(response.statusText, c.text);
    EXPECT_EQ(response.body, "status " + std::to_string(c.code));
    EXPECT_EQ(response.GetErrorTitle(), c.code == 200 ? "" : "Code " + std::to_string(c.code) + " - " + c.text);
  }
}

TEST_F(HttpClientTest, LargeBodiesBothWays) {
  std::string upload(3 * 1024 * 1024 + 7, '\0');
  for (size_t i = 0; i < upload.size(); ++i) upload[i] = static_cast<char>((i * 131) % 251);
  const Http::Response digest = Http::Client::Send(Make(Http::kPut, "/digest", upload));
  ASSERT_EQ(digest.status, 200) << digest.statusText;
  // sha1 of the same bytes, worked out by PHP from a second upload by POST.
  const Http::Response again = Http::Client::Send(Make(Http::kPost, "/digest", upload));
  EXPECT_EQ(digest.body.substr(0, digest.body.find(' ')), std::to_string(upload.size()));
  EXPECT_EQ(digest.body, again.body);

  const Http::Response big = Http::Client::Send(Make(Http::kGet, "/big?blocks=400000"));  // 6.4 MB
  ASSERT_EQ(big.status, 200);
  ASSERT_EQ(big.body.size(), 400000u * 16);
  EXPECT_EQ(big.body.substr(big.body.size() - 16), "0123456789abcdef");
}

TEST_F(HttpClientTest, FailedTransfersComeBackAsResponses) {
  int port = 0;
  {
    Listener closed;  // a port that had a listener a moment ago, and has none now
    port = closed.Port();
  }
  struct Case {
    std::string url;
  };
  const Case cases[] = {{"http://127.0.0.1:" + std::to_string(port) + "/x"},
                        {"file:///etc/hostname"},
                        {"gopher://127.0.0.1:" + std::to_string(port) + "/"},
                        {"not an address at all"}};
  for (const Case& c : cases) {
    Http::Request request;
    request.url = c.url;
    const Http::Response response = Http::Client::Send(request);
    EXPECT_EQ(response.status, 0) << c.url;
    EXPECT_FALSE(response.statusText.empty()) << c.url;
    EXPECT_EQ(response.body, "") << c.url;
    EXPECT_EQ(response.url, "") << c.url;
  }
}

TEST_F(HttpClientTest, RoutedOriginNeverReachesTheNetwork) {
  Listener listener;
  ASSERT_GT(listener.Port(), 0);
  const std::string port = std::to_string(listener.Port());
  auto backend = std::make_shared<RecordingBackend>();
  Http::Client::RouteOrigin("http://127.0.0.1:" + port, backend);

  // Every spelling of the origin that a transfer would connect to.
  const std::string urls[] = {
      "http://127.0.0.1:" + port + "/pd/api/pages/all?tc=5",
      "HTTP://127.0.0.1:" + port + "/a",
      "http://127.0.0.1:000" + port + "/b",
      "http://someone:secret@127.0.0.1:" + port + "/c",
      "127.0.0.1:" + port + "/d",
      "http://127.0.0.1:" + port,
  };
  for (const std::string& url : urls) {
    Http::Request request;
    request.url = url;
    request.method = Http::kPut;
    request.body = "{}";
    EXPECT_TRUE(Http::Client::IsRouted(url)) << url;
    const Http::Response response = Http::Client::Send(request);
    EXPECT_EQ(response.status, 200) << url;
    EXPECT_EQ(response.body, "in process: " + url);
  }
  ASSERT_EQ(backend->Requests().size(), std::size(urls));
  EXPECT_EQ(backend->Requests()[0].body, "{}");
  EXPECT_EQ(backend->Requests()[0].method, Http::kPut);
  EXPECT_FALSE(Http::Client::IsRouted("https://127.0.0.1:" + port + "/"));
  EXPECT_FALSE(Http::Client::IsRouted(s_server->Url("/echo")));

  // A redirect from outside into the origin is not followed.
  const Http::Response redirected = Http::Client::Send(
      Make(Http::kGet, "/redirect?to=http://127.0.0.1:" + port + "/stolen"));
  EXPECT_EQ(redirected.status, 302);
  EXPECT_NE(redirected.statusText.find("refused"), std::string::npos) << redirected.statusText;

  // Reserved: answered 503 in process.
  Http::Client::RouteOrigin("http://127.0.0.1:" + port, nullptr);
  Http::Request request;
  request.url = "http://127.0.0.1:" + port + "/pd/api/pdfused";
  const Http::Response reserved = Http::Client::Send(request);
  EXPECT_EQ(reserved.status, 503);
  EXPECT_EQ(reserved.statusText, "Service Unavailable");
  EXPECT_TRUE(reserved.GetJson().value("brenikError", false)) << reserved.body;

  bool asyncDone = false;
  Http::Client::SendAsync(request, [&](Http::Response response) { asyncDone = response.status == 503; });
  Http::Client::WaitForPending();
  EXPECT_TRUE(asyncDone);

  EXPECT_FALSE(listener.WasContacted());
  EXPECT_EQ(backend->Requests().size(), std::size(urls));

  // The probe does see a connection when one is made.
  Listener control;
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(control.Port()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  EXPECT_TRUE(control.WasContacted());
  close(fd);
}

TEST_F(HttpClientTest, AsynchronousSendsCompleteOnceOnTheirOwnThreads) {
  auto backend = std::make_shared<RecordingBackend>();
  Listener unused;
  const std::string origin = "http://127.0.0.1:" + std::to_string(unused.Port());
  Http::Client::RouteOrigin(origin, backend);

  std::mutex lock;
  std::vector<std::string> bodies;
  std::atomic<int> onCaller{0};
  const auto caller = std::this_thread::get_id();
  for (int i = 0; i < 12; ++i) {
    Http::Request request;
    // Half to PHP, half in process.
    request.url = i % 2 ? origin + "/n" + std::to_string(i) : s_server->Url("/status?code=" + std::to_string(400 + i));
    Http::Client::SendAsync(request, [&, i](Http::Response response) {
      if (std::this_thread::get_id() == caller) ++onCaller;
      std::lock_guard<std::mutex> hold(lock);
      bodies.push_back(std::to_string(i) + ":" + response.body);
    });
  }
  // A completion that throws takes nothing down.
  Http::Client::SendAsync(Http::Request{Http::kGet, {}, origin + "/x", ""},
                          [](Http::Response) { throw std::runtime_error("thrown in a completion"); });
  Http::Client::WaitForPending();
  EXPECT_EQ(onCaller, 0);
  ASSERT_EQ(bodies.size(), 12u);
  std::sort(bodies.begin(), bodies.end());
  EXPECT_NE(std::find(bodies.begin(), bodies.end(), "1:in process: " + origin + "/n1"), bodies.end());
  EXPECT_NE(std::find(bodies.begin(), bodies.end(), "4:status 404"), bodies.end()) << bodies[4];
  EXPECT_EQ(backend->Requests().size(), 7u);
  Http::Client::RouteOrigin(origin, nullptr);
}

// Synchronous sends from several threads share the handle pool and the
// route table; each gets its own answer.
TEST_F(HttpClientTest, SynchronousSendsFromManyThreads) {
  auto backend = std::make_shared<RecordingBackend>();
  Listener unused;
  const std::string origin = "http://127.0.0.1:" + std::to_string(unused.Port());
  Http::Client::RouteOrigin(origin, backend);
  std::vector<int> wrong(6, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 10; ++round) {
        const std::string body = "t" + std::to_string(t) + "r" + std::to_string(round);
        Http::Request request = Make(Http::kPost, "/echo", body);
        if (Http::Client::Send(request).GetJson().value("body", "") != body) ++wrong[t];
        request.url = origin + "/" + body;
        if (Http::Client::Send(request).body != "in process: " + request.url) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(6, 0));
  EXPECT_EQ(backend->Requests().size(), 60u);
  EXPECT_FALSE(unused.WasContacted());
  Http::Client::RouteOrigin(origin, nullptr);
}

TEST(HttpRecordsTest, NamesAndTexts) {
  struct MethodCase {
    int code;
    const char* name;
  };
  const MethodCase methods[] = {{0, "GET"},     {1, "POST"}, {2, "PUT"}, {3, "DELETE"}, {4, "OPTIONS"},
                                {5, "HEAD"},    {6, "PATCH"}, {7, ""},   {-1, ""}};
  for (const MethodCase& c : methods) EXPECT_STREQ(Http::MethodName(c.code), c.name) << c.code;
  EXPECT_EQ(Http::MethodFromName("patch"), Http::kPatch);
  EXPECT_EQ(Http::MethodFromName("Delete"), Http::kDelete);
  EXPECT_EQ(Http::MethodFromName("TRACE"), Http::kGet);

  EXPECT_STREQ(Http::StatusText(413), "Payload Too Large");
  EXPECT_STREQ(Http::StatusText(308), "Permanent Redirect");
  EXPECT_STREQ(Http::StatusText(402), "Unknown");
  EXPECT_STREQ(Http::StatusText(0), "Unknown");

  Http::Response response;
  response.status = 200;
  response.body = "{\"a\":[1]}";
  EXPECT_EQ(response.GetJson(), nlohmann::json::parse("{\"a\":[1]}"));
  EXPECT_EQ(response.GetErrorTitle(), "");
  response.body = "{broken";
  EXPECT_TRUE(response.GetJson().is_null());

  EXPECT_EQ(Http::Client::OriginOf("HTTP://LocalHost/x"), "http://localhost:80");
  EXPECT_EQ(Http::Client::OriginOf("https://h.example"), "https://h.example:443");
  EXPECT_EQ(Http::Client::OriginOf("ftp://h.example/"), "");
  EXPECT_THROW(Http::Client::RouteOrigin("ftp://h.example", nullptr), std::invalid_argument);
}

}  // namespace
