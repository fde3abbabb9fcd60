// The libcurl transfer both libcurl backends run, and the libcurl backend.
#include "net/CurlBackend.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include <curl/curl.h>

#include "net/CurlPool.h"
#include "net/CurlTransfer.h"
#include "net/HttpUrl.h"
#include "net/ProxySettings.h"
#include "net/Transport.h"

namespace Http {
namespace detail {

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string TrimSpace(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n\v\f");
  if (begin == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(" \t\r\n\v\f");
  return text.substr(begin, end - begin + 1);
}

namespace {

// The transport base gives the options every request of the program starts
// from (proxy, connect limit, TLS, redirects, certificates).
class Transfer : public publish::CTransportBase<publish::CProfile<publish::CHttpUrl>> {};

struct BodyState {
  std::string* body = nullptr;
  const ReadyStateHook* onState = nullptr;
  bool reported = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
  auto* state = static_cast<BodyState*>(userdata);
  if (!state->reported && *state->onState) {
    state->reported = true;
    (*state->onState)(3);
  }
  state->body->append(data, size * count);
  return size * count;
}

// The header lines of every response of a redirect chain, the last status
// line's code and reason phrase, and the watch on redirects.
struct HeaderState {
  CURL* curl = nullptr;
  TransferOutcome* outcome = nullptr;
  const ReadyStateHook* onState = nullptr;
  bool reported = false;
  std::string location;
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
  TransferOutcome& outcome = *state->outcome;
  const size_t n = size * count;
  const std::string line(data, n);
  outcome.headers += line;
  if (line.compare(0, 5, "HTTP/") == 0) {
    // "HTTP/1.1 200 OK": the code, then the phrase (none in HTTP/2).
    size_t codeStart = line.find(' ');
    outcome.status = codeStart == std::string::npos ? 0 : std::atoi(line.c_str() + codeStart + 1);
    size_t phraseStart = codeStart == std::string::npos ? std::string::npos : line.find(' ', codeStart + 1);
    outcome.reason = phraseStart == std::string::npos ? std::string() : TrimSpace(line.substr(phraseStart + 1));
    state->location.clear();
    return n;
  }
  size_t colon = line.find(':');
  if (colon != std::string::npos && colon > 0 && LowerAscii(TrimSpace(line.substr(0, colon))) == "location") {
    state->location = TrimSpace(line.substr(colon + 1));
  }
  if (!TrimSpace(line).empty()) return n;
  if (outcome.status >= 300 && outcome.status < 400 && !state->location.empty()) {
    // libcurl would follow next; an address served in process must not be
    // reached over the network.
    if (Client::IsRouted(ResolveLocation(state->curl, state->location))) {
      outcome.refusedRoute = true;
      return 0;
    }
  }
  if (!state->reported && *state->onState) {
    state->reported = true;
    (*state->onState)(2);
  }
  return n;
}

}  // namespace

TransferOutcome RunTransfer(const Request& request, const ReadyStateHook& onState) {
  TransferOutcome outcome;
  if (Client::IsRouted(request.url)) {
    outcome.code = CURLE_COULDNT_CONNECT;
    outcome.refusedRoute = true;
    return outcome;
  }
  publish::CPooledHandle lease = publish::GetCurlPool().AcquireShared();
  CURL* curl = static_cast<CURL*>(lease.Get());
  if (!curl) {
    outcome.code = CURLE_FAILED_INIT;
    return outcome;
  }
  Transfer transfer;
  transfer.GetProfile().SetProxy(publish::LoadProxySettings(CString()));
  // Also an "http://" address whose query names an "https://" one: the
  // settings must hold for wherever a redirect may lead.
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
  // Every method but GET and HEAD carries its body: PATCH and OPTIONS too,
  // whose bodies would otherwise be dropped without a word.
  UploadBuffer upload(request.body);
  if (method != kGet && method != kHead && !request.body.empty()) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, UploadBuffer::Read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, UploadBuffer::Seek);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &upload);
  }

  curl_slist* headerList = nullptr;
  bool expectGiven = false;
  for (const auto& [name, value] : request.headers) {
    if (LowerAscii(name) == "expect") expectGiven = true;
    // "Name;" is libcurl's way of sending a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headerList = curl_slist_append(headerList, line.c_str());
  }
  // No wait for "100 Continue" before a large body.
  if (!expectGiven) headerList = curl_slist_append(headerList, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

  HeaderState headers{curl, &outcome, &onState, false, std::string()};
  BodyState body{&outcome.body, &onState, false};
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);

  outcome.code = transfer.Perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  outcome.status = static_cast<int>(status);
  if (outcome.code == CURLE_OK) {
    char* effective = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective) outcome.effectiveUrl = effective;
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    if (type) outcome.contentType = type;
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headerList);
  curl_easy_reset(curl);
  return outcome;
}

std::string FailureText(const TransferOutcome& outcome) {
  if (outcome.refusedRoute) return "Request to an address served in process refused";
  return curl_easy_strerror(static_cast<CURLcode>(outcome.code));
}

}  // namespace detail

size_t UploadBuffer::Read(char* buffer, size_t size, size_t count, void* upload) {
  auto* self = static_cast<UploadBuffer*>(upload);
  const std::uint64_t room = static_cast<std::uint64_t>(size) * count;
  const std::uint64_t left = self->remaining > 0 ? static_cast<std::uint64_t>(self->remaining) : 0;
  const std::uint64_t n = left < room ? left : room;
  const std::uint64_t from = self->data.size() - left;
  std::memcpy(buffer, self->data.data() + from, static_cast<size_t>(n));
  self->remaining -= static_cast<std::int64_t>(n);
  return static_cast<size_t>(n);
}

int UploadBuffer::Seek(void* upload, std::int64_t offset, int origin) {
  auto* self = static_cast<UploadBuffer*>(upload);
  if (origin != SEEK_SET || offset < 0 || static_cast<std::uint64_t>(offset) > self->data.size()) {
    return CURL_SEEKFUNC_CANTSEEK;
  }
  self->remaining = static_cast<std::int64_t>(self->data.size()) - offset;
  return CURL_SEEKFUNC_OK;
}

Response CURLBackend::Perform(const Request& request) {
  const detail::TransferOutcome outcome = detail::RunTransfer(request);
  Response response(outcome.status, outcome.body);
  response.ParseHeaders(outcome.headers);
  if (outcome.code != CURLE_OK) {
    response.statusText = detail::FailureText(outcome);
  } else {
    response.url = outcome.effectiveUrl;
    response.contentKind = GetContentKind(outcome.contentType);
  }
  return response;
}

Exchange CURLBackend::Send(const Request& request) {
  Exchange exchange;
  try {
    exchange.response = Perform(request);
  } catch (const std::exception& error) {
    // The pool is gone (the process is ending) or memory ran out: no answer.
    exchange.response = Response(0, std::string());
    exchange.response.statusText = error.what();
  }
  return exchange;
}

void CURLBackend::SendAsync(const Request& request, ResponseCallback callback) {
  detail::StartTrackedThread([request, callback = std::move(callback)] {
    Response response(0, std::string());
    try {
      response = Perform(request);
    } catch (const std::exception& error) {
      response.statusText = error.what();
    }
    callback(response);
  });
}

}  // namespace Http
