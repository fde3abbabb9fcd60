// Colour texts: hexadecimal forms and the CSS rgb() function.
#include "foundation/text/ColorText.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/text/IntegerText.h"
#include "foundation/text/SplitText.h"

CString ColorToHex(COLORREF color) {
  CString text;
  FormatColorHex(color, text);
  return text;
}

void FormatColorHex(COLORREF color, CString& text) {
  text.Format(u"%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF HtmlColorToRgb(const CString& text, COLORREF defaultColor) {
  if (text.GetLength() <= 5) return defaultColor;
  CString rest;
  if (text.Left(2) == u"0x") {
    rest = text.Mid(2);
  } else if (text.GetAt(0) == u'#') {
    rest = text.Mid(1);
  } else {
    rest = text;
  }
  rest.MakeUpper();
  // Blue, green, red: the number then reads as a COLORREF.
  const CString reordered = rest.Mid(4, 2) + rest.Mid(2, 2) + rest.Mid(0, 2);
  // Wrapping arithmetic: characters that are not digits give a wrong colour,
  // never an overflow.
  std::uint32_t value = 0;
  for (char16_t c : reordered.view()) {
    std::uint32_t digit = c < u':' ? static_cast<std::uint32_t>(c) - 48u : static_cast<std::uint32_t>(c) - 55u;
    value = value * 16u + digit;
  }
  return value;
}

COLORREF ParseRgbFunction(const CString& text) {
  if (text.GetLength() < 10 || text.Left(3) != u"rgb") return 0;
  int close = text.Find(u')');
  int open = text.Find(u'(');
  if (close < 0 || open < 0 || open > close) return 0;
  const CString inner = text.Mid(open + 1, close - open - 1);
  const std::vector<CString> pieces = SplitText(inner, u',', EmptyParts::Keep);
  if (pieces.size() != 3) return 0;
  std::int64_t parts[3] = {};
  for (size_t k = 0; k < 3; ++k) {
    CString piece = pieces[k];
    piece.Trim();
    const std::optional<int> number = ReadWholeInt(piece, OutOfRange::Refuse);
    if (!number) return 0;
    parts[k] = *number;
  }
  // Components spill into their neighbours rather than being clamped.
  const std::int64_t value = parts[0] + 256 * parts[1] + 65536 * parts[2];
  return static_cast<COLORREF>(static_cast<std::uint64_t>(value));
}

COLORREF ParseColorText(const CString& text) {
  if (text.GetLength() >= 10 && text.Left(3) == u"rgb") return ParseRgbFunction(text);
  if (text.GetLength() < 6) return 0;
  return HtmlColorToRgb(text, 0);
}
