#include "foundation/text/TextLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TextLinesTest, LineIndexCountsPairsOnce) {
  const char16_t* text = u"a\r\nb\nc";
  EXPECT_EQ(LineIndexOfPosition(text, 5), 2);
  EXPECT_EQ(LineIndexOfPosition(text, 0), 0);
  EXPECT_EQ(LineIndexOfPosition(text, 3), 1);
  EXPECT_EQ(LineIndexOfPosition(u"a\n\rb\r\rc", 5), 2);  // LF CR is one break, CR CR two
  EXPECT_EQ(LineIndexOfPosition(u"a\n\rb\r\rc", 6), 3);
  EXPECT_EQ(LineIndexOfPosition(u"a\nb", 1000), 1);
  EXPECT_EQ(LineIndexOfPosition(nullptr, 3), 0);
}

TEST(TextLinesTest, LineStartAndEnd) {
  const char16_t* text = u"ab\r\ncd\nef";
  EXPECT_EQ(LineStartOfPosition(text, 5), 4);
  EXPECT_EQ(LineStartOfPosition(text, 1), 0);
  EXPECT_EQ(LineStartOfPosition(text, 6), 7);  // the break at the position counts
  EXPECT_EQ(LineStartOfPosition(text, 1000), 7);
  EXPECT_EQ(LineStartOfPosition(text, -4), 0);
  EXPECT_EQ(LineEndOfPosition(text, 0), 3);  // the LF of CR LF
  EXPECT_EQ(LineEndOfPosition(text, 4), 6);
  EXPECT_EQ(LineEndOfPosition(text, 7), 9);  // the terminator
  EXPECT_EQ(LineEndOfPosition(text, 1000), 9);
  EXPECT_EQ(LineEndOfPosition(u"a\n\nb", 0), 2);
  EXPECT_EQ(LineEndOfPosition(nullptr, 2), 0);
  EXPECT_EQ(LineStartOfPosition(nullptr, 2), 0);
}

TEST(TextLinesTest, LineOffsetOfItem) {
  std::vector<CString> lines{u"abc", u"", u"de", u"f"};
  EXPECT_EQ(LineOffsetOfItem(lines, 0), 0);
  EXPECT_EQ(LineOffsetOfItem(lines, 1), 4);
  EXPECT_EQ(LineOffsetOfItem(lines, 3), 8);
  EXPECT_EQ(LineOffsetOfItem(lines, 4), -1);
  EXPECT_EQ(LineOffsetOfItem(lines, -1), -1);
}

}  // namespace
