// One HTTP request to a web application: the location (with its parameters)
// and proxy of the profile are sent through a pooled libcurl handle, and the
// answer's body and status are kept. SendHttpRequest does it in one call and
// follows an HTML meta refresh in the answer.
#pragma once

#include <string>

#include "platform/CString.h"
#include "net/HttpUrl.h"
#include "net/Transport.h"

namespace publish {

class CHTTPRequest : public CTransportBase<CProfile<CHttpUrl>> {
 public:
  CHTTPRequest();

  void SetUserAgent(const CString& strUserAgent) { m_strUserAgent = strUserAgent; }
  CString GetResponseText() const { return m_strResponseText; }
  int GetHttpStatus() const { return m_nHttpStatus; }

  // Sends the location's request: a GET with the parameters in the query
  // string, or a URL-encoded POST of them (request mode 1). The location's
  // parameters are emptied afterwards. The libcurl result.
  int Send();

 private:
  CString m_strUserAgent;
  CString m_strResponseText;
  int m_nHttpStatus = 0;
};

// How many meta refreshes one call follows before it gives up.
constexpr int kMaxMetaRefreshes = 10;

// Sends a request to the address: a GET with the address's query (getOnly),
// else a URL-encoded POST of the query's parameters and, when not empty, the
// parameter "body". The proxy is the application-wide one. The response text
// is the answer's body, the error text libcurl's text of a failed transfer
// (empty otherwise), the status the HTTP status. True when the transfer worked
// and the status is 200; an answer whose page refreshes to another address
// gives the result of requesting that address.
bool SendHttpRequest(const CString& strUrl, bool bGetOnly, const CString& strBody, CString& strResponse,
                     CString& strError, int& nStatus);
bool SendHttpRequest(const CString& strUrl, CString& strResponse, bool bGetOnly, CString& strError, int& nStatus);

// The target of the first <meta ... content="<digits>;url=<target>"> in the
// page (the tag and the content attribute on one line); empty when none.
CString FindMetaRefreshTarget(const CString& strPage);

// Makes SendHttpRequest the request handler of the foundation's
// SendHttpRequest; the program does it at start-up.
void InstallHttpRequestHandler();

}  // namespace publish
