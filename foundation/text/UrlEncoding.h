// Percent-encoders for the program's various peers, the percent-decoder, and the
// conversion of a file path into URL text.
#pragma once

#include "platform/CString.h"

// Letters and digits stay; with spaceAsPlus a space becomes '+'; every other unit
// becomes the escape of its low byte (exact up to U+00FF).
CString UrlEncode(const CString& text, bool spaceAsPlus);

// Letters, digits and - _ . ! ~ * ' ( ) stay, and with keepPercentAndSlash also
// '%' and '/'; every other unit becomes the escape of its low byte.
CString UriEscape(const CString& text, bool keepPercentAndSlash);

// Over the UTF-8 bytes: letters, digits and / : ? . _ stay; a space is '+' with
// spaceAsPlus, else %20; every other byte is escaped.
CStringA UrlEncodeUtf8(const CString& text, bool spaceAsPlus);

// Over the UTF-8 bytes: only letters, digits and '_' stay.
CStringA UrlEncodeUtf8Strict(const CString& text);

// '+' gives a space and %XX the character U+00XX (UTF-8 is not reassembled); a
// broken escape gives nothing and consumes what it used.
CString UrlDecode(const CString& text);

// A path as URL text: characters a URL cannot hold are percent-escaped (non-ASCII
// as UTF-8), backslashes become slashes, and "file://" gets its third slash.
CString PathToUrl(const CString& path);
