// Simple HTTP requests over a pooled libcurl handle.
#include "net/HttpRequest.h"

#include <climits>

#include <curl/curl.h>

#include "foundation/paths/PathText.h"
#include "foundation/system/HttpRequest.h"
#include "foundation/text/Encoding.h"
#include "net/ProxySettings.h"

namespace publish {
namespace {

// Where a refresh target goes: an address with a scheme as it stands, a path
// from the root on the same host, any other text beside the current page.
CString ResolveRefreshTarget(CHttpUrl location, const CString& target) {
  int letters = 0;
  while ((target[letters] >= u'a' && target[letters] <= u'z') || (target[letters] >= u'A' && target[letters] <= u'Z'))
    ++letters;
  if (letters > 0 && target.Mid(letters, 3) == u"://") return target;
  location.ClearParams();
  if (target.Left(1) == u"/") {
    location.SetPath(target);
  } else {
    const CString& current = location.GetPath();
    location.SetPath(current.Left(current.ReverseFind(u'/') + 1) + target);
  }
  return location.GetFullUrl();
}

bool SendFollowingRefreshes(const CString& url, bool getOnly, const CString& body, CString& response, CString& error,
                            int& status, int refreshesLeft) {
  CHTTPRequest request;
  CHttpUrl location;
  location.Parse(url);
  location.SetRequestMode(getOnly ? CHttpUrl::kQueryString : CHttpUrl::kUrlEncodedPost);
  if (!getOnly && !body.IsEmpty()) location.SetParam(u"body", body);
  request.GetProfile().SetLocation(location);
  request.GetProfile().SetProxy(LoadProxySettings(CString()));

  int result = request.Send();
  response = request.GetResponseText();
  error = result == CURLE_OK ? CString() : FromUtf8String(curl_easy_strerror(static_cast<CURLcode>(result)));
  status = request.GetHttpStatus();
  if (result != CURLE_OK || status != 200) return false;

  CString target = FindMetaRefreshTarget(response);
  if (target.IsEmpty()) return true;
  if (refreshesLeft <= 0) {
    error = u"The page refreshes to another page too many times.";
    return false;
  }
  return SendFollowingRefreshes(ResolveRefreshTarget(location, target), getOnly, CString(), response, error, status,
                                refreshesLeft - 1);
}

bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// At `pos`: "content=\"", digits, ";url=", a target of at least one character
// and its closing quote. The target, or nothing.
bool MatchRefreshContent(const CString& page, int pos, CString& target) {
  static const CString kContent = u"content=\"";
  static const CString kUrl = u";url=";
  if (page.Mid(pos, kContent.GetLength()) != kContent) return false;
  int i = pos + kContent.GetLength();
  while (page[i] >= u'0' && page[i] <= u'9') ++i;
  if (page.Mid(i, kUrl.GetLength()) != kUrl) return false;
  i += kUrl.GetLength();
  int end = page.Find(u'"', i);
  if (end <= i) return false;
  target = page.Mid(i, end - i);
  return true;
}

}  // namespace

CHTTPRequest::CHTTPRequest()
    : m_strUserAgent(
          u"Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/536.6 (KHTML, like Gecko) Chrome/20.0.1092.0 "
          u"Safari/536.6") {}

int CHTTPRequest::Send() {
  CHttpUrl& location = GetProfile().GetLocation();
  CPooledHandle lease = GetCurlPool().AcquireShared();
  CURL* curl = static_cast<CURL*>(lease.Get());
  if (!curl) return CURLE_FAILED_INIT;
  PrepareHandle(lease, location.GetSecure() == 1);

  std::string responseBytes;
  SetResponseBuffer(lease, &responseBytes);
  std::string url = ToUtf8String(location.GetFullUrl());
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  std::string postFields;
  if (location.GetRequestMode() == CHttpUrl::kUrlEncodedPost) {
    postFields = location.BuildQuery().str();
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postFields.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postFields.c_str());
  }
  // The cookie engine is switched on by handing it an empty cookie rather
  // than an empty cookie file: the libcurl of Debian 12 loses the file list
  // at every reset. Either way the cookies stay with the handle, in memory.
  curl_easy_setopt(curl, CURLOPT_COOKIELIST, "");
  std::string userAgent = ToUtf8String(m_strUserAgent);
  if (!userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());

  // An answer a text cannot hold is refused rather than cut short.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(INT_MAX));

  int result = Perform(curl);
  if (responseBytes.size() > static_cast<size_t>(INT_MAX)) {
    result = CURLE_FILESIZE_EXCEEDED;
    responseBytes.clear();
  }
  m_strResponseText = MultiByteBufferToCString(responseBytes.data(), static_cast<int>(responseBytes.size()), CP_ACP);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  m_nHttpStatus = static_cast<int>(status);

  location.ClearParams();
  curl_easy_reset(curl);
  return result;
}

bool SendHttpRequest(const CString& strUrl, bool bGetOnly, const CString& strBody, CString& strResponse,
                     CString& strError, int& nStatus) {
  return SendFollowingRefreshes(strUrl, bGetOnly, strBody, strResponse, strError, nStatus, kMaxMetaRefreshes);
}

bool SendHttpRequest(const CString& strUrl, CString& strResponse, bool bGetOnly, CString& strError, int& nStatus) {
  return SendFollowingRefreshes(strUrl, bGetOnly, CString(), strResponse, strError, nStatus, kMaxMetaRefreshes);
}

CString FindMetaRefreshTarget(const CString& strPage) {
  // Linear: "<meta" and the start of its content attribute stand on one line,
  // so only the first "<meta" of a line can start a match (a later one would
  // see a subset of its candidates); and a candidate's target ends at the
  // next quote, which no other candidate reads past.
  static const CString kMeta = u"<meta";
  const int n = strPage.GetLength();
  int from = 0;
  int meta;
  while (from < n && (meta = strPage.Find(kMeta, from)) >= 0) {
    int lineEnd = meta;
    while (lineEnd < n && !IsLineEnd(strPage[lineEnd])) ++lineEnd;
    CString target;
    for (int pos = meta + kMeta.GetLength(); pos < lineEnd; ++pos) {
      if (strPage[pos] == u'c' && MatchRefreshContent(strPage, pos, target)) return target;
    }
    from = lineEnd + 1;
  }
  return CString();
}

void InstallHttpRequestHandler() {
  SetHttpRequestHandler([](const CString& url, CString& response, int mode, CString& error, int& status) {
    return publish::SendHttpRequest(url, response, mode == 1, error, status);
  });
}

}  // namespace publish
