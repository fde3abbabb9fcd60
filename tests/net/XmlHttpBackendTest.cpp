// The XMLHTTP contract over libcurl against PHP's development server: what
// a synchronous request reads of any answer, what the sink of an
// asynchronous one passes on (body only for status 200), when sinks go, and
// what a request that fails before any answer looks like.
#include "net/XmlHttpBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>

#include "foundation/threads/SyncEvent.h"
#include "net/CurlTransfer.h"
#include "tests/net/ClientRouterFixture.h"

namespace {

class XmlHttpBackendTest : public testing_support::ClientRouterFixture {
 protected:
  static Http::Request Get(const std::string& path) { return Make(Http::kGet, path); }
};

TEST_F(XmlHttpBackendTest, SynchronousRequestsReadEveryAnswer) {
  struct Case {
    std::string path;
    int status;
    const char* statusText;
    const char* body;
    Http::ContentKind kind;
  };
  const Case cases[] = {
      // An error page comes with its body and kind.
      {"/phrase?code=404&phrase=Not%20Found&type=text/xml", 404, "Not Found", "phrase page 404", Http::ContentKind::Xml},
      // No phrase on the status line: the registered one.
      {"/phrase?code=201", 201, "Created", "phrase page 201", Http::ContentKind::Text},
      {"/phrase?code=299&phrase=Unknown", 299, "Unknown", "phrase page 299", Http::ContentKind::Text},
      {"/phrase?code=200&phrase=Fine&type=application/json", 200, "Fine", "phrase page 200", Http::ContentKind::Json},
      {"/phrase?code=500&phrase=Broken%20Here", 500, "Broken Here", "phrase page 500", Http::ContentKind::Text},
  };
  Http::XMLHTTPBackend backend;
  for (const Case& c : cases) {
    Http::Request request = Get(c.path);
    request.headers["X-Custom"] = "v";
    const Http::Exchange exchange = backend.Send(request);
    EXPECT_EQ(exchange.state, 4) << c.path;
    EXPECT_EQ(exchange.request.url, request.url);
    EXPECT_EQ(exchange.request.headers, request.headers);
    const Http::Response& response = exchange.response;
    EXPECT_EQ(response.status, c.status) << c.path;
    EXPECT_EQ(response.statusText, c.statusText) << c.path;
    EXPECT_EQ(response.body, c.body) << c.path;
    EXPECT_EQ(response.contentKind, c.kind) << c.path;
    EXPECT_EQ(response.url, request.url);
    EXPECT_TRUE(response.headers.empty());
  }
  // Method, headers and body go out.
  Http::Request post(s_server->Url("/echo"), Http::kPost, "{\"a\":1}");
  post.headers["Content-Type"] = "application/json";
  const nlohmann::json echo = backend.Send(post).response.GetJson();
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["body"], "{\"a\":1}");
  EXPECT_EQ(echo["type"], "application/json");
}

TEST_F(XmlHttpBackendTest, ARequestWithoutAnswerKeepsTheFreshExchange) {
  Http::XMLHTTPBackend backend;
  const std::string unreachable[] = {"http://127.0.0.1:1/x", "not an address", "ftp://127.0.0.1/"};
  for (const std::string& url : unreachable) {
    const Http::Exchange exchange = backend.Send(Http::Request(url, Http::kGet));
    EXPECT_EQ(exchange.state, 0) << url;
    EXPECT_EQ(exchange.response.status, 200) << url;
    EXPECT_EQ(exchange.response.statusText, "OK") << url;
    EXPECT_EQ(exchange.response.body, "") << url;
    EXPECT_EQ(exchange.request.url, "") << url;
  }
  // Asynchronously the same: the callback gets 200 with nothing in it.
  utils::SyncEvent done(utils::SyncEvent::Reset::Manual);
  std::optional<Http::Response> got;
  backend.SendAsync(Http::Request("http://127.0.0.1:1/x", Http::kGet), [&](const Http::Response& response) {
    got = response;
    done.Set();
  });
  ASSERT_TRUE(done.Wait(10000));
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "");
}

TEST_F(XmlHttpBackendTest, AsynchronousAnswersCarryTheBodyOnlyForStatus200) {
  struct Case {
    std::string path;
    int status;
    const char* statusText;
    const char* body;
    Http::ContentKind kind;
  };
  const Case cases[] = {
      {"/phrase?code=500&phrase=Broken%20Here", 500, "Broken Here", "", Http::ContentKind::Text},
      // As the server gave it: no phrase, no text.
      {"/phrase?code=201", 201, "", "", Http::ContentKind::Text},
      {"/phrase?code=404&phrase=Not%20Found&type=application/json", 404, "Not Found", "", Http::ContentKind::Text},
      {"/phrase?code=200&phrase=OK&type=application/json", 200, "OK", "phrase page 200", Http::ContentKind::Json},
  };
  Http::XMLHTTPBackend backend;
  for (const Case& c : cases) {
    utils::SyncEvent done(utils::SyncEvent::Reset::Manual);
    std::optional<Http::Response> got;
    backend.SendAsync(Get(c.path), [&](const Http::Response& response) {
      got = response;
      done.Set();
    });
    ASSERT_TRUE(done.Wait(10000)) << c.path;
    EXPECT_EQ(got->status, c.status) << c.path;
    EXPECT_EQ(got->statusText, c.statusText) << c.path;
    EXPECT_EQ(got->body, c.body) << c.path;
    EXPECT_EQ(got->contentKind, c.kind) << c.path;
    EXPECT_EQ(got->url, "");
    EXPECT_TRUE(got->headers.empty());
  }
}

// What a callback holds goes with its sink: a sink whose callback has run is
// destroyed when the next request registers.
TEST_F(XmlHttpBackendTest, FinishedSinksGoWhenTheNextRequestRegisters) {
  Http::XMLHTTPBackend backend;
  std::atomic<int> calls{0};
  std::vector<std::weak_ptr<int>> held;
  auto send = [&](utils::SyncEvent& done) {
    auto token = std::make_shared<int>(0);
    held.push_back(token);
    // Slow enough that the first is still running when the second registers.
    backend.SendAsync(Get("/slow?ms=300"), [&, token](const Http::Response&) {
      ++calls;
      done.Set();
    });
  };
  utils::SyncEvent first(utils::SyncEvent::Reset::Manual), second(utils::SyncEvent::Reset::Manual),
      third(utils::SyncEvent::Reset::Manual);
  // The second registers while the first may still run: both are kept.
  send(first);
  send(second);
  ASSERT_TRUE(first.Wait(10000));
  ASSERT_TRUE(second.Wait(10000));
  // The callbacks ran; their sinks are still kept.
  EXPECT_FALSE(held[0].expired());
  EXPECT_FALSE(held[1].expired());
  EXPECT_EQ(backend.GetPendingCount(), 2u);
  // A sink marks itself done just after its callback returns.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  send(third);
  EXPECT_TRUE(held[0].expired());
  EXPECT_TRUE(held[1].expired());
  EXPECT_EQ(backend.GetPendingCount(), 1u);
  ASSERT_TRUE(third.Wait(10000));
  EXPECT_EQ(calls, 3);
}

TEST_F(XmlHttpBackendTest, TheCallbackRunsOnceAtTheLastState) {
  int calls = 0;
  Http::XMLHTTPEventSink sink([&](const Http::Response&) { ++calls; });
  for (int state = 1; state <= 3; ++state) {
    sink.OnReadyStateChange(state, nullptr);
    EXPECT_EQ(sink.GetReadyState(), state);
    EXPECT_FALSE(sink.IsDone());
  }
  EXPECT_EQ(calls, 0);
  Http::detail::TransferOutcome outcome;
  outcome.status = 200;
  outcome.body = "b";
  sink.OnReadyStateChange(4, &outcome);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sink.IsDone());

  // Through the backend, with a body that arrives in many pieces: one call,
  // with all of it. The backend waits for its requests when it goes.
  std::atomic<int> runs{0};
  std::atomic<size_t> size{0};
  {
    Http::XMLHTTPBackend backend;
    backend.SendAsync(Get("/big?blocks=100000"), [&](const Http::Response& response) {
      ++runs;
      size = response.body.size();
    });
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(size, 1600000u);
}

}  // namespace
