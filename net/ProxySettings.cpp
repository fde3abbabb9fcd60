// Proxy settings in the settings store, and the system's proxy.
#include "net/ProxySettings.h"

#include <cstdint>
#include <limits>

#include "foundation/security/StoredPassword.h"
#include "foundation/system/Registry.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/UrlEncoding.h"
#include "platform/Environment.h"
#include "net/StoredItemKeys.h"

namespace publish {
namespace {

CString ProxyKeyPath(const CString& kind) {
  return kind.IsEmpty() ? CString(u"\\Proxy") : u"\\" + kind + u"\\firewall";
}

// A stored or configured port: leading digits only. A sign, a blank or a number
// beyond int gives 0, which leaves the proxy type's default port in force.
int PortValue(const CString& text) {
  const std::int64_t value = ReadLeadingDigits(text);
  return value > std::numeric_limits<int>::max() ? 0 : static_cast<int>(value);
}

int ProxyTypeOfScheme(CString scheme) {
  scheme.MakeLower();
  if (scheme == u"http" || scheme == u"https") return CProxyUrl::kHttp;
  for (int type = CProxyUrl::kSocks4; type <= CProxyUrl::kSocks5Hostname; ++type) {
    if (scheme == CProxyUrl::TypeName(type)) return type;
  }
  return -1;
}

}  // namespace

CProxyUrl LoadProxySettings(const CString& strKind) {
  CRegistry key(HKEY_CURRENT_USER);
  if (!OpenStoredItemKey(ProxyKeyPath(strKind), key)) return GetSystemProxy();

  CProxyUrl proxy;
  DWORD number = 0;
  CString text;
  if (key.ReadDword(u"use", number)) proxy.SetUsed(number != 0);
  if (key.ReadString(u"host", text)) proxy.SetHost(text);
  if (key.ReadString(u"port", text)) proxy.SetPort(PortValue(text));
  if (key.ReadString(u"login", text)) proxy.SetLogin(text);
  CString stored;
  if (key.ReadString(u"pwd", stored)) proxy.SetPassword(stored);
  if (key.ReadDword(u"code", number) && number != 0 && !stored.IsEmpty()) {
    proxy.SetPassword(DecryptStoredPassword(stored, number));
  }
  if (key.ReadDword(u"type", number)) proxy.SetType(static_cast<int>(number));
  return proxy;
}

void SaveProxySettings(const CProxyUrl& proxy, const CString& strKind) {
  CRegistry key(HKEY_CURRENT_USER);
  if (!key.CreateKey(HKEY_CURRENT_USER, GetProductKeyPath() + ProxyKeyPath(strKind))) return;
  key.WriteDword(u"use", proxy.IsUsed() ? 1 : 0);
  key.WriteString(u"host", proxy.GetHost());
  key.WriteString(u"port", proxy.GetPortText());
  key.WriteString(u"login", proxy.GetLogin());
  const CString& password = proxy.GetPassword();
  if (password.IsEmpty()) {
    key.WriteString(u"pwd", CString());
  } else {
    CString encrypted = EncryptWithProfileKey(password);
    if (!encrypted.IsEmpty() && DecryptWithProfileKey(encrypted) == password) {
      key.WriteDword(u"code", StoredPasswordCheckValue(password));
      key.WriteString(u"pwd", encrypted);
    } else {
      // No password is ever stored in clear: it is asked for again.
      key.WriteDword(u"code", 0);
      key.WriteString(u"pwd", CString());
    }
  }
  key.WriteDword(u"type", static_cast<DWORD>(proxy.GetType()));
}

CProxyUrl GetSystemProxy() {
  CProxyUrl proxy;
  std::optional<CString> setting = platform::GetEnvironmentVariable(u"http_proxy");
  if (!setting || setting->IsEmpty()) setting = platform::GetEnvironmentVariable(u"HTTP_PROXY");
  if (!setting) return proxy;
  CString text = *setting;
  text.Trim();

  int schemeEnd = text.Find(u"://");
  if (schemeEnd >= 0) {
    int type = ProxyTypeOfScheme(text.Left(schemeEnd));
    if (type < 0) return proxy;
    proxy.SetType(type);
    text = text.Mid(schemeEnd + 3);
  }
  int slash = text.Find(u'/');
  if (slash >= 0) text = text.Left(slash);
  int at = text.ReverseFind(u'@');
  if (at >= 0) {
    CString user = text.Left(at);
    text = text.Mid(at + 1);
    int colon = user.Find(u':');
    proxy.SetLogin(UrlDecode(colon < 0 ? user : user.Left(colon)));
    if (colon >= 0) proxy.SetPassword(UrlDecode(user.Mid(colon + 1)));
  }

  // A bracketed IPv6 address keeps its colons.
  int portColon = text.Left(1) == u"[" ? text.Find(u"]:") + 1 : text.ReverseFind(u':');
  if (portColon > 0) {
    proxy.SetHost(text.Left(portColon));
    proxy.SetPort(PortValue(text.Mid(portColon + 1)));
  } else {
    proxy.SetHost(text);
  }
  proxy.SetUsed(!proxy.GetHost().IsEmpty());
  return proxy;
}

}  // namespace publish
