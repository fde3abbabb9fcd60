// Windows locale items from the locale data: the calls' conventions and the
// conversion of patterns into Windows pictures and codes.
#include <gtest/gtest.h>


#include "platform/Locale.h"
#include "tests/support/TestSupport.h"

namespace {

CString Item(LCID lcid, LCTYPE type) {
  CString value;
  EXPECT_TRUE(platform::GetLocaleItem(lcid, type, value)) << lcid << " " << type;
  return value;
}

TEST(LocaleTest, TheCallFollowsTheWindowsBufferRules) {
  EXPECT_EQ(GetLocaleInfoW(1033, LOCALE_SDATE, nullptr, 0), 2);
  char16_t buffer[8] = {u'x', u'x'};
  EXPECT_EQ(GetLocaleInfoW(1033, LOCALE_SDATE, buffer, 8), 2);
  EXPECT_EQ(buffer[0], u'/');
  EXPECT_EQ(buffer[1], 0);
  char16_t small[3];
  EXPECT_EQ(GetLocaleInfoW(1033, LOCALE_SSHORTDATE, small, 3), 0) << "too small a buffer";
  EXPECT_EQ(GetLocaleInfoW(0x7A7A, LOCALE_SDATE, buffer, 8), 0) << "an unknown locale";
  EXPECT_EQ(GetLocaleInfoW(1033, 0x9999, buffer, 8), 0) << "an unknown item";
}

TEST(LocaleTest, EnglishUnitedStatesInWindowsConventions) {
  struct Case {
    LCTYPE type;
    CString value;
  } cases[] = {
      {LOCALE_SISO639LANGNAME, u"en"},  {LOCALE_SISO3166CTRYNAME, u"US"}, {LOCALE_SSHORTDATE, u"M/d/yyyy"},
      {LOCALE_SLONGDATE, u"dddd, MMMM d, yyyy"}, {LOCALE_IDATE, u"0"},   {LOCALE_SDATE, u"/"},
      {LOCALE_ITIME, u"0"},             {LOCALE_STIME, u":"},             {LOCALE_STIMEFORMAT, u"h:mm:ss tt"},
      {LOCALE_SDAYNAME1, u"Monday"},    {LOCALE_SABBREVDAYNAME7, u"Sun"}, {LOCALE_SMONTHNAME12, u"December"},
      {LOCALE_IFIRSTDAYOFWEEK, u"6"},   {LOCALE_SCURRENCY, u"$"},         {LOCALE_ICURRENCY, u"0"},
      {LOCALE_ICURRDIGITS, u"2"},       {LOCALE_SGROUPING, u"3;0"},       {LOCALE_SDECIMAL, u"."},
      {LOCALE_STHOUSAND, u","},         {LOCALE_SNEGATIVESIGN, u"-"},     {LOCALE_SPOSITIVESIGN, u""},
      {LOCALE_IDEFAULTANSICODEPAGE, u"1252"},
  };
  for (const Case& c : cases) EXPECT_EQ(Item(1033, c.type), c.value) << "item " << c.type;
}

TEST(LocaleTest, OtherLocalesGiveTheirOrdersCodePagesAndGroupings) {
  EXPECT_EQ(Item(1031, LOCALE_SSHORTDATE), CString(u"dd.MM.yyyy"));
  EXPECT_EQ(Item(1031, LOCALE_IDATE), CString(u"1"));
  EXPECT_EQ(Item(1031, LOCALE_IFIRSTDAYOFWEEK), CString(u"0"));
  EXPECT_EQ(Item(1031, LOCALE_ICURRENCY), CString(u"3"));
  EXPECT_EQ(Item(1031, LOCALE_INEGCURR), CString(u"8"));
  EXPECT_EQ(Item(1031, LOCALE_ITIME), CString(u"1"));
  EXPECT_EQ(Item(1041, LOCALE_IDATE), CString(u"2"));
  EXPECT_EQ(Item(1041, LOCALE_ICURRDIGITS), CString(u"0"));
  EXPECT_EQ(Item(1041, LOCALE_IDEFAULTANSICODEPAGE), CString(u"932"));
  EXPECT_EQ(Item(1042, LOCALE_ITIMEMARKPOSN), CString(u"1"));
  EXPECT_EQ(Item(1049, LOCALE_IDEFAULTANSICODEPAGE), CString(u"1251"));
  EXPECT_EQ(Item(1081, LOCALE_SGROUPING), CString(u"3;2;0"));
  EXPECT_EQ(Item(1081, LOCALE_IDEFAULTANSICODEPAGE), CString(u"0")) << "written only in Unicode";
}

TEST(LocaleTest, PatternsBecomeWindowsPicturesAndCodes) {
  struct Picture {
    CString icu;
    CString windows;
  } pictures[] = {
      {u"M/d/yy", u"M/d/yyyy"},          {u"EEEE, MMMM d, y", u"dddd, MMMM d, yyyy"},
      {u"EEE d LLL", u"ddd d MMM"},      {u"d MMMM y 'г'.", u"d MMMM yyyy 'г'."},
      {u"h:mm:ss a", u"h:mm:ss tt"},     {u"HH:mm:ss zzzz", u"HH:mm:ss "},
      {u"'o''clock' H", u"'o''clock' H"}, {u"G y", u"gg yyyy"},
  };
  for (const Picture& p : pictures) {
    EXPECT_EQ(platform::IcuPatternToWindowsPicture(p.icu), p.windows) << ToUtf8String(p.icu);
  }
  EXPECT_EQ(platform::NegativeCurrencyCode(u"\u00A4#,##0.00;(\u00A4#,##0.00)"), 0);
  EXPECT_EQ(platform::NegativeCurrencyCode(u"\u00A4#,##0.00"), 1);
  EXPECT_EQ(platform::NegativeCurrencyCode(u"#,##0.00\u00A0\u00A4"), 8);
  EXPECT_EQ(platform::NegativeCurrencyCode(u"\u00A4\u00A0#,##0.00"), 9);
  EXPECT_EQ(platform::NegativeCurrencyCode(u"#,##0.00 \u00A4;(#,##0.00 \u00A4)"), 15);
  EXPECT_EQ(platform::PositiveCurrencyCode(u"#,##0.00 \u00A4"), 3);
  EXPECT_EQ(platform::PositiveCurrencyCode(u"'x'\u00A4 #,##0.00"), 2);
  EXPECT_EQ(platform::NegativeNumberCode(u"#,##0.###"), 1);
  EXPECT_EQ(platform::NegativeNumberCode(u"#,##0.###;(#,##0.###)"), 0);
  EXPECT_EQ(platform::NegativeNumberCode(u"#,##0.###;#,##0.###-"), 3);
  EXPECT_EQ(platform::NegativeNumberCode(u"#;?#"), -1);
}

TEST(LocaleTest, TheUserLocaleComesFromTheEnvironment) {
  testing_support::ScopedEnv env;
  env.Unset("LC_ALL");
  env.Unset("LC_TIME");
  env.Set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(GetUserDefaultLCID(), 1031u);
  env.Set("LC_TIME", "ru_RU");
  EXPECT_EQ(GetUserDefaultLCID(), 1049u);
  env.Set("LC_ALL", "fr");
  EXPECT_EQ(GetUserDefaultLCID(), 1036u) << "a bare language takes its usual country";
  env.Set("LC_ALL", "C");
  EXPECT_EQ(GetUserDefaultLCID(), 1033u);
  env.Set("LC_ALL", "xx_YY");
  EXPECT_EQ(GetUserDefaultLCID(), 1033u);
  CString value;
  EXPECT_TRUE(platform::GetLocaleItem(LOCALE_USER_DEFAULT, LOCALE_SDATE, value));
  EXPECT_FALSE(platform::GetSystemLocaleList().empty());
}

}  // namespace
