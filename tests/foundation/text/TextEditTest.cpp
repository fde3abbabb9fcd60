#include "foundation/text/TextEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/SplitText.h"
#include "tests/support/Growth.h"

namespace {

TEST(TextEditTest, ReplaceAllTextCountsAndIgnoresEmptySought) {
  struct Case {
    const char16_t* text;
    const char16_t* replacement;
    const char16_t* sought;
    const char16_t* expected;
    int count;
  } cases[] = {
      {u"aaaa", u"a", u"aa", u"aa", 2},
      {u"x", u"xx", u"x", u"xx", 1},
      {u"abc", u"z", u"", u"abc", 0},
      {u"", u"z", u"a", u"", 0},
      {u"a-b-c", u"", u"-", u"abc", 2},
  };
  for (const auto& c : cases) {
    CString text(c.text);
    EXPECT_EQ(ReplaceAllText(text, c.replacement, c.sought), c.count) << ToUtf8String(c.text);
    EXPECT_EQ(text, c.expected);
  }
  CString withNul(std::u16string(u"a\0b", 3));
  EXPECT_EQ(ReplaceAllText(withNul, u"B", u"b"), 1);
  EXPECT_EQ(withNul.str(), std::u16string(u"a\0B", 3));  // nothing cut at the NUL
}

TEST(TextEditTest, ReplaceAllTextNoCaseFoldsOnlyAsciiLetters) {
  CString text(u"Select SELECT select \u00c9t\u00e9 \u00e9T\u00c9");
  EXPECT_EQ(ReplaceAllTextNoCase(text, u"x", u"sElEcT"), 3);
  EXPECT_EQ(text, u"x x x \u00c9t\u00e9 \u00e9T\u00c9");
  EXPECT_EQ(ReplaceAllTextNoCase(text, u"y", u"\u00e9t\u00e9"), 0);  // \u00c9 is not an ASCII letter
  EXPECT_EQ(ReplaceAllTextNoCase(text, u"y", u"\u00e9T\u00e9"), 0);
  EXPECT_EQ(ReplaceAllTextNoCase(text, u"y", u"\u00c9T\u00e9"), 1);
  EXPECT_EQ(ReplaceAllTextNoCase(text, u"y", u""), 0);
  CString aa(u"AaAa");
  EXPECT_EQ(ReplaceAllTextNoCase(aa, u"b", u"aa"), 2);
  EXPECT_EQ(aa, u"bb");
}

TEST(TextEditTest, ReplacingIsLinear) {
  // A hit every four units: one pass, not a shift per hit.
  EXPECT_TRUE(testing_support::GrowsLinearly(
      [](int n) {
        auto text = std::make_shared<CString>(std::u16string(static_cast<size_t>(4 * n), u'a'));
        auto folded = std::make_shared<CString>(*text);
        return [text, folded, n] {
          EXPECT_EQ(ReplaceAllText(*text, u"bbbbb", u"aaaa"), n);
          EXPECT_EQ(ReplaceAllTextNoCase(*folded, u"", u"AAAA"), n);
          EXPECT_EQ(text->GetLength(), 5 * n);
          EXPECT_TRUE(folded->IsEmpty());
        };
      },
      100'000));
}

TEST(TextEditTest, RemovingOccurrences) {
  EXPECT_EQ(RemoveFirstOccurrence(u"abcabc", u"bc"), u"aabc");
  EXPECT_EQ(RemoveFirstOccurrence(u"abc", u"x"), u"abc");
  EXPECT_EQ(RemoveFirstOccurrence(u"abc", u""), u"abc");
  struct Case {
    const char16_t* text;
    const char16_t* sought;
    const char16_t* expected;
  } cases[] = {
      {u"aabb", u"ab", u""},
      {u"ababa", u"aba", u"ba"},
      {u"xaabbby", u"ab", u"xby"},
      {u"aaabbb", u"aab", u"abb"},
      {u"abcabc", u"", u"abcabc"},
      {u"", u"a", u""},
      {u"aaaa", u"aa", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveAllOccurrences(c.text, c.sought), c.expected) << ToUtf8String(c.text);
}

TEST(TextEditTest, RemoveAllOccurrencesMatchesRepeatedRemovalOfTheFirst) {
  auto repeated = [](std::u16string text, const std::u16string& sought) {
    for (size_t at = text.find(sought); at != std::u16string::npos; at = text.find(sought)) text.erase(at, sought.size());
    return text;
  };
  unsigned state = 12345;
  auto next = [&state](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  for (int round = 0; round < 5000; ++round) {
    std::u16string text, sought;
    for (unsigned i = next(30); i > 0; --i) text += static_cast<char16_t>(u'a' + next(3));
    for (unsigned i = 1 + next(4); i > 0; --i) sought += static_cast<char16_t>(u'a' + next(3));
    ASSERT_EQ(RemoveAllOccurrences(CString(text), CString(sought)).str(), repeated(text, sought))
        << ToUtf8String(text) << " less " << ToUtf8String(sought);
  }
  // Nested removals over a long text stay fast.
  std::u16string nested = std::u16string(500'000, u'a') + std::u16string(500'000, u'b');
  EXPECT_EQ(RemoveAllOccurrences(CString(nested), u"ab"), u"");
}

TEST(TextEditTest, Slicing) {
  EXPECT_EQ(MidRange(u"abcdef", 1, 3), u"bcd");
  EXPECT_EQ(MidRange(u"abcdef", 4, 100), u"ef");
  EXPECT_EQ(MidRange(u"abcdef", -2, 1), u"ab");
  EXPECT_EQ(MidRange(u"abcdef", 3, 2), u"");
  EXPECT_EQ(MidRange(u"abcdef", 6, 9), u"");
  EXPECT_EQ(MidRange(u"abcdef", 0, 2147483647), u"abcdef");
  EXPECT_EQ(RepeatChar(u'-', 3), u"---");
  EXPECT_EQ(RepeatChar(u'-', -1), u"");
  EXPECT_EQ(RemoveWhitespace(u" a\tb\r\nc d\u00a0"), u"abcd\u00a0");
  EXPECT_EQ(MakeSafeName(u"my table-1.\u00e9x"), u"my_table-1__x");
  EXPECT_EQ(CapitalizeFirstLetter(u"\u00e9t\u00e9"), u"\u00c9t\u00e9");
  EXPECT_EQ(CapitalizeFirstLetter(u""), u"");
}

TEST(TextEditTest, WrapText) {
  struct Case {
    const char16_t* text;
    int width;
    const char16_t* expected;
  } cases[] = {
      {u"aaa bbb ccc ddd", 5, u"aaa\nbbb\nccc\nddd"},
      {u"aaa bbb ccc ddd", 8, u"aaa bbb\nccc ddd"},
      {u"abcdefghij kl mn", 4, u"abcdefghij\nkl\nmn"},  // no blank before: the next one after
      {u"abcdefghij", 3, u"abcdefghij"},               // none at all: left as it is
      {u"ab\ncd ef gh", 6, u"ab\ncd\nef gh"},          // breaks in the text do not count
      {u"a\tb c", 2, u"a\nb\nc"},
      {u"", 4, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ToUtf8String(WrapText(c.text, c.width)), ToUtf8String(c.expected));
  // Every line but the last stops at a break it was given.
  CString long_text;
  for (int i = 0; i < 20000; ++i) long_text += u"word ";
  CString wrapped = WrapText(long_text, 30);
  const std::vector<CString> lines = SplitText(wrapped, u'\n', EmptyParts::Keep);
  EXPECT_GT(lines.size(), 3000u);
  for (size_t i = 0; i + 1 < lines.size(); ++i) ASSERT_LE(lines[i].GetLength(), 30);
}

TEST(TextEditTest, EllipsizeMiddle) {
  // Ten characters drawn 100 wide: 10 each; 70 available holds 7, so 2 + "..." + 2.
  EXPECT_EQ(EllipsizeMiddle(u"abcdefghij", 70, 100), u"ab...ij");
  EXPECT_EQ(EllipsizeMiddle(u"abcdefghij", 80, 100), u"ab...hij");
  EXPECT_EQ(EllipsizeMiddle(u"abcdefghij", 100, 100), u"abcdefghij");
  EXPECT_EQ(EllipsizeMiddle(u"", 0, 10), u"");
  EXPECT_EQ(EllipsizeMiddle(u"abcdefghij", 20, 100), u"...");  // room for fewer than three
  // Narrower than one unit per character: counted as one per character.
  EXPECT_EQ(EllipsizeMiddle(u"abcdefghij", 7, 8), u"ab...ij");
  // Head and tail would cover the whole text: nothing to take out.
  EXPECT_EQ(EllipsizeMiddle(u"abcdefghij", 18, 19), u"abcdefghij");
}

TEST(TextEditTest, InsertAfterMarkers) {
  CString page(u"<head><title>x</title></head>");
  EXPECT_TRUE(InsertAfterFirstMarker(page, u"<meta>", 3, u"<missing>", u"<title>", u"<head>"));
  EXPECT_EQ(page, u"<head><title><meta>x</title></head>");
  EXPECT_FALSE(InsertAfterFirstMarker(page, u"!", 1, u"<missing>", u"<head>"));  // only the first one counts
  EXPECT_EQ(page, u"<head><title><meta>x</title></head>");
  EXPECT_FALSE(InsertAfterFirstMarker(page, u"!", 2));
  EXPECT_TRUE(InsertAfterMarker(page, u"!", u"</head>"));
  EXPECT_EQ(page, u"<head><title><meta>x</title></head>!");
  EXPECT_FALSE(InsertAfterMarker(page, u"!", u"<body>"));
  CString twice(u"a;a;");
  EXPECT_TRUE(InsertAfterMarker(twice, u"+", u";"));
  EXPECT_EQ(twice, u"a;+a;");
}

}  // namespace
