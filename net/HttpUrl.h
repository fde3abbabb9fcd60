// An HTTP or HTTPS endpoint with the parameters of one request: parsed from
// URL text, and written back as the full address the request goes to.
#pragma once

#include <map>

#include "platform/CString.h"
#include "net/Url.h"

namespace publish {

class CHttpUrlParams {
 public:
  struct Param {
    CString value;
    int kind = 0;  // 0 a text value
  };

  CHttpUrlParams() = default;
  CHttpUrlParams(const CHttpUrlParams&) = default;
  CHttpUrlParams& operator=(const CHttpUrlParams&) = default;
  virtual ~CHttpUrlParams() = default;

  // Replaces a parameter of the same name (names compare exactly).
  void SetParam(const CString& strName, const CString& strValue);
  const std::map<CString, Param>& GetParams() const { return m_params; }
  void ClearParams() { m_params.clear(); }

  // name=value pairs joined by "&", in name order, each side percent-encoded
  // over its UTF-8 bytes with a space as "%20".
  CStringA BuildQuery() const;

  const CString& GetTargetPath() const { return m_strTargetPath; }
  void SetTargetPath(const CString& strPath) { m_strTargetPath = strPath; }

 private:
  std::map<CString, Param> m_params;
  CString m_strTargetPath;
};

class CHttpUrl : public CUrl, public CHttpUrlParams {
 public:
  // How the parameters travel.
  static constexpr int kQueryString = 0;
  static constexpr int kUrlEncodedPost = 1;

  CHttpUrl() = default;
  // Parses the text; a text that does not parse leaves what the parse set.
  explicit CHttpUrl(const CString& strUrl);
  CHttpUrl(const CHttpUrl&) = default;
  CHttpUrl& operator=(const CHttpUrl&) = default;
  ~CHttpUrl() override = default;

  int GetDefaultPort() const override { return m_nSecure == 1 ? 443 : 80; }
  CString GetScheme() const override { return m_nSecure == 1 ? u"https" : u"http"; }
  CString GetKindName() const override { return m_nSecure == 1 ? u"HTTPS" : u"HTTP"; }

  const CString& GetPath() const { return m_strPath; }
  void SetPath(const CString& strPath) { m_strPath = strPath; }
  int GetSecure() const { return m_nSecure; }
  void SetSecure(int nSecure) { m_nSecure = nSecure; }
  int GetRequestMode() const { return m_nRequestMode; }
  void SetRequestMode(int nMode) { m_nRequestMode = nMode; }

  // The address with its port, its path and, while the parameters go into the
  // query string, "?" and the query.
  CString GetFullUrl() const;

  // Takes the scheme (http or https; none keeps the current one), host, port,
  // path and query parameters from the text. False for another scheme or an
  // empty host.
  bool Parse(const CString& strUrl);

 private:
  CString m_strPath;
  int m_nSecure = 0;
  int m_nRequestMode = kQueryString;
};

}  // namespace publish
