// The program's HTTP client: requests and responses as plain records, a client
// that merges its defaults under every request and hands it to a backend, and
// the process-wide client. Addresses of an origin routed in process (the page
// designer's embedded server) are answered by their backend and never reach
// the network; every other address of the process-wide client goes out
// through libcurl.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>

namespace Http {

// Method codes, in this order; kNoMethod means that none is set.
enum Method : int { kGet = 0, kPost = 1, kPut = 2, kDelete = 3, kOptions = 4, kHead = 5, kPatch = 6, kNoMethod = 7 };

// Classification of a Content-Type.
enum class ContentKind : int { Text = 0, Json = 1, Binary = 2, Xml = 3 };

// "GET", "POST", ...; empty for any other code (kNoMethod included).
const char* MethodName(int method);
// The code of a name, compared after upper-casing; GET for any other name.
int MethodFromName(const std::string& name);
// The registered reason phrase of a status code, else WinInetErrorName.
const char* StatusText(int status);
// The name of the WinInet error constant of the code; "Unknown" for others.
const char* WinInetErrorName(int code);
// Case-sensitive: "/json" or "/javascript" is Json, "/octet-stream" Binary,
// "/xml" Xml, anything else Text.
ContentKind GetContentKind(const std::string& contentType);

struct Request {
  explicit Request(std::string url = std::string(), int method = kNoMethod, std::string body = std::string())
      : method(method), url(std::move(url)), body(std::move(body)) {}

  int method;
  // Header name -> value, compared case-sensitively; one value per name.
  std::map<std::string, std::string> headers;
  // The absolute address, with scheme.
  std::string url;
  // Empty: no body is sent.
  std::string body;
};

struct Response {
  // body = text, status text from StatusText, everything else empty.
  Response(int status, std::string text);

  ContentKind contentKind = ContentKind::Text;
  std::string body;
  // Where the answer came from, as far as the backend tells; else empty.
  std::string url;
  // The HTTP status; 0 when no answer arrived (libcurl backend).
  int status;
  std::string statusText;
  // Header name -> value as received; a later header of a name replaces an
  // earlier one.
  std::map<std::string, std::string> headers;

  // Replaces the headers by those of a raw header block ("Name: value" lines;
  // the status line and lines starting with ":" are ignored).
  void ParseHeaders(const std::string& text);
  // The body read as JSON; null when it is none.
  nlohmann::json GetJson() const;
  // The body read as XML with the default options.
  pugi::xml_document GetXml() const;
};

Response NotFoundResponse(const std::string& text);
Response ServerErrorResponse(const std::string& text);
Response OkResponse(const std::string& text);

// Empty for status 200; else "Code <status> - <status text>".
std::string GetErrorText(const Response& response);

// What a backend's synchronous request gives: the ready state where the
// backend reports one (else 0), the request as sent where it records it, and
// the response.
struct Exchange {
  int state = 0;
  Request request{std::string(), kGet, std::string()};
  Response response{200, std::string()};
};

using ResponseCallback = std::function<void(const Response&)>;

// Whatever carries requests.
class IBackend {
 public:
  virtual ~IBackend() = default;
  // Runs on the caller's thread and returns when the exchange is over.
  virtual Exchange Send(const Request& request) = 0;
  // Returns at once; later invokes the callback once with the response, on a
  // thread of the backend's choosing.
  virtual void SendAsync(const Request& request, ResponseCallback callback) = 0;
};

// A backend that answers on the caller's thread, such as a server living in
// the process; an asynchronous request runs the answer on a thread of its own
// (waited for by Client::WaitForPending and at exit; the backend must outlive
// it).
class Backend : public IBackend {
 public:
  // Called on the sender's thread, on any number of threads at once.
  virtual Response Answer(const Request& request) = 0;

  Exchange Send(const Request& request) final;
  void SendAsync(const Request& request, ResponseCallback callback) final;
};

// The merge of every client operation: the overlay's method unless not set
// (then the base's, GET when neither is set), its URL and body where not
// empty, and its headers as a whole where it has any.
Request MergeRequests(const Request& base, const Request& overlay);

class Client {
 public:
  Client(std::shared_ptr<IBackend> backend, Request defaults);

  // Without a backend: status 500 "Backend is not initiallized!!".
  Response Send(const Request& request) const;
  void SendAsync(const Request& request, ResponseCallback callback) const;

  // The method forced; a non-empty body text replaces the request's body.
  Response Get(const Request& request) const;
  Response Post(const Request& request, const std::string& body) const;
  Response Put(const Request& request, const std::string& body) const;
  Response Delete(const Request& request) const;
  Response Patch(const Request& request) const;
  Response Head(const Request& request) const;
  Response Options(const Request& request) const;
  void GetAsync(const Request& request, ResponseCallback callback) const;
  void PostAsync(const Request& request, const std::string& body, ResponseCallback callback) const;
  void PutAsync(const Request& request, const std::string& body, ResponseCallback callback) const;
  void DeleteAsync(const Request& request, ResponseCallback callback) const;
  void PatchAsync(const Request& request, ResponseCallback callback) const;
  void HeadAsync(const Request& request, ResponseCallback callback) const;
  void OptionsAsync(const Request& request, ResponseCallback callback) const;

  // Waits until every asynchronous request of the libcurl backends and of
  // in-process backends started so far has run its callback.
  static void WaitForPending();

  // Routes every address of the origin ("http://localhost:5" - scheme, host
  // and port, compared without regard to the case of scheme and host) to the
  // backend, for the process-wide client; the libcurl backends refuse such
  // addresses, redirects into them included. A null backend keeps the origin
  // reserved: its addresses are answered 503 in process.
  static void RouteOrigin(const std::string& origin, std::shared_ptr<IBackend> backend);
  // True when the address belongs to an origin routed in process.
  static bool IsRouted(const std::string& url);
  // The origin of an address as routes compare it: "http://host:port" with
  // scheme and host in lower case and the port always written; empty when
  // the text is no http or https address.
  static std::string OriginOf(const std::string& url);

 private:
  std::shared_ptr<IBackend> m_backend;
  Request m_defaults;
};

// The client of the process: routed origins in process, everything else over
// libcurl; GET by default, no headers.
Client& GetClient();

Response Send(const Request& request);
void SendAsync(const Request& request, ResponseCallback callback);
Response Get(const std::string& url);
void GetAsync(const std::string& url, ResponseCallback callback);
Response Post(const std::string& url, const std::string& body);
void PostAsync(const std::string& url, const std::string& body, ResponseCallback callback);
Response Put(const std::string& url, const std::string& body);
void PutAsync(const std::string& url, const std::string& body, ResponseCallback callback);
Response Delete(const std::string& url);
void DeleteAsync(const std::string& url, ResponseCallback callback);

}  // namespace Http
