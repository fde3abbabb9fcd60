// ECMAScript regular expressions over UTF-16 text: the first capture group of
// the first match, and where every match lies.

// GCC 12 reports a std::function member inside <regex> as maybe used before
// it is set when inlining under the sanitizers; the member is always set.
// The pragma has to come before the first standard header that defines it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <locale>
#include <regex>
#include <string>
#include <vector>

#include "foundation/text/TextSearch.h"

// Regular expressions run over UTF-32 (wchar_t) so that a character outside the
// basic plane is one character to the pattern, as ECMAScript's "u" mode has it.
namespace {

std::wstring ToWide(std::u16string_view s, std::vector<size_t>* unitOffsets) {
  std::wstring out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (unitOffsets) unitOffsets->push_back(i);
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  if (unitOffsets) unitOffsets->push_back(s.size());
  return out;
}

// Case-blind matching needs a locale whose wide case mapping covers more than
// ASCII; the built-in C.UTF-8 locale has it, the classic one does not.
const std::locale& RegexLocale() {
  static const std::locale locale = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  return locale;
}

// The backtracking matcher (the only one that handles back-references)
// recurses once per character; beyond this length it could exhaust the stack.
constexpr size_t kMaxBacktrackingText = 4096;

// Compiles the pattern for the matcher that is safe on the given text length;
// false when only the backtracking matcher takes the pattern and the text is
// too long for it. An invalid pattern throws std::regex_error.
bool CompileFor(const std::wstring& widePattern, size_t textLength, bool caseSensitive, std::wregex& re) {
  auto flags = std::regex::ECMAScript;
  if (!caseSensitive) flags |= std::regex::icase;
  re.imbue(RegexLocale());
  bool backtracking = false;
#if defined(__GLIBCXX__)
  // The breadth-first matcher works in bounded stack and polynomial time;
  // it refuses back-references, which only the backtracking one handles.
  try {
    re.assign(widePattern, flags | std::regex_constants::__polynomial);
  } catch (const std::regex_error&) {
    re.assign(widePattern, flags);
    backtracking = true;
  }
#else
  re.assign(widePattern, flags);
  backtracking = true;
#endif
  return !(backtracking && textLength > kMaxBacktrackingText);
}

}  // namespace

CString RegexFirstGroup(const CString& text, const CString& pattern, bool caseSensitive) {
  try {
    std::vector<size_t> offsets;
    std::wstring wideText = ToWide(text.view(), &offsets);
    std::wregex re;
    if (!CompileFor(ToWide(pattern.view(), nullptr), wideText.size(), caseSensitive, re)) return CString();
    std::wsmatch match;
    if (!std::regex_search(wideText, match, re) || match.size() < 2 || !match[1].matched) return CString();
    size_t first = offsets[static_cast<size_t>(match.position(1))];
    size_t last = offsets[static_cast<size_t>(match.position(1) + match.length(1))];
    return CString(text.view().substr(first, last - first));
  } catch (const std::exception&) {
    return CString();
  }
}

std::vector<RegexMatch> RegexAllMatches(const CString& text, const CString& pattern, bool caseSensitive) {
  std::vector<RegexMatch> matches;
  try {
    std::vector<size_t> offsets;
    std::wstring wideText = ToWide(text.view(), &offsets);
    std::wregex re;
    if (!CompileFor(ToWide(pattern.view(), nullptr), wideText.size(), caseSensitive, re)) return {};
    for (std::wsregex_iterator it(wideText.begin(), wideText.end(), re), end; it != end; ++it) {
      size_t first = offsets[static_cast<size_t>(it->position(0))];
      size_t last = offsets[static_cast<size_t>(it->position(0) + it->length(0))];
      matches.push_back({first, last - first});
    }
  } catch (const std::exception&) {
    return {};
  }
  return matches;
}
