#include "foundation/text/ColorText.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorTextTest, HexTextRoundTrips) {
  const COLORREF c = RGB(255, 0, 16);
  EXPECT_EQ(ColorToHex(c), u"FF0010");
  CString text(u"old");
  FormatColorHex(RGB(1, 0xAB, 0x7F), text);
  EXPECT_EQ(text, u"01AB7F");
  EXPECT_EQ(HtmlColorToRgb(u"FF0010", 7), c);
  EXPECT_EQ(HtmlColorToRgb(u"#FF0010", 7), c);
  EXPECT_EQ(HtmlColorToRgb(u"0xFF0010", 7), c);
  EXPECT_EQ(HtmlColorToRgb(u"#ff0010", 7), c);
  EXPECT_EQ(HtmlColorToRgb(u"#FF0010ZZ", 7), c);  // past the sixth digit nothing counts
  for (COLORREF v : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(18, 52, 86), RGB(0xA0, 0x0B, 0xC0)}) {
    EXPECT_EQ(HtmlColorToRgb(ColorToHex(v), 1), v);
  }
}

TEST(ColorTextTest, HexReaderTakesShortAndBadTextsAsTheyCome) {
  EXPECT_EQ(HtmlColorToRgb(u"#abc", 7), 7u);
  EXPECT_EQ(HtmlColorToRgb(u"12345", 7), 7u);
  EXPECT_EQ(HtmlColorToRgb(u"", 7), 7u);
  // Five digits after '#': the pieces are "5", "34" and "12".
  EXPECT_EQ(HtmlColorToRgb(u"#12345", 7), 0x53412u);
  // Only "0x" in lower case is a prefix; the 'X' is then read as a digit worth 33.
  EXPECT_EQ(HtmlColorToRgb(u"0XFF0010", 7), 0xFF0u * 16 + 33);
}

TEST(ColorTextTest, RgbFunctionIsReadStrictly) {
  struct Case {
    const char16_t* text;
    COLORREF color;
  };
  const Case cases[] = {
      {u"rgb(0, 128, 255)", RGB(0, 128, 255)},
      {u"rgb( 1 ,\t2 , 3 )", RGB(1, 2, 3)},
      {u"rgb(+1,2,3)", RGB(1, 2, 3)},
      {u"rgb(300, 0, 0)", 300u},             // not clamped: spills into green
      {u"rgb(-1, 0, 0)", 0xFFFFFFFFu},
      {u"rgb(1a, 2, 3)", 0},
      {u"rgb(1, 2 3, 4)", 0},
      {u"rgba(1,2,3,4)", 0},
      {u"rgb(1,   2)", 0},
      {u"rgb(10,20,30", 0},                  // no ')'
      {u"rgb)1,2,3(xx", 0},                  // '(' after ')'
      {u"rgb(,1,2)xxx", 0},                  // an empty piece is no number
      {u"rgb(1,2,)xxx", 0},
      {u"rgb(99999999999,0,0)", 0},          // beyond int
      {u"rgb(1,2,3)", RGB(1, 2, 3)},
      {u"rgb(1,2,3", 0},                     // shorter than ten
      {u"RGB(0, 128, 255)", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.text));
    EXPECT_EQ(ParseRgbFunction(c.text), c.color);
  }
}

TEST(ColorTextTest, ColorTextChoosesTheForm) {
  EXPECT_EQ(ParseColorText(u"rgb(0, 128, 255)"), RGB(0, 128, 255));
  EXPECT_EQ(ParseColorText(u"rgba(0,128,255,1)"), 0u);
  EXPECT_EQ(ParseColorText(u"#abcdef"), RGB(0xAB, 0xCD, 0xEF));
  EXPECT_EQ(ParseColorText(u"abcdef"), RGB(0xAB, 0xCD, 0xEF));
  EXPECT_EQ(ParseColorText(u"#fff"), 0u);
  EXPECT_EQ(ParseColorText(u""), 0u);
  // The capitalised function is not a function here: its characters are read as
  // the digits "0,B(RG", which gives a meaningless colour.
  EXPECT_EQ(ParseColorText(u"RGB(0, 128, 255)"), 0xFFFCA9C0u);
}

}  // namespace
