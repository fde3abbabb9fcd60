// The program's simple HTTP request, for the code below the HTTP client: it
// is handed to the request handler the HTTP client installs at start-up.
#pragma once

#include <functional>

#include "platform/CString.h"

// The url, the response text (out), the mode, the error text (out) and the
// HTTP status (out); true when the request succeeded.
using HttpRequestHandler =
    std::function<bool(const CString& strUrl, CString& strResponse, int nMode, CString& strError, int& nStatus)>;

// Puts the handler in place and returns the one it replaced; an empty
// function leaves no handler.
HttpRequestHandler SetHttpRequestHandler(HttpRequestHandler handler);

// Sends the request through the handler. With mode 1 the address's parameters
// travel in its query string (a GET); with any other mode they are posted. The
// outputs are the handler's: the answer's body, the transfer's error text and
// the HTTP status. Without a handler: false, status 0 and an error text.
bool SendHttpRequest(const CString& strUrl, CString& strResponse, int nMode, CString& strError, int& nStatus);
