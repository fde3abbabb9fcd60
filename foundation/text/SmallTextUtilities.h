// Small text functions many parts of the program call: searches bounded by a
// count, basic markup escaping, literal tests, ordering, remote path pieces,
// darker colours, lists made from arguments, and the trace hooks.
#pragma once

#include <initializer_list>
#include <set>
#include <vector>

#include "platform/CString.h"

// The first occurrence of the character within the first count characters
// (the search also stops at the terminator); null when there is none.
const char16_t* FindCharInRange(const char16_t* text, char16_t ch, int count);
// The first occurrence of the searched text lying wholly within the first
// count characters; an empty searched text matches at the start when count is
// at least 1. Null otherwise.
const char16_t* FindTextInRange(const char16_t* text, const char16_t* searched, int count);
// The same, comparing the letters a-z as A-Z (no other folding).
const char16_t* FindTextInRangeNoCase(const char16_t* text, const char16_t* searched, int count);

// "&" to "&amp;", then "<" to "&lt;" and ">" to "&gt;".
CString EscapeMarkupBasic(const CString& text);

// After trimming, true when the text starts with "'", a double quote or "$".
bool IsLiteralOrVariable(const CString& text);

// Whether the text is exactly that one UTF-16 unit (case counts), and the
// opposite: path functions ask it of a path's last character, the SQL parser
// of a token.
bool IsSingleChar(const CString& text, char16_t ch);
bool IsSingleCharOtherThan(const CString& text, char16_t ch);

// Exact (ordinal, case-sensitive) ordering.
bool TextLess(const CString& a, const CString& b);

// Skips the first character (a leading separator) and appends each non-empty
// piece between "/" to the list.
void SplitRemotePath(const CString& path, std::vector<CString>& pieces);

// A colour text longer than 5 characters with red, green and blue each
// multiplied by 0.85 (cut to a whole number), as "RRGGBB"; shorter texts as
// they are.
CString DarkenColorText(const CString& color);

std::vector<CString> MakeStringVector(std::initializer_list<CString> texts);
std::set<CString> MakeStringSet(std::initializer_list<CString> texts);

// Places where the program records diagnostics; they take their arguments and
// do nothing.
inline void TraceMessage(const CString&) {}
inline void TraceMessage(const CString&, const CString&) {}
template <typename T>
inline void TraceValue(const T&) {}
