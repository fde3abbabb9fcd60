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

// What markup that never closed ran over a tag token: the quote states in
// which scans of such a tag reached its "<", and whether a comment that never
// ends began at or before it. A tag written back in another form must read the
// same way to them.
enum TagOverlap {
  OverlapOutsideQuotes = 1,
  OverlapInDoubleQuotes = 2,
  OverlapInSingleQuotes = 4,
  OverlapOpenComment = 8,
};

using TokenCallback = void (*)(const char16_t* start, int length, int kind, void* context, bool mergeText);

// Calls the callback once per token, in text order. The work is linear in the
// length of the text, malformed markup included. With `tagOverlap`, the
// TagOverlap bits of each tag token are stored there before its callback.
void TokenizeHtml(const char16_t* text, int length, bool mergeText, TokenCallback callback, void* context,
                  int* tagOverlap = nullptr);

// The outcome of reading a tag's text the way the tokenizer reads markup, from
// just before its "<" in the given quote state (0, '"' or '\''): whether a ">"
// outside quotes or the start of a comment stops the read inside the text, and
// otherwise the quote state it leaves in. Tells whether another form of a tag
// reads the same to markup that never closed.
struct MarkupRead {
  bool stopped;
  bool stoppedAtEnd;  // at the last character of the text
  char16_t quoteAfter;
  bool operator==(const MarkupRead&) const = default;
};
MarkupRead ReadMarkupThrough(const char16_t* text, int length, char16_t quote);
// The text begins a comment, a SCRIPT body or a STYLE body the way the
// tokenizer sees it at a tag's "<".
bool StartsComment(const char16_t* text, int length);
bool StartsScriptOrStyleBody(const char16_t* text, int length);

}  // namespace HTMLParser
