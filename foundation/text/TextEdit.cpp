// Editing texts.
#include "foundation/text/TextEdit.h"

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/StringBuffer.h"
#include "foundation/text/TextMatcher.h"

namespace {

bool IsBlankOrTab(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

int ReplaceAllText(CString& text, const CString& replacement, const CString& sought) {
  if (sought.IsEmpty() || text.IsEmpty()) return 0;
  CStringBuffer buffer(text.GetLength());
  buffer.AppendString(text);
  int count = buffer.ReplaceAll(sought.view(), replacement.view());
  if (count > 0) buffer.ToStdString(text.str());
  return count;
}

int ReplaceAllTextNoCase(CString& text, const CString& replacement, const CString& sought) {
  if (sought.IsEmpty() || text.IsEmpty()) return 0;
  text_detail::TextMatcher matcher(sought.view(), text_detail::CaseFold::Ascii);
  std::vector<size_t> hits = matcher.FindAll(text.view());
  if (hits.empty()) return 0;
  std::u16string_view source = text.view();
  std::u16string result;
  result.reserve(source.size() + hits.size() * replacement.view().size());
  size_t read = 0;
  for (size_t h : hits) {
    result.append(source.substr(read, h - read));
    result.append(replacement.view());
    read = h + sought.view().size();
  }
  result.append(source.substr(read));
  text.str().swap(result);
  return static_cast<int>(hits.size());
}

CString RemoveFirstOccurrence(const CString& text, const CString& sought) {
  if (sought.IsEmpty()) return text;
  int at = text.Find(sought);
  if (at < 0) return text;
  CString result(text);
  result.Delete(at, sought.GetLength());
  return result;
}

CString RemoveAllOccurrences(const CString& text, const CString& sought) {
  std::u16string_view pattern = sought.view();
  const size_t m = pattern.size();
  if (m == 0) return text;
  // Removing the leftmost occurrence each time is the same as removing an
  // occurrence the moment it is completed while copying left to right: the
  // copied part never holds one, so the first to complete is the leftmost.
  // The matcher's state is kept per copied unit so that a removal can resume
  // from the state before it, which keeps the whole pass linear.
  std::vector<size_t> failure(m, 0);
  for (size_t i = 1, k = 0; i < m; ++i) {
    while (k > 0 && pattern[i] != pattern[k]) k = failure[k - 1];
    if (pattern[i] == pattern[k]) ++k;
    failure[i] = k;
  }
  std::u16string out;
  std::vector<uint32_t> states;
  out.reserve(text.view().size());
  states.reserve(text.view().size());
  for (char16_t c : text.view()) {
    size_t k = states.empty() ? 0 : states.back();
    while (k > 0 && c != pattern[k]) k = failure[k - 1];
    if (c == pattern[k]) ++k;
    out.push_back(c);
    states.push_back(static_cast<uint32_t>(k));
    if (k == m) {
      out.resize(out.size() - m);
      states.resize(states.size() - m);
    }
  }
  return CString(std::move(out));
}

CString MidRange(const CString& text, int first, int last) {
  if (first < 0) first = 0;
  if (last < first || first >= text.GetLength()) return CString();
  int64_t count = static_cast<int64_t>(last) - first + 1;
  return text.Mid(first, static_cast<int>(std::min<int64_t>(count, text.GetLength())));
}

CString RepeatChar(char16_t ch, int count) { return count > 0 ? CString(ch, count) : CString(); }

CString RemoveWhitespace(const CString& text) {
  std::u16string out;
  out.reserve(text.view().size());
  for (char16_t c : text.view()) {
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') out.push_back(c);
  }
  return CString(std::move(out));
}

CString MakeSafeName(const CString& text) {
  std::u16string out(text.view());
  for (auto& c : out) {
    bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
    if (!keep) c = u'_';
  }
  return CString(std::move(out));
}

CString CapitalizeFirstLetter(const CString& text) {
  CString result(text);
  if (!result.IsEmpty()) result.SetAt(0, platform::ToUpperUnit(result.GetAt(0)));
  return result;
}

CString WrapText(const CString& text, int width) {
  std::u16string s(text.view());
  const int64_t n = static_cast<int64_t>(s.size());
  int64_t lineStart = 0;
  // The nearest blank or tab at or before the cursor, kept as the cursor moves,
  // so that looking back costs nothing.
  int64_t lastBlank = -1;
  for (int64_t cursor = 0; cursor < n; ++cursor) {
    if (IsBlankOrTab(s[static_cast<size_t>(cursor)])) lastBlank = cursor;
    if (cursor - lineStart < width) continue;
    if (lastBlank > lineStart) {
      s[static_cast<size_t>(lastBlank)] = u'\n';
      lineStart = lastBlank;
      lastBlank = -1;
      continue;
    }
    int64_t next = cursor;
    while (next < n && !IsBlankOrTab(s[static_cast<size_t>(next)])) ++next;
    if (next == n) break;
    s[static_cast<size_t>(next)] = u'\n';
    lineStart = next;
    lastBlank = -1;
    cursor = next;
  }
  return CString(std::move(s));
}

CString EllipsizeMiddle(const CString& text, int availableWidth, int textWidth) {
  const int length = text.GetLength();
  if (textWidth <= availableWidth || length == 0) return text;
  // Integer division: a text drawn narrower than its length averages 0; count
  // each character as at least one unit wide instead of dividing by zero.
  int average = std::max(textWidth / length, 1);
  int n = availableWidth / average;
  int head = (n - 3) / 2;
  int tail = (n - 3) / 2 + (n - 3) % 2;
  head = std::max(head, 0);
  tail = std::max(tail, 0);
  if (static_cast<int64_t>(head) + tail >= length) return text;
  return text.Left(head) + u"..." + text.Right(tail);
}

bool InsertAfterFirstMarkerIn(CString& text, const CString& insert, std::span<const CString> markers) {
  for (const CString& marker : markers) {
    int at = text.Find(marker);
    if (at >= 0) {
      text.Insert(at + marker.GetLength(), insert.view());
      return true;
    }
  }
  return false;
}

bool InsertAfterMarker(CString& text, const CString& insert, const CString& marker) {
  return InsertAfterFirstMarkerIn(text, insert, std::span<const CString>(&marker, 1));
}
