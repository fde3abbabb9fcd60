// The PHP locale block of the generated application and the locale readers.
#include <gtest/gtest.h>


#include "foundation/locale/LocaleInfoScript.h"
#include "foundation/locale/SystemLocales.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr LCID kEnglishUS = 1033;
constexpr LCID kJapanese = 1041;
constexpr LCID kKorean = 1042;
constexpr LCID kGerman = 1031;
constexpr LCID kUnknown = 0x7A7A;

TEST(LocaleInfoScriptTest, TheEnglishBlockMatchesTheGoldenText) {
  CString script = BuildLocaleInfoScript(kEnglishUS, 65001);
  EXPECT_TRUE(testing_support::MatchesGolden(ToUtf8String(script), "foundation/fixtures/locale/locale_1033_65001.php"));
  EXPECT_NE(script.Find(u"$locale_info[\"LOCALE_SSHORTDATE\"]=\"M/d/yyyy\";\r\n"), -1);
  EXPECT_NE(script.Find(u"$locale_info[\"LOCALE_SCURRENCY\"]=\"\\$\";\r\n"), -1);
  EXPECT_EQ(script.Find(u"//\tlocale settings\n\n$locale_info = array();\r\n\r\n"), 0);
  EXPECT_NE(script.Find(u"//\tnumbers formatting settings\r\n"), -1);
  EXPECT_EQ(script.Find(u"LOCALE_SMONTHNAME13"), -1);
}

TEST(LocaleInfoScriptTest, TheYenAndWonSignsAreDoubledOnlyForTheirOwnCodePages) {
  EXPECT_NE(BuildLocaleInfoScript(kJapanese, 932).Find(u"\"LOCALE_SCURRENCY\"]=\"\u00A5\u00A5\";"), -1);
  EXPECT_NE(BuildLocaleInfoScript(kJapanese, 65001).Find(u"\"LOCALE_SCURRENCY\"]=\"\u00A5\";"), -1);
  EXPECT_NE(BuildLocaleInfoScript(kKorean, 949).Find(u"\"LOCALE_SCURRENCY\"]=\"\u20A9\u20A9\";"), -1);
  EXPECT_NE(BuildLocaleInfoScript(kKorean, 932).Find(u"\"LOCALE_SCURRENCY\"]=\"\u20A9\";"), -1);
}

TEST(LocaleInfoScriptTest, AnUnknownLocaleWritesEveryEntryEmpty) {
  CString script = BuildLocaleInfoScript(kUnknown, 65001);
  EXPECT_NE(script.Find(u"$locale_info[\"LOCALE_SDATE\"]=\"\";\r\n"), -1);
  int entries = 0;
  for (int at = script.Find(u"$locale_info["); at >= 0; at = script.Find(u"$locale_info[", at + 1)) ++entries;
  EXPECT_EQ(entries, 2 + 6 + 15 + 24 + 7 + 7 + 7);
}

TEST(LocaleInfoScriptTest, ShortDatesCurrencyAffixesAndLongDateOrders) {
  EXPECT_EQ(LocaleShortDatePattern(kEnglishUS), CString(u"MM/dd/yyyy"));
  EXPECT_EQ(LocaleShortDatePattern(kGerman), CString(u"dd.MM.yyyy"));
  EXPECT_EQ(LocaleShortDatePattern(kJapanese), CString(u"yyyy/MM/dd"));
  EXPECT_EQ(LocaleShortDatePattern(kUnknown), CString(u"MM\\dd\\yyyy"));

  CString prefix = u"p", suffix = u"s";
  EXPECT_TRUE(GetCurrencyAffixes(kEnglishUS, prefix, suffix));
  EXPECT_EQ(prefix, CString(u"$"));
  EXPECT_EQ(suffix, CString());
  EXPECT_TRUE(GetCurrencyAffixes(kGerman, prefix, suffix));
  EXPECT_EQ(prefix, CString());
  EXPECT_EQ(suffix, CString(u" \u20AC"));
  prefix = u"p";
  suffix = u"s";
  EXPECT_TRUE(GetCurrencyAffixes(kUnknown, prefix, suffix));
  EXPECT_EQ(prefix, CString(u"p"));
  EXPECT_EQ(suffix, CString(u"s"));

  EXPECT_EQ(GetLongDateOrder(kEnglishUS), 0);
  EXPECT_EQ(GetLongDateOrder(kGerman), 1);
  EXPECT_EQ(GetLongDateOrder(kJapanese), 2);
  EXPECT_EQ(GetLongDateOrder(kUnknown), -1);
  struct Case {
    CString pattern;
    int order;
  } cases[] = {
      {u"dddd, dd.MM.yyyy", 1},   {u"'day' MMMM d, yyyy", 0}, {u"yyyy 'de' d MMMM", 3},
      {u"yyyy'd' MM dd", 2},      {u"dddd MMMM yyyy", -1},    {u"MMMM yyyy", -1},
      {u"yyyy dd dddd", -1},      {u"", -1},                  {u"d 'of' MMMM, yyyy", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLongDateOrderOfPattern(c.pattern), c.order) << ToUtf8String(c.pattern);
}

TEST(LocaleInfoScriptTest, SystemLocalesAndWebCharsets) {
  SystemLocale us = FindSystemLocale(u"1033");
  EXPECT_EQ(us.name, CString(u"en_US"));
  EXPECT_EQ(us.ansiCodePage, 1252u);
  EXPECT_EQ(FindSystemLocale(u"1049").ansiCodePage, 1251u);
  EXPECT_EQ(FindSystemLocale(u"1041").ansiCodePage, 932u);
  EXPECT_TRUE(FindSystemLocale(u"nonsense").id.IsEmpty());
  EXPECT_GT(GetSystemLocales().size(), 100u);
  EXPECT_EQ(GetWebCharsetName(65001), CString(u"utf-8"));
  EXPECT_EQ(GetWebCharsetName(1251), CString(u"windows-1251"));
  EXPECT_EQ(GetWebCharsetName(932), CString(u"shift_jis"));
  EXPECT_EQ(GetWebCharsetName(12345), CString());
}

}  // namespace
