// Where a transport connects: the common part of every location (host, port,
// credentials) and the proxy a request goes through.
#pragma once

#include "platform/CString.h"

namespace publish {

class CUrl {
 public:
  CUrl() = default;
  CUrl(const CUrl&) = default;
  CUrl& operator=(const CUrl&) = default;
  virtual ~CUrl() = default;

  // The port of the location's kind, used while the stored port is 0.
  virtual int GetDefaultPort() const { return 0; }
  virtual CString GetScheme() const = 0;
  virtual CString GetKindName() const = 0;

  const CString& GetHost() const { return m_strHost; }
  // A trailing separator is removed.
  void SetHost(const CString& strHost);
  const CString& GetLogin() const { return m_strLogin; }
  void SetLogin(const CString& strLogin) { m_strLogin = strLogin; }
  const CString& GetPassword() const { return m_strPassword; }
  void SetPassword(const CString& strPassword) { m_strPassword = strPassword; }

  // The stored port, or the default one while it is 0.
  int GetPort() const { return m_nPort != 0 ? m_nPort : GetDefaultPort(); }
  void SetPort(int nPort) { m_nPort = nPort; }
  CString GetPortText() const;
  // scheme "://" host ":" port
  CString GetAddress() const;

 private:
  CString m_strHost;
  CString m_strLogin;
  CString m_strPassword;
  int m_nPort = 0;
};

// A proxy server. The kinds are numbered as the stored settings keep them.
class CProxyUrl : public CUrl {
 public:
  static constexpr int kHttp = 0;
  static constexpr int kSocks4 = 1;
  static constexpr int kSocks5 = 2;
  static constexpr int kSocks4a = 3;
  static constexpr int kSocks5Hostname = 4;

  int GetDefaultPort() const override;
  CString GetScheme() const override { return CString(); }
  CString GetKindName() const override { return u"Socks"; }

  int GetType() const { return m_nType; }
  void SetType(int nType) { m_nType = nType; }
  bool IsUsed() const { return m_bUse; }
  void SetUsed(bool bUse) { m_bUse = bUse; }

  // The proxy schemes of the kinds: "http", "socks4", "socks5", "socks4a",
  // "socks5h"; empty for any other number.
  static CString TypeName(int nType);

 private:
  int m_nType = kHttp;
  bool m_bUse = false;
};

}  // namespace publish
