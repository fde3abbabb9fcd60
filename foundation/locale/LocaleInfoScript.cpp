// The locale block of the generated application and the small locale readers.
#include "foundation/locale/LocaleInfoScript.h"

#include <vector>

#include "foundation/text/StringBuffer.h"

namespace {

// The value of a locale item read into a buffer of the given size; empty when
// the item cannot be read or does not fit.
CString ReadItem(LCID locale, LCTYPE type, int capacity) {
  std::u16string buffer(static_cast<size_t>(capacity), u'\0');
  int written = GetLocaleInfoW(locale, type, buffer.data(), capacity);
  if (written <= 0) return CString();
  buffer.resize(static_cast<size_t>(written - 1));
  return CString(std::move(buffer));
}

// The escaping of a PHP double-quoted string: backslash, double quote and
// dollar sign each behind a backslash.
CString EscapeLocaleValue(const CString& value) {
  CString escaped;
  for (int i = 0; i < value.GetLength(); ++i) {
    char16_t c = value[i];
    if (c == u'\\' || c == u'"' || c == u'$') escaped.AppendChar(u'\\');
    escaped.AppendChar(c);
  }
  return escaped;
}

struct Item {
  const char16_t* key;
  LCTYPE type;
};

struct Section {
  const char16_t* title;  // null for the untitled head section
  std::vector<Item> items;
};

std::vector<Section> Sections() {
  std::vector<Section> sections = {
      {nullptr, {{u"LOCALE_LANGNAME", LOCALE_SISO639LANGNAME}, {u"LOCALE_CTRYNAME", LOCALE_SISO3166CTRYNAME}}},
      {u"date settings",
       {{u"LOCALE_ICENTURY", LOCALE_ICENTURY},
        {u"LOCALE_IDATE", LOCALE_IDATE},
        {u"LOCALE_ILDATE", LOCALE_ILDATE},
        {u"LOCALE_SDATE", LOCALE_SDATE},
        {u"LOCALE_SLONGDATE", LOCALE_SLONGDATE},
        {u"LOCALE_SSHORTDATE", LOCALE_SSHORTDATE}}},
      {u"weekday names", {{u"LOCALE_IFIRSTDAYOFWEEK", LOCALE_IFIRSTDAYOFWEEK}}},
      {u"month names", {}},
      {u"time settings",
       {{u"LOCALE_ITIME", LOCALE_ITIME},
        {u"LOCALE_ITIMEMARKPOSN", LOCALE_ITIMEMARKPOSN},
        {u"LOCALE_ITLZERO", LOCALE_ITLZERO},
        {u"LOCALE_S1159", LOCALE_S1159},
        {u"LOCALE_S2359", LOCALE_S2359},
        {u"LOCALE_STIME", LOCALE_STIME},
        {u"LOCALE_STIMEFORMAT", LOCALE_STIMEFORMAT}}},
      {u"currency settings",
       {{u"LOCALE_ICURRDIGITS", LOCALE_ICURRDIGITS},
        {u"LOCALE_ICURRENCY", LOCALE_ICURRENCY},
        {u"LOCALE_INEGCURR", LOCALE_INEGCURR},
        {u"LOCALE_SCURRENCY", LOCALE_SCURRENCY},
        {u"LOCALE_SMONDECIMALSEP", LOCALE_SMONDECIMALSEP},
        {u"LOCALE_SMONGROUPING", LOCALE_SMONGROUPING},
        {u"LOCALE_SMONTHOUSANDSEP", LOCALE_SMONTHOUSANDSEP}}},
      {u"numbers formatting settings",
       {{u"LOCALE_IDIGITS", LOCALE_IDIGITS},
        {u"LOCALE_INEGNUMBER", LOCALE_INEGNUMBER},
        {u"LOCALE_SDECIMAL", LOCALE_SDECIMAL},
        {u"LOCALE_SGROUPING", LOCALE_SGROUPING},
        {u"LOCALE_SNEGATIVESIGN", LOCALE_SNEGATIVESIGN},
        {u"LOCALE_SPOSITIVESIGN", LOCALE_SPOSITIVESIGN},
        {u"LOCALE_STHOUSAND", LOCALE_STHOUSAND}}},
  };
  // The name items are numbered; their keys are the constants' names.
  static const char16_t* const kDayKeys[] = {u"LOCALE_SDAYNAME1", u"LOCALE_SDAYNAME2", u"LOCALE_SDAYNAME3",
                                             u"LOCALE_SDAYNAME4", u"LOCALE_SDAYNAME5", u"LOCALE_SDAYNAME6",
                                             u"LOCALE_SDAYNAME7"};
  static const char16_t* const kShortDayKeys[] = {
      u"LOCALE_SABBREVDAYNAME1", u"LOCALE_SABBREVDAYNAME2", u"LOCALE_SABBREVDAYNAME3", u"LOCALE_SABBREVDAYNAME4",
      u"LOCALE_SABBREVDAYNAME5", u"LOCALE_SABBREVDAYNAME6", u"LOCALE_SABBREVDAYNAME7"};
  static const char16_t* const kMonthKeys[] = {
      u"LOCALE_SMONTHNAME1", u"LOCALE_SMONTHNAME2", u"LOCALE_SMONTHNAME3",  u"LOCALE_SMONTHNAME4",
      u"LOCALE_SMONTHNAME5", u"LOCALE_SMONTHNAME6", u"LOCALE_SMONTHNAME7",  u"LOCALE_SMONTHNAME8",
      u"LOCALE_SMONTHNAME9", u"LOCALE_SMONTHNAME10", u"LOCALE_SMONTHNAME11", u"LOCALE_SMONTHNAME12"};
  static const char16_t* const kShortMonthKeys[] = {
      u"LOCALE_SABBREVMONTHNAME1",  u"LOCALE_SABBREVMONTHNAME2",  u"LOCALE_SABBREVMONTHNAME3",
      u"LOCALE_SABBREVMONTHNAME4",  u"LOCALE_SABBREVMONTHNAME5",  u"LOCALE_SABBREVMONTHNAME6",
      u"LOCALE_SABBREVMONTHNAME7",  u"LOCALE_SABBREVMONTHNAME8",  u"LOCALE_SABBREVMONTHNAME9",
      u"LOCALE_SABBREVMONTHNAME10", u"LOCALE_SABBREVMONTHNAME11", u"LOCALE_SABBREVMONTHNAME12"};
  for (LCTYPE i = 0; i < 7; ++i) sections[2].items.push_back({kDayKeys[i], LOCALE_SDAYNAME1 + i});
  for (LCTYPE i = 0; i < 7; ++i) sections[2].items.push_back({kShortDayKeys[i], LOCALE_SABBREVDAYNAME1 + i});
  for (LCTYPE i = 0; i < 12; ++i) sections[3].items.push_back({kMonthKeys[i], LOCALE_SMONTHNAME1 + i});
  for (LCTYPE i = 0; i < 12; ++i) sections[3].items.push_back({kShortMonthKeys[i], LOCALE_SABBREVMONTHNAME1 + i});
  return sections;
}

}  // namespace

CString BuildLocaleInfoScript(LCID locale, int codePage) {
  static const std::vector<Section> kSections = Sections();
  CStringBuffer text(1023);
  text += u"//\tlocale settings\n\n$locale_info = array();\r\n\r\n";
  for (const Section& section : kSections) {
    if (section.title) text.AppendString(FormatString(u"//\t%s\r\n", section.title));
    for (const Item& item : section.items) {
      CString value = ReadItem(locale, item.type, 1000);
      // These code pages cannot hold the won or yen sign alone; the
      // generated pages show them doubled, as they have always been.
      if (item.type == LOCALE_SCURRENCY && value.GetLength() == 1 &&
          ((codePage == 949 && value[0] == 0x20A9) || (codePage == 932 && value[0] == 0x00A5))) {
        value += value;
      }
      text.AppendString(FormatString(u"$locale_info[\"%s\"]=\"%s\";\r\n", item.key, EscapeLocaleValue(value)));
    }
  }
  CString script;
  text.CopyTo(script);
  return script;
}

CString LocaleShortDatePattern(LCID locale) {
  CString order = ReadItem(locale, LOCALE_IDATE, 100);
  CString separator = ReadItem(locale, LOCALE_SDATE, 10);
  if (order == u"0") return u"MM" + separator + u"dd" + separator + u"yyyy";
  if (order == u"1") return u"dd" + separator + u"MM" + separator + u"yyyy";
  if (order == u"2") return u"yyyy" + separator + u"MM" + separator + u"dd";
  return u"MM\\dd\\yyyy";
}

bool GetCurrencyAffixes(LCID locale, CString& prefix, CString& suffix) {
  CString position = ReadItem(locale, LOCALE_ICURRENCY, 50);
  CString symbol = ReadItem(locale, LOCALE_SCURRENCY, 50);
  switch (position.GetAt(0)) {
    case u'0':
      prefix = symbol;
      suffix.Empty();
      break;
    case u'1':
      prefix.Empty();
      suffix = symbol;
      break;
    case u'2':
      prefix = symbol + u" ";
      suffix.Empty();
      break;
    case u'3':
      prefix.Empty();
      suffix = u" " + symbol;
      break;
    default:
      break;
  }
  return true;
}

int GetLongDateOrder(LCID locale) {
  char16_t buffer[100];
  int written = GetLocaleInfoW(locale, LOCALE_SLONGDATE, buffer, 100);
  if (written <= 0) return -1;
  return GetLongDateOrderOfPattern(CString(buffer, written - 1));
}

int GetLongDateOrderOfPattern(const CString& pattern) {
  int year = -1, month = -1, day = -1;
  bool literal = false;
  for (int i = 0; i < pattern.GetLength();) {
    char16_t c = pattern[i];
    if (c == u'\'') {
      literal = !literal;
      ++i;
      continue;
    }
    if (literal) {
      ++i;
      continue;
    }
    if (c == u'y' && year < 0) year = i;
    if (c == u'M' && month < 0) month = i;
    if (c == u'd') {
      int run = 0;
      while (i + run < pattern.GetLength() && pattern[i + run] == u'd') ++run;
      // A run of three or four is the weekday's name.
      if (run <= 2 && day < 0) day = i;
      i += run;
      continue;
    }
    ++i;
  }
  if (year < 0 || month < 0 || day < 0) return -1;
  if (day < month && month < year) return 1;
  if (month < day && day < year) return 0;
  if (year < month && month < day) return 2;
  if (year < day && day < month) return 3;
  return -1;
}
