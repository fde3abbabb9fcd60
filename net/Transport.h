// The base every transport shares: the activity log, the libcurl options every
// request starts from, the response buffer, and the profile (location and
// proxy) a transport is made for.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/CString.h"
#include "net/CurlPool.h"
#include "net/Url.h"

namespace publish {

class CTransport {
 public:
  CTransport() = default;
  CTransport(const CTransport&) = delete;
  CTransport& operator=(const CTransport&) = delete;
  virtual ~CTransport() = default;

  // After a successful transfer on a handle that had no connection before it.
  virtual void OnFirstConnection(void* handle);
  virtual const CProxyUrl& GetProxy() const = 0;
  virtual const CUrl& GetLocation() const = 0;
  virtual void OnProgress(std::uint64_t /*total*/, std::uint64_t /*done*/) {}
  virtual bool IsCancelled(int /*contextId*/) { return false; }

  // Appends "[<thread>] <HH:MM:SS>> " and the trimmed text with its secrets
  // masked (MaskSecrets), then CR LF.
  void Log(const CString& text);
  CString GetLog() const;
  void ClearLog();

  // The options every request starts from: the debug log, a 5-second connect
  // limit, the location's credentials, the proxy (or none), redirects (at most
  // 16) and TLS where the location is secure. Certificates are verified
  // against the system's store and the CA bundle (SetCaBundle).
  void PrepareHandle(const CPooledHandle& lease, bool secure);
  // The transfer; its libcurl result.
  int Perform(void* handle);
  // The response bytes are appended to the buffer, which the caller owns.
  void SetResponseBuffer(const CPooledHandle& lease, std::string* buffer);

 private:
  mutable std::mutex m_logLock;
  CString m_strLog;
  std::string m_caBundle;
};

// A file of PEM certificates trusted by every transfer besides the system's
// store; empty for none. For a server with a certificate of its own (and the
// tests' local TLS server).
void SetCaBundle(const std::string& path);
std::string GetCaBundle();

// The text with what must not reach a log or an activity text masked as
// "****": the values of "Authorization" and "Proxy-Authorization" headers
// (after the scheme word), the password of a "PASS" command, and the password
// in the user information of an address ("scheme://user:password@").
CString MaskSecrets(const CString& text);

// A location with the proxy to reach it through, under a name.
template <typename Url>
class CProfile {
 public:
  virtual ~CProfile() = default;

  const Url& GetLocation() const { return m_location; }
  Url& GetLocation() { return m_location; }
  void SetLocation(const Url& location) { m_location = location; }
  const CProxyUrl& GetProxy() const { return m_proxy; }
  void SetProxy(const CProxyUrl& proxy) { m_proxy = proxy; }
  CString GetName() const { return m_strName; }
  const CString& GetPreviousName() const { return m_strPreviousName; }
  // The previous name keeps the name the profile was stored under.
  void SetName(const CString& strName) {
    if (m_strPreviousName.IsEmpty()) m_strPreviousName = m_strName;
    m_strName = strName;
  }

 private:
  Url m_location;
  CProxyUrl m_proxy;
  CString m_strName;
  CString m_strPreviousName;
};

template <typename Profile>
class CTransportBase : public CTransport {
 public:
  CTransportBase() = default;
  explicit CTransportBase(const Profile& profile) : m_profile(profile) {}

  const CProxyUrl& GetProxy() const override { return m_profile.GetProxy(); }
  const CUrl& GetLocation() const override { return m_profile.GetLocation(); }
  Profile& GetProfile() { return m_profile; }
  const Profile& GetProfile() const { return m_profile; }

 private:
  Profile m_profile;
};

}  // namespace publish
