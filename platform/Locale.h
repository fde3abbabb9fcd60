// Windows locale information by locale number, as GetLocaleInfoW gives it,
// computed from ICU's locale data and written in the Windows conventions
// (format pictures such as "M/d/yyyy", position and sign codes, "3;0"
// groupings).
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
constexpr LCTYPE LOCALE_SGROUPING = 0x10;
constexpr LCTYPE LOCALE_IDIGITS = 0x11;
constexpr LCTYPE LOCALE_SCURRENCY = 0x14;
constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x16;
constexpr LCTYPE LOCALE_SMONTHOUSANDSEP = 0x17;
constexpr LCTYPE LOCALE_SMONGROUPING = 0x18;
constexpr LCTYPE LOCALE_ICURRDIGITS = 0x19;
constexpr LCTYPE LOCALE_ICURRENCY = 0x1B;
constexpr LCTYPE LOCALE_INEGCURR = 0x1C;
constexpr LCTYPE LOCALE_SDATE = 0x1D;
constexpr LCTYPE LOCALE_STIME = 0x1E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x20;
constexpr LCTYPE LOCALE_IDATE = 0x21;
constexpr LCTYPE LOCALE_ILDATE = 0x22;
constexpr LCTYPE LOCALE_ITIME = 0x23;
constexpr LCTYPE LOCALE_ICENTURY = 0x24;
constexpr LCTYPE LOCALE_ITLZERO = 0x25;
constexpr LCTYPE LOCALE_S1159 = 0x28;
constexpr LCTYPE LOCALE_S2359 = 0x29;
// Day names start with Monday.
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x2A;
constexpr LCTYPE LOCALE_SDAYNAME2 = 0x2B;
constexpr LCTYPE LOCALE_SDAYNAME3 = 0x2C;
constexpr LCTYPE LOCALE_SDAYNAME4 = 0x2D;
constexpr LCTYPE LOCALE_SDAYNAME5 = 0x2E;
constexpr LCTYPE LOCALE_SDAYNAME6 = 0x2F;
constexpr LCTYPE LOCALE_SDAYNAME7 = 0x30;
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x31;
constexpr LCTYPE LOCALE_SABBREVDAYNAME2 = 0x32;
constexpr LCTYPE LOCALE_SABBREVDAYNAME3 = 0x33;
constexpr LCTYPE LOCALE_SABBREVDAYNAME4 = 0x34;
constexpr LCTYPE LOCALE_SABBREVDAYNAME5 = 0x35;
constexpr LCTYPE LOCALE_SABBREVDAYNAME6 = 0x36;
constexpr LCTYPE LOCALE_SABBREVDAYNAME7 = 0x37;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x38;
constexpr LCTYPE LOCALE_SMONTHNAME2 = 0x39;
constexpr LCTYPE LOCALE_SMONTHNAME3 = 0x3A;
constexpr LCTYPE LOCALE_SMONTHNAME4 = 0x3B;
constexpr LCTYPE LOCALE_SMONTHNAME5 = 0x3C;
constexpr LCTYPE LOCALE_SMONTHNAME6 = 0x3D;
constexpr LCTYPE LOCALE_SMONTHNAME7 = 0x3E;
constexpr LCTYPE LOCALE_SMONTHNAME8 = 0x3F;
constexpr LCTYPE LOCALE_SMONTHNAME9 = 0x40;
constexpr LCTYPE LOCALE_SMONTHNAME10 = 0x41;
constexpr LCTYPE LOCALE_SMONTHNAME11 = 0x42;
constexpr LCTYPE LOCALE_SMONTHNAME12 = 0x43;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x44;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME2 = 0x45;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME3 = 0x46;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME4 = 0x47;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME5 = 0x48;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME6 = 0x49;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME7 = 0x4A;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME8 = 0x4B;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME9 = 0x4C;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME10 = 0x4D;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME11 = 0x4E;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME12 = 0x4F;
constexpr LCTYPE LOCALE_SPOSITIVESIGN = 0x50;
constexpr LCTYPE LOCALE_SNEGATIVESIGN = 0x51;
constexpr LCTYPE LOCALE_SISO639LANGNAME = 0x59;
constexpr LCTYPE LOCALE_SISO3166CTRYNAME = 0x5A;
constexpr LCTYPE LOCALE_SENGLISHLANGUAGENAME = 0x1001;
constexpr LCTYPE LOCALE_SENGLISHCOUNTRYNAME = 0x1002;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
constexpr LCTYPE LOCALE_ITIMEMARKPOSN = 0x1005;
constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;
constexpr LCTYPE LOCALE_INEGNUMBER = 0x1010;

// The user's locale: from LC_ALL, LC_TIME or LANG; English (United States)
// when none names a locale the data knows.
LCID GetUserDefaultLCID();

// Copies the item's value and a terminating zero into the buffer and returns
// the count written, terminator included. With cchData 0 returns the size
// needed. 0 when the locale or the item is unknown or the buffer is too small.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int cchData);

namespace platform {

// The item's value; false when the locale or the item is unknown. An item the
// data has no value for (an empty currency symbol, say) gives true and "".
bool GetLocaleItem(LCID locale, LCTYPE type, CString& value);

struct SystemLocaleEntry {
  LCID lcid = 0;
  CString name;          // ICU's name, for example "en_US"
  UINT ansiCodePage = 0; // 0 for locales written only in Unicode
};

// Every specific locale with a Windows locale number, by ascending number.
const std::vector<SystemLocaleEntry>& GetSystemLocaleList();

// Picture conversions, exposed for their tests: an ICU date or time pattern
// as a Windows format picture, and an ICU number pattern's negative form as a
// Windows negative-number or negative-currency code (-1 when unknown).
CString IcuPatternToWindowsPicture(const CString& pattern);
int NegativeCurrencyCode(const CString& icuPattern);
int PositiveCurrencyCode(const CString& icuPattern);
int NegativeNumberCode(const CString& icuPattern);

}  // namespace platform
