// Decoding of character references and white space in page text, and the
// checksum of a page's canonical form.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/CString.h"

class CStringBuffer;

namespace HTMLParser {

// Appends the text with its character references decoded; with
// collapseWhiteSpace every run of blanks becomes one blank between written
// characters, and with keepOneWhiteSpace a text that writes nothing writes one
// of its white-space characters. The skip texts are passed over where they start.
void DecodeText(const char16_t* text, int length, CStringBuffer& out, bool collapseWhiteSpace,
                const std::vector<CString>& skip, bool keepOneWhiteSpace, bool decodeNbsp);

// Appends the text with its blank runs reduced to one blank between other
// characters and none at either end. Character references stay as written.
void CollapseWhiteSpace(const char16_t* text, int length, CStringBuffer& out);

// CRC-32 (IEEE, reflected) over the whole UTF-16 units of the text, low byte first.
uint32_t Crc32OfText(std::u16string_view text);

}  // namespace HTMLParser
