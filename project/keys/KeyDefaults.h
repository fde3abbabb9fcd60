// The defaults of the key tables that are computed each time a key is
// written: they depend on the system or the installation, or must differ from
// one project to the next. The key tables name them as @Function.
#pragma once

#include "platform/CString.h"

namespace project::keydefaults {

// The user's default locale number, in decimal.
CString UserDefaultLcid();
// The web name of the UTF-8 code page.
CString Utf8WebCharset();
// The interface's word for a link ("Link").
CString LinkWord();
// The machine's installation setting "WebReportsAdminPassword"; empty when
// the installation sets none: the program builds no password in.
CString WebReportsAdminPassword();
// A fresh random text for a project's session name and token secret: 32
// letters and digits from the system's cryptographic random source.
CString RandomSessionKey();

// The length and alphabet of RandomSessionKey.
inline constexpr int kSessionKeyLength = 32;
inline constexpr const char16_t* kSessionKeyAlphabet =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace project::keydefaults
