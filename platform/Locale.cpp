// Windows locale items from ICU's locale data, computed once per locale.
#include "platform/Locale.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>

namespace platform {

namespace {

CString FromIcu(const icu::UnicodeString& s) {
  return CString(std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<size_t>(s.length())));
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsBlank(char16_t c) { return c == u' ' || c == 0x00A0 || c == 0x202F; }

// Windows writes the minus as the hyphen-minus, and Japan's yen as U+00A5.
CString WindowsSign(CString s) {
  s.Replace(u"\u2212", u"-");
  return s;
}

CString WindowsCurrency(CString s) {
  s.Replace(u"\uFFE5", u"\u00A5");
  return s;
}

// The positive or negative sub-pattern of an ICU number pattern.
CString SubPattern(const CString& pattern, bool negative) {
  int semicolon = -1;
  bool quoted = false;
  for (int i = 0; i < pattern.GetLength(); ++i) {
    if (pattern[i] == u'\'') quoted = !quoted;
    if (pattern[i] == u';' && !quoted) {
      semicolon = i;
      break;
    }
  }
  if (semicolon < 0) return negative ? CString(u"-") + pattern : pattern;
  return negative ? pattern.Mid(semicolon + 1) : pattern.Left(semicolon);
}

// A pattern's shape: 'n' for the number, 'C' for the currency sign, blanks,
// signs and parentheses; everything else left out.
CString Shape(const CString& pattern) {
  CString shape;
  bool quoted = false;
  for (int i = 0; i < pattern.GetLength(); ++i) {
    char16_t c = pattern[i];
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    char16_t token = 0;
    if (c == u'#' || c == u'0' || c == u',' || c == u'.' || c == u'@' || (c >= u'1' && c <= u'9')) {
      token = u'n';
    } else if (c == 0x00A4) {
      token = u'C';
    } else if (IsBlank(c)) {
      token = u' ';
    } else if (c == u'-' || c == u'(' || c == u')') {
      token = c;
    }
    if (token && !(shape.GetLength() > 0 && shape[shape.GetLength() - 1] == token && (token == u'n' || token == u'C'))) {
      shape.AppendChar(token);
    }
  }
  return shape;
}

int CodeOf(const CString& shape, std::initializer_list<const char16_t*> shapes) {
  int code = 0;
  for (const char16_t* s : shapes) {
    if (shape == s) return code;
    ++code;
  }
  return -1;
}

struct Grouping {
  int primary = 0;
  int secondary = 0;
};

Grouping GroupingOf(const CString& pattern) {
  CString positive = SubPattern(pattern, false);
  int end = positive.Find(u'.');
  if (end < 0) {
    end = positive.GetLength();
    while (end > 0 && !(positive[end - 1] == u'#' || positive[end - 1] == u'0')) --end;
  }
  std::vector<int> commas;
  for (int i = 0; i < end; ++i) {
    if (positive[i] == u',') commas.push_back(i);
  }
  Grouping g;
  if (commas.empty()) return g;
  g.primary = end - commas.back() - 1;
  if (commas.size() >= 2) g.secondary = commas.back() - commas[commas.size() - 2] - 1;
  return g;
}

CString GroupingText(const Grouping& g) {
  if (g.primary <= 0) return u"0";
  if (g.secondary <= 0 || g.secondary == g.primary) return FormatString(u"%d;0", g.primary);
  return FormatString(u"%d;%d;0", g.primary, g.secondary);
}

// 0 month-day-year, 1 day-month-year, 2 year-month-day; by the first day,
// month and year fields of an ICU pattern.
int DateOrder(const CString& pattern) {
  int day = -1, month = -1, year = -1;
  bool quoted = false;
  for (int i = 0; i < pattern.GetLength(); ++i) {
    char16_t c = pattern[i];
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == u'd' && day < 0) day = i;
    if ((c == u'M' || c == u'L') && month < 0) month = i;
    if ((c == u'y' || c == u'Y' || c == u'u') && year < 0) year = i;
  }
  if (year >= 0 && (month < 0 || year < month) && (day < 0 || year < day)) return 2;
  if (day >= 0 && month >= 0 && day < month) return 1;
  return 0;
}

// The literal between the first field of one of the letters and the field
// that follows it.
CString SeparatorAfter(const CString& pattern, const char16_t* letters) {
  bool quoted = false;
  int i = 0;
  for (; i < pattern.GetLength(); ++i) {
    char16_t c = pattern[i];
    if (c == u'\'') quoted = !quoted;
    if (!quoted && std::u16string_view(letters).find(c) != std::u16string_view::npos) break;
  }
  if (i >= pattern.GetLength()) return CString();
  char16_t letter = pattern[i];
  while (i < pattern.GetLength() && pattern[i] == letter) ++i;
  CString separator;
  for (; i < pattern.GetLength() && !IsAsciiLetter(pattern[i]); ++i) {
    if (pattern[i] != u'\'') separator.AppendChar(pattern[i]);
  }
  return separator;
}

UINT AnsiCodePageOf(const icu::Locale& locale) {
  std::string language = locale.getLanguage();
  std::string script = locale.getScript();
  std::string country = locale.getCountry();
  if (script.empty()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale full = locale;
    full.addLikelySubtags(status);
    if (U_SUCCESS(status)) script = full.getScript();
  }
  if (language == "th") return 874;
  if (language == "ja") return 932;
  if (language == "ko") return 949;
  if (language == "zh") return script == "Hant" ? 950 : 936;
  if (language == "el") return 1253;
  if (language == "he") return 1255;
  if (language == "vi") return 1258;
  if (language == "et" || language == "lv" || language == "lt") return 1257;
  for (const char* l : {"ar", "fa", "ur", "ps", "ug", "sd", "ckb"}) {
    if (language == l) return 1256;
  }
  if (script == "Cyrl") return 1251;
  for (const char* l : {"tr", "az", "uz"}) {
    if (language == l) return 1254;
  }
  for (const char* l : {"cs", "hu", "pl", "ro", "sk", "sl", "sq", "hr", "bs", "sr", "hsb", "dsb", "tk"}) {
    if (language == l) return 1250;
  }
  if (script == "Latn") return 1252;
  return 0;
}

using LocaleItems = std::map<LCTYPE, CString>;

std::shared_ptr<const LocaleItems> ComputeItems(LCID lcid) {
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = uloc_getLocaleForLCID(lcid, name, sizeof name, &status);
  if (U_FAILURE(status) || length <= 0) return nullptr;
  icu::Locale locale(name);
  if (locale.isBogus()) return nullptr;

  auto items = std::make_shared<LocaleItems>();
  LocaleItems& it = *items;
  it[LOCALE_SISO639LANGNAME] = CString(std::string_view(locale.getLanguage()));
  it[LOCALE_SISO3166CTRYNAME] = CString(std::string_view(locale.getCountry()));
  icu::UnicodeString display;
  it[LOCALE_SENGLISHLANGUAGENAME] = FromIcu(locale.getDisplayLanguage(icu::Locale::getEnglish(), display));
  it[LOCALE_SENGLISHCOUNTRYNAME] = FromIcu(locale.getDisplayCountry(icu::Locale::getEnglish(), display));
  it[LOCALE_IDEFAULTANSICODEPAGE] = FormatString(u"%u", AnsiCodePageOf(locale));

  auto patternOf = [](icu::DateFormat* format) {
    icu::UnicodeString pattern;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
    return FromIcu(pattern);
  };
  std::unique_ptr<icu::DateFormat> shortDate(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  std::unique_ptr<icu::DateFormat> longDate(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
  std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
  CString shortPattern = shortDate ? patternOf(shortDate.get()) : CString();
  CString longPattern = longDate ? patternOf(longDate.get()) : CString();
  CString timePattern = time ? patternOf(time.get()) : CString();
  // Windows pictures separate their parts with plain blanks.
  for (CString* pattern : {&shortPattern, &longPattern, &timePattern}) {
    pattern->Replace(u'\u00A0', u' ');
    pattern->Replace(u'\u202F', u' ');
  }

  it[LOCALE_SSHORTDATE] = IcuPatternToWindowsPicture(shortPattern);
  it[LOCALE_SLONGDATE] = IcuPatternToWindowsPicture(longPattern);
  it[LOCALE_SDATE] = SeparatorAfter(shortPattern, u"dMLyYu");
  it[LOCALE_IDATE] = FormatString(u"%d", DateOrder(shortPattern));
  it[LOCALE_ILDATE] = FormatString(u"%d", DateOrder(longPattern));
  // Short dates are written with four-digit years.
  it[LOCALE_ICENTURY] = u"1";

  bool hour24 = timePattern.FindOneOf(u"Hk") >= 0;
  int hourAt = timePattern.FindOneOf(u"hHkK");
  int markAt = timePattern.Find(u'a');
  it[LOCALE_ITIME] = hour24 ? u"1" : u"0";
  it[LOCALE_ITLZERO] = (hourAt >= 0 && timePattern[hourAt + 1] == timePattern[hourAt]) ? u"1" : u"0";
  it[LOCALE_ITIMEMARKPOSN] = (markAt >= 0 && hourAt >= 0 && markAt < hourAt) ? u"1" : u"0";
  it[LOCALE_STIME] = SeparatorAfter(timePattern, u"hHkK");
  it[LOCALE_STIMEFORMAT] = IcuPatternToWindowsPicture(timePattern);

  status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  if (U_SUCCESS(status)) {
    int32_t count = 0;
    const icu::UnicodeString* days =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    const icu::UnicodeString* shortDays =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
    // ICU counts from Sunday at 1; Windows names Monday first.
    if (count >= 8) {
      for (int i = 0; i < 7; ++i) {
        int icuDay = (i + 1) % 7 + 1;
        it[LOCALE_SDAYNAME1 + i] = FromIcu(days[icuDay]);
        it[LOCALE_SABBREVDAYNAME1 + i] = FromIcu(shortDays[icuDay]);
      }
    }
    const icu::UnicodeString* months =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    int32_t shortCount = 0;
    const icu::UnicodeString* shortMonths =
        symbols.getMonths(shortCount, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
    for (int i = 0; i < 12 && i < count && i < shortCount; ++i) {
      it[LOCALE_SMONTHNAME1 + i] = FromIcu(months[i]);
      it[LOCALE_SABBREVMONTHNAME1 + i] = FromIcu(shortMonths[i]);
    }
    const icu::UnicodeString* marks = symbols.getAmPmStrings(count);
    if (count >= 2) {
      it[LOCALE_S1159] = FromIcu(marks[0]);
      it[LOCALE_S2359] = FromIcu(marks[1]);
    }
  }

  status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
  if (U_SUCCESS(status) && calendar) {
    int first = static_cast<int>(calendar->getFirstDayOfWeek());
    it[LOCALE_IFIRSTDAYOFWEEK] = FormatString(u"%d", (first + 5) % 7);
  }

  status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols numberSymbols(locale, status);
  if (U_SUCCESS(status)) {
    using S = icu::DecimalFormatSymbols;
    it[LOCALE_SDECIMAL] = FromIcu(numberSymbols.getSymbol(S::kDecimalSeparatorSymbol));
    it[LOCALE_STHOUSAND] = FromIcu(numberSymbols.getSymbol(S::kGroupingSeparatorSymbol));
    it[LOCALE_SNEGATIVESIGN] = WindowsSign(FromIcu(numberSymbols.getSymbol(S::kMinusSignSymbol)));
    // Windows leaves the positive sign empty: numbers are written without it.
    it[LOCALE_SPOSITIVESIGN] = CString();
    it[LOCALE_SCURRENCY] = WindowsCurrency(FromIcu(numberSymbols.getSymbol(S::kCurrencySymbol)));
    it[LOCALE_SMONDECIMALSEP] = FromIcu(numberSymbols.getSymbol(S::kMonetarySeparatorSymbol));
    it[LOCALE_SMONTHOUSANDSEP] = FromIcu(numberSymbols.getSymbol(S::kMonetaryGroupingSeparatorSymbol));
  }

  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
  if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(number.get()); U_SUCCESS(status) && decimal) {
    icu::UnicodeString pattern;
    decimal->toPattern(pattern);
    CString p = FromIcu(pattern);
    it[LOCALE_SGROUPING] = GroupingText(GroupingOf(p));
    int code = NegativeNumberCode(p);
    it[LOCALE_INEGNUMBER] = FormatString(u"%d", code < 0 ? 1 : code);
  }
  // Windows shows two decimals in numbers whatever the locale.
  it[LOCALE_IDIGITS] = u"2";

  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> currency(icu::NumberFormat::createInstance(locale, UNUM_CURRENCY, status));
  if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(currency.get()); U_SUCCESS(status) && decimal) {
    icu::UnicodeString pattern;
    decimal->toPattern(pattern);
    CString p = FromIcu(pattern);
    it[LOCALE_SMONGROUPING] = GroupingText(GroupingOf(p));
    it[LOCALE_ICURRDIGITS] = FormatString(u"%d", decimal->getMaximumFractionDigits());
    int positive = PositiveCurrencyCode(p);
    int negative = NegativeCurrencyCode(p);
    it[LOCALE_ICURRENCY] = FormatString(u"%d", positive < 0 ? 0 : positive);
    it[LOCALE_INEGCURR] = FormatString(u"%d", negative < 0 ? 1 : negative);
  }
  return items;
}

std::shared_ptr<const LocaleItems> ItemsOf(LCID lcid) {
  static std::mutex mutex;
  static std::map<LCID, std::shared_ptr<const LocaleItems>> cache;
  std::lock_guard lock(mutex);
  auto found = cache.find(lcid);
  if (found != cache.end()) return found->second;
  auto items = ComputeItems(lcid);
  cache[lcid] = items;
  return items;
}

LCID LcidOfName(std::string name) {
  size_t cut = name.find_first_of(".@");
  if (cut != std::string::npos) name.resize(cut);
  if (name.empty() || name == "C" || name == "POSIX") return 0;
  LCID lcid = uloc_getLCID(name.c_str());
  // A bare language gives a neutral number; Windows users have a specific
  // one: that of the language's usual country.
  if (lcid != 0 && (lcid >> 10) == 0) {
    char full[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_addLikelySubtags(name.c_str(), full, sizeof full, &status);
    if (U_FAILURE(status)) return 0;
    icu::Locale likely(full);
    std::string specific = std::string(likely.getLanguage()) + "_" + likely.getCountry();
    lcid = uloc_getLCID(specific.c_str());
    if ((lcid >> 10) == 0) lcid = 0;
  }
  return lcid;
}

}  // namespace

CString IcuPatternToWindowsPicture(const CString& pattern) {
  CString out;
  int n = pattern.GetLength();
  for (int i = 0; i < n;) {
    char16_t c = pattern[i];
    if (c == u'\'') {
      // A quoted literal stays quoted; '' is an apostrophe in both forms.
      int j = i + 1;
      while (j < n) {
        if (pattern[j] == u'\'') {
          if (j + 1 < n && pattern[j + 1] == u'\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      out.Append(pattern.Mid(i, j - i + 1));
      i = j + 1;
      continue;
    }
    if (!IsAsciiLetter(c)) {
      out.AppendChar(c);
      ++i;
      continue;
    }
    int run = 1;
    while (i + run < n && pattern[i + run] == c) ++run;
    auto repeat = [&](char16_t letter, int count) { out.Append(CString(letter, count)); };
    switch (c) {
      case u'y':
      case u'Y':
      case u'u':
        repeat(u'y', 4);
        break;
      case u'M':
      case u'L':
        repeat(u'M', run > 4 ? 4 : run);
        break;
      case u'd':
        repeat(u'd', run > 2 ? 2 : run);
        break;
      case u'E':
      case u'c':
      case u'e':
        repeat(u'd', run >= 4 ? 4 : 3);
        break;
      case u'G':
        repeat(u'g', 2);
        break;
      case u'h':
      case u'K':
        repeat(u'h', run > 2 ? 2 : run);
        break;
      case u'H':
      case u'k':
        repeat(u'H', run > 2 ? 2 : run);
        break;
      case u'm':
        repeat(u'm', run > 2 ? 2 : run);
        break;
      case u's':
        repeat(u's', run > 2 ? 2 : run);
        break;
      case u'a':
      case u'b':
      case u'B':
        repeat(u't', 2);
        break;
      default:
        break;  // fields Windows pictures have no letter for
    }
    i += run;
  }
  return out;
}

int PositiveCurrencyCode(const CString& icuPattern) {
  return CodeOf(Shape(SubPattern(icuPattern, false)), {u"Cn", u"nC", u"C n", u"n C"});
}

int NegativeCurrencyCode(const CString& icuPattern) {
  return CodeOf(Shape(SubPattern(icuPattern, true)),
                {u"(Cn)", u"-Cn", u"C-n", u"Cn-", u"(nC)", u"-nC", u"n-C", u"nC-", u"-n C", u"-C n", u"n C-",
                 u"C n-", u"C -n", u"n- C", u"(C n)", u"(n C)"});
}

int NegativeNumberCode(const CString& icuPattern) {
  return CodeOf(Shape(SubPattern(icuPattern, true)), {u"(n)", u"-n", u"- n", u"n-", u"n -"});
}

bool GetLocaleItem(LCID locale, LCTYPE type, CString& value) {
  if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0) locale = GetUserDefaultLCID();
  auto items = ItemsOf(locale);
  if (!items) return false;
  auto found = items->find(type);
  if (found == items->end()) return false;
  value = found->second;
  return true;
}

const std::vector<SystemLocaleEntry>& GetSystemLocaleList() {
  static const std::vector<SystemLocaleEntry> list = [] {
    std::map<LCID, SystemLocaleEntry> byNumber;
    int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
      LCID lcid = uloc_getLCID(uloc_getAvailable(i));
      if (lcid == 0 || (lcid >> 10) == 0 || byNumber.count(lcid)) continue;
      // Several names share a number; the number's own name stands for it.
      char name[ULOC_FULLNAME_CAPACITY] = {};
      UErrorCode status = U_ZERO_ERROR;
      if (uloc_getLocaleForLCID(lcid, name, sizeof name, &status) <= 0 || U_FAILURE(status)) continue;
      SystemLocaleEntry entry;
      entry.lcid = lcid;
      entry.name = CString(std::string_view(name));
      entry.ansiCodePage = AnsiCodePageOf(icu::Locale(name));
      byNumber[lcid] = entry;
    }
    std::vector<SystemLocaleEntry> entries;
    for (auto& [lcid, entry] : byNumber) entries.push_back(entry);
    return entries;
  }();
  return list;
}

}  // namespace platform

LCID GetUserDefaultLCID() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    LCID lcid = platform::LcidOfName(value);
    return lcid ? lcid : 1033;
  }
  return 1033;
}

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int cchData) {
  CString value;
  if (cchData < 0 || !platform::GetLocaleItem(locale, type, value)) return 0;
  int needed = value.GetLength() + 1;
  if (cchData == 0) return needed;
  if (!buffer || cchData < needed) return 0;
  std::copy(value.GetString(), value.GetString() + needed, buffer);
  return needed;
}
