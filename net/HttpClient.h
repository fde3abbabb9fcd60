// The process-wide HTTP client: requests and responses as plain records, sent
// synchronously or with a completion. Addresses of an origin routed in process
// (the page designer's embedded server) are answered by their backend and
// never reach the network; every other address goes out through libcurl.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Http {

// Method codes, in this order.
enum Method : int { kGet = 0, kPost = 1, kPut = 2, kDelete = 3, kOptions = 4, kHead = 5, kPatch = 6 };

// "GET", "POST", ...; empty for an unknown code.
const char* MethodName(int method);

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
};

// Whatever answers requests: libcurl, or a server living in the process.
class Backend {
 public:
  virtual ~Backend() = default;
  // Called on the sender's thread, on any number of threads at once.
  virtual Response Send(const Request& request) = 0;
};

class Client {
 public:
  using Completion = std::function<void(Response)>;

  // Sends and waits for the answer.
  static Response Send(const Request& request);
  // Sends on another thread; the completion runs there with the answer.
  static void SendAsync(Request request, Completion completion);

  // Routes every address of the origin ("http://localhost:5" - scheme, host
  // and port, compared without regard to the case of scheme and host) to the
  // backend. A null backend keeps the origin reserved: its addresses are
  // answered 503 in process, never sent to the network.
  static void RouteOrigin(const std::string& origin, std::shared_ptr<Backend> backend);
  // True when the address belongs to an origin routed in process.
  static bool IsRouted(const std::string& url);
};

}  // namespace Http
