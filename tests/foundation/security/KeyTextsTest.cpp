// Base64 of byte texts, hexadecimal pairs read as wcstol reads them, the
// adapter key rule, and random texts that are neither biased nor repeatable.
#include "foundation/security/KeyTexts.h"

#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "foundation/text/Base64.h"
#include "tests/support/ChildProcess.h"

namespace {

TEST(KeyTextsTest, Base64EncodeTextFollowsTheStandard) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"", u""},         {u"f", u"Zg=="},         {u"fo", u"Zm8="},         {u"foo", u"Zm9v"},
      {u"foob", u"Zm9vYg=="}, {u"fooba", u"Zm9vYmE="}, {u"foobar", u"Zm9vYmFy"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Base64EncodeText(in), CString(out)) << ToUtf8String(CString(in));

  // Every byte value, as the byte codec encodes the same bytes.
  std::u16string text;
  BYTE bytes[256];
  for (int i = 0; i < 256; ++i) {
    text += static_cast<char16_t>(i);
    bytes[i] = static_cast<BYTE>(i);
  }
  EXPECT_EQ(Base64EncodeText(CString(text)), Base64Encode(bytes, 256));
  // Characters stand for their low byte.
  EXPECT_EQ(Base64EncodeText(u"\u0141"), Base64EncodeText(u"\u0041"));
}

TEST(KeyTextsTest, HexPairsAreReadAsWcstolReadsThem) {
  struct Case {
    const char16_t* text;
    std::vector<WORD> units;
  } cases[] = {
      {u"41ff0a", {0x41, 0xFF, 0x0A}},
      {u"abc", {0xAB, 0x0C}},
      {u"", {}},
      {u"zz1g", {0, 1}},    // no digit gives 0; reading stops at the first non-digit
      {u" fFF", {0xF, 0xFF}},  // leading white space is skipped
      {u"-1+2", {0xFFFF, 2}},  // a sign is part of the number
      {u"0x", {0}},
  };
  for (const auto& c : cases) {
    std::vector<WORD> units = {0x1234};  // replaced, not appended to
    HexPairsToUnits(c.text, units);
    EXPECT_EQ(units, c.units) << ToUtf8String(CString(c.text));
  }
}

TEST(KeyTextsTest, AdapterKeyTextRule) {
  auto names = [](std::vector<DWORD> indexes) {
    std::vector<AdapterKeyEntry> list;
    for (size_t i = 0; i < indexes.size(); ++i) list.push_back({indexes[i], FormatString(u"adapter%d", (int)i)});
    return ChooseAdapterKeyText(list);
  };
  EXPECT_EQ(names({7, 3, 5}), u"adapter1");
  EXPECT_EQ(names({2, 9}), u"adapter0");
  EXPECT_EQ(names({4, 2, 1}), u"adapter1");  // after a replacement only index 0 wins
  EXPECT_EQ(names({4, 2, 0}), u"adapter2");
  EXPECT_EQ(names({}), u"");
  EXPECT_EQ(names({5}), u"adapter0");
}

TEST(KeyTextsTest, RandomStringsUseTheWholeAlphabetEvenly) {
  EXPECT_EQ(MakeRandomString(0, u"abc"), u"");
  EXPECT_EQ(MakeRandomString(-4, u"abc"), u"");
  EXPECT_EQ(MakeRandomString(5, u""), u"");

  const int n = 60000;
  CString text = MakeRandomString(n, u"xyz");
  ASSERT_EQ(text.GetLength(), n);
  std::map<char16_t, int> counts;
  for (int i = 0; i < n; ++i) counts[text[i]]++;
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [c, count] : counts) {
    EXPECT_NEAR(count, n / 3, n / 30) << static_cast<char>(c);
  }
  EXPECT_NE(MakeRandomString(32, u"0123456789abcdef"), MakeRandomString(32, u"0123456789abcdef"));
}

// Run as a child: prints one random text.
TEST(KeyTextsTest, DISABLED_PrintRandomString) {
  if (!std::getenv("QUARNELLE_PRINT_RANDOM")) GTEST_SKIP();
  printf("RANDOM=%s\n", ToUtf8String(MakeRandomString(40, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")).c_str());
}

std::string RandomFromChild() {
  auto run = testing_support::RunTestProgram("KeyTextsTest.DISABLED_PrintRandomString",
                                             {{"QUARNELLE_PRINT_RANDOM", "1"}});
  return testing_support::ChildValue(run.output, "RANDOM");
}

TEST(KeyTextsTest, RandomStringsDifferBetweenProcessesStartedTogether) {
  // Processes started within the same second once produced the same keys.
  std::string first = RandomFromChild();
  std::string second = RandomFromChild();
  ASSERT_EQ(first.size(), 40u);
  ASSERT_EQ(second.size(), 40u);
  EXPECT_NE(first, second);
}

}  // namespace
