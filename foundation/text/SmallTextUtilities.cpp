// The small text functions.
#include "foundation/text/SmallTextUtilities.h"

#include <utility>

#include "foundation/text/ColorText.h"
#include "foundation/text/SplitText.h"

namespace {

// The number of characters before the terminator, counting at most `limit`.
int BoundedLength(const char16_t* text, int limit) {
  int n = 0;
  while (n < limit && text[n] != u'\0') ++n;
  return n;
}

char16_t FoldAsciiLetter(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

template <typename Equal>
const char16_t* FindBounded(const char16_t* text, const char16_t* searched, int count, Equal equal) {
  if (!text || !searched || count < 1) return nullptr;
  int length = BoundedLength(text, count);
  int wanted = 0;
  while (searched[wanted] != u'\0') ++wanted;
  for (int start = 0; start + wanted <= length; ++start) {
    int i = 0;
    while (i < wanted && equal(text[start + i], searched[i])) ++i;
    if (i == wanted) return text + start;
  }
  return nullptr;
}

}  // namespace

const char16_t* FindCharInRange(const char16_t* text, char16_t ch, int count) {
  if (!text) return nullptr;
  for (int i = 0; i < count && text[i] != u'\0'; ++i) {
    if (text[i] == ch) return text + i;
  }
  return nullptr;
}

const char16_t* FindTextInRange(const char16_t* text, const char16_t* searched, int count) {
  return FindBounded(text, searched, count, [](char16_t a, char16_t b) { return a == b; });
}

const char16_t* FindTextInRangeNoCase(const char16_t* text, const char16_t* searched, int count) {
  return FindBounded(text, searched, count,
                     [](char16_t a, char16_t b) { return FoldAsciiLetter(a) == FoldAsciiLetter(b); });
}

CString EscapeMarkupBasic(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (text[i]) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'>':
        out += u"&gt;";
        break;
      default:
        out.AppendChar(text[i]);
    }
  }
  return out;
}

bool IsLiteralOrVariable(const CString& text) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  char16_t first = trimmed[0];
  return first == u'\'' || first == u'"' || first == u'$';
}

bool TextLess(const CString& a, const CString& b) { return a.str() < b.str(); }

void SplitRemotePath(const CString& path, std::vector<CString>& pieces) {
  for (CString& piece : SplitText(path.Mid(1), u'/', EmptyParts::Skip)) pieces.push_back(std::move(piece));
}

CString DarkenColorText(const CString& color) {
  if (color.GetLength() <= 5) return color;
  COLORREF rgb = HtmlColorToRgb(color, 0);
  auto darker = [](unsigned component) { return static_cast<BYTE>(static_cast<int>(component * 0.85)); };
  COLORREF dark = static_cast<COLORREF>(darker(rgb & 0xFF)) | (static_cast<COLORREF>(darker((rgb >> 8) & 0xFF)) << 8) |
                  (static_cast<COLORREF>(darker((rgb >> 16) & 0xFF)) << 16);
  CString text;
  FormatColorHex(dark, text);
  return text;
}

std::vector<CString> MakeStringVector(std::initializer_list<CString> texts) { return std::vector<CString>(texts); }

std::set<CString> MakeStringSet(std::initializer_list<CString> texts) { return std::set<CString>(texts); }

bool IsSingleChar(const CString& text, char16_t ch) { return text.GetLength() == 1 && text[0] == ch; }

bool IsSingleCharOtherThan(const CString& text, char16_t ch) { return !IsSingleChar(text, ch); }
