// Conversions between UTF-16 text and byte texts in Windows code pages, by
// code-page number, with the forgiving behaviour the program expects of them.
#pragma once

#include <string>
#include <string_view>

#include "platform/WinTypes.h"

// Code pages that stand for another one (see ResolveCodePage).
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_MACCP = 2;
constexpr UINT CP_THREAD_ACP = 3;

namespace platform {

// The "ANSI" code page that CP_ACP names. Linux has no system-wide one, so it is
// UTF-8 until the program chooses another. Setting an unsupported code page, one
// of the aliases 0 to 3 or UTF-16 fails and leaves the current one.
UINT GetAnsiCodePage();
bool SetAnsiCodePage(UINT codePage);

// The code page a number stands for: CP_ACP, CP_OEMCP and CP_THREAD_ACP give the
// ANSI code page (there is no separate OEM one here), CP_MACCP gives Mac Roman.
UINT ResolveCodePage(UINT codePage);

// Whether conversions in this code page work on this system.
bool IsCodePageSupported(UINT codePage);

// Bytes in a code page to UTF-16. Bad input never fails the conversion: a byte
// (or ill-formed sequence) that the code page does not define becomes U+FFFD and
// decoding goes on. Fails, leaving the result empty, only for a code page that is
// not supported.
bool MultiByteToUtf16(UINT codePage, std::string_view bytes, std::u16string& out);

// UTF-16 to bytes in a code page. A character the code page cannot hold (and an
// unpaired surrogate) becomes '?', and usedDefaultChar, when given, tells whether
// that happened. UTF-8 holds every character and writes an unpaired surrogate as
// U+FFFD; UTF-16 (1200, 1201) writes the units as they are. Fails, leaving the
// result empty, only for a code page that is not supported.
bool Utf16ToMultiByte(UINT codePage, std::u16string_view text, std::string& out, bool* usedDefaultChar = nullptr);

}  // namespace platform
