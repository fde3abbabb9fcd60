// Searching and testing texts: positions from a start, case-blind searches,
// prefix and suffix tests, word and duplicate checks, the first capture group
// of a regular expression, and comparators for ordered containers.
#pragma once

#include <set>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/CString.h"

// Searches. Every index counts UTF-16 units of the whole text; a start outside
// the text gives -1.
int FindFrom(const CString& text, const CString& sought, int start);
// The character is widened with its sign, as a signed char becomes a wide one.
int FindCharFrom(const CString& text, char ch, int start);
// Compares upper-cased copies of both texts.
int FindNoCase(const CString& text, const CString& sought);
// As FindNoCase from start (which must lie inside the text); the index is
// counted from the start of the whole text.
int FindNoCaseFrom(const CString& text, const CString& sought, int start);
// The first occurrence lying wholly within the first count units of the text
// (never past its terminator); null when either pointer is null, count is
// negative or there is none. An empty sought text is found at the text.
const char16_t* FindInPrefix(const char16_t* text, int count, const char16_t* sought);
int CountChar(const CString& text, char ch);

bool StartsWith(const CString& text, const CString& prefix);
bool StartsWithNoCase(const CString& text, const CString& prefix);
bool EndsWith(const CString& text, const CString& suffix);
bool EndsWithNoCase(const CString& text, const CString& suffix);

// True when some character is neither "0".."9" nor "."; false for "".
bool ContainsNonNumeric(const CString& text);
bool HasEmptyItem(const std::vector<CString>& items);
// Empties duplicates, then adds every value met more than once (exact
// comparison), each once, in order of first occurrence. Returns the count.
int CollectDuplicates(const std::vector<CString>& items, std::vector<CString>& duplicates);
// True when a blank-separated word of the text is in the set (exact comparison).
bool ContainsAnyWord(const CString& text, const std::set<CString>& words);
bool ContainsWord(const CString& text, const CString& word);

// IsOneOf(value, count, v1, v2, ...): true when the numeric code of value equals
// that of one of the first count values that follow. Works with enums, integers
// and value types that convert explicitly to an integer (page types, for one).
template <typename T>
concept HasNumericCode = std::is_enum_v<T> || std::is_integral_v<T> || requires(const T& v) { static_cast<int>(v); };

template <HasNumericCode T>
long long NumericCodeOf(const T& value) {
  if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    return static_cast<long long>(value);
  } else {
    return static_cast<int>(value);
  }
}

template <HasNumericCode T, HasNumericCode... Rest>
bool IsOneOf(const T& value, int count, const Rest&... values) {
  const long long code = NumericCodeOf(value);
  int seen = 0;
  return (... || (seen++ < count && NumericCodeOf(values) == code));
}

// The first capture group of the first match of an ECMAScript pattern; empty
// when nothing matches, the pattern has no group or the pattern is invalid.
CString RegexFirstGroup(const CString& text, const CString& pattern, bool caseSensitive);

// Where each match of an ECMAScript pattern lies, in UTF-16 code units, left
// to right, each search continuing after the previous match; none when the
// pattern is invalid.
struct RegexMatch {
  size_t start;
  size_t length;
};
std::vector<RegexMatch> RegexAllMatches(const CString& text, const CString& pattern, bool caseSensitive);

// Comparators for ordered and hashed containers: 8-bit texts without regard to
// ASCII letter case, wide texts by code unit.
struct LessNoCaseA {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
struct EqualNoCaseA {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
struct LessW {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const { return a < b; }
};
struct EqualW {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
};
