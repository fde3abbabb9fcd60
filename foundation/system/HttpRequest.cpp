// The simple HTTP request and its installed handler.
#include "foundation/system/HttpRequest.h"

#include "foundation/system/InstalledFunction.h"

namespace {

InstalledFunction<HttpRequestHandler> g_handler;

}  // namespace

HttpRequestHandler SetHttpRequestHandler(HttpRequestHandler handler) { return g_handler.Set(std::move(handler)); }

bool SendHttpRequest(const CString& strUrl, CString& strResponse, int nMode, CString& strError, int& nStatus) {
  HttpRequestHandler handler = g_handler.Get();
  if (!handler) {
    strResponse.Empty();
    strError = u"No HTTP client is installed.";
    nStatus = 0;
    return false;
  }
  return handler(strUrl, strResponse, nMode, strError, nStatus);
}
