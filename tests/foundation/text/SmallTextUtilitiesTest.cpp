// The small text functions, case by case.
#include "foundation/text/SmallTextUtilities.h"

#include <gtest/gtest.h>

namespace {

TEST(SmallTextUtilitiesTest, BoundedSearches) {
  const char16_t* text = u"abc>";
  EXPECT_EQ(FindCharInRange(text, u'>', 3), nullptr);
  EXPECT_EQ(FindCharInRange(text, u'>', 4), text + 3);
  EXPECT_EQ(FindCharInRange(text, u'>', 400), text + 3);  // stops at the terminator
  EXPECT_EQ(FindCharInRange(text, u'\0', 10), nullptr);
  EXPECT_EQ(FindCharInRange(nullptr, u'a', 3), nullptr);

  const char16_t* abcd = u"abcd";
  EXPECT_EQ(FindTextInRange(abcd, u"bc", 3), abcd + 1);
  EXPECT_EQ(FindTextInRange(abcd, u"bc", 2), nullptr);
  EXPECT_EQ(FindTextInRange(abcd, u"", 1), abcd);
  EXPECT_EQ(FindTextInRange(abcd, u"", 0), nullptr);
  EXPECT_EQ(FindTextInRange(abcd, u"cde", 100), nullptr);  // not past the terminator
  EXPECT_EQ(FindTextInRange(abcd, u"BC", 4), nullptr);

  const char16_t* mixed = u"xHeLLo\u00e9";
  EXPECT_EQ(FindTextInRangeNoCase(mixed, u"hello", 6), mixed + 1);
  EXPECT_EQ(FindTextInRangeNoCase(mixed, u"hello", 5), nullptr);
  EXPECT_EQ(FindTextInRangeNoCase(mixed, u"\u00c9", 7), nullptr);  // only a-z fold
}

TEST(SmallTextUtilitiesTest, TextForms) {
  EXPECT_EQ(EscapeMarkupBasic(u"a&lt;"), u"a&amp;lt;");
  EXPECT_EQ(EscapeMarkupBasic(u"<b>&</b>"), u"&lt;b&gt;&amp;&lt;/b&gt;");

  EXPECT_TRUE(IsLiteralOrVariable(u"  'text'"));
  EXPECT_TRUE(IsLiteralOrVariable(u"\"text\""));
  EXPECT_TRUE(IsLiteralOrVariable(u"\t$var "));
  EXPECT_FALSE(IsLiteralOrVariable(u"func()"));
  EXPECT_FALSE(IsLiteralOrVariable(u"   "));
  EXPECT_FALSE(IsLiteralOrVariable(u""));

  EXPECT_TRUE(TextLess(u"B", u"a"));
  EXPECT_FALSE(TextLess(u"a", u"B"));
  EXPECT_FALSE(TextLess(u"a", u"a"));
  EXPECT_TRUE(TextLess(u"a", u"ab"));
}

TEST(SmallTextUtilitiesTest, RemotePathPieces) {
  using V = std::vector<CString>;
  V pieces{u"kept"};
  SplitRemotePath(u"/a//b/", pieces);
  EXPECT_EQ(pieces, (V{u"kept", u"a", u"b"}));
  pieces.clear();
  SplitRemotePath(u"a/b", pieces);
  EXPECT_EQ(pieces, V{u"b"});
  pieces.clear();
  SplitRemotePath(u"", pieces);
  EXPECT_EQ(pieces, V{});
}

TEST(SmallTextUtilitiesTest, DarkerColours) {
  EXPECT_EQ(DarkenColorText(u"#FFFFFF"), u"D8D8D8");
  EXPECT_EQ(DarkenColorText(u"FF0010"), u"D8000D");
  EXPECT_EQ(DarkenColorText(u"0x102030"), u"0D1B28");
  EXPECT_EQ(DarkenColorText(u"red"), u"red");
  EXPECT_EQ(DarkenColorText(u"#FFF"), u"#FFF");
}

TEST(SmallTextUtilitiesTest, ListsFromArguments) {
  EXPECT_EQ(MakeStringVector({u"b", u"a", u"b"}), (std::vector<CString>{u"b", u"a", u"b"}));
  EXPECT_EQ(MakeStringSet({u"b", u"a", u"b", u"B"}), (std::set<CString>{u"B", u"a", u"b"}));
  EXPECT_TRUE(MakeStringVector({}).empty());
}

}  // namespace

TEST(SingleCharTest, OnlyATextOfExactlyThatUnitCounts) {
  struct Case {
    CString text;
    char16_t ch;
    bool single;
  } cases[] = {
      {u"\\", u'\\', true},  {u"", u'\\', false},   {u"\\\\", u'\\', false}, {u"a", u'A', false},
      {u",", u',', true},    {u",,", u',', false},  {u"", u',', false},
      // A character beyond the BMP is two units: never a single one.
      {u"\U0001F600", u'\xD83D', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSingleChar(c.text, c.ch), c.single) << ToUtf8String(c.text);
    EXPECT_EQ(IsSingleCharOtherThan(c.text, c.ch), !c.single) << ToUtf8String(c.text);
  }
}
