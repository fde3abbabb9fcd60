// The HTTP client's records and vocabulary, the client and its merge, the
// process-wide client with its routes, and the threads of asynchronous sends.
#include "net/HttpClient.h"

#include <cctype>
#include <condition_variable>
#include <iterator>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "net/CurlBackend.h"
#include "net/CurlPool.h"
#include "net/CurlTransfer.h"

namespace Http {
namespace {

constexpr const char* kMethodNames[] = {"GET", "POST", "PUT", "DELETE", "OPTIONS", "HEAD", "PATCH"};
constexpr const char* kNoBackend = "Backend is not initiallized!!";

using detail::LowerAscii;
using detail::TrimSpace;

// --- Threads of asynchronous sends -------------------------------------------

class AsyncThreads {
 public:
  ~AsyncThreads() {
    WaitIdle();
    std::list<Entry> all;
    {
      std::lock_guard<std::mutex> hold(m_lock);
      all.swap(m_entries);
    }
    for (Entry& entry : all) entry.thread.join();
  }

  void Start(std::function<void()> work) {
    std::list<Entry> finished;
    {
      std::lock_guard<std::mutex> hold(m_lock);
      for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto next = std::next(it);
        if (it->done) finished.splice(finished.end(), m_entries, it);
        it = next;
      }
      m_entries.emplace_back();
      Entry* entry = &m_entries.back();
      ++m_running;
      entry->thread = std::thread([this, entry, work = std::move(work)] {
        try {
          work();
        } catch (...) {
          // A completion that throws must not end the program from a thread
          // nobody waits on.
        }
        std::lock_guard<std::mutex> done(m_lock);
        entry->done = true;
        --m_running;
        m_idle.notify_all();
      });
    }
    // Finished threads have nothing left to do but end.
    for (Entry& old : finished) old.thread.join();
  }

  void WaitIdle() {
    std::unique_lock<std::mutex> hold(m_lock);
    m_idle.wait(hold, [this] { return m_running == 0; });
  }

 private:
  struct Entry {
    std::thread thread;
    bool done = false;
  };
  std::mutex m_lock;
  std::condition_variable m_idle;
  std::list<Entry> m_entries;
  int m_running = 0;
};

AsyncThreads& GetAsyncThreads() {
  // Made after the handle pool, so destroyed before it: the threads still
  // running at exit finish their transfers with the pool alive.
  publish::GetCurlPool();
  static AsyncThreads threads;
  return threads;
}

// --- Routes -----------------------------------------------------------------

struct Routes {
  std::mutex lock;
  // Origin -> backend; a null backend keeps the origin reserved.
  std::map<std::string, std::shared_ptr<IBackend>> byOrigin;
};

Routes& GetRoutes() {
  static Routes routes;
  return routes;
}

// Whether the origin is routed, and to what.
bool FindRoute(const std::string& origin, std::shared_ptr<IBackend>& backend) {
  if (origin.empty()) return false;
  Routes& routes = GetRoutes();
  std::lock_guard<std::mutex> hold(routes.lock);
  auto it = routes.byOrigin.find(origin);
  if (it == routes.byOrigin.end()) return false;
  backend = it->second;
  return true;
}

Response ReservedOriginResponse(const std::string& origin) {
  Response response(503, std::string());
  nlohmann::json error = {{"brenikError", true},
                          {"title", GetErrorText(response)},
                          {"message", "No server answers " + origin + " in this process."}};
  response.body = error.dump();
  response.headers["Content-Type"] = "application/json";
  response.contentKind = ContentKind::Json;
  return response;
}

// The process-wide client's backend: routed origins in process, everything
// else through the next backend.
class RoutingBackend : public IBackend {
 public:
  explicit RoutingBackend(std::shared_ptr<IBackend> network) : m_network(std::move(network)) {}

  Exchange Send(const Request& request) override {
    std::shared_ptr<IBackend> backend;
    const std::string origin = Client::OriginOf(request.url);
    if (!FindRoute(origin, backend)) return m_network->Send(request);
    return SendRouted(backend.get(), origin, request);
  }

  void SendAsync(const Request& request, ResponseCallback callback) override {
    std::shared_ptr<IBackend> backend;
    const std::string origin = Client::OriginOf(request.url);
    if (!FindRoute(origin, backend)) return m_network->SendAsync(request, std::move(callback));
    // The thread keeps the backend alive: its route may be taken back meanwhile.
    detail::StartTrackedThread([backend, origin, request, callback = std::move(callback)] {
      callback(SendRouted(backend.get(), origin, request).response);
    });
  }

 private:
  static Exchange SendRouted(IBackend* backend, const std::string& origin, const Request& request) {
    Exchange exchange;
    if (!backend) {
      exchange.response = ReservedOriginResponse(origin);
      return exchange;
    }
    try {
      return backend->Send(request);
    } catch (const std::exception& error) {
      exchange.response = ServerErrorResponse(error.what());
      return exchange;
    }
  }

  std::shared_ptr<IBackend> m_network;
};

Request Overlay(int method, const std::string& body) { return Request(std::string(), method, body); }

}  // namespace

namespace detail {

void StartTrackedThread(std::function<void()> work) { GetAsyncThreads().Start(std::move(work)); }

}  // namespace detail

// --- Vocabulary ---------------------------------------------------------------

const char* MethodName(int method) {
  if (method < kGet || method > kPatch) return "";
  return kMethodNames[method];
}

int MethodFromName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int code = kGet; code <= kPatch; ++code) {
    if (upper == kMethodNames[code]) return code;
  }
  return kGet;
}

const char* StatusText(int status) {
  static const std::map<int, const char*> kPhrases = {
      {100, "Continue"},
      {101, "Switching Protocols"},
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {203, "Non-Authoritative Information"},
      {204, "No Content"},
      {205, "Reset Content"},
      {206, "Partial Content"},
      {300, "Multiple Choices"},
      {301, "Moved Permanently"},
      {302, "Found"},
      {303, "See Other"},
      {304, "Not Modified"},
      {307, "Temporary Redirect"},
      {308, "Permanent Redirect"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {406, "Not Acceptable"},
      {407, "Proxy Authentication Required"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {411, "Length Required"},
      {412, "Precondition Failed"},
      {413, "Payload Too Large"},
      {414, "URI Too Long"},
      {415, "Unsupported Media Type"},
      {416, "Range Not Satisfiable"},
      {417, "Expectation Failed"},
      {426, "Upgrade Required"},
      {428, "Precondition Required"},
      {429, "Too Many Requests"},
      {431, "Request Header Fields Too Large"},
      {451, "Unavailable For Legal Reasons"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
      {505, "HTTP Version Not Supported"},
      {511, "Network Authentication Required"},
  };
  auto it = kPhrases.find(status);
  return it == kPhrases.end() ? WinInetErrorName(status) : it->second;
}

const char* WinInetErrorName(int code) {
  // The constants of the Windows SDK, 12001 to 12043 without 12034 and 12035.
  static const char* const kInternet[] = {
      "ERROR_INTERNET_OUT_OF_HANDLES",        "ERROR_INTERNET_TIMEOUT",
      "ERROR_INTERNET_EXTENDED_ERROR",        "ERROR_INTERNET_INTERNAL_ERROR",
      "ERROR_INTERNET_INVALID_URL",           "ERROR_INTERNET_UNRECOGNIZED_SCHEME",
      "ERROR_INTERNET_NAME_NOT_RESOLVED",     "ERROR_INTERNET_PROTOCOL_NOT_FOUND",
      "ERROR_INTERNET_INVALID_OPTION",        "ERROR_INTERNET_BAD_OPTION_LENGTH",
      "ERROR_INTERNET_OPTION_NOT_SETTABLE",   "ERROR_INTERNET_SHUTDOWN",
      "ERROR_INTERNET_INCORRECT_USER_NAME",   "ERROR_INTERNET_INCORRECT_PASSWORD",
      "ERROR_INTERNET_LOGIN_FAILURE",         "ERROR_INTERNET_INVALID_OPERATION",
      "ERROR_INTERNET_OPERATION_CANCELLED",   "ERROR_INTERNET_INCORRECT_HANDLE_TYPE",
      "ERROR_INTERNET_INCORRECT_HANDLE_STATE", "ERROR_INTERNET_NOT_PROXY_REQUEST",
      "ERROR_INTERNET_REGISTRY_VALUE_NOT_FOUND", "ERROR_INTERNET_BAD_REGISTRY_PARAMETER",
      "ERROR_INTERNET_NO_DIRECT_ACCESS",      "ERROR_INTERNET_NO_CONTEXT",
      "ERROR_INTERNET_NO_CALLBACK",           "ERROR_INTERNET_REQUEST_PENDING",
      "ERROR_INTERNET_INCORRECT_FORMAT",      "ERROR_INTERNET_ITEM_NOT_FOUND",
      "ERROR_INTERNET_CANNOT_CONNECT",        "ERROR_INTERNET_CONNECTION_ABORTED",
      "ERROR_INTERNET_CONNECTION_RESET",      "ERROR_INTERNET_FORCE_RETRY",
      "ERROR_INTERNET_INVALID_PROXY_REQUEST", nullptr,
      nullptr,                                "ERROR_INTERNET_HANDLE_EXISTS",
      "ERROR_INTERNET_SEC_CERT_DATE_INVALID", "ERROR_INTERNET_SEC_CERT_CN_INVALID",
      "ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR", "ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR",
      "ERROR_INTERNET_MIXED_SECURITY",        "ERROR_INTERNET_CHG_POST_IS_NON_SECURE",
      "ERROR_INTERNET_POST_IS_NON_SECURE",
  };
  static const char* const kFtp[] = {"ERROR_FTP_TRANSFER_IN_PROGRESS", "ERROR_FTP_DROPPED"};
  static const char* const kGopher[] = {
      "ERROR_GOPHER_PROTOCOL_ERROR",  "ERROR_GOPHER_NOT_FILE",          "ERROR_GOPHER_DATA_ERROR",
      "ERROR_GOPHER_END_OF_DATA",     "ERROR_GOPHER_INVALID_LOCATOR",   "ERROR_GOPHER_INCORRECT_LOCATOR_TYPE",
      "ERROR_GOPHER_NOT_GOPHER_PLUS", "ERROR_GOPHER_ATTRIBUTE_NOT_FOUND", "ERROR_GOPHER_UNKNOWN_LOCATOR",
  };
  static const char* const kHttp[] = {
      "ERROR_HTTP_HEADER_NOT_FOUND",   "ERROR_HTTP_DOWNLEVEL_SERVER",       "ERROR_HTTP_INVALID_SERVER_RESPONSE",
      "ERROR_HTTP_INVALID_HEADER",     "ERROR_HTTP_INVALID_QUERY_REQUEST",  "ERROR_HTTP_HEADER_ALREADY_EXISTS",
      "ERROR_HTTP_REDIRECT_FAILED",
  };
  auto from = [code](int first, const auto& names) -> const char* {
    const int index = code - first;
    if (index < 0 || index >= static_cast<int>(std::size(names))) return nullptr;
    return names[index];
  };
  const char* name = nullptr;
  if (!(name = from(12001, kInternet)) && !(name = from(12110, kFtp)) && !(name = from(12130, kGopher))) {
    name = from(12150, kHttp);
  }
  return name ? name : "Unknown";
}

ContentKind GetContentKind(const std::string& contentType) {
  auto has = [&](const char* part) { return contentType.find(part) != std::string::npos; };
  if (has("/json") || has("/javascript")) return ContentKind::Json;
  if (has("/octet-stream")) return ContentKind::Binary;
  if (has("/xml")) return ContentKind::Xml;
  return ContentKind::Text;
}

// --- Records ------------------------------------------------------------------

Response::Response(int status, std::string text) : body(std::move(text)), status(status), statusText(StatusText(status)) {}

void Response::ParseHeaders(const std::string& text) {
  headers.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (TrimSpace(line).empty()) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    headers[TrimSpace(line.substr(0, colon))] = TrimSpace(line.substr(colon + 1));
  }
}

nlohmann::json Response::GetJson() const {
  nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
  return value.is_discarded() ? nlohmann::json() : value;
}

pugi::xml_document Response::GetXml() const {
  pugi::xml_document document;
  document.load_buffer(body.data(), body.size());
  return document;
}

Response NotFoundResponse(const std::string& text) { return Response(404, text); }
Response ServerErrorResponse(const std::string& text) { return Response(500, text); }
Response OkResponse(const std::string& text) { return Response(200, text); }

std::string GetErrorText(const Response& response) {
  if (response.status == 200) return std::string();
  return "Code " + std::to_string(response.status) + " - " + response.statusText;
}

Request MergeRequests(const Request& base, const Request& overlay) {
  Request merged = base;
  if (overlay.method != kNoMethod) {
    merged.method = overlay.method;
  } else if (base.method == kNoMethod) {
    merged.method = kGet;
  }
  if (!overlay.url.empty()) merged.url = overlay.url;
  if (!overlay.body.empty()) merged.body = overlay.body;
  if (!overlay.headers.empty()) merged.headers = overlay.headers;
  return merged;
}

// --- In-process backends --------------------------------------------------------

Exchange Backend::Send(const Request& request) {
  Exchange exchange;
  exchange.state = 4;
  exchange.request = request;
  exchange.response = Answer(request);
  return exchange;
}

void Backend::SendAsync(const Request& request, ResponseCallback callback) {
  detail::StartTrackedThread([this, request, callback = std::move(callback)] {
    Response response(500, std::string());
    try {
      response = Answer(request);
    } catch (const std::exception& error) {
      response = ServerErrorResponse(error.what());
    }
    callback(response);
  });
}

// --- Client -------------------------------------------------------------------

Client::Client(std::shared_ptr<IBackend> backend, Request defaults)
    : m_backend(std::move(backend)), m_defaults(std::move(defaults)) {}

Response Client::Send(const Request& request) const {
  if (!m_backend) return ServerErrorResponse(kNoBackend);
  return m_backend->Send(MergeRequests(m_defaults, request)).response;
}

void Client::SendAsync(const Request& request, ResponseCallback callback) const {
  if (!m_backend) {
    callback(ServerErrorResponse(kNoBackend));
    return;
  }
  m_backend->SendAsync(MergeRequests(m_defaults, request), std::move(callback));
}

Response Client::Get(const Request& request) const { return Send(MergeRequests(request, Overlay(kGet, ""))); }
Response Client::Post(const Request& request, const std::string& body) const {
  return Send(MergeRequests(request, Overlay(kPost, body)));
}
Response Client::Put(const Request& request, const std::string& body) const {
  return Send(MergeRequests(request, Overlay(kPut, body)));
}
Response Client::Delete(const Request& request) const { return Send(MergeRequests(request, Overlay(kDelete, ""))); }
Response Client::Patch(const Request& request) const { return Send(MergeRequests(request, Overlay(kPatch, ""))); }
Response Client::Head(const Request& request) const { return Send(MergeRequests(request, Overlay(kHead, ""))); }
Response Client::Options(const Request& request) const { return Send(MergeRequests(request, Overlay(kOptions, ""))); }

void Client::GetAsync(const Request& request, ResponseCallback callback) const {
  SendAsync(MergeRequests(request, Overlay(kGet, "")), std::move(callback));
}
void Client::PostAsync(const Request& request, const std::string& body, ResponseCallback callback) const {
  SendAsync(MergeRequests(request, Overlay(kPost, body)), std::move(callback));
}
void Client::PutAsync(const Request& request, const std::string& body, ResponseCallback callback) const {
  SendAsync(MergeRequests(request, Overlay(kPut, body)), std::move(callback));
}
void Client::DeleteAsync(const Request& request, ResponseCallback callback) const {
  SendAsync(MergeRequests(request, Overlay(kDelete, "")), std::move(callback));
}
void Client::PatchAsync(const Request& request, ResponseCallback callback) const {
  SendAsync(MergeRequests(request, Overlay(kPatch, "")), std::move(callback));
}
void Client::HeadAsync(const Request& request, ResponseCallback callback) const {
  SendAsync(MergeRequests(request, Overlay(kHead, "")), std::move(callback));
}
void Client::OptionsAsync(const Request& request, ResponseCallback callback) const {
  SendAsync(MergeRequests(request, Overlay(kOptions, "")), std::move(callback));
}

void Client::WaitForPending() { GetAsyncThreads().WaitIdle(); }

void Client::RouteOrigin(const std::string& origin, std::shared_ptr<IBackend> backend) {
  const std::string key = OriginOf(origin);
  if (key.empty()) throw std::invalid_argument("Not an http or https origin: " + origin);
  Routes& routes = GetRoutes();
  std::lock_guard<std::mutex> hold(routes.lock);
  routes.byOrigin[key] = std::move(backend);
}

bool Client::IsRouted(const std::string& url) {
  std::shared_ptr<IBackend> backend;
  return FindRoute(OriginOf(url), backend);
}

std::string Client::OriginOf(const std::string& url) {
  // libcurl's own parser, so that the origin compared is the one a transfer
  // would connect to (user info, letter case, "0001" ports and scheme-less
  // addresses included).
  std::string origin;
  CURLU* parsed = curl_url();
  if (!parsed) return origin;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      const std::string lowerScheme = LowerAscii(scheme);
      if (lowerScheme == "http" || lowerScheme == "https") {
        origin = lowerScheme + "://" + LowerAscii(host) + ":" + std::to_string(std::atoi(port));
      }
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  return origin;
}

// --- The process-wide client ----------------------------------------------------

Client& GetClient() {
  // Not the XMLHTTP contract: it reports a request that failed before any
  // answer as status 200, which every caller would take for success.
  static Client client(std::make_shared<RoutingBackend>(std::make_shared<CURLBackend>()),
                       Request(std::string(), kGet, std::string()));
  return client;
}

Response Send(const Request& request) { return GetClient().Send(request); }
void SendAsync(const Request& request, ResponseCallback callback) { GetClient().SendAsync(request, std::move(callback)); }
Response Get(const std::string& url) { return GetClient().Get(Request(url, kGet)); }
void GetAsync(const std::string& url, ResponseCallback callback) {
  GetClient().GetAsync(Request(url, kGet), std::move(callback));
}
Response Post(const std::string& url, const std::string& body) { return GetClient().Post(Request(url, kGet), body); }
void PostAsync(const std::string& url, const std::string& body, ResponseCallback callback) {
  GetClient().PostAsync(Request(url, kGet), body, std::move(callback));
}
Response Put(const std::string& url, const std::string& body) { return GetClient().Put(Request(url, kGet), body); }
void PutAsync(const std::string& url, const std::string& body, ResponseCallback callback) {
  GetClient().PutAsync(Request(url, kGet), body, std::move(callback));
}
Response Delete(const std::string& url) { return GetClient().Delete(Request(url, kGet)); }
void DeleteAsync(const std::string& url, ResponseCallback callback) {
  GetClient().DeleteAsync(Request(url, kGet), std::move(callback));
}

}  // namespace Http
