#include "foundation/text/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Decoded(const CString& text, size_t& count) {
  auto bytes = Base64Decode(text, count);
  if (!bytes) return std::string("<none>");
  EXPECT_EQ(bytes[count], 0) << "the byte after the data is zero";
  return std::string(reinterpret_cast<const char*>(bytes.get()), count);
}

CString Encoded(std::string_view bytes) {
  return Base64Encode(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

TEST(Base64Test, StandardVectorsEncodeAndDecode) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  };
  const Case cases[] = {
      {"f", u"Zg=="},         {"fo", u"Zm8="},         {"foo", u"Zm9v"},   {"foob", u"Zm9vYg=="},
      {"fooba", u"Zm9vYmE="}, {"foobar", u"Zm9vYmFy"}, {"abc", u"YWJj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Encoded(c.bytes), c.text);
    size_t count = 99;
    EXPECT_EQ(Decoded(c.text, count), c.bytes);
    EXPECT_EQ(count, std::string(c.bytes).size());
  }
  EXPECT_EQ(Base64Encode(nullptr, 0), u"");
}

TEST(Base64Test, EveryByteValueAndLengthRoundTrips) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>((i * 97 + 13) & 0xFF));
  for (size_t n = 1; n <= bytes.size(); n += 7) {
    CString text = Encoded(std::string_view(bytes).substr(0, n));
    EXPECT_EQ(static_cast<size_t>(text.GetLength()), 4 * ((n + 2) / 3));
    size_t count = 0;
    EXPECT_EQ(Decoded(text, count), bytes.substr(0, n)) << n;
  }
}

TEST(Base64Test, DecoderCountsWholeGroupsOnly) {
  size_t count = 99;
  EXPECT_EQ(Base64Decode(u"", count), nullptr);
  EXPECT_EQ(count, 0u);
  count = 99;
  EXPECT_EQ(Base64Decode(u"YWJ", count), nullptr);
  EXPECT_EQ(count, 0u);
  // Six characters: only the first group of four is decoded.
  EXPECT_EQ(Decoded(u"YWJjZA", count), "abc");
  // The text ends at its first zero unit.
  EXPECT_EQ(Decoded(CString(std::u16string_view(u"YWJj\0YWJj", 9)), count), "abc");
}

TEST(Base64Test, DecoderReadsCharactersOutsideTheAlphabetByTheirLowSevenBits) {
  size_t a = 0, b = 0;
  // U+0157 has the low seven bits of 'W'.
  const std::string wide = Decoded(u"Y\u0157Jj", a);
  EXPECT_EQ(wide, Decoded(u"YWJj", b));
  EXPECT_EQ(a, 3u);
  // A character outside the alphabet is not rejected.
  size_t count = 0;
  EXPECT_NE(Base64Decode(u"YW!j", count), nullptr);
  EXPECT_EQ(count, 3u);
}

}  // namespace
