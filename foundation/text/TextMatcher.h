// Linear-time search for a fixed text, with optional case folding: the text
// functions and the growable buffer search through it so that no input, however
// repetitive, makes a search slower than one pass over the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"

namespace text_detail {

enum class CaseFold {
  None,     // exact code units
  Unicode,  // each unit folded as the framework's case-insensitive compare folds it
  Ascii,    // only the letters A-Z / a-z folded
};

template <typename T>
inline T FoldUnit(T c, CaseFold fold) {
  switch (fold) {
    case CaseFold::None:
      return c;
    case CaseFold::Unicode:
      return platform::ToLowerUnit(c);
    case CaseFold::Ascii:
      return (c >= T('A') && c <= T('Z')) ? static_cast<T>(c + 32) : c;
  }
  return c;
}

// Knuth-Morris-Pratt over code units. The pattern is folded once; each text
// unit is folded as it is read, so positions in the text are unchanged.
template <typename T>
class BasicTextMatcher {
 public:
  static constexpr size_t npos = std::basic_string_view<T>::npos;

  explicit BasicTextMatcher(std::basic_string_view<T> pattern, CaseFold fold = CaseFold::None)
      : m_pattern(pattern), m_fold(fold), m_failure(pattern.size(), 0) {
    for (auto& c : m_pattern) c = FoldUnit(c, fold);
    size_t k = 0;
    for (size_t i = 1; i < m_pattern.size(); ++i) {
      while (k > 0 && m_pattern[i] != m_pattern[k]) k = m_failure[k - 1];
      if (m_pattern[i] == m_pattern[k]) ++k;
      m_failure[i] = k;
    }
  }

  size_t PatternLength() const { return m_pattern.size(); }

  // Start of the first occurrence at or after from, or npos. An empty pattern
  // is found nowhere: callers treat an empty sought text as "nothing to find".
  size_t FindIn(std::basic_string_view<T> text, size_t from) const {
    const size_t m = m_pattern.size();
    if (m == 0 || from > text.size() || text.size() - from < m) return npos;
    const T first = m_pattern[0];
    size_t k = 0;
    size_t i = from;
    const size_t n = text.size();
    while (i < n) {
      if (k == 0) {
        // Nothing matched yet: skip straight to the next possible first unit.
        if (m_fold == CaseFold::None) {
          size_t p = text.find(first, i);
          if (p == npos) return npos;
          i = p;
        } else {
          while (i < n && FoldUnit(text[i], m_fold) != first) ++i;
          if (i == n) return npos;
        }
        if (n - i < m) return npos;
      }
      const T c = FoldUnit(text[i], m_fold);
      while (k > 0 && c != m_pattern[k]) k = m_failure[k - 1];
      if (c == m_pattern[k]) ++k;
      ++i;
      if (k == m) return i - m;
    }
    return npos;
  }

  // Calls f with the start of each successive non-overlapping occurrence.
  template <typename F>
  void ForEach(std::basic_string_view<T> text, F&& f) const {
    const size_t m = m_pattern.size();
    if (m == 0) return;
    for (size_t p = FindIn(text, 0); p != npos; p = FindIn(text, p + m)) f(p);
  }

  // Starts of the successive non-overlapping occurrences, left to right.
  std::vector<size_t> FindAll(std::basic_string_view<T> text) const {
    std::vector<size_t> hits;
    ForEach(text, [&hits](size_t p) { hits.push_back(p); });
    return hits;
  }

 private:
  std::basic_string<T> m_pattern;
  CaseFold m_fold;
  std::vector<size_t> m_failure;
};

using TextMatcher = BasicTextMatcher<char16_t>;

}  // namespace text_detail
