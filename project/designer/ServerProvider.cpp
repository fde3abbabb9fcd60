// The designer server client: addresses below "/pd/api/" of the embedded
// server, JSON bodies, and the error reports of failed answers.
#include "project/designer/ServerProvider.h"

#include <cstdint>
#include <memory>

#include "foundation/environment/EmbeddedServer.h"
#include "foundation/system/BusyThreads.h"
#include "foundation/system/ErrorReports.h"
#include "foundation/text/Encoding.h"
#include "foundation/text/UrlEncoding.h"
#include "foundation/threads/SyncEvent.h"
#include "net/HttpClient.h"
#include "net/HttpUrl.h"
#include "platform/Process.h"

namespace {

// A string argument goes as its bare text, anything else as its JSON text.
std::string BodyOf(const nlohmann::json& argument) {
  if (argument.is_string()) return argument.get<std::string>();
  return argument.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Http::Request MakeRequest(int method, const std::string& name, std::string body) {
  Http::Request request(ServerProvider::MakeUrl(name), method, std::move(body));
  request.headers["Content-Type"] = "application/json";
  return request;
}

// Null for an empty answer or one that is no JSON.
nlohmann::json ParseAnswer(const std::string& text) {
  if (text.empty()) return nullptr;
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  return value.is_discarded() ? nlohmann::json() : value;
}

void ReportFailure(const Http::Response& response) {
  ShowErrorReport(response.GetJson(), FromUtf8String(Http::GetErrorText(response)));
}

// What the completion of one SendAsync holds until it has run.
struct WipResponse {
  ServerProvider::Callback callback;
  void OnResponse(const Http::Response& response) {
    if (callback) callback(response.GetJson());
  }
};

// What SendAndWait waits for. The completion shares it, so an answer coming
// after the waiter gave up lands in a copy nobody reads any more.
struct WipAwait {
  utils::SyncEvent done{utils::SyncEvent::Reset::Auto};
  Http::Response response{200, std::string()};
  void OnResponse(const Http::Response& answer) {
    response = answer;
    done.Set();
  }
};

}  // namespace

std::string ServerProvider::MakeUrl(const std::string& name) {
  const std::string path = !name.empty() && name[0] == '/' ? name.substr(1) : name;
  publish::CHttpUrl url(GetEmbeddedServerUrl() + u"/pd/api/" + FromUtf8String(path));
  // The machine's tick count, as wide as the system's own.
  const auto tick = static_cast<std::uint32_t>(platform::MonotonicMilliseconds());
  url.SetParam(u"tc", FromUtf8String(std::to_string(tick)));
  return ToUtf8String(url.GetFullUrl());
}

std::string ServerProvider::SendText(int method, const std::string& name, const std::string& body) {
  const Http::Response response = Http::Send(MakeRequest(method, name, body));
  if (response.status == 200 || IsMainThreadBusy()) return response.body;
  ReportFailure(response);
  return std::string();
}

nlohmann::json ServerProvider::Request(int method, const std::string& name, const nlohmann::json& argument) {
  return ParseAnswer(SendText(method, name, BodyOf(argument)));
}

nlohmann::json ServerProvider::Call(const std::string& name) { return Request(Http::kGet, name, nullptr); }

std::string ServerProvider::GetText(const std::string& name) { return SendText(Http::kGet, name, std::string()); }

nlohmann::json ServerProvider::Put(const std::string& name, const nlohmann::json& argument) {
  return Request(Http::kPut, name, argument);
}

std::string ServerProvider::PutText(const std::string& name, const std::string& text) {
  return SendText(Http::kPut, name, text);
}

nlohmann::json ServerProvider::Post(const std::string& name, const nlohmann::json& argument) {
  return Request(Http::kPost, name, argument);
}

nlohmann::json ServerProvider::Delete(const std::string& name) { return Request(Http::kDelete, name, nullptr); }

void ServerProvider::SendAsync(int method, const std::string& name, const nlohmann::json& argument,
                               Callback callback) {
  auto pending = std::make_shared<WipResponse>();
  pending->callback = std::move(callback);
  Http::SendAsync(MakeRequest(method, name, BodyOf(argument)),
                  [pending](const Http::Response& response) { pending->OnResponse(response); });
}

nlohmann::json ServerProvider::SendAndWait(int method, const std::string& name, const nlohmann::json& argument) {
  Http::Request request = MakeRequest(method, name, BodyOf(argument));
  const std::string url = request.url;
  auto waiter = std::make_shared<WipAwait>();
  Http::SendAsync(request, [waiter](const Http::Response& response) { waiter->OnResponse(response); });
  if (utils::WaitWithMessageLoop(waiter->done, m_nWaitLimitMs) != 1) {
    ShowErrorReport(nlohmann::json("Request: \"" + url + "\" failed!"), CString());
    return false;
  }
  const Http::Response& response = waiter->response;
  if (response.status == 200 || IsMainThreadBusy()) return ParseAnswer(response.body);
  ReportFailure(response);
  return false;
}

std::string EncodeUrlPathPart(const CString& text) { return std::string(UrlEncodeUtf8Strict(text).view()); }
