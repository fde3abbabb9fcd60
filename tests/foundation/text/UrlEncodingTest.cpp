#include "foundation/text/UrlEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEncodingTest, UnitEncodersKeepLettersAndDigitsAndEscapeLowBytes) {
  EXPECT_EQ(UrlEncode(u"a b&c", false), u"a%20b%26c");
  EXPECT_EQ(UrlEncode(u"a b&c", true), u"a+b%26c");
  EXPECT_EQ(UrlEncode(u"ü", false), u"%FC");
  EXPECT_EQ(UrlEncode(u"\u0141", false), u"%41");  // one byte per unit: the low byte
  EXPECT_EQ(UrlEncode(u"Az09-_.~", false), u"Az09%2D%5F%2E%7E");
  EXPECT_EQ(UrlEncode(u"", true), u"");

  EXPECT_EQ(UriEscape(u"/a b%", false), u"%2Fa%20b%25");
  EXPECT_EQ(UriEscape(u"/a b%", true), u"/a%20b%");
  EXPECT_EQ(UriEscape(u"-_.!~*'()+", false), u"-_.!~*'()%2B");
}

TEST(UrlEncodingTest, Utf8EncodersWorkOnTheUtf8Bytes) {
  EXPECT_EQ(UrlEncodeUtf8(u"é /x", true), "%C3%A9+/x");
  EXPECT_EQ(UrlEncodeUtf8(u"é /x", false), "%C3%A9%20/x");
  EXPECT_EQ(UrlEncodeUtf8(u"http://h/p?q=1&r", false), "http://h/p?q%3D1%26r");
  EXPECT_EQ(UrlEncodeUtf8(u"😀", false), "%F0%9F%98%80");
  EXPECT_EQ(UrlEncodeUtf8Strict(u"a-b.c d"), "a%2Db%2Ec%20d");
  EXPECT_EQ(UrlEncodeUtf8Strict(u"x_1/é"), "x_1%2F%C3%A9");
}

TEST(UrlEncodingTest, DecoderReadsEscapesAndConsumesBrokenOnes) {
  using namespace std::literals;
  struct Case {
    std::u16string_view in;
    std::u16string_view out;
  };
  const Case cases[] = {
      {u"a+b%41%4a"sv, u"a bAJ"sv},
      {u"++"sv, u"  "sv},
      {u"%zz"sv, u"z"sv},
      {u"%4"sv, u""sv},
      {u"x%"sv, u"x"sv},
      {u"%4zq"sv, u"q"sv},
      {u"%C3%A9"sv, u"\u00C3\u00A9"sv},  // UTF-8 is not reassembled
      {u"%00a"sv, u"\0a"sv},
      {u"plain"sv, u"plain"sv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.in));
    EXPECT_EQ(UrlDecode(CString(c.in)), CString(c.out));
  }
  // Every byte value survives encoding and decoding.
  CString all;
  for (int b = 0; b < 256; ++b) all += static_cast<char16_t>(b);
  EXPECT_EQ(UrlDecode(UrlEncode(all, true)), all);
  EXPECT_EQ(UrlDecode(UriEscape(all, false)), all);
}

TEST(UrlEncodingTest, PathsBecomeUrlsWithUnsafeCharactersEscaped) {
  struct Case {
    const char16_t* path;
    const char16_t* url;
  };
  const Case cases[] = {
      {u"images\\my pic.png", u"images/my%20pic.png"},
      {u"file://C:\\Pro jects\\a.htm", u"file:///C:/Pro%20jects/a.htm"},
      {u"file:///home/me/a.htm", u"file:///home/me/a.htm"},  // the third slash is not doubled
      {u"file://", u"file:///"},
      {u"a\"<b>|{c}^`[d]", u"a%22%3Cb%3E%7C%7Bc%7D%5E%60%5Bd%5D"},
      {u"100%.htm", u"100%25.htm"},
      {u"a%20b", u"a%20b"},  // already escaped: left alone
      {u"%2", u"%252"},
      {u"c#.htm?x=1&y", u"c%23.htm?x=1&y"},
      {u"caf\u00e9/\U0001F600", u"caf%C3%A9/%F0%9F%98%80"},
      {u"tab\there\x7F", u"tab%09here%7F"},
      {u"a-b_c.d~e!$&'()*+,;=:@", u"a-b_c.d~e!$&'()*+,;=:@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.path));
    EXPECT_EQ(PathToUrl(c.path), c.url);
  }
}

}  // namespace
