// Cuts a page text into tokens: text runs, tags, script and style bodies and
// comments. Every character of the input lands in exactly one token.
#pragma once

namespace HTMLParser {

enum TokenKind {
  TokenText = 1,
  TokenTag = 2,
  TokenScriptBody = 4,
  TokenStyleBody = 8,
  TokenSpecialTag = 16,  // "<!" or "<?": DOCTYPE, processing instructions
  TokenComment = 32,     // a comment or one piece of a conditional comment
};

using TokenCallback = void (*)(const char16_t* start, int length, int kind, void* context, bool mergeText);

// Calls the callback once per token, in text order. The work is linear in the
// length of the text, malformed markup included.
void TokenizeHtml(const char16_t* text, int length, bool mergeText, TokenCallback callback, void* context);

}  // namespace HTMLParser
