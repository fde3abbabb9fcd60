// Searching and testing texts.
#include "foundation/text/TextSearch.h"

#include <string>
#include <unordered_map>

#include "foundation/text/TextMatcher.h"

namespace {

char16_t Widen(char ch) { return static_cast<char16_t>(static_cast<int>(static_cast<signed char>(ch))); }

bool IsBlankSeparator(char16_t c) { return c == u' '; }

}  // namespace

int FindFrom(const CString& text, const CString& sought, int start) {
  if (start < 0 || start > text.GetLength()) return -1;
  return text.Find(sought, start);
}

int FindCharFrom(const CString& text, char ch, int start) {
  if (start < 0 || start >= text.GetLength()) return -1;
  return text.Find(Widen(ch), start);
}

int FindNoCase(const CString& text, const CString& sought) {
  CString upperText(text);
  CString upperSought(sought);
  upperText.MakeUpper();
  upperSought.MakeUpper();
  return upperText.Find(upperSought);
}

int FindNoCaseFrom(const CString& text, const CString& sought, int start) {
  if (start < 0 || start >= text.GetLength()) return -1;
  int found = FindNoCase(text.Mid(start), sought);
  return found < 0 ? -1 : found + start;
}

const char16_t* FindInPrefix(const char16_t* text, int count, const char16_t* sought) {
  if (!text || !sought || count < 0) return nullptr;
  // The prefix ends at count units or at the terminator, whichever comes first.
  size_t length = 0;
  while (length < static_cast<size_t>(count) && text[length] != 0) ++length;
  std::u16string_view prefix(text, length);
  std::u16string_view needle(sought);
  if (needle.empty()) return text;
  size_t p = text_detail::TextMatcher(needle).FindIn(prefix, 0);
  return p == text_detail::TextMatcher::npos ? nullptr : text + p;
}

int CountChar(const CString& text, char ch) {
  const char16_t wide = Widen(ch);
  int count = 0;
  for (char16_t c : text.view()) count += c == wide ? 1 : 0;
  return count;
}

bool StartsWith(const CString& text, const CString& prefix) { return text.view().starts_with(prefix.view()); }

bool StartsWithNoCase(const CString& text, const CString& prefix) {
  if (prefix.GetLength() > text.GetLength()) return false;
  return text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

bool EndsWith(const CString& text, const CString& suffix) { return text.view().ends_with(suffix.view()); }

bool EndsWithNoCase(const CString& text, const CString& suffix) {
  if (suffix.GetLength() > text.GetLength()) return false;
  return text.Right(suffix.GetLength()).CompareNoCase(suffix) == 0;
}

bool ContainsNonNumeric(const CString& text) {
  for (char16_t c : text.view()) {
    if (!((c >= u'0' && c <= u'9') || c == u'.')) return true;
  }
  return false;
}

bool HasEmptyItem(const std::vector<CString>& items) {
  for (const auto& item : items) {
    if (item.IsEmpty()) return true;
  }
  return false;
}

int CollectDuplicates(const std::vector<CString>& items, std::vector<CString>& duplicates) {
  duplicates.clear();
  std::unordered_map<std::u16string_view, int> counts;
  counts.reserve(items.size());
  for (const auto& item : items) ++counts[item.view()];
  for (const auto& item : items) {
    auto it = counts.find(item.view());
    if (it->second > 1) {
      duplicates.push_back(item);
      it->second = 0;  // listed once
    }
  }
  return static_cast<int>(duplicates.size());
}

bool ContainsAnyWord(const CString& text, const std::set<CString>& words) {
  if (words.empty()) return false;
  std::u16string_view rest = text.view();
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && IsBlankSeparator(rest[i])) ++i;
    size_t end = i;
    while (end < rest.size() && !IsBlankSeparator(rest[end])) ++end;
    if (end > i && words.count(CString(rest.substr(i, end - i)))) return true;
    i = end;
  }
  return false;
}

bool ContainsWord(const CString& text, const CString& word) { return ContainsAnyWord(text, std::set<CString>{word}); }

bool LessNoCaseA::operator()(std::string_view a, std::string_view b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(platform::ToLowerUnit(a[i]));
    unsigned char y = static_cast<unsigned char>(platform::ToLowerUnit(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

bool EqualNoCaseA::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (platform::ToLowerUnit(a[i]) != platform::ToLowerUnit(b[i])) return false;
  }
  return true;
}
