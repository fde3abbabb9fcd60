// What the two libcurl backends share: one transfer of a request with its raw
// outcome, and the tracked threads that asynchronous requests run on.
#pragma once

#include <functional>
#include <string>

#include "net/HttpClient.h"

namespace Http::detail {

struct TransferOutcome {
  // libcurl's result; not CURLE_OK when the transfer failed.
  int code = 0;
  // The address lies in (or redirects into) an origin routed in process.
  bool refusedRoute = false;
  // The last status line's code (0 when none arrived) and reason phrase.
  int status = 0;
  std::string reason;
  // Every header line of every response of a redirect chain, as received.
  std::string headers;
  std::string body;
  // Only after a transfer that worked.
  std::string effectiveUrl;
  std::string contentType;
};

// Ready states as the transfer moves on: 2 when the first header block is
// complete, 3 at the first body bytes (each at most once).
using ReadyStateHook = std::function<void(int state)>;

// One transfer over a handle of the process's pool: the application-wide
// proxy, at most 16 redirects, TLS checked against the system's store and
// the CA bundle, only http and https. Throws when the pool is gone.
TransferOutcome RunTransfer(const Request& request, const ReadyStateHook& onState = {});

// libcurl's text of a failed outcome.
std::string FailureText(const TransferOutcome& outcome);

// ASCII letters in lower case; white space (CR and LF included) trimmed.
std::string LowerAscii(std::string text);
std::string TrimSpace(const std::string& text);

// Runs the work on a thread of its own, tracked so that Client::WaitForPending
// and the end of the process wait for it. What the work throws is dropped.
void StartTrackedThread(std::function<void()> work);

}  // namespace Http::detail
