// The locales of the system, for choosing a project's code page, and the web
// character-set names of code pages.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct SystemLocale {
  CString id;             // the Windows locale number, decimal
  CString name;           // for example "en_US"
  UINT ansiCodePage = 0;  // 0 for a locale written only in Unicode
};

// Every locale the system knows, by ascending number.
const std::vector<SystemLocale>& GetSystemLocales();
// The locale whose number text equals the given text; an empty record when none.
SystemLocale FindSystemLocale(CString id);

// The character-set name that web pages declare for a code page ("utf-8",
// "windows-1251", "shift_jis"...); empty for a code page without one.
CString GetWebCharsetName(int codePage);
