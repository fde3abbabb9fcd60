#include "platform/CString.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(CStringTest, SlicingClampsToTheText) {
  CString s(u"abcdef");
  EXPECT_EQ(s.Mid(2), u"cdef");
  EXPECT_EQ(s.Mid(2, 2), u"cd");
  EXPECT_EQ(s.Mid(-3, 2), u"ab");
  EXPECT_EQ(s.Mid(4, 100), u"ef");
  EXPECT_EQ(s.Mid(6), u"");
  EXPECT_EQ(s.Mid(99, 1), u"");
  EXPECT_EQ(s.Left(-1), u"");
  EXPECT_EQ(s.Left(10), u"abcdef");
  EXPECT_EQ(s.Right(2), u"ef");
  EXPECT_EQ(s.Right(10), u"abcdef");
  EXPECT_EQ(s.GetAt(6), 0);
  EXPECT_EQ(s[-1], 0);
}

TEST(CStringTest, FindCountsCodeUnitsAndRejectsOutOfRangeStarts) {
  CString s(u"a\U0001F600b");  // the emoji is two code units
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_EQ(s.Find(u'b'), 3);
  EXPECT_EQ(s.Find(u"b", 4), -1);
  EXPECT_EQ(s.Find(u"", 2), 2);
  EXPECT_EQ(s.Find(u"", 5), -1);
  EXPECT_EQ(s.Find(u'a', 100), -1);
  EXPECT_EQ(CString(u"abcabc").ReverseFind(u'b'), 4);
  EXPECT_EQ(CString(u"abc").FindOneOf(u"xc"), 2);
}

TEST(CStringTest, ReplaceIsLeftToRightAndIgnoresEmptySought) {
  struct Case {
    const char16_t* text;
    const char16_t* from;
    const char16_t* to;
    const char16_t* result;
    int count;
  } cases[] = {
      {u"aaaa", u"aa", u"a", u"aa", 2},
      {u"x", u"x", u"xx", u"xx", 1},
      {u"abc", u"", u"z", u"abc", 0},
      {u"abab", u"ab", u"", u"", 2},
      {u"aaa", u"aa", u"b", u"ba", 1},
  };
  for (const auto& c : cases) {
    CString s(c.text);
    EXPECT_EQ(s.Replace(c.from, c.to), c.count) << ToUtf8String(CString(c.text));
    EXPECT_EQ(s, c.result);
  }
  CString t(u"a.b.c");
  EXPECT_EQ(t.Replace(u'.', u'/'), 2);
  EXPECT_EQ(t, u"a/b/c");
}

TEST(CStringTest, TokenizeSkipsRunsOfDelimitersAndEndsWithMinusOne) {
  CString s(u",,a,b;;c,");
  int pos = 0;
  std::vector<CString> tokens;
  for (CString t = s.Tokenize(u",;", pos); pos != -1; t = s.Tokenize(u",;", pos)) tokens.push_back(t);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0], u"a");
  EXPECT_EQ(tokens[1], u"b");
  EXPECT_EQ(tokens[2], u"c");
}

TEST(CStringTest, TrimAndCaseMappingCoverNonAscii) {
  CString s(u" \t\u00e9t\u00e9 \r\n");
  s.Trim();
  EXPECT_EQ(s, u"\u00e9t\u00e9");
  s.MakeUpper();
  EXPECT_EQ(s, u"\u00c9T\u00c9");
  CString r(u"\u0416\u0443\u043a");
  r.MakeLower();
  EXPECT_EQ(r, u"\u0436\u0443\u043a");
  CString x(u"xxabcxx");
  x.Trim(u'x');
  EXPECT_EQ(x, u"abc");
  EXPECT_EQ(CString(u"ABC").CompareNoCase(u"abc"), 0);
  EXPECT_LT(CString(u"abc").CompareNoCase(u"ABD"), 0);
  EXPECT_GT(CString(u"abcd").CompareNoCase(u"ABC"), 0);
  EXPECT_EQ(CString(u"\u00c9t\u00c9").CompareNoCase(u"\u00e9T\u00e9"), 0);
}

TEST(CStringTest, InsertDeleteRemoveClampIndexes) {
  CString s(u"abc");
  EXPECT_EQ(s.Insert(99, u"d"), 4);
  EXPECT_EQ(s.Insert(-5, u'z'), 5);
  EXPECT_EQ(s, u"zabcd");
  EXPECT_EQ(s.Delete(3, 100), 3);
  EXPECT_EQ(s, u"zab");
  EXPECT_EQ(s.Delete(10, 1), 3);
  CString r(u"a-b-c");
  EXPECT_EQ(r.Remove(u'-'), 2);
  EXPECT_EQ(r, u"abc");
}

TEST(CStringTest, Utf8ConversionKeepsSupplementaryCharactersAndReplacesMalformedBytes) {
  std::string utf8 = "a\xC3\xA9\xF0\x9F\x98\x80";
  CString s = FromUtf8String(utf8);
  EXPECT_EQ(s, u"a\u00e9\U0001F600");
  EXPECT_EQ(ToUtf8String(s), utf8);
  // A lone continuation byte, a truncated sequence and an encoded surrogate.
  EXPECT_EQ(FromUtf8String("\x80x"), u"\uFFFDx");
  EXPECT_EQ(FromUtf8String("\xE2\x82"), u"\uFFFD");
  EXPECT_EQ(FromUtf8String("\xED\xA0\x80z"), u"\uFFFDz");
  // A lone surrogate cannot be written as UTF-8.
  EXPECT_EQ(ToUtf8String(CString(u"\xD800")), "\xEF\xBF\xBD");
  EXPECT_EQ(CStringA(CString(u"\u00e9")), CStringA("\xC3\xA9"));
}

// ASCII runs are converted eight bytes at a time: sequences that start, end or
// break off on either side of such a block, and at the very end, convert as
// they do alone.
TEST(CStringTest, Utf8ConversionAroundRunsOfAscii) {
  struct Piece {
    const char* utf8;
    const char16_t* utf16;
  } pieces[] = {
      {"\xC3\xA9", u"\u00e9"},
      {"\xE2\x82\xAC", u"\u20ac"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xE2\x82", u"\uFFFD"},
      {"\xFF", u"\uFFFD"},
  };
  for (const Piece& piece : pieces) {
    for (int before = 0; before <= 17; ++before) {
      for (int after : {0, 1, 7, 8, 9}) {
        std::string utf8 = std::string(static_cast<size_t>(before), 'a') + piece.utf8 + std::string(static_cast<size_t>(after), 'z');
        std::u16string expected = std::u16string(static_cast<size_t>(before), u'a') + piece.utf16 +
                                  std::u16string(static_cast<size_t>(after), u'z');
        CString text = FromUtf8String(utf8);
        EXPECT_EQ(text.view(), expected) << before << " before, " << after << " after";
        if (expected.find(u'\uFFFD') == std::u16string::npos) {
          EXPECT_EQ(ToUtf8String(text), utf8);
        }
      }
    }
  }
}

TEST(CStringTest, HashAndOrderingUseCodeUnits) {
  std::unordered_set<CString> set{CString(u"a"), CString(u"B")};
  EXPECT_TRUE(set.count(CString(u"a")));
  EXPECT_FALSE(set.count(CString(u"A")));
  EXPECT_LT(CString(u"B"), CString(u"a"));
  EXPECT_LT(CString(u"Z"), CString(u"\u00e9"));
}

}  // namespace
