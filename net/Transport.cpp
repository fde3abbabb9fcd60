// The transport base over libcurl.
#include "net/Transport.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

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
  // A piece too long for a text is logged as far as a text goes.
  const int length = static_cast<int>(std::min<size_t>(size, INT_MAX));
  static_cast<CTransport*>(transport)->Log(MultiByteBufferToCString(data, length, CP_THREAD_ACP));
  return 0;
}

std::mutex g_caBundleLock;
std::string g_caBundle;

// Adds the CA bundle's certificates to those libcurl loaded from the system.
CURLcode AddCaBundle(CURL* /*curl*/, void* sslContext, void* path) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (!store || X509_STORE_load_file(store, static_cast<const std::string*>(path)->c_str()) != 1) {
    return CURLE_SSL_CACERT_BADFILE;
  }
  return CURLE_OK;
}

using Text = std::u16string;

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Where `word` (lower case) starts in `line` from `from` on, any letter case.
size_t FindNoCase(const Text& line, const Text& word, size_t from) {
  for (size_t at = from; at + word.size() <= line.size(); ++at) {
    size_t i = 0;
    while (i < word.size() && LowerAscii(line[at + i]) == word[i]) ++i;
    if (i == word.size()) return at;
  }
  return Text::npos;
}

size_t LineContentEnd(const Text& line) {
  size_t end = line.size();
  while (end > 0 && (line[end - 1] == u'\r' || line[end - 1] == u'\n')) --end;
  return end;
}

void MaskLine(Text& line) {
  static const Text kStars = u"****";
  // "Authorization:" and "Proxy-Authorization:": the scheme word stays.
  size_t header = FindNoCase(line, u"authorization:", 0);
  if (header != Text::npos) {
    size_t value = header + 14;
    while (value < line.size() && (line[value] == u' ' || line[value] == u'\t')) ++value;
    const size_t end = LineContentEnd(line);
    if (value < end) {
      size_t space = line.find_first_of(u" \t", value);
      size_t secret = space != Text::npos && space < end ? line.find_first_not_of(u" \t", space) : value;
      if (secret == Text::npos || secret >= end) secret = value;
      line.replace(secret, end - secret, kStars);
    }
  }
  // An FTP "PASS <password>" command.
  size_t first = line.find_first_not_of(u" \t");
  if (first != Text::npos && FindNoCase(line, u"pass ", first) == first) {
    const size_t secret = first + 5;
    const size_t end = LineContentEnd(line);
    if (secret < end) line.replace(secret, end - secret, kStars);
  }
  // "scheme://user:password@host".
  for (size_t scheme = line.find(u"://"); scheme != Text::npos; scheme = line.find(u"://", scheme + 3)) {
    const size_t authority = scheme + 3;
    size_t authorityEnd = line.find_first_of(u"/?#\"' \t\r\n<>", authority);
    if (authorityEnd == Text::npos) authorityEnd = line.size();
    const size_t at = line.rfind(u'@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at == Text::npos || at < authority) continue;
    const size_t colon = line.find(u':', authority);
    if (colon == Text::npos || colon > at) continue;
    line.replace(colon + 1, at - colon - 1, kStars);
  }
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

CString MaskSecrets(const CString& text) {
  const Text& source = text.str();
  Text result;
  result.reserve(source.size());
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find(u'\n', start);
    end = end == Text::npos ? source.size() : end + 1;
    Text line = source.substr(start, end - start);
    MaskLine(line);
    result += line;
    start = end;
  }
  return CString(result);
}

void SetCaBundle(const std::string& path) {
  std::lock_guard<std::mutex> hold(g_caBundleLock);
  g_caBundle = path;
}

std::string GetCaBundle() {
  std::lock_guard<std::mutex> hold(g_caBundleLock);
  return g_caBundle;
}

void CTransport::Log(const CString& text) {
  CString line = MaskSecrets(text);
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
  // The path lives in the transport until the transfer is over.
  m_caBundle = GetCaBundle();
  if (!m_caBundle.empty()) {
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, AddCaBundle);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &m_caBundle);
    // A session resumed from another transfer skips the check against the
    // trust this one was given.
    curl_easy_setopt(curl, CURLOPT_SSL_SESSIONID_CACHE, 0L);
  }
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
