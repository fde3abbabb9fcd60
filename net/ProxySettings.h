// The proxy a request goes through: the application-wide one (an empty kind)
// or the one of a kind of publishing profile, kept in the settings; where none
// is kept, the system's.
#pragma once

#include "platform/CString.h"
#include "net/Url.h"

namespace publish {

// The stored proxy of the kind ("\Proxy" for an empty kind, else
// "\<kind>\firewall"); the system's proxy when none is stored.
CProxyUrl LoadProxySettings(const CString& strKind);

// Writes the proxy below the product key. The password is kept encrypted, or
// not at all when encryption does not work here.
void SaveProxySettings(const CProxyUrl& proxy, const CString& strKind);

// The proxy the system names for HTTP: on this system the http_proxy (else
// HTTP_PROXY) environment variable, "[scheme://][user:password@]host[:port][/]".
// Not in use when it names none.
CProxyUrl GetSystemProxy();

}  // namespace publish
