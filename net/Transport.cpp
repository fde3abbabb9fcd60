// The transport base over libcurl.
#include "net/Transport.h"

#include <atomic>

#include <curl/curl.h>

#include "foundation/text/Encoding.h"
#include "platform/CodePage.h"
#include "platform/FileTime.h"

namespace publish {
namespace {

// Threads are numbered in the order they first write to a log.
int ThreadNumber() {
  static std::atomic<int> s_next{1};
  thread_local int number = s_next++;
  return number;
}

std::string Utf8(const CString& text) { return ToUtf8String(text); }

int DebugLogCallback(CURL* /*handle*/, curl_infotype type, char* data, size_t size, void* transport) {
  if (type == CURLINFO_DATA_OUT) return 0;
  static_cast<CTransport*>(transport)
      ->Log(MultiByteBufferToCString(data, static_cast<int>(size), CP_THREAD_ACP));
  return 0;
}

int ContinueProgressCallback(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return 0; }

size_t AppendToBufferCallback(char* data, size_t size, size_t count, void* buffer) {
  static_cast<std::string*>(buffer)->append(data, size * count);
  return size * count;
}

long CurlProxyType(int type) {
  switch (type) {
    case CProxyUrl::kHttp:
      return CURLPROXY_HTTP;
    case CProxyUrl::kSocks4:
      return CURLPROXY_SOCKS4;
    case CProxyUrl::kSocks5:
      return CURLPROXY_SOCKS5;
    case CProxyUrl::kSocks4a:
      return CURLPROXY_SOCKS4A;
    case CProxyUrl::kSocks5Hostname:
      return CURLPROXY_SOCKS5_HOSTNAME;
    default:
      return -1;
  }
}

}  // namespace

void CTransport::OnFirstConnection(void* /*handle*/) { Log(u"First connection on handle detected"); }

void CTransport::Log(const CString& text) {
  CString line = text;
  line.Trim();
  FILETIME now = platform::GetSystemTimeAsFileTime();
  ULONGLONG time = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  CString clock = platform::FormatFileTimeAsLocal(time, u"%H:%M:%S").value_or(CString());
  CString entry = FormatString(u"[%d] %s> ", ThreadNumber(), clock) + line + u"\r\n";
  std::lock_guard<std::mutex> hold(m_logLock);
  m_strLog += entry;
}

CString CTransport::GetLog() const {
  std::lock_guard<std::mutex> hold(m_logLock);
  return m_strLog;
}

void CTransport::ClearLog() {
  std::lock_guard<std::mutex> hold(m_logLock);
  m_strLog.Empty();
}

void CTransport::PrepareHandle(const CPooledHandle& lease, bool secure) {
  CURL* curl = static_cast<CURL*>(lease.Get());
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, DebugLogCallback);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);

  const CUrl& location = GetLocation();
  curl_easy_setopt(curl, CURLOPT_URL, Utf8(location.GetHost()).c_str());
  if (!location.GetLogin().IsEmpty() || !location.GetPassword().IsEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, Utf8(location.GetLogin()).c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, Utf8(location.GetPassword()).c_str());
  }

  const CProxyUrl& proxy = GetProxy();
  if (proxy.IsUsed()) {
    curl_easy_setopt(curl, CURLOPT_PROXY, Utf8(proxy.GetHost()).c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(proxy.GetPort()));
    long type = CurlProxyType(proxy.GetType());
    if (type >= 0) curl_easy_setopt(curl, CURLOPT_PROXYTYPE, type);
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, Utf8(proxy.GetLogin()).c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, Utf8(proxy.GetPassword()).c_str());
  } else {
    // The proxy comes from the settings alone: a proxy the settings leave
    // unused is not picked up from the environment behind their back.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  }

  if (secure) curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 16L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ContinueProgressCallback);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

int CTransport::Perform(void* handle) {
  CURL* curl = static_cast<CURL*>(handle);
  long connects = 0;
  curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
  CURLcode result = curl_easy_perform(curl);
  if (connects == 0 && result == CURLE_OK) OnFirstConnection(handle);
  return static_cast<int>(result);
}

void CTransport::SetResponseBuffer(const CPooledHandle& lease, std::string* buffer) {
  CURL* curl = static_cast<CURL*>(lease.Get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToBufferCallback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, buffer);
}

}  // namespace publish
