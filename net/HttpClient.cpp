// The process-wide HTTP client: origins routed in process, the libcurl
// transfer for every other address, and the threads of asynchronous sends.
#include "net/HttpClient.h"

#include <cctype>
#include <cstdlib>
#include <condition_variable>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "net/CurlPool.h"
#include "net/HttpUrl.h"
#include "net/ProxySettings.h"
#include "net/Transport.h"

namespace Http {
namespace {

constexpr const char* kMethodNames[] = {"GET", "POST", "PUT", "DELETE", "OPTIONS", "HEAD", "PATCH"};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

Response MakeResponse(int status, std::string body) {
  Response response;
  response.status = status;
  response.statusText = StatusText(status);
  response.body = std::move(body);
  return response;
}

// --- Routes -----------------------------------------------------------------

struct Routes {
  std::mutex lock;
  // Origin -> backend; a null backend keeps the origin reserved.
  std::map<std::string, std::shared_ptr<Backend>> byOrigin;
};

Routes& GetRoutes() {
  static Routes routes;
  return routes;
}

// Whether the origin is routed, and to what.
bool FindRoute(const std::string& origin, std::shared_ptr<Backend>& backend) {
  if (origin.empty()) return false;
  Routes& routes = GetRoutes();
  std::lock_guard<std::mutex> hold(routes.lock);
  auto it = routes.byOrigin.find(origin);
  if (it == routes.byOrigin.end()) return false;
  backend = it->second;
  return true;
}

Response ReservedOriginResponse(const std::string& origin) {
  Response response = MakeResponse(503, std::string());
  nlohmann::json error = {{"brenikError", true},
                          {"title", response.GetErrorTitle()},
                          {"message", "No server answers " + origin + " in this process."}};
  response.body = error.dump();
  response.headers["content-type"] = "application/json";
  return response;
}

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

// --- libcurl transfer ---------------------------------------------------------

// The transport base gives the options every request of the program starts
// from (proxy, connect limit, TLS, redirects).
class Transfer : public publish::CTransportBase<publish::CProfile<publish::CHttpUrl>> {};

struct Upload {
  const std::string* data = nullptr;
  size_t offset = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* userdata) {
  auto* upload = static_cast<Upload*>(userdata);
  const size_t room = size * count;
  const size_t left = upload->data->size() - upload->offset;
  const size_t n = left < room ? left : room;
  upload->data->copy(buffer, n, upload->offset);
  upload->offset += n;
  return n;
}

// Redirects and authentication may send the body again from the start.
int SeekUpload(void* userdata, curl_off_t offset, int origin) {
  auto* upload = static_cast<Upload*>(userdata);
  if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > upload->data->size()) {
    return CURL_SEEKFUNC_CANTSEEK;
  }
  upload->offset = static_cast<size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

size_t AppendBody(char* data, size_t size, size_t count, void* buffer) {
  static_cast<std::string*>(buffer)->append(data, size * count);
  return size * count;
}

// The header lines of every response of a redirect chain, the last status
// line's code and reason phrase, and the watch on redirects.
struct HeaderState {
  CURL* curl = nullptr;
  std::string raw;
  int status = 0;
  std::string reason;
  std::string location;
  bool refusedRedirect = false;
};

// The redirect target of a Location value, resolved against the address the
// answer came from; empty when it does not resolve.
std::string ResolveLocation(CURL* curl, const std::string& location) {
  char* current = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &current);
  if (!current) return std::string();
  std::string target;
  CURLU* url = curl_url();
  if (url && curl_url_set(url, CURLUPART_URL, current, 0) == CURLUE_OK &&
      curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK) {
    char* full = nullptr;
    if (curl_url_get(url, CURLUPART_URL, &full, 0) == CURLUE_OK && full) {
      target = full;
      curl_free(full);
    }
  }
  curl_url_cleanup(url);
  return target;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* userdata) {
  auto* state = static_cast<HeaderState*>(userdata);
  const size_t n = size * count;
  const std::string line(data, n);
  state->raw += line;
  if (line.compare(0, 5, "HTTP/") == 0) {
    // "HTTP/1.1 200 OK": the code, then the phrase (none in HTTP/2).
    size_t codeStart = line.find(' ');
    state->status = codeStart == std::string::npos ? 0 : std::atoi(line.c_str() + codeStart + 1);
    size_t phraseStart = codeStart == std::string::npos ? std::string::npos : line.find(' ', codeStart + 1);
    state->reason = phraseStart == std::string::npos ? std::string() : Trim(line.substr(phraseStart + 1));
    state->location.clear();
    return n;
  }
  size_t colon = line.find(':');
  if (colon != std::string::npos && colon > 0 && Lower(Trim(line.substr(0, colon))) == "location") {
    state->location = Trim(line.substr(colon + 1));
  }
  if (Trim(line).empty() && state->status >= 300 && state->status < 400 && !state->location.empty()) {
    // libcurl would follow next; an address served in process must not be
    // reached over the network.
    if (Client::IsRouted(ResolveLocation(state->curl, state->location))) {
      state->refusedRedirect = true;
      return 0;
    }
  }
  return n;
}

// Every "Name: value" line; a later line replaces an earlier one of the same
// name (so the last response of a redirect chain wins).
std::map<std::string, std::string> ParseHeaderLines(const std::string& raw) {
  std::map<std::string, std::string> headers;
  size_t start = 0;
  while (start < raw.size()) {
    size_t end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    const std::string line = raw.substr(start, end - start);
    size_t colon = line.find(':');
    if (colon != std::string::npos && colon > 0 && line.compare(0, 5, "HTTP/") != 0) {
      headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    start = end + 1;
  }
  return headers;
}

Response Perform(const Request& request) {
  Response response;
  publish::CPooledHandle lease = publish::GetCurlPool().AcquireShared();
  CURL* curl = static_cast<CURL*>(lease.Get());
  if (!curl) {
    response.statusText = curl_easy_strerror(CURLE_FAILED_INIT);
    return response;
  }
  Transfer transfer;
  transfer.GetProfile().SetProxy(publish::LoadProxySettings(CString()));
  transfer.PrepareHandle(lease, request.url.find("https://") != std::string::npos);
  // The transport's log would keep a copy of every body.
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Only web addresses: "file://" and the like are no business of this client.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // The cookie engine on, without a cookie file: the file list leaks at every
  // reset in the libcurl of Debian 12.
  curl_easy_setopt(curl, CURLOPT_COOKIELIST, "");

  const int method = request.method >= kGet && request.method <= kPatch ? request.method : kGet;
  if (method == kHead) {
    // A HEAD given only as the method name would wait for a body that never comes.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, MethodName(method));
  }
  Upload upload{&request.body, 0};
  if (method != kGet && method != kHead && !request.body.empty()) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, SeekUpload);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &upload);
  }

  curl_slist* headerList = nullptr;
  bool expectGiven = false;
  for (const auto& [name, value] : request.headers) {
    if (Lower(name) == "expect") expectGiven = true;
    // "Name;" is libcurl's way of sending a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headerList = curl_slist_append(headerList, line.c_str());
  }
  // No wait for "100 Continue" before a large body.
  if (!expectGiven) headerList = curl_slist_append(headerList, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

  HeaderState headers;
  headers.curl = curl;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);

  const CURLcode result = static_cast<CURLcode>(transfer.Perform(curl));
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  response.headers = ParseHeaderLines(headers.raw);
  if (result != CURLE_OK) {
    response.statusText = headers.refusedRedirect ? "Redirect to an address served in process refused"
                                                  : curl_easy_strerror(result);
  } else {
    response.statusText = headers.reason.empty() ? StatusText(response.status) : headers.reason;
    char* effective = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective) response.url = effective;
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headerList);
  curl_easy_reset(curl);
  return response;
}

}  // namespace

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
  return it == kPhrases.end() ? "Unknown" : it->second;
}

nlohmann::json Response::GetJson() const {
  nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
  return value.is_discarded() ? nlohmann::json() : value;
}

std::string Response::GetErrorTitle() const {
  if (status == 200) return std::string();
  return "Code " + std::to_string(status) + " - " + statusText;
}

Response CURLBackend::Send(const Request& request) {
  try {
    return Perform(request);
  } catch (const std::exception& error) {
    // The pool is gone (the process is ending) or memory ran out: no answer.
    Response response;
    response.statusText = error.what();
    return response;
  }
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
      const std::string lowerScheme = Lower(scheme);
      if (lowerScheme == "http" || lowerScheme == "https") {
        origin = lowerScheme + "://" + Lower(host) + ":" + std::to_string(std::atoi(port));
      }
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  return origin;
}

Response Client::Send(const Request& request) {
  std::shared_ptr<Backend> backend;
  const std::string origin = OriginOf(request.url);
  if (FindRoute(origin, backend)) {
    if (!backend) return ReservedOriginResponse(origin);
    try {
      return backend->Send(request);
    } catch (const std::exception& error) {
      return MakeResponse(500, error.what());
    }
  }
  return CURLBackend().Send(request);
}

void Client::SendAsync(Request request, Completion completion) {
  GetAsyncThreads().Start([request = std::move(request), completion = std::move(completion)] {
    Response response = Send(request);
    if (completion) completion(std::move(response));
  });
}

void Client::WaitForPending() { GetAsyncThreads().WaitIdle(); }

void Client::RouteOrigin(const std::string& origin, std::shared_ptr<Backend> backend) {
  const std::string key = OriginOf(origin);
  if (key.empty()) throw std::invalid_argument("Not an http or https origin: " + origin);
  Routes& routes = GetRoutes();
  std::lock_guard<std::mutex> hold(routes.lock);
  routes.byOrigin[key] = std::move(backend);
}

bool Client::IsRouted(const std::string& url) {
  std::shared_ptr<Backend> backend;
  return FindRoute(OriginOf(url), backend);
}

}  // namespace Http
