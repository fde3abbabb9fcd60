// The HTTP client's records end to end: methods, statuses, bodies both ways
// and headers against PHP's development server on the loopback address, and
// origins routed in process, which never reach the network even where a
// real listener waits on their port; the vocabulary, the merge of requests
// and the client's operations over a backend that records what it gets.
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

#include "foundation/threads/SyncEvent.h"
#include "net/CurlBackend.h"
#include "net/XmlHttpBackend.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "tests/net/ClientRouterFixture.h"

namespace {

class HttpClientTest : public testing_support::ClientRouterFixture {};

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
  Http::Response Answer(const Http::Request& request) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_requests.push_back(request);
    return Http::OkResponse("in process: " + request.url);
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
    const Http::Response response = Http::Send(request);
    ASSERT_EQ(response.status, 200) << c.name << " " << response.statusText;
    EXPECT_EQ(response.contentKind, Http::ContentKind::Json);
    const nlohmann::json echo = response.GetJson();
    EXPECT_EQ(echo["method"], c.name);
    EXPECT_EQ(echo["body"], c.bodySent ? body : "") << c.name;
    EXPECT_EQ(echo["length"], c.bodySent ? std::to_string(body.size()) : "") << c.name;
    EXPECT_EQ(echo["type"], "application/json") << c.name;
    EXPECT_EQ(echo["custom"], "value 1") << c.name;
    EXPECT_EQ(response.headers.at("X-Echo"), "yes");
    EXPECT_EQ(response.url, s_server->Url("/echo"));
  }

  // A POST without a body sends none, and no Content-Length either.
  const nlohmann::json empty = Http::Send(Make(Http::kPost, "/echo")).GetJson();
  EXPECT_EQ(empty["method"], "POST");
  EXPECT_EQ(empty["body"], "");
  EXPECT_EQ(empty["length"], "");

  // HEAD answers the headers and comes back without waiting for a body.
  const Http::Response head = Http::Send(Make(Http::kHead, "/echo"));
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(head.headers.at("X-Echo"), "yes");
}

TEST_F(HttpClientTest, StatusAndItsText) {
  struct Case {
    int code;
    // The libcurl backend's text: the registered phrase, whatever the server
    // said. The XMLHTTP contract's: the server's phrase (PHP has none for
    // 418, and says so on the status line).
    const char* curlText;
    const char* xmlHttpText;
  };
  const Case cases[] = {{200, "OK", "OK"},
                        {201, "Created", "Created"},
                        {404, "Not Found", "Not Found"},
                        {418, "Unknown", "Unknown Status Code"},
                        {500, "Internal Server Error", "Internal Server Error"},
                        {503, "Service Unavailable", "Service Unavailable"}};
  const Http::Client xmlHttp(std::make_shared<Http::XMLHTTPBackend>(), Http::Request());
  for (const Case& c : cases) {
    const Http::Request request = Make(Http::kGet, "/status?code=" + std::to_string(c.code));
    const Http::Response response = Http::Send(request);
    EXPECT_EQ(response.status, c.code);
    EXPECT_EQ(response.statusText, c.curlText);
    EXPECT_EQ(response.body, "status " + std::to_string(c.code));
    EXPECT_EQ(Http::GetErrorText(response),
              c.code == 200 ? "" : "Code " + std::to_string(c.code) + " - " + c.curlText);
    const Http::Response viaXmlHttp = xmlHttp.Send(request);
    EXPECT_EQ(viaXmlHttp.status, c.code);
    EXPECT_EQ(viaXmlHttp.statusText, c.xmlHttpText);
    EXPECT_EQ(viaXmlHttp.body, "status " + std::to_string(c.code));
  }
}

TEST_F(HttpClientTest, LargeBodiesBothWays) {
  std::string upload(3 * 1024 * 1024 + 7, '\0');
  for (size_t i = 0; i < upload.size(); ++i) upload[i] = static_cast<char>((i * 131) % 251);
  const Http::Response digest = Http::Send(Make(Http::kPut, "/digest", upload));
  ASSERT_EQ(digest.status, 200) << digest.statusText;
  // sha1 of the same bytes, worked out by PHP from a second upload by POST.
  const Http::Response again = Http::Send(Make(Http::kPost, "/digest", upload));
  EXPECT_EQ(digest.body.substr(0, digest.body.find(' ')), std::to_string(upload.size()));
  EXPECT_EQ(digest.body, again.body);

  const Http::Response big = Http::Send(Make(Http::kGet, "/big?blocks=400000"));  // 6.4 MB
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
    const Http::Response response = Http::Send(Http::Request(c.url));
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
    EXPECT_TRUE(Http::Client::IsRouted(url)) << url;
    const Http::Response response = Http::Send(Http::Request(url, Http::kPut, "{}"));
    EXPECT_EQ(response.status, 200) << url;
    EXPECT_EQ(response.body, "in process: " + url);
  }
  ASSERT_EQ(backend->Requests().size(), std::size(urls));
  EXPECT_EQ(backend->Requests()[0].body, "{}");
  EXPECT_EQ(backend->Requests()[0].method, Http::kPut);
  EXPECT_FALSE(Http::Client::IsRouted("https://127.0.0.1:" + port + "/"));
  EXPECT_FALSE(Http::Client::IsRouted(s_server->Url("/echo")));

  // A redirect from outside into the origin is not followed.
  const Http::Response redirected = Http::Send(Make(Http::kGet, "/redirect?to=http://127.0.0.1:" + port + "/stolen"));
  EXPECT_EQ(redirected.status, 302);
  EXPECT_NE(redirected.statusText.find("refused"), std::string::npos) << redirected.statusText;

  // Clients made with a libcurl backend of their own refuse the origin too:
  // only the process-wide client answers it, in process.
  const Http::Client curl(std::make_shared<Http::CURLBackend>(), Http::Request());
  const Http::Response direct = curl.Get(Http::Request("http://127.0.0.1:" + port + "/direct"));
  EXPECT_EQ(direct.status, 0);
  EXPECT_NE(direct.statusText.find("refused"), std::string::npos) << direct.statusText;
  const Http::Client xmlHttp(std::make_shared<Http::XMLHTTPBackend>(), Http::Request());
  EXPECT_EQ(xmlHttp.Get(Http::Request("http://127.0.0.1:" + port + "/direct")).body, "");

  // Reserved: answered 503 in process.
  Http::Client::RouteOrigin("http://127.0.0.1:" + port, nullptr);
  const Http::Request request("http://127.0.0.1:" + port + "/pd/api/pdfused");
  const Http::Response reserved = Http::Send(request);
  EXPECT_EQ(reserved.status, 503);
  EXPECT_EQ(reserved.statusText, "Service Unavailable");
  EXPECT_TRUE(reserved.GetJson().value("brenikError", false)) << reserved.body;

  bool asyncDone = false;
  Http::SendAsync(request, [&](const Http::Response& response) { asyncDone = response.status == 503; });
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
    // Half to PHP, half in process.
    const Http::Request request(i % 2 ? origin + "/n" + std::to_string(i)
                                      : s_server->Url("/status?code=" + std::to_string(400 + i)));
    Http::SendAsync(request, [&, i](const Http::Response& response) {
      if (std::this_thread::get_id() == caller) ++onCaller;
      std::lock_guard<std::mutex> hold(lock);
      bodies.push_back(std::to_string(i) + ":" + response.body);
    });
  }
  // A completion that throws takes nothing down.
  Http::SendAsync(Http::Request(origin + "/x"),
                  [](const Http::Response&) { throw std::runtime_error("thrown in a completion"); });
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
        if (Http::Send(request).GetJson().value("body", "") != body) ++wrong[t];
        request.url = origin + "/" + body;
        if (Http::Send(request).body != "in process: " + request.url) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(6, 0));
  EXPECT_EQ(backend->Requests().size(), 60u);
  EXPECT_FALSE(unused.WasContacted());
  Http::Client::RouteOrigin(origin, nullptr);
}

TEST_F(HttpClientTest, SixteenRedirectsAreFollowedAndTheSeventeenthRefused) {
  const Http::Response followed = Http::Send(Make(Http::kGet, "/chain?n=16"));
  EXPECT_EQ(followed.status, 200) << followed.statusText;
  EXPECT_EQ(followed.body, "end of the chain");
  // The address of the last answer.
  EXPECT_EQ(followed.url, s_server->Url("/chain?n=0"));

  const Http::Response refused = Http::Send(Make(Http::kGet, "/chain?n=17"));
  EXPECT_EQ(refused.statusText, "Number of redirects hit maximum amount");
  EXPECT_EQ(refused.status, 302);
  EXPECT_EQ(refused.url, "");
}

TEST_F(HttpClientTest, BodiesGoThroughTheReaderAndSurviveARedirectThatKeepsThem) {
  std::string body(100000, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  const Http::Response digest = Http::Send(Make(Http::kPost, "/digest", body));
  ASSERT_EQ(digest.status, 200) << digest.statusText;
  EXPECT_EQ(digest.body.substr(0, digest.body.find(' ')), "100000");

  // A 307 sends method and body again: libcurl rewinds the reader.
  const Http::Response kept = Http::Send(Make(Http::kPost, "/keep", body));
  ASSERT_EQ(kept.status, 200) << kept.statusText;
  EXPECT_EQ(kept.url, s_server->Url("/echo"));
  EXPECT_EQ(kept.GetJson()["method"], "POST");
  EXPECT_EQ(kept.GetJson()["body"], body);
}

TEST_F(HttpClientTest, APlainAddressNamingASecureOneInItsQueryStaysPlain) {
  const std::string query = "next=https://example.invalid/x";
  const Http::Response response = Http::Get(s_server->Url("/echo?" + query));
  ASSERT_EQ(response.status, 200) << response.statusText;
  EXPECT_EQ(response.GetJson()["query"], query);
}

// The interface thread's way of waiting: the callback runs elsewhere and the
// waiting thread goes on handling what is posted to it.
TEST_F(HttpClientTest, AsynchronousAnswersArriveWhileTheWaiterHandlesItsMessages) {
  std::thread ui([&] {
    const DWORD self = platform::CurrentThreadId();
    utils::SyncEvent done(utils::SyncEvent::Reset::Manual);
    int calls = 0;
    bool handledOnWaiter = false;
    std::string body;
    Http::GetAsync(s_server->Url("/status?code=200"), [&](const Http::Response& response) {
      ++calls;
      body = response.body;
      // Handed over to the waiting thread, as a window would get it.
      platform::PostThreadTask(self, [&] {
        handledOnWaiter = platform::CurrentThreadId() == self;
        done.Set();
      });
    });
    EXPECT_EQ(utils::WaitWithMessageLoop(done, 10000), 1);
    EXPECT_TRUE(handledOnWaiter);
    EXPECT_EQ(body, "status 200");
    Http::Client::WaitForPending();
    EXPECT_EQ(calls, 1);
  });
  ui.join();
}

TEST(HttpRecordsTest, NamesAndTexts) {
  struct MethodCase {
    int code;
    const char* name;
  };
  const MethodCase methods[] = {{0, "GET"},     {1, "POST"}, {2, "PUT"}, {3, "DELETE"}, {4, "OPTIONS"},
                                {5, "HEAD"},    {6, "PATCH"}, {7, ""},   {-1, ""}};
  for (const MethodCase& c : methods) {
    EXPECT_STREQ(Http::MethodName(c.code), c.name) << c.code;
    if (*c.name) {
      EXPECT_EQ(Http::MethodFromName(c.name), c.code);
    }
  }
  EXPECT_EQ(Http::MethodFromName("patch"), Http::kPatch);
  EXPECT_EQ(Http::MethodFromName("Delete"), Http::kDelete);
  EXPECT_EQ(Http::MethodFromName("TRACE"), Http::kGet);
  EXPECT_EQ(Http::MethodFromName(""), Http::kGet);

  struct TextCase {
    int code;
    const char* text;
  };
  const TextCase texts[] = {
      {100, "Continue"}, {200, "OK"}, {206, "Partial Content"}, {304, "Not Modified"},
      {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {404, "Not Found"}, {413, "Payload Too Large"},
      {414, "URI Too Long"}, {416, "Range Not Satisfiable"}, {417, "Expectation Failed"},
      {431, "Request Header Fields Too Large"}, {451, "Unavailable For Legal Reasons"},
      {505, "HTTP Version Not Supported"}, {511, "Network Authentication Required"},
      // Not registered here: the WinInet names, else "Unknown".
      {402, "Unknown"}, {305, "Unknown"}, {418, "Unknown"}, {422, "Unknown"}, {0, "Unknown"},
      {12001, "ERROR_INTERNET_OUT_OF_HANDLES"}, {12002, "ERROR_INTERNET_TIMEOUT"},
      {12007, "ERROR_INTERNET_NAME_NOT_RESOLVED"}, {12029, "ERROR_INTERNET_CANNOT_CONNECT"},
      {12032, "ERROR_INTERNET_FORCE_RETRY"}, {12033, "ERROR_INTERNET_INVALID_PROXY_REQUEST"},
      {12034, "Unknown"}, {12035, "Unknown"}, {12036, "ERROR_INTERNET_HANDLE_EXISTS"},
      {12037, "ERROR_INTERNET_SEC_CERT_DATE_INVALID"}, {12043, "ERROR_INTERNET_POST_IS_NON_SECURE"},
      {12044, "Unknown"}, {12110, "ERROR_FTP_TRANSFER_IN_PROGRESS"}, {12111, "ERROR_FTP_DROPPED"},
      {12112, "Unknown"}, {12130, "ERROR_GOPHER_PROTOCOL_ERROR"}, {12138, "ERROR_GOPHER_UNKNOWN_LOCATOR"},
      {12139, "Unknown"}, {12150, "ERROR_HTTP_HEADER_NOT_FOUND"}, {12156, "ERROR_HTTP_REDIRECT_FAILED"},
      {12157, "Unknown"}, {12000, "Unknown"},
  };
  for (const TextCase& c : texts) EXPECT_STREQ(Http::StatusText(c.code), c.text) << c.code;
  EXPECT_STREQ(Http::WinInetErrorName(404), "Unknown");

  struct KindCase {
    const char* type;
    Http::ContentKind kind;
  };
  const KindCase kinds[] = {
      {"application/json; charset=utf-8", Http::ContentKind::Json}, {"text/javascript", Http::ContentKind::Json},
      {"application/octet-stream", Http::ContentKind::Binary},      {"text/xml", Http::ContentKind::Xml},
      {"application/xml", Http::ContentKind::Xml},                  {"Application/JSON", Http::ContentKind::Text},
      {"text/html", Http::ContentKind::Text},                       {"", Http::ContentKind::Text},
      // The first test that matches decides.
      {"application/json+xml/octet-stream", Http::ContentKind::Json},
  };
  for (const KindCase& c : kinds) EXPECT_EQ(Http::GetContentKind(c.type), c.kind) << c.type;
}

TEST(HttpRecordsTest, ResponsesAndTheirReadings) {
  struct FactoryCase {
    Http::Response response;
    int status;
    const char* statusText;
    const char* errorText;
  };
  const FactoryCase factories[] = {
      {Http::NotFoundResponse("gone"), 404, "Not Found", "Code 404 - Not Found"},
      {Http::ServerErrorResponse("gone"), 500, "Internal Server Error", "Code 500 - Internal Server Error"},
      {Http::OkResponse("gone"), 200, "OK", ""},
      {Http::Response(12029, "gone"), 12029, "ERROR_INTERNET_CANNOT_CONNECT",
       "Code 12029 - ERROR_INTERNET_CANNOT_CONNECT"},
  };
  for (const FactoryCase& c : factories) {
    EXPECT_EQ(c.response.status, c.status);
    EXPECT_EQ(c.response.statusText, c.statusText);
    EXPECT_EQ(c.response.body, "gone");
    EXPECT_EQ(c.response.url, "");
    EXPECT_TRUE(c.response.headers.empty());
    EXPECT_EQ(c.response.contentKind, Http::ContentKind::Text);
    EXPECT_EQ(Http::GetErrorText(c.response), c.errorText);
  }

  Http::Response response = Http::OkResponse("{\"a\":[1]}");
  EXPECT_EQ(response.GetJson(), nlohmann::json::parse("{\"a\":[1]}"));
  response.body = "{broken";
  EXPECT_TRUE(response.GetJson().is_null());
  response.body = "<r><item n=\"1\">x</item></r>";
  EXPECT_STREQ(response.GetXml().child("r").child("item").attribute("n").value(), "1");
  response.body = "<r><unclosed>";
  EXPECT_FALSE(response.GetXml().child("r").child("item"));

  struct HeaderCase {
    const char* block;
    std::map<std::string, std::string> headers;
  };
  const HeaderCase blocks[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX-A: 1\r\nX-A: 2\r\n\r\n",
       {{"Content-Type", "text/html"}, {"X-A", "2"}}},
      {"\n\nName:value\n  Spaced  :  a b \r\n:no name\nno colon\nx-a: lower\nX-A: upper\n",
       {{"Name", "value"}, {"Spaced", "a b"}, {"x-a", "lower"}, {"X-A", "upper"}}},
      {"Location: http://h:1/x?y=1\r\nEmpty:\r\n", {{"Location", "http://h:1/x?y=1"}, {"Empty", ""}}},
      {"", {}},
  };
  for (const HeaderCase& c : blocks) {
    response.headers = {{"Old", "gone"}};
    response.ParseHeaders(c.block);
    EXPECT_EQ(response.headers, c.headers) << c.block;
  }

  const Http::Exchange fresh;
  EXPECT_EQ(fresh.state, 0);
  EXPECT_EQ(fresh.request.method, Http::kGet);
  EXPECT_EQ(fresh.request.url, "");
  EXPECT_EQ(fresh.response.status, 200);
  EXPECT_EQ(fresh.response.statusText, "OK");
  EXPECT_EQ(Http::Request().method, Http::kNoMethod);

  EXPECT_EQ(Http::Client::OriginOf("HTTP://LocalHost/x"), "http://localhost:80");
  EXPECT_EQ(Http::Client::OriginOf("https://h.example"), "https://h.example:443");
  EXPECT_EQ(Http::Client::OriginOf("ftp://h.example/"), "");
  EXPECT_THROW(Http::Client::RouteOrigin("ftp://h.example", nullptr), std::invalid_argument);
}

TEST(HttpRecordsTest, TheMergeOfRequests) {
  Http::Request base("http://base/", Http::kPut, "base body");
  base.headers = {{"A", "1"}, {"B", "2"}};
  struct Case {
    const char* what;
    Http::Request overlay;
    int method;
    const char* url;
    const char* body;
    std::map<std::string, std::string> headers;
  };
  Http::Request oneHeader("", Http::kNoMethod, "");
  oneHeader.headers = {{"C", "3"}};
  const Case cases[] = {
      {"empty overlay", Http::Request(), Http::kPut, "http://base/", "base body", {{"A", "1"}, {"B", "2"}}},
      {"method", Http::Request("", Http::kDelete), Http::kDelete, "http://base/", "base body", {{"A", "1"}, {"B", "2"}}},
      {"url and body", Http::Request("http://o/", Http::kNoMethod, "x=1"), Http::kPut, "http://o/", "x=1",
       {{"A", "1"}, {"B", "2"}}},
      {"one header replaces all", oneHeader, Http::kPut, "http://base/", "base body", {{"C", "3"}}},
  };
  for (const Case& c : cases) {
    const Http::Request merged = Http::MergeRequests(base, c.overlay);
    EXPECT_EQ(merged.method, c.method) << c.what;
    EXPECT_EQ(merged.url, c.url) << c.what;
    EXPECT_EQ(merged.body, c.body) << c.what;
    EXPECT_EQ(merged.headers, c.headers) << c.what;
  }
  // Neither sets a method: GET.
  EXPECT_EQ(Http::MergeRequests(Http::Request(), Http::Request()).method, Http::kGet);
}

// What a client hands its backend: each operation's method, URL, body and
// headers over the client's defaults.
TEST(HttpRecordsTest, ClientOperationsOverTheirDefaults) {
  auto backend = std::make_shared<RecordingBackend>();
  Http::Request defaults("http://default/", Http::kNoMethod, "");
  defaults.headers = {{"Content-Type", "application/json"}};
  const Http::Client client(backend, defaults);

  Http::Request own("http://own/", Http::kNoMethod, "own body");
  using Op = std::function<void(const Http::Client&, const Http::Request&)>;
  struct Case {
    const char* what;
    Op op;
    int method;
    const char* body;
  };
  auto ignore = [](const Http::Response&) {};
  const Case cases[] = {
      {"Send", [](auto& c, auto& r) { c.Send(r); }, Http::kGet, "own body"},
      {"Get", [](auto& c, auto& r) { c.Get(r); }, Http::kGet, "own body"},
      {"Post with a body", [](auto& c, auto& r) { c.Post(r, "x=1"); }, Http::kPost, "x=1"},
      {"Post without one", [](auto& c, auto& r) { c.Post(r, ""); }, Http::kPost, "own body"},
      {"Put", [](auto& c, auto& r) { c.Put(r, "p"); }, Http::kPut, "p"},
      {"Delete", [](auto& c, auto& r) { c.Delete(r); }, Http::kDelete, "own body"},
      {"Patch", [](auto& c, auto& r) { c.Patch(r); }, Http::kPatch, "own body"},
      {"Head", [](auto& c, auto& r) { c.Head(r); }, Http::kHead, "own body"},
      {"Options", [](auto& c, auto& r) { c.Options(r); }, Http::kOptions, "own body"},
      {"SendAsync", [&](auto& c, auto& r) { c.SendAsync(r, ignore); }, Http::kGet, "own body"},
      {"GetAsync", [&](auto& c, auto& r) { c.GetAsync(r, ignore); }, Http::kGet, "own body"},
      {"PostAsync", [&](auto& c, auto& r) { c.PostAsync(r, "a", ignore); }, Http::kPost, "a"},
      {"PutAsync", [&](auto& c, auto& r) { c.PutAsync(r, "", ignore); }, Http::kPut, "own body"},
      {"DeleteAsync", [&](auto& c, auto& r) { c.DeleteAsync(r, ignore); }, Http::kDelete, "own body"},
      {"PatchAsync", [&](auto& c, auto& r) { c.PatchAsync(r, ignore); }, Http::kPatch, "own body"},
      {"HeadAsync", [&](auto& c, auto& r) { c.HeadAsync(r, ignore); }, Http::kHead, "own body"},
      {"OptionsAsync", [&](auto& c, auto& r) { c.OptionsAsync(r, ignore); }, Http::kOptions, "own body"},
  };
  for (const Case& c : cases) {
    c.op(client, own);
    Http::Client::WaitForPending();
    ASSERT_FALSE(backend->Requests().empty()) << c.what;
    const Http::Request sent = backend->Requests().back();
    EXPECT_EQ(sent.method, c.method) << c.what;
    EXPECT_EQ(sent.url, "http://own/") << c.what;
    EXPECT_EQ(sent.body, c.body) << c.what;
    EXPECT_EQ(sent.headers, defaults.headers) << c.what;
  }
  EXPECT_EQ(backend->Requests().size(), std::size(cases));

  // A URL-less request goes to the default address; a header of its own
  // replaces the defaults' headers.
  Http::Request bare;
  bare.headers = {{"X", "y"}};
  client.Send(bare);
  EXPECT_EQ(backend->Requests().back().url, "http://default/");
  EXPECT_EQ(backend->Requests().back().headers, bare.headers);

  // No backend: an error answer, also for the callback; nothing is sent.
  const Http::Client none(nullptr, Http::Request());
  const Http::Response refused = none.Get(own);
  EXPECT_EQ(refused.status, 500);
  EXPECT_EQ(refused.statusText, "Internal Server Error");
  EXPECT_EQ(refused.body, "Backend is not initiallized!!");
  int calls = 0;
  none.PostAsync(own, "b", [&](const Http::Response& r) { calls += r.body == "Backend is not initiallized!!"; });
  EXPECT_EQ(calls, 1);
}

}  // namespace
