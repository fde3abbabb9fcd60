// Decoding of character references and white space in page text.
#pragma once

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

}  // namespace HTMLParser
