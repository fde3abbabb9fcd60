// Placeholder bodies: the client is being written; every request fails.
#include "net/HttpClient.h"

namespace Http {

const char* MethodName(int) { return ""; }
Response Client::Send(const Request&) { return Response{}; }
void Client::SendAsync(Request, Completion completion) {
  if (completion) completion(Response{});
}
void Client::RouteOrigin(const std::string&, std::shared_ptr<Backend>) {}
bool Client::IsRouted(const std::string&) { return false; }

}  // namespace Http
