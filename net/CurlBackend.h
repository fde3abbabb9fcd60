// The libcurl backend of the HTTP client: a synchronous request runs its
// transfer on the caller's thread, an asynchronous one on a thread of its own
// that then runs the callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/HttpClient.h"

namespace Http {

// The body handed to libcurl piece by piece. It reads the request's own
// bytes, which outlive the transfer, so that libcurl can rewind to the start
// when it sends the body again (a 307 or 308 redirect, a retry on a reused
// connection that had died).
struct UploadBuffer {
  explicit UploadBuffer(std::string_view bytes) : data(bytes), remaining(static_cast<std::int64_t>(bytes.size())) {}

  std::string_view data;
  // Bytes not yet handed out.
  std::int64_t remaining;

  // libcurl's read callback: at most size * count bytes; 0 when none remain.
  static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* upload);
  // libcurl's seek callback: only to an offset from the start.
  static int Seek(void* upload, std::int64_t offset, int origin);
};

class CURLBackend : public IBackend {
 public:
  // Never throws: a failure comes back as status 0 with libcurl's text.
  Exchange Send(const Request& request) override;
  void SendAsync(const Request& request, ResponseCallback callback) override;

  // The transfer: status, body and headers as received (after redirects),
  // the status text from StatusText; after a failed transfer the status text
  // is libcurl's text and the URL empty.
  static Response Perform(const Request& request);
};

}  // namespace Http
