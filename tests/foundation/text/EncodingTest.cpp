#include "foundation/text/Encoding.h"

#include <gtest/gtest.h>

namespace {

class EncodingTest : public ::testing::Test {
 protected:
  void TearDown() override { ASSERT_TRUE(platform::SetAnsiCodePage(CP_UTF8)); }
};

TEST_F(EncodingTest, Utf8ByteOrderMarkIsSkippedOnlyInCodePageUtf8) {
  const CStringA withBom("\xEF\xBB\xBF" "A");
  EXPECT_EQ(MultiByteToCString(withBom, CP_UTF8), u"A");
  EXPECT_EQ(Utf8ToCString(withBom), u"A");
  // CP_ACP is UTF-8 here, but the mark is only skipped when UTF-8 is asked for.
  EXPECT_EQ(MultiByteToCString(withBom, CP_ACP), u"\uFEFFA");
  ASSERT_TRUE(platform::SetAnsiCodePage(1252));
  EXPECT_EQ(MultiByteToCString(withBom, CP_ACP), u"ï»¿A");
  // Two bytes of a mark are not a mark: they are converted (and malformed).
  EXPECT_EQ(MultiByteToCString(CStringA("\xEF\xBB"), CP_UTF8), u"\uFFFD");
  EXPECT_EQ(MultiByteToCString(CStringA("\xEF\xBB\xBF"), CP_UTF8), u"");
}

TEST_F(EncodingTest, BufferLengthsAndCodePages) {
  const char bytes[] = "abc\0def";
  EXPECT_EQ(MultiByteBufferToCString(bytes, -1, CP_UTF8), u"abc");
  EXPECT_EQ(MultiByteBufferToCString(bytes, 7, CP_UTF8).GetLength(), 7);
  EXPECT_EQ(MultiByteBufferToCString(bytes, 0, CP_UTF8), u"");
  EXPECT_EQ(MultiByteBufferToCString(nullptr, 5, CP_UTF8), u"");
  EXPECT_EQ(MultiByteBufferToCString("\xCF\xF0\xE8", 3, 1251), u"При");
  EXPECT_EQ(MultiByteBufferToCString("abc", 3, 12345), u"");  // unknown code page

  const char16_t wide[] = u"x\u00e9\0y";
  EXPECT_EQ(WideBufferToMultiByte(wide, -1, CP_UTF8), "x\xC3\xA9");
  EXPECT_EQ(WideBufferToMultiByte(wide, 4, CP_UTF8).GetLength(), 5);
  EXPECT_EQ(WideBufferToMultiByte(wide, 0, CP_UTF8), "");
  EXPECT_EQ(WideBufferToMultiByte(nullptr, 3, CP_UTF8), "");
  EXPECT_EQ(CStringToMultiByte(u"é€Ω", 1252), "\xE9\x80?");
  EXPECT_EQ(CStringToMultiByte(u"abc", 12345), "");
  EXPECT_EQ(CStringToUtf8(u"日本"), "\xE6\x97\xA5\xE6\x9C\xAC");
  // No mark is ever written.
  EXPECT_EQ(CStringToUtf8(u"a"), "a");
}

TEST_F(EncodingTest, ByteOrderMarksAreStrippedOnlyWhenWhole) {
  CStringA a("\xEF\xBB\xBFx");
  StripUtf8Bom(a);
  EXPECT_EQ(a, "x");
  CStringA b("\xEF\xBB");
  StripUtf8Bom(b);
  EXPECT_EQ(b, "\xEF\xBB");
  CStringA c("x\xEF\xBB\xBF");
  StripUtf8Bom(c);
  EXPECT_EQ(c, "x\xEF\xBB\xBF");

  CString onlyMark(u"\uFEFF");
  StripUnicodeBom(onlyMark);
  EXPECT_EQ(onlyMark, u"");
  CString later(u"a\uFEFF");
  StripUnicodeBom(later);
  EXPECT_EQ(later, u"a\uFEFF");
  CString empty;
  StripUnicodeBom(empty);
  EXPECT_EQ(empty, u"");
}

TEST_F(EncodingTest, Utf8TestChecksLeadAndContinuationCounts) {
  struct Case {
    const char* bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9", true},
      {"\xC3", false},
      {"\xE9" "A", false},
      {"A\x80", false},
      {"\xE2\x82\xAC", true},
      {"\xE2\x82", false},
      {"\xE2\x82" "A", false},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x90\x80\x80", true},   // beyond U+10FFFF, still accepted
      {"\xC0\x80", true},           // overlong, accepted
      {"\xED\xA0\x80", true},       // encoded surrogate, accepted
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      {"\xEF\xBB\xBF\xFF\xFE", true},  // a mark decides on its own
      {"\xEF\xBB", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(IsUtf8Text(CStringA(c.bytes)), c.utf8);
  }
}

TEST_F(EncodingTest, RtfStreamEscapesAllButMarkupCharacters) {
  struct Case {
    const char16_t* text;
    const char* rtf;
  };
  const Case cases[] = {
      {u"a.b", "a\\u46?b"},
      {u"é", "\\u233?"},
      {u"\r\n", "\n\\par "},
      {u"{\\rtf1 x;}", "{\\rtf1 x;}"},
      {u"a\tb", "a\\u9?b"},
      {u"\uFFFF\U0001F600", "\\u65535?\\u55357?\\u56832?"},
      {u"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(TextToRtf(c.text), c.rtf);
  }
}

}  // namespace
