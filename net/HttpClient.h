// The process-wide HTTP client: requests and responses as plain records, sent
// synchronously or with a completion. Addresses of an origin routed in process
// (the page designer's embedded server) are answered by their backend and
// never reach the network; every other address goes out through libcurl.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Http {

// Method codes, in this order.
enum Method : int { kGet = 0, kPost = 1, kPut = 2, kDelete = 3, kOptions = 4, kHead = 5, kPatch = 6 };

// "GET", "POST", ...; empty for an unknown code.
const char* MethodName(int method);
// The code of a name, compared without regard to case; GET for any other name.
int MethodFromName(const std::string& name);
// The registered reason phrase of a status code; "Unknown" for other codes.
const char* StatusText(int status);

struct Request {
  int method = kGet;
  // Header name -> value, sent as given.
  std::map<std::string, std::string> headers;
  // The full address: scheme, host, port, path and query.
  std::string url;
  std::string body;
};

struct Response {
  // 0 when no answer came (the transfer failed); the status text then says why.
  int status = 0;
  std::string statusText;
  // Header names in lower case.
  std::map<std::string, std::string> headers;
  std::string body;
  // Where the answer came from after redirects; empty when no answer came.
  std::string url;

  // The body parsed; null when it is no JSON.
  nlohmann::json GetJson() const;
  // Empty for status 200, else "Code <status> - <status text>".
  std::string GetErrorTitle() const;
};

// Whatever answers requests: libcurl, or a server living in the process.
class Backend {
 public:
  virtual ~Backend() = default;
  // Called on the sender's thread, on any number of threads at once.
  virtual Response Send(const Request& request) = 0;
};

// Transfers over libcurl with handles of the process's pool, through the
// application-wide proxy, certificates checked against the system's store.
// Redirects are followed (at most 16), but never into an origin routed in
// process. Bodies of any method but GET and HEAD are sent.
class CURLBackend : public Backend {
 public:
  Response Send(const Request& request) override;
};

class Client {
 public:
  using Completion = std::function<void(Response)>;

  // Sends and waits for the answer.
  static Response Send(const Request& request);
  // Sends on another thread; the completion runs there with the answer.
  // Threads still running when the process ends are waited for.
  static void SendAsync(Request request, Completion completion);
  // Waits until every completion handed to SendAsync so far has run.
  static void WaitForPending();

  // Routes every address of the origin ("http://localhost:5" - scheme, host
  // and port, compared without regard to the case of scheme and host) to the
  // backend. A null backend keeps the origin reserved: its addresses are
  // answered 503 in process, never sent to the network.
  static void RouteOrigin(const std::string& origin, std::shared_ptr<Backend> backend);
  // True when the address belongs to an origin routed in process.
  static bool IsRouted(const std::string& url);
  // The origin of an address as routes compare it: "http://host:port" with
  // scheme and host in lower case and the port always written; empty when
  // the text is no http or https address.
  static std::string OriginOf(const std::string& url);
};

}  // namespace Http
