#include "foundation/text/SplitText.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Pieces = std::vector<CString>;

// One row of a table: a text, its pieces with the empty ones kept and
// without them.
struct Case {
  const char16_t* text;
  const char16_t* separator;
  Pieces kept;
  Pieces skipped;
};

void ExpectPieces(const std::vector<Case>& cases,
                  const std::function<Pieces(std::u16string_view, std::u16string_view, EmptyParts)>& split) {
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(CString(c.text)));
    EXPECT_EQ(split(c.text, c.separator, EmptyParts::Keep), c.kept);
    EXPECT_EQ(split(c.text, c.separator, EmptyParts::Skip), c.skipped);
  }
}

TEST(SplitTextTest, AtACharacterWithAndWithoutEmptyPieces) {
  ExpectPieces(
      {
          {u",a,,b,", u",", {u"", u"a", u"", u"b", u""}, {u"a", u"b"}},
          {u";a;;b;", u";", {u"", u"a", u"", u"b", u""}, {u"a", u"b"}},
          {u";;", u";", {u"", u"", u""}, {}},
          {u"", u",", {u""}, {}},
          {u"abc", u",", {u"abc"}, {u"abc"}},
          {u"a.b", u",", {u"a.b"}, {u"a.b"}},
          {u"2, 81, 1132, 0", u",", {u"2", u" 81", u" 1132", u" 0"}, {u"2", u" 81", u" 1132", u" 0"}},
          {u".a", u".", {u"", u"a"}, {u"a"}},
          {u"a.", u".", {u"a", u""}, {u"a"}},
      },
      [](std::u16string_view text, std::u16string_view separator, EmptyParts emptyParts) {
        return SplitText(text, separator.front(), emptyParts);
      });
}

TEST(SplitTextTest, AtASeparatorText) {
  ExpectPieces(
      {
          {u"a\r\nb\r\n", u"\r\n", {u"a", u"b", u""}, {u"a", u"b"}},
          {u"\r\n\r\nx", u"\r\n", {u"", u"", u"x"}, {u"x"}},
          {u"a\rb\nc", u"\r\n", {u"a\rb\nc"}, {u"a\rb\nc"}},  // a lone CR or LF stays inside its piece
          {u"", u"\r\n", {u""}, {}},
          {u"aaa", u"aa", {u"", u"a"}, {u"a"}},  // pieces start after a whole separator
          {u"a,b", u"", {u"a,b"}, {u"a,b"}},     // an empty separator cuts nothing
          {u"", u"", {u""}, {}},
      },
      [](std::u16string_view text, std::u16string_view separator, EmptyParts emptyParts) {
        return SplitText(text, separator, emptyParts);
      });
}

TEST(SplitTextTest, AtAnyOfSeveralCharacters) {
  ExpectPieces(
      {
          {u" a;b ;; c", u" ;", {u"", u"a", u"b", u"", u"", u"", u"c"}, {u"a", u"b", u"c"}},
          {u",a,,b,", u",", {u"", u"a", u"", u"b", u""}, {u"a", u"b"}},
          {u";;", u";", {u"", u"", u""}, {}},
          {u"abc", u"", {u"abc"}, {u"abc"}},
          {u"", u" ", {u""}, {}},
          {u"all 10,20;30:40.50", u" :;,.", {u"all", u"10", u"20", u"30", u"40", u"50"},
           {u"all", u"10", u"20", u"30", u"40", u"50"}},
          {u"\tone\r\ntwo  three\n", u" \r\n\t", {u"", u"one", u"", u"two", u"", u"three", u""},
           {u"one", u"two", u"three"}},
      },
      [](std::u16string_view text, std::u16string_view separators, EmptyParts emptyParts) {
        return SplitTextAtAny(text, separators, emptyParts);
      });
}

TEST(SplitTextTest, KeptPiecesJoinBackIntoTheText) {
  CString text;
  for (int i = 0; i < 5000; ++i) text += (i % 3 == 0) ? u"," : u"x,";
  const Pieces pieces = SplitText(text, u',', EmptyParts::Keep);
  EXPECT_EQ(pieces.size(), 5001u);
  CString joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += u',';
    joined += pieces[i];
  }
  EXPECT_EQ(joined, text);
}

}  // namespace
