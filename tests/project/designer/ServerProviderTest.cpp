// The designer server client over the HTTP client, with a real in-process
// backend routed to the embedded server's origin: addresses, bodies, answers,
// error reports, quiet threads, asynchronous sends and waits that give up.
#include "project/designer/ServerProvider.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "foundation/environment/EmbeddedServer.h"
#include "foundation/system/BusyThreads.h"
#include "foundation/system/ErrorReports.h"
#include "net/HttpClient.h"
#include "platform/MessageBox.h"

namespace {

using nlohmann::json;

// The embedded server as a test starts it: nothing runs, the port is fixed.
class FixedPortServer : public IWebServerOverlord {
 public:
  int Start(const CString&, const CString&, const std::map<CString, CString>&) override { return 0; }
  void Stop() override {}
  int GetPort() const override { return 1; }
};

// Answers by path (the query left aside) and keeps every request; a path
// may be held back until the test lets it go.
class ScriptedBackend : public Http::Backend {
 public:
  void Answer(const std::string& path, int status, const std::string& text, const std::string& body) {
    std::lock_guard<std::mutex> hold(m_lock);
    Http::Response response(status, body);
    response.statusText = text;
    m_answers.insert_or_assign(path, response);
  }
  void HoldBack(const std::string& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_held = path;
  }
  void Release() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_held.clear();
    m_released.notify_all();
  }

  Http::Response Answer(const Http::Request& request) override {
    const std::string path = request.url.substr(0, request.url.find('?'));
    std::unique_lock<std::mutex> hold(m_lock);
    m_requests.push_back(request);
    m_released.wait(hold, [&] { return m_held.empty() || path.find(m_held) == std::string::npos; });
    for (const auto& [suffix, response] : m_answers) {
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return response;
      }
    }
    return Http::NotFoundResponse("no answer for " + path);
  }
  std::vector<Http::Request> Requests() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
  }

 private:
  mutable std::mutex m_lock;
  std::condition_variable m_released;
  std::map<std::string, Http::Response> m_answers;
  std::vector<Http::Request> m_requests;
  std::string m_held;
};

class ServerProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallEmbeddedServer(std::make_unique<FixedPortServer>());
    m_backend = std::make_shared<ScriptedBackend>();
    Http::Client::RouteOrigin(Origin(), m_backend);
  }
  void TearDown() override {
    Http::Client::WaitForPending();
    Http::Client::RouteOrigin(Origin(), nullptr);
    InstallEmbeddedServer(nullptr);
  }
  static std::string Origin() { return ToUtf8String(GetEmbeddedServerUrl()); }

  std::shared_ptr<ScriptedBackend> m_backend;
  ServerProvider m_provider;
  platform::ScriptedMessageBoxDriver m_boxes;
};

// Marks the thread quiet for a scope.
struct QuietThread {
  QuietThread() { SetMainThreadBusy(true); }
  ~QuietThread() { SetMainThreadBusy(false); }
};

TEST_F(ServerProviderTest, AddressesBelowTheApiPathWithATickCount) {
  const std::string prefix = Origin() + "/pd/api/";
  EXPECT_EQ(prefix, "http://127.0.0.1:1/pd/api/");
  struct Case {
    std::string name;
    std::string path;
  };
  const Case cases[] = {
      {"pages/all", "pages/all"},
      {"/pages/all", "pages/all"},      // one leading slash goes
      {"//pages/all", "/pages/all"},    // only one
      {"table/" + EncodeUrlPathPart(u"Order Details") + "/build", "table/Order%20Details/build"},
      {"table/" + EncodeUrlPathPart(u"M\u00fcller") + "/type/2/defaultpages", "table/M%C3%BCller/type/2/defaultpages"},
  };
  for (const Case& c : cases) {
    const std::string url = ServerProvider::MakeUrl(c.name);
    const std::string expected = prefix + c.path + "?tc=";
    ASSERT_EQ(url.compare(0, expected.size(), expected), 0) << url;
    const std::string tick = url.substr(expected.size());
    ASSERT_FALSE(tick.empty());
    EXPECT_EQ(tick.find_first_not_of("0123456789"), std::string::npos) << url;
  }
}

TEST_F(ServerProviderTest, EncodesPathPartsOverUtf8) {
  struct Case {
    CString text;
    std::string encoded;
  };
  const Case cases[] = {
      {u"Orders", "Orders"},       {u"Order Details", "Order%20Details"}, {u"a/b", "a%2Fb"},
      {u"M\u00fcller", "M%C3%BCller"}, {u"x-y.z", "x%2Dy%2Ez"},        {u"snake_Case9", "snake_Case9"},
      {u"<global>", "%3Cglobal%3E"}, {u"\u20ac", "%E2%82%AC"},         {u"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeUrlPathPart(c.text), c.encoded) << ToUtf8String(c.text);
}

TEST_F(ServerProviderTest, SendsMethodsAndBodiesAsTheOperationsSay) {
  m_backend->Answer("/pd/api/r", 200, "OK", "{\"ok\":1}");
  struct Case {
    const char* what;
    std::function<void(ServerProvider&)> send;
    int method;
    std::string body;
  };
  const Case cases[] = {
      {"Call", [](ServerProvider& p) { p.Call("r"); }, Http::kGet, "null"},
      {"GetText", [](ServerProvider& p) { p.GetText("r"); }, Http::kGet, ""},
      {"Put object", [](ServerProvider& p) { p.Put("r", json{{"b", 2}, {"a", "\u00fc"}}); }, Http::kPut,
       "{\"a\":\"\u00fc\",\"b\":2}"},
      {"Put string", [](ServerProvider& p) { p.Put("r", "bare \"text\""); }, Http::kPut, "bare \"text\""},
      {"PutText", [](ServerProvider& p) { p.PutText("r", "[1,2]"); }, Http::kPut, "[1,2]"},
      {"Post array", [](ServerProvider& p) { p.Post("r", json::array({1, "x"})); }, Http::kPost, "[1,\"x\"]"},
      {"Delete", [](ServerProvider& p) { p.Delete("r"); }, Http::kDelete, "null"},
      {"Request number", [](ServerProvider& p) { p.Request(Http::kPatch, "r", 42); }, Http::kPatch, "42"},
  };
  for (const Case& c : cases) {
    const size_t before = m_backend->Requests().size();
    c.send(m_provider);
    const auto requests = m_backend->Requests();
    ASSERT_EQ(requests.size(), before + 1) << c.what;
    EXPECT_EQ(requests.back().method, c.method) << c.what;
    EXPECT_EQ(requests.back().body, c.body) << c.what;
    EXPECT_EQ(requests.back().headers.at("Content-Type"), "application/json") << c.what;
  }
  EXPECT_EQ(m_provider.Call("r"), json({{"ok", 1}}));
  EXPECT_EQ(m_boxes.CallCount(), 0u);
}

TEST_F(ServerProviderTest, AnswersAndTheirReports) {
  m_backend->Answer("/pd/api/empty", 200, "OK", "");
  m_backend->Answer("/pd/api/garbage", 200, "OK", "{not json");
  m_backend->Answer("/pd/api/text", 200, "OK", "plain");
  m_backend->Answer("/pd/api/broken", 500, "Internal Server Error",
                    R"({"brenikError": true, "title": "Build failed", "message": "No table 'x'"})");
  m_backend->Answer("/pd/api/missing", 404, "Not Found", "no such request");
  struct Case {
    const char* name;
    json request;           // what Request answers
    std::string text;       // what SendText answers
    size_t boxes;           // boxes shown by the two
    const char* caption;    // of the last box
    const char* message;
  };
  const Case cases[] = {
      {"empty", nullptr, "", 0, "", ""},
      {"garbage", nullptr, "{not json", 0, "", ""},
      {"text", nullptr, "plain", 0, "", ""},
      {"broken", nullptr, "", 2, "Build failed", "No table 'x'"},
      {"missing", nullptr, "", 2, "Code 404 - Not Found", "null"},
  };
  for (const Case& c : cases) {
    const size_t before = m_boxes.CallCount();
    EXPECT_EQ(m_provider.Request(Http::kGet, c.name, nullptr), c.request) << c.name;
    EXPECT_EQ(m_provider.SendText(Http::kGet, c.name, ""), c.text) << c.name;
    ASSERT_EQ(m_boxes.CallCount() - before, c.boxes) << c.name;
    if (c.boxes) {
      EXPECT_EQ(m_boxes.Calls().back().caption, FromUtf8String(c.caption)) << c.name;
      EXPECT_EQ(m_boxes.Calls().back().text, FromUtf8String(c.message)) << c.name;
    }
  }

  // A quiet thread gets the body back and no box.
  {
    QuietThread quiet;
    const size_t before = m_boxes.CallCount();
    EXPECT_TRUE(HasBrenikError(m_provider.Put("broken", json::object())));
    EXPECT_EQ(m_provider.SendText(Http::kGet, "missing", ""), "no such request");
    EXPECT_EQ(m_boxes.CallCount(), before);
  }

  // The origin kept without a server answers 503 in process.
  Http::Client::RouteOrigin(Origin(), nullptr);
  const size_t before = m_boxes.CallCount();
  EXPECT_TRUE(m_provider.Call("pdfused").is_null());
  ASSERT_EQ(m_boxes.CallCount(), before + 1);
  EXPECT_EQ(m_boxes.Calls().back().caption, u"Code 503 - Service Unavailable");
}

TEST_F(ServerProviderTest, AsynchronousSendsAndWaits) {
  m_backend->Answer("/pd/api/a", 200, "OK", R"({"n": 7})");
  m_backend->Answer("/pd/api/bad", 500, "Internal Server Error", R"({"brenikError": true, "message": "m"})");

  std::mutex lock;
  std::vector<json> answers;
  m_provider.SendAsync(Http::kPost, "a", json{{"x", 1}}, [&](json answer) {
    std::lock_guard<std::mutex> hold(lock);
    answers.push_back(answer);
  });
  // The callback gets the body whatever the status, and shows nothing.
  m_provider.SendAsync(Http::kGet, "bad", nullptr, [&](json answer) {
    std::lock_guard<std::mutex> hold(lock);
    answers.push_back(answer);
  });
  Http::Client::WaitForPending();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(std::find(answers.begin(), answers.end(), json{{"n", 7}}) != answers.end());
  EXPECT_EQ(m_boxes.CallCount(), 0u);

  EXPECT_EQ(m_provider.SendAndWait(Http::kPut, "a", json::object()), json({{"n", 7}}));
  EXPECT_EQ(m_provider.SendAndWait(Http::kGet, "bad", nullptr), json(false));
  ASSERT_EQ(m_boxes.CallCount(), 1u);
  EXPECT_EQ(m_boxes.Calls().back().text, u"m");
  {
    QuietThread quiet;
    EXPECT_TRUE(HasBrenikError(m_provider.SendAndWait(Http::kGet, "bad", nullptr)));
  }
  EXPECT_EQ(m_boxes.CallCount(), 1u);
}

TEST_F(ServerProviderTest, AWaitThatGivesUpLeavesTheLateAnswerNothingToTouch) {
  m_backend->Answer("/pd/api/slow", 200, "OK", R"({"late": true})");
  m_backend->HoldBack("/slow");
  m_provider.SetWaitLimit(200);
  const json answer = m_provider.SendAndWait(Http::kGet, "slow", nullptr);
  EXPECT_EQ(answer, json(false));
  ASSERT_EQ(m_boxes.CallCount(), 1u);
  EXPECT_EQ(m_boxes.Calls()[0].caption, u"");
  const std::string url = m_backend->Requests().back().url;
  EXPECT_EQ(m_boxes.Calls()[0].text, FromUtf8String("Request: \"" + url + "\" failed!"));

  // The answer arrives after the waiter's frame is gone; the sanitizer
  // would see a touch of it.
  m_backend->Release();
  Http::Client::WaitForPending();
  m_provider.SetWaitLimit(10000);
  EXPECT_EQ(m_provider.SendAndWait(Http::kGet, "slow", nullptr), json({{"late", true}}));
}

TEST_F(ServerProviderTest, ManyThreadsAtOnce) {
  for (int i = 0; i < 8; ++i) {
    m_backend->Answer("/pd/api/t" + std::to_string(i), 200, "OK", json{{"i", i}}.dump());
  }
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      QuietThread quiet;
      for (int round = 0; round < 25; ++round) {
        if (m_provider.Put("t" + std::to_string(t), json{{"round", round}}) != json{{"i", t}}) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
  EXPECT_EQ(m_backend->Requests().size(), 200u);
}

}  // namespace
