// Character-reference decoding and white-space collapsing.
#include "html/TextDecoder.h"

#include <cstdint>

#include "foundation/text/StringBuffer.h"
#include "html/MapElement.h"

namespace HTMLParser {
namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// The text at i begins with the reference name (letters compared without
// case, the ";" exactly) and the whole name fits.
bool StartsWithReference(const char16_t* text, int length, int i, std::u16string_view name) {
  if (length - i < static_cast<int>(name.size())) return false;
  for (size_t k = 0; k < name.size(); ++k) {
    char16_t c = text[i + static_cast<int>(k)];
    if (name[k] == u';' ? c != u';' : Lower(c) != name[k]) return false;
  }
  return true;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool StartsWith(const char16_t* text, int length, int i, const CString& s) {
  int n = s.GetLength();
  if (n == 0 || length - i < n) return false;
  return std::u16string_view(text + i, static_cast<size_t>(n)) == s.view();
}

}  // namespace

void DecodeText(const char16_t* text, int length, CStringBuffer& out, bool collapseWhiteSpace,
                const std::vector<CString>& skip, bool keepOneWhiteSpace, bool decodeNbsp) {
  if (!text || length <= 0) return;
  bool pendingBlank = true;
  bool written = false;
  int lastLineBreak = -1;
  // The next ";" at or after a place, found once and reused: a text full of
  // "&#" without any ";" must not be searched again for every one of them.
  int nextSemicolon = -1;
  auto findSemicolon = [&](int from) {
    if (nextSemicolon >= from) return nextSemicolon;
    if (nextSemicolon == length) return length;
    int k = from;
    while (k < length && text[k] != u';') ++k;
    nextSemicolon = k;
    return k;
  };

  for (int i = 0; i < length; ++i) {
    char16_t c = text[i];
    if (collapseWhiteSpace && IsBlankChar(c)) {
      pendingBlank = true;
      if (c == u'\r' || c == u'\n') lastLineBreak = i;
      continue;
    }
    bool skipped = false;
    for (const CString& s : skip) {
      if (StartsWith(text, length, i, s)) {
        i += s.GetLength() - 1;
        skipped = true;
        break;
      }
    }
    if (skipped) continue;
    if (written && pendingBlank) out.AppendChar(u' ');
    pendingBlank = false;
    written = true;
    if (c != u'&') {
      out.AppendChar(c);
      continue;
    }
    if (StartsWithReference(text, length, i, u"&gt;")) {
      out.AppendChar(u'>');
      i += 3;
    } else if (StartsWithReference(text, length, i, u"&lt;")) {
      out.AppendChar(u'<');
      i += 3;
    } else if (StartsWithReference(text, length, i, u"&quot;")) {
      out.AppendChar(u'"');
      i += 5;
    } else if (StartsWithReference(text, length, i, u"&amp;")) {
      out.AppendChar(u'&');
      i += 4;
    } else if (i + 2 < length && text[i + 1] == u'#' && IsDigit(text[i + 2])) {
      int semi = findSemicolon(i + 2);
      if (semi >= length) {
        out.AppendChar(u'&');
        continue;
      }
      uint32_t value = 0;
      for (int k = i + 2; k < semi && IsDigit(text[k]); ++k) value = value * 10u + static_cast<uint32_t>(text[k] - u'0');
      out.AppendChar(static_cast<char16_t>(value & 0xFFFFu));
      i = semi;
    } else if (i + 3 < length && text[i + 1] == u'#' && Lower(text[i + 2]) == u'x' && IsDigit(text[i + 3])) {
      int semi = findSemicolon(i + 3);
      if (semi >= length) {
        out.AppendChar(u'&');
        continue;
      }
      uint32_t value = 0;
      for (int k = i + 3; k < semi && HexValue(text[k]) >= 0; ++k) value = value * 16u + static_cast<uint32_t>(HexValue(text[k]));
      out.AppendChar(static_cast<char16_t>(value & 0xFFFFu));
      i = semi;
    } else if (decodeNbsp && StartsWithReference(text, length, i, u"&nbsp;")) {
      out.AppendChar(u' ');
      i += 5;
    } else {
      out.AppendChar(u'&');
    }
  }
  if (collapseWhiteSpace && keepOneWhiteSpace && !written) {
    out.AppendChar(lastLineBreak >= 0 ? text[lastLineBreak] : text[0]);
  }
}

void CollapseWhiteSpace(const char16_t* text, int length, CStringBuffer& out) {
  if (!text || length <= 0) return;
  bool pendingBlank = false;
  bool written = false;
  int runStart = 0;  // start of the characters not yet appended
  for (int i = 0; i < length; ++i) {
    if (IsBlankChar(text[i])) {
      if (i > runStart) out.Append(text + runStart, i - runStart);
      runStart = i + 1;
      pendingBlank = written;
      continue;
    }
    if (pendingBlank) {
      out.AppendChar(u' ');
      pendingBlank = false;
    }
    written = true;
  }
  if (length > runStart) out.Append(text + runStart, length - runStart);
}

}  // namespace HTMLParser
