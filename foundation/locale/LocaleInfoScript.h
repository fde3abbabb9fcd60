// Locale settings of the generated application: the PHP text that fills
// $locale_info from a Windows locale, and three smaller locale readers.
#pragma once

#include "platform/CString.h"
#include "platform/Locale.h"

// The PHP assignments of $locale_info for the locale, written for files in the
// given code page. An item the locale lacks is written with the empty value.
CString BuildLocaleInfoScript(LCID locale, int codePage);

// The locale's short date as a date picture of MM, dd and yyyy joined by the
// locale's separator; "MM\dd\yyyy" for an order not recognised.
CString LocaleShortDatePattern(LCID locale);

// The texts before and after an amount in the locale's currency; always true.
bool GetCurrencyAffixes(LCID locale, CString& prefix, CString& suffix);

// The order of the locale's long date: 0 month-day-year, 1 day-month-year,
// 2 year-month-day, 3 year-day-month, -1 not recognised.
int GetLongDateOrder(LCID locale);
// The same for a long-date picture: text in apostrophes is literal, and a run
// of three or four d is the weekday's name.
int GetLongDateOrderOfPattern(const CString& pattern);
