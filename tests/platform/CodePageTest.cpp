#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

std::string Unhex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

std::u16string Decode(UINT cp, const std::string& bytes) {
  std::u16string out;
  EXPECT_TRUE(platform::MultiByteToUtf16(cp, bytes, out)) << "code page " << cp;
  return out;
}

std::string Encode(UINT cp, const std::u16string& text, bool* usedDefault = nullptr) {
  std::string out;
  EXPECT_TRUE(platform::Utf16ToMultiByte(cp, text, out, usedDefault)) << "code page " << cp;
  return out;
}

// Restores the ANSI code page whatever a test sets.
class CodePageTest : public ::testing::Test {
 protected:
  void TearDown() override { ASSERT_TRUE(platform::SetAnsiCodePage(CP_UTF8)); }
};

TEST_F(CodePageTest, EachCodePageEncodesItsOwnScriptAndReadsItBack) {
  struct Case {
    UINT cp;
    const char16_t* text;
    const char* bytes;
  };
  const Case cases[] = {
      {874, u"ไทย", "e4b7c2"},
      {1250, u"Łódź", "a3f3649f"},
      {1251, u"Привет, мир", "cff0e8e2e5f22c20ece8f0"},
      {1252, u"Grüße €", "4772fcdf652080"},
      {1253, u"Ωμέγα", "d9ecdde3e1"},
      {1254, u"ğış", "f0fdfe"},
      {1255, u"שלום", "f9ece5ed"},
      {1256, u"سلام", "d3e1c7e3"},
      {1257, u"ąčę", "e0e8e6"},
      {1258, u"đông", "f0f46e67"},
      {20127, u"abc~", "6162637e"},
      {28591, u"ÿ\u0085", "ff85"},
      {28592, u"ł", "b3"},
      {28595, u"Ж", "b6"},
      {28597, u"Ω", "d9"},
      {28599, u"ş", "fe"},
      {28603, u"ą", "e0"},
      {28605, u"€", "a4"},
      {437, u"é░", "82b0"},
      {850, u"é", "82"},
      {866, u"Ж", "86"},
      {20866, u"Ж", "f6"},
      {21866, u"ї", "a7"},
      {10000, u"é", "8e"},
      {932, u"日本語～ｶ", "93fa967b8cea8160b6"},
      {936, u"中文€", "d6d0cec480"},
      {949, u"한국어", "c7d1b1b9beee"},
      {950, u"中文", "a4a4a4e5"},
      {54936, u"中文😀", "d6d0cec49439fc36"},
      {51932, u"日本", "c6fccbdc"},
      {65001, u"é😀", "c3a9f09f9880"},
      {1200, u"A€", "4100ac20"},
      {1201, u"A€", "004120ac"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp);
    ASSERT_TRUE(platform::IsCodePageSupported(c.cp));
    bool usedDefault = true;
    EXPECT_EQ(Hex(Encode(c.cp, c.text, &usedDefault)), c.bytes);
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(Decode(c.cp, Unhex(c.bytes)), c.text);
  }
}

TEST_F(CodePageTest, AnsiCodePagesKeepTheirUndefinedC1BytesAsControls) {
  // 1252 leaves 81, 8D, 8F, 90 and 9D undefined; they read as the C1 controls of
  // the same value and are written back as the same bytes.
  const std::string bytes = Unhex("818d8f909d80");
  const std::u16string text = u"\u0081\u008d\u008f\u0090\u009d€";
  EXPECT_EQ(Decode(1252, bytes), text);
  EXPECT_EQ(Encode(1252, text), bytes);
  EXPECT_EQ(Decode(1251, Unhex("98")), u"\u0098");
  // Outside the C1 range an undefined byte is malformed.
  EXPECT_EQ(Decode(1253, Unhex("41aa42")), u"A\uFFFDB");
  EXPECT_EQ(Decode(20127, Unhex("41e9")), u"A\uFFFD");
}

TEST_F(CodePageTest, SingleByteDecodingDoesNotComposeMarks) {
  // 1258 writes Vietnamese as base letter plus combining mark, byte by byte.
  EXPECT_EQ(Decode(1258, Unhex("41cc")), u"A\u0300");
  EXPECT_EQ(Encode(1258, u"A\u0300"), Unhex("41cc"));
}

TEST_F(CodePageTest, CharactersACodePageCannotHoldBecomeQuestionMarks) {
  struct Case {
    UINT cp;
    const char16_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {1252, u"aΩb", "a?b"},
      {1252, u"x😀y", "x?y"},           // one mark for the whole surrogate pair
      {1252, u"a\xD800" u"b", "a?b"},  // unpaired surrogate
      {1251, u"Жé", "\xC6?"},
      {932, u"日€", "\x93\xFA?"},
      {932, u"\xDC00日", "?\x93\xFA"},
      {20127, u"café", "caf?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp);
    bool usedDefault = false;
    EXPECT_EQ(Encode(c.cp, c.text, &usedDefault), c.expected);
    EXPECT_TRUE(usedDefault);
  }
  // GB18030 holds every character; UTF-8 writes an unpaired surrogate as U+FFFD.
  bool usedDefault = true;
  EXPECT_EQ(Hex(Encode(54936, u"Ω", &usedDefault)), "a6b8");
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(Hex(Encode(CP_UTF8, u"a\xD800")), "61efbfbd");
}

TEST_F(CodePageTest, MalformedBytesBecomeReplacementCharactersAndDecodingGoesOn) {
  struct Case {
    UINT cp;
    const char* bytes;
    const char16_t* expected;
  };
  const Case cases[] = {
      {65001, "61ff62", u"a\uFFFDb"},
      {65001, "e697", u"\uFFFD"},             // cut short
      {65001, "c0af41", u"\uFFFD\uFFFDA"},    // overlong
      {65001, "eda080", u"\uFFFD"},           // encoded surrogate
      {932, "418540", u"A\uFFFD"},            // well-formed pair that 932 leaves undefined
      {932, "ff41", u"\uFFFDA"},              // never a valid byte
      {932, "4193", u"A\uFFFD"},              // lead byte at the end
      {932, "930a41", u"\uFFFD\nA"},          // lead byte before a line feed keeps the line feed
      {936, "d6d0ff", u"中\uFFFD"},
      {54936, "8130", u"\uFFFD0"},            // four-byte sequence cut short
      {51932, "a4a2a4", u"あ\uFFFD"},
      {1200, "410042", u"A\uFFFD"},           // odd byte at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Decode(c.cp, Unhex(c.bytes)), c.expected);
  }
}

TEST_F(CodePageTest, Iso2022JpVariantsWriteKatakanaTheirOwnWayAndReadEveryForm) {
  const std::u16string text = u"日本語ｶﾀｶﾅ～\n";
  // The wave dash follows 932's mapping (JIS 2141 is U+FF5E), so text read
  // from 932 files can be written in these code pages too.
  const std::string jis = "\x1B$BF|K\\8l";
  const std::string tilde = "\x1B$B!A";
  EXPECT_EQ(Encode(50221, text), jis + "\x1B(I6@6E" + tilde + "\x1B(B\n");
  // SO leaves the double-byte set designated: after SI it is still in force.
  EXPECT_EQ(Encode(50222, text), jis + "\x1B)I\x0E" "6@6E\x0F" "!A\x1B(B\n");
  // 50220 has no half-width katakana: they are written full width.
  EXPECT_EQ(Encode(50220, text), jis + "%+%?%+%J!A\x1B(B\n");
  for (UINT reader : {50220u, 50221u, 50222u}) {
    SCOPED_TRACE(reader);
    EXPECT_EQ(Decode(reader, Encode(50221, text)), text);
    EXPECT_EQ(Decode(reader, Encode(50222, text)), text);
    EXPECT_EQ(Decode(reader, Encode(50220, text)), u"日本語カタカナ～\n");
  }
  // An unknown escape and an 8-bit byte are malformed; a pair cut short too.
  EXPECT_EQ(Decode(50221, "a\x1B" "Zb\xA0" "c"), u"a\uFFFDZb\uFFFDc");
  EXPECT_EQ(Decode(50221, "\x1B$BF"), u"\uFFFD");
  // A character outside JIS X 0208 is a question mark in ASCII.
  bool usedDefault = false;
  EXPECT_EQ(Encode(50221, u"日é日", &usedDefault), "\x1B$BF|\x1B(B?\x1B$BF|\x1B(B");
  EXPECT_TRUE(usedDefault);
}

TEST_F(CodePageTest, UnknownCodePagesFailCleanly) {
  for (UINT cp : {12345u, 52936u, 28600u, 42u, 4294967295u}) {
    SCOPED_TRACE(cp);
    EXPECT_FALSE(platform::IsCodePageSupported(cp));
    std::u16string text = u"left over";
    EXPECT_FALSE(platform::MultiByteToUtf16(cp, "abc", text));
    EXPECT_TRUE(text.empty());
    std::string bytes = "left over";
    bool usedDefault = true;
    EXPECT_FALSE(platform::Utf16ToMultiByte(cp, u"abc", bytes, &usedDefault));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(usedDefault);
  }
}

TEST_F(CodePageTest, AnsiCodePageIsUtf8UntilTheProgramChoosesAnother) {
  EXPECT_EQ(platform::GetAnsiCodePage(), CP_UTF8);
  EXPECT_EQ(Decode(CP_ACP, "\xC3\xA9"), u"é");
  ASSERT_TRUE(platform::SetAnsiCodePage(1252));
  EXPECT_EQ(platform::ResolveCodePage(CP_ACP), 1252u);
  EXPECT_EQ(Decode(CP_ACP, "\xC3\xA9"), u"Ã©");
  EXPECT_EQ(Encode(CP_THREAD_ACP, u"é"), "\xE9");
  EXPECT_EQ(Encode(CP_MACCP, u"é"), "\x8E");
  // Refused: unknown code pages and the aliases themselves.
  EXPECT_FALSE(platform::SetAnsiCodePage(52936));
  EXPECT_FALSE(platform::SetAnsiCodePage(CP_ACP));
  EXPECT_FALSE(platform::SetAnsiCodePage(1200));
  EXPECT_EQ(platform::GetAnsiCodePage(), 1252u);
}

TEST_F(CodePageTest, EmptyAndLargeInputs) {
  for (UINT cp : {65001u, 1200u, 1252u, 932u, 50221u}) {
    EXPECT_EQ(Decode(cp, ""), u"");
    EXPECT_EQ(Encode(cp, u""), "");
  }
  // Large enough to make the converters grow their buffers several times.
  std::u16string big;
  for (int i = 0; i < 20000; ++i) big += u"日本ｶa";
  EXPECT_EQ(Decode(932, Encode(932, big)), big);
  EXPECT_EQ(Decode(54936, Encode(54936, big + u"😀")), big + u"😀");
  EXPECT_EQ(Decode(50221, Encode(50221, big)), big);

  // Many characters 932 cannot hold, with surrogate pairs falling on every
  // position relative to the converter's chunks.
  std::u16string unmappable;
  std::string expected;
  for (int i = 0; i < 30000; ++i) {
    unmappable += u"😀日";
    expected += "?\x93\xFA";
  }
  bool usedDefault = false;
  EXPECT_EQ(Encode(932, unmappable, &usedDefault), expected);
  EXPECT_TRUE(usedDefault);
}

TEST_F(CodePageTest, ThreadsConvertInParallelWithoutDisturbingEachOther) {
  struct Sample {
    UINT cp;
    std::u16string text;
    std::string bytes;
  };
  std::vector<Sample> samples = {
      {932, u"日本語のテキスト", {}}, {936, u"中文文本", {}},   {949, u"한국어 텍스트", {}},
      {50221, u"日本ｶﾀｶﾅ", {}},        {54936, u"中文😀", {}},  {1251, u"Привет", {}},
      {1252, u"Grüße", {}},            {51932, u"日本語", {}},
  };
  for (auto& s : samples) s.bytes = Encode(s.cp, s.text);

  constexpr int kThreads = 8;
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 300; ++round) {
        // Each thread walks the samples from a different start so that the same
        // code page is converted on several threads at once.
        for (size_t k = 0; k < samples.size(); ++k) {
          const Sample& s = samples[(k + static_cast<size_t>(t)) % samples.size()];
          std::u16string text;
          std::string bytes;
          if (!platform::MultiByteToUtf16(s.cp, s.bytes, text) || text != s.text) ++failures[t];
          if (!platform::Utf16ToMultiByte(s.cp, s.text, bytes) || bytes != s.bytes) ++failures[t];
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

}  // namespace
