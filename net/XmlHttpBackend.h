// The second backend of the HTTP client, over libcurl with the contract of a
// server XMLHTTP object: a synchronous request reads status, text, body and
// content kind of any answer, and a request that fails before any answer
// keeps the fresh exchange's values (status 200, "OK", no body, state 0); an
// asynchronous request reports its ready states to a sink, which runs the
// callback once at state 4 with the body only for status 200. Not the
// process-wide client's backend: it reports a failed request as status 200.
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <thread>

#include "net/HttpClient.h"

namespace Http {

namespace detail {
struct TransferOutcome;
}

// One asynchronous request: the thread that carries it, the callback, and
// whether the callback has run.
class XMLHTTPEventSink {
 public:
  explicit XMLHTTPEventSink(ResponseCallback callback);
  // Waits for the request's thread.
  ~XMLHTTPEventSink();
  XMLHTTPEventSink(const XMLHTTPEventSink&) = delete;
  XMLHTTPEventSink& operator=(const XMLHTTPEventSink&) = delete;

  // States 1 to 3 are only noted; at 4 the response is built from the
  // outcome (null: nothing was delivered) and the callback runs.
  void OnReadyStateChange(int state, const detail::TransferOutcome* outcome);
  bool IsDone() const { return m_done; }
  int GetReadyState() const { return m_state; }

 private:
  friend class XMLHTTPBackend;
  ResponseCallback m_callback;
  std::thread m_thread;
  std::atomic<int> m_state{0};
  std::atomic<bool> m_done{false};
};

class XMLHTTPBackend : public IBackend {
 public:
  XMLHTTPBackend() = default;
  // Finished sinks are destroyed; requests still running are waited for.
  ~XMLHTTPBackend() override;
  XMLHTTPBackend(const XMLHTTPBackend&) = delete;
  XMLHTTPBackend& operator=(const XMLHTTPBackend&) = delete;

  Exchange Send(const Request& request) override;
  void SendAsync(const Request& request, ResponseCallback callback) override;

  // Destroys the sinks whose callbacks have run and appends the new one
  // (when not null).
  void Register(std::unique_ptr<XMLHTTPEventSink> sink);
  // How many sinks the backend still keeps.
  std::size_t GetPendingCount() const;

 private:
  std::list<std::unique_ptr<XMLHTTPEventSink>> m_pending;
};

}  // namespace Http
