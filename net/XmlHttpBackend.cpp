// The XMLHTTP-contract backend over the shared libcurl transfer.
#include "net/XmlHttpBackend.h"

#include <mutex>

#include <curl/curl.h>

#include "net/CurlTransfer.h"

namespace Http {
namespace {

// Guards the pending lists of every backend.
std::mutex g_pendingLock;

// The transfer, or null when it threw.
bool TryTransfer(const Request& request, const detail::ReadyStateHook& onState, detail::TransferOutcome& outcome) {
  try {
    outcome = detail::RunTransfer(request, onState);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

XMLHTTPEventSink::XMLHTTPEventSink(ResponseCallback callback) : m_callback(std::move(callback)) {}

XMLHTTPEventSink::~XMLHTTPEventSink() {
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
  if (m_thread.joinable()) m_thread.detach();
}

void XMLHTTPEventSink::OnReadyStateChange(int state, const detail::TransferOutcome* outcome) {
  m_state = state;
  if (state != 4) return;
  Response response(200, std::string());
  if (outcome && outcome->code == CURLE_OK) {
    response.status = outcome->status;
    // As the server gave it, an empty phrase included.
    response.statusText = outcome->reason;
    if (response.status == 200) {
      response.body = outcome->body;
      response.contentKind = GetContentKind(outcome->contentType);
    }
  }
  try {
    m_callback(response);
  } catch (...) {
    // The notification has no one to report to.
  }
  m_done = true;
}

XMLHTTPBackend::~XMLHTTPBackend() {
  Register(nullptr);
  std::list<std::unique_ptr<XMLHTTPEventSink>> running;
  {
    std::lock_guard<std::mutex> hold(g_pendingLock);
    running.swap(m_pending);
  }
  // Waited for rather than abandoned: their threads use this process's
  // handle pool, which must outlive them.
  running.clear();
}

Exchange XMLHTTPBackend::Send(const Request& request) {
  Exchange exchange;
  detail::TransferOutcome outcome;
  if (!TryTransfer(request, {}, outcome) || outcome.code != CURLE_OK) return exchange;
  Response& response = exchange.response;
  response.status = outcome.status;
  response.statusText = outcome.reason;
  if (response.statusText.empty() || response.statusText == "Unknown") response.statusText = StatusText(outcome.status);
  response.url = request.url;
  response.body = outcome.body;
  response.contentKind = GetContentKind(outcome.contentType);
  exchange.state = 4;
  exchange.request = request;
  return exchange;
}

void XMLHTTPBackend::SendAsync(const Request& request, ResponseCallback callback) {
  try {
    auto sink = std::make_unique<XMLHTTPEventSink>(std::move(callback));
    XMLHTTPEventSink* raw = sink.get();
    raw->OnReadyStateChange(1, nullptr);
    // The sink object stays where it is while its owner moves into the list.
    raw->m_thread = std::thread([raw, request] {
      detail::TransferOutcome outcome;
      if (!TryTransfer(request, [raw](int state) { raw->OnReadyStateChange(state, nullptr); }, outcome)) {
        // Nothing to deliver: the callback is not run, the sink still ends.
        raw->m_done = true;
        return;
      }
      raw->OnReadyStateChange(4, &outcome);
    });
    Register(std::move(sink));
  } catch (...) {
    // No thread could be started: the callback is never run.
  }
}

void XMLHTTPBackend::Register(std::unique_ptr<XMLHTTPEventSink> sink) {
  std::list<std::unique_ptr<XMLHTTPEventSink>> finished;
  {
    std::lock_guard<std::mutex> hold(g_pendingLock);
    for (auto it = m_pending.begin(); it != m_pending.end();) {
      auto next = std::next(it);
      if (!*it || (*it)->IsDone()) finished.splice(finished.end(), m_pending, it);
      it = next;
    }
    if (sink) m_pending.push_back(std::move(sink));
  }
  // Destroyed outside the lock: each waits for its thread's last steps.
}

std::size_t XMLHTTPBackend::GetPendingCount() const {
  std::lock_guard<std::mutex> hold(g_pendingLock);
  return m_pending.size();
}

}  // namespace Http
