// Defaults of the key tables computed when a key is written.
#include "project/keys/KeyDefaults.h"

#include <cstdint>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/locale/SystemLocales.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/Guid.h"
#include "platform/Locale.h"

namespace project::keydefaults {

namespace {

constexpr int kUtf8 = 65001;

}  // namespace

CString UserDefaultLcid() { return FormatString(u"%u", GetUserDefaultLCID()); }

CString Utf8WebCharset() { return GetWebCharsetName(kUtf8); }

CString LinkWord() { return LoadResourceString(IDS_LINK_WORD); }

CString WebReportsAdminPassword() { return GetInstallationSetting(u"WebReportsAdminPassword"); }

CString RandomSessionKey() {
  constexpr unsigned kAlphabetSize = 62;
  // Bytes of 248 and above are drawn again, so that every character is
  // equally likely (248 is the largest multiple of 62 below 256).
  constexpr unsigned kLimit = 256 - 256 % kAlphabetSize;
  CString key;
  while (key.GetLength() < kSessionKeyLength) {
    std::uint8_t bytes[64];
    platform::FillRandomBytes(bytes, sizeof bytes);
    for (std::uint8_t b : bytes) {
      if (b >= kLimit) continue;
      key.AppendChar(kSessionKeyAlphabet[b % kAlphabetSize]);
      if (key.GetLength() == kSessionKeyLength) break;
    }
  }
  return key;
}

}  // namespace project::keydefaults
