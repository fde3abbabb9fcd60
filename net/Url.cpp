// The common location and the proxy location.
#include "net/Url.h"

#include "foundation/paths/PathText.h"

namespace publish {

void CUrl::SetHost(const CString& strHost) { m_strHost = RemoveTrailingSeparator(strHost); }

CString CUrl::GetPortText() const { return FormatString(u"%d", GetPort()); }

CString CUrl::GetAddress() const { return GetScheme() + u"://" + m_strHost + u":" + GetPortText(); }

int CProxyUrl::GetDefaultPort() const {
  if (m_nType == kHttp) return 3128;
  if (m_nType >= kSocks4 && m_nType <= kSocks5Hostname) return 1080;
  return 0;
}

CString CProxyUrl::TypeName(int nType) {
  static const char16_t* const kNames[] = {u"http", u"socks4", u"socks5", u"socks4a", u"socks5h"};
  if (nType < 0 || nType >= static_cast<int>(std::size(kNames))) return CString();
  return kNames[nType];
}

}  // namespace publish
