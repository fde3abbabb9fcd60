#include "html/TextDecoder.h"

#include <gtest/gtest.h>

#include "foundation/text/Crc32.h"
#include "foundation/text/StringBuffer.h"
#include "html/Map.h"
#include "tests/html/HtmlTestSupport.h"

namespace {

using namespace HTMLParser;
using html_test::U8;

std::string Decode(const CString& text, bool collapse, bool keepOne = false, bool nbsp = false,
                   const std::vector<CString>& skip = {}) {
  CStringBuffer out;
  DecodeText(text.GetString(), text.GetLength(), out, collapse, skip, keepOne, nbsp);
  return U8(CString(out.View()));
}

TEST(TextDecoderTest, DecodesCharacterReferences) {
  struct Case {
    const char16_t* text;
    const char* decoded;
  } cases[] = {
      {u"a &amp; b", "a & b"},   {u"&AMP;", "&"},         {u"&Gt;&lt;&QUOT;", "><\""}, {u"&#65;", "A"},
      {u"&#x41;", "A"},          {u"&#X41;", "A"},        {u"&#xA0;", "&#xA0;"},       {u"x&y", "x&y"},
      {u"&nbsp;", "&nbsp;"},     {u"&amp", "&amp"},       {u"&#65", "&#65"},           {u"&#65abc;d", "Ad"},
      {u"&#233;t&#233;", "\u00e9t\u00e9"}, {u"&#8364;", "\u20ac"}, {u"&#65601;", "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.text, true), c.decoded) << U8(c.text);
  EXPECT_EQ(Decode(u"a&nbsp;b", true, false, true), "a b");
}

TEST(TextDecoderTest, CollapsesWhiteSpace) {
  EXPECT_EQ(Decode(u"  a \r\n\t b  ", true), "a b");
  EXPECT_EQ(Decode(u"  a \r\n\t b  ", false), "  a \r\n\t b  ");
  EXPECT_EQ(Decode(u"  \r\n ", true, true), "\n");
  EXPECT_EQ(Decode(u"   ", true, true), " ");
  EXPECT_EQ(Decode(u"   ", true, false), "");
  EXPECT_EQ(Decode(u"a <M> b<M>c", true, false, false, {u"<M>"}), "a bc");

  CStringBuffer out;
  CString text(u"  a &lt;b&gt;\r\n  c  ");
  CollapseWhiteSpace(text.GetString(), text.GetLength(), out);
  EXPECT_EQ(U8(CString(out.View())), "a &lt;b&gt; c");
}

TEST(TextDecoderTest, ChecksumCoversWholeUnits) {
  const Map page(CString(u"<p class=x>a\u20ac  b</p>"));
  EXPECT_EQ(page.GetCrc(), GetSharedCrc32().UnitsCrc32(page.GetCanonicalText()));
  // These two share their low bytes; a checksum of low bytes only took the
  // edit from one to the other for no change at all.
  EXPECT_NE(Map(CString(u"<p>\u00ac</p>")).GetCrc(), Map(CString(u"<p>\u20ac</p>")).GetCrc());
  EXPECT_NE(Map(CString(u"<p>a\u0100</p>")).GetCrc(), Map(CString(u"<p>a</p>")).GetCrc());
}

TEST(TextDecoderTest, ChecksumIgnoresWhatTheCanonicalFormDrops) {
  auto crc = [](const char16_t* page) { return Map(CString(page)).GetCrc(); };
  EXPECT_EQ(crc(u"<p>a  b</p>"), crc(u"<p>a b</p>"));
  EXPECT_EQ(crc(u"<p>a&amp;b</p>"), crc(u"<p>a&#38;b</p>"));
  EXPECT_EQ(crc(u"<p>a<LKJSTART_SELECTIONLKJ>b</p>"), crc(u"<p>ab</p>"));
  EXPECT_EQ(crc(u"<table><tbody><tr></tr></tbody></table>"), crc(u"<table><tr></tr></table>"));
  EXPECT_EQ(crc(u"<P Class='a  b' ID=x>"), crc(u"<p id=\"x\" class=\"a b\">"));
  EXPECT_NE(crc(u"<p>a b</p>"), crc(u"<p>ab</p>"));
  EXPECT_NE(crc(u"<p id=x>"), crc(u"<p id=y>"));
  EXPECT_NE(crc(u"<!-- a -->"), crc(u"<!--  a -->"));
}

TEST(TextDecoderTest, CanonicalTextOfTextRuns) {
  EXPECT_EQ(U8(PlainText(u"  a&nbsp;&amp;  b ", -1).GetCanonicalText()), "a & b");
  EXPECT_EQ(U8(PlainText(u" \r\n ", -1).GetCanonicalText()), "\n");
  EXPECT_EQ(U8(PlainText(u"", -1).GetCanonicalText()), "");
  EXPECT_EQ(U8(PlainText(u"&nbsp;", -1).GetCanonicalText()), " ");
  EXPECT_EQ(U8(Map(CString(u"<p> a  b </p>")).GetCanonicalText()), "<P>a b</P>");
}

}  // namespace
