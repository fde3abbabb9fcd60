#include "platform/CString.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FormatTest, IntegersFollowTheWideFormatSizes) {
  EXPECT_EQ(FormatString(u"%d|%5d|%-5d|%05d", 42, 42, 42, -42), u"42|   42|42   |-0042");
  EXPECT_EQ(FormatString(u"%u", -1), u"4294967295");
  EXPECT_EQ(FormatString(u"%x %X %#x %o", 255, 255, 255, 8), u"ff FF 0xff 10");
  EXPECT_EQ(FormatString(u"%I64d %lld", std::int64_t{1} << 40, -(std::int64_t{1} << 40)),
            u"1099511627776 -1099511627776");
  // Without a size, a 64-bit value is read as 32 bits, as the format says.
  EXPECT_EQ(FormatString(u"%d", (std::int64_t{1} << 32) + 5), u"5");
  EXPECT_EQ(FormatString(u"%hd %hhu", 70000, 300), u"4464 44");
  EXPECT_EQ(FormatString(u"%.3d|%.0d|%+d|% d", 7, 0, 3, 3), u"007||+3| 3");
  EXPECT_EQ(FormatString(u"%*d|%-*d|%.*d", 4, 1, 3, 2, 2, 5), u"   1|2  |05");
  // The most negative value of each width.
  EXPECT_EQ(FormatString(u"%d|%lld|%hd", INT32_MIN, INT64_MIN, -32768), u"-2147483648|-9223372036854775808|-32768");
}

TEST(FormatTest, TextsAndCharacters) {
  CString name(u"\u00e9t\u00e9");
  EXPECT_EQ(FormatString(u"[%s] [%6s] [%-4s] [%.2s]", name, u"ab", u"c", u"xyz"), u"[\u00e9t\u00e9] [    ab] [c   ] [xy]");
  EXPECT_EQ(FormatString(u"%S|%hs|%ls", "narrow", "h", u"wide"), u"narrow|h|wide");
  EXPECT_EQ(FormatString(u"%c%c%C", u'x', 65, 'z'), u"xAz");
  EXPECT_EQ(FormatString(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
  EXPECT_EQ(FormatStringA("%s-%S-%d", "a", u"\u00e9", 3), CStringA("a-\xC3\xA9-3"));
  EXPECT_EQ(FormatString(u"100%%"), u"100%");
}

TEST(FormatTest, FloatingPoint) {
  EXPECT_EQ(FormatString(u"%g|%g|%g", 0.5, 1e10, 100.0), u"0.5|1e+10|100");
  EXPECT_EQ(FormatString(u"%.2f|%8.3f|%e", 3.14159, 2.5, 1234.5), u"3.14|   2.500|1.234500e+03");
  EXPECT_EQ(FormatString(u"%.*f", 1, 2.25), u"2.2");
}

TEST(FormatTest, WrongOrMissingArgumentsNeverCrash) {
  // A text where a number is expected, a number where a text is expected,
  // too few and too many arguments.
  EXPECT_EQ(FormatString(u"%d", u"abc"), u"abc");
  EXPECT_EQ(FormatString(u"%s", 12), u"12");
  EXPECT_EQ(FormatString(u"%s and %s", u"one"), u"one and ");
  EXPECT_EQ(FormatString(u"%d", 1, 2, 3), u"1");
  EXPECT_EQ(FormatString(u"a%nb", 5), u"ab");
  EXPECT_EQ(FormatString(u"%q %", 1), u"%q %");
  EXPECT_EQ(FormatString(u"%p", reinterpret_cast<const void*>(0xABCDEF)), u"0000000000ABCDEF");
}

TEST(FormatTest, CStringMembersFormatAndAppend) {
  CString s;
  s.Format(u"%s=%d", u"a", 1);
  s.AppendFormat(u";%s=%d", u"b", 2);
  EXPECT_EQ(s, u"a=1;b=2");
}

}  // namespace
