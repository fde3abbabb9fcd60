#include "foundation/text/IntegerText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

// ASCII test texts, widened unit by unit.
std::u16string Wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

TEST(IntegerTextTest, LeadingNumberAsWtoiReadsIt) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42},
      {"0042", 42},
      {"  42", 42},
      {"\t\n\v\f\r 42", 42},  // every C white-space character
      {"+7", 7},
      {"-7x", -7},
      {" -7x", -7},
      {"12ab", 12},
      {"1.5", 1},
      {"5 6", 5},
      {"640px", 640},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-5", 0},  // one sign only
      {"- 5", 0},  // no blank between sign and digits
      {"x5", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999", INT_MAX},
      {"99999999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadLeadingInt(std::string_view(c.text)), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ReadLeadingInt(std::u16string_view(Wide(c.text))), c.value) << '"' << c.text << '"';
  }
}

TEST(IntegerTextTest, OnlyAsciiDigitsAndWhiteSpaceCount) {
  EXPECT_EQ(ReadLeadingInt(u"\u00a05"), 0);    // no-break space
  EXPECT_EQ(ReadLeadingInt(u"\u0663"), 0);     // Arabic-Indic three
  EXPECT_EQ(ReadLeadingInt(u"7\uff18"), 7);    // full-width eight ends the digits
  EXPECT_EQ(ReadLeadingInt("\xc2\xa0" "5"), 0);  // the no-break space in UTF-8
}

TEST(IntegerTextTest, LeadingDigitsTakeNoSignOrBlankAndAreHeldAtSixtyFourBits) {
  struct Case {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"12x", 12},
      {"0042", 42},
      {"4294967297", 4294967297LL},  // wider than int, kept whole
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", INT64_MAX},
      {"99999999999999999999999999", INT64_MAX},
      {"", 0},
      {"x1", 0},
      {" 12", 0},
      {"+12", 0},
      {"-12", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingDigits(Wide(c.text)), c.value) << '"' << c.text << '"';
}

TEST(IntegerTextTest, WholeTextNumbers) {
  constexpr std::optional<int> kNone;
  struct Case {
    const char* text;
    std::optional<int> held;
    std::optional<int> refused;
  } cases[] = {
      {"42", 42, 42},
      {" 42", 42, 42},
      {"+42", 42, 42},
      {"-42", -42, -42},
      {"007", 7, 7},
      {"42 ", kNone, kNone},  // nothing may follow, white space included
      {"4x", kNone, kNone},
      {"1.0", kNone, kNone},
      {"", kNone, kNone},
      {" ", kNone, kNone},
      {"-", kNone, kNone},
      {"+-1", kNone, kNone},
      {"2147483647", INT_MAX, INT_MAX},
      {"-2147483648", INT_MIN, INT_MIN},
      {"2147483648", INT_MAX, kNone},
      {"-2147483649", INT_MIN, kNone},
      {"99999999999999999999999999", INT_MAX, kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadWholeInt(std::string_view(c.text), OutOfRange::Hold), c.held) << '"' << c.text << '"';
    EXPECT_EQ(ReadWholeInt(std::string_view(c.text), OutOfRange::Refuse), c.refused) << '"' << c.text << '"';
    EXPECT_EQ(ReadWholeInt(std::u16string_view(Wide(c.text)), OutOfRange::Hold), c.held) << '"' << c.text << '"';
    EXPECT_EQ(ReadWholeInt(std::u16string_view(Wide(c.text)), OutOfRange::Refuse), c.refused) << '"' << c.text << '"';
  }
}

}  // namespace
