// The system's locale list and the web names of code pages.
#include "foundation/locale/SystemLocales.h"

#include "platform/Locale.h"

const std::vector<SystemLocale>& GetSystemLocales() {
  static const std::vector<SystemLocale> locales = [] {
    std::vector<SystemLocale> list;
    for (const platform::SystemLocaleEntry& entry : platform::GetSystemLocaleList()) {
      list.push_back({FormatString(u"%u", entry.lcid), entry.name, entry.ansiCodePage});
    }
    return list;
  }();
  return locales;
}

SystemLocale FindSystemLocale(CString id) {
  for (const SystemLocale& locale : GetSystemLocales()) {
    if (locale.id == id) return locale;
  }
  return SystemLocale();
}

CString GetWebCharsetName(int codePage) {
  struct Entry {
    int codePage;
    const char16_t* name;
  };
  static constexpr Entry kNames[] = {
      {437, u"IBM437"},          {720, u"DOS-720"},          {737, u"ibm737"},
      {775, u"ibm775"},          {850, u"ibm850"},           {852, u"ibm852"},
      {855, u"IBM855"},          {857, u"ibm857"},           {860, u"IBM860"},
      {861, u"ibm861"},          {862, u"DOS-862"},          {863, u"IBM863"},
      {864, u"IBM864"},          {865, u"IBM865"},           {866, u"cp866"},
      {869, u"ibm869"},          {874, u"windows-874"},      {932, u"shift_jis"},
      {936, u"gb2312"},          {949, u"ks_c_5601-1987"},   {950, u"big5"},
      {1200, u"utf-16"},         {1201, u"unicodeFFFE"},     {1250, u"windows-1250"},
      {1251, u"windows-1251"},   {1252, u"windows-1252"},    {1253, u"windows-1253"},
      {1254, u"windows-1254"},   {1255, u"windows-1255"},    {1256, u"windows-1256"},
      {1257, u"windows-1257"},   {1258, u"windows-1258"},    {1361, u"Johab"},
      {10000, u"macintosh"},     {12000, u"utf-32"},         {20127, u"us-ascii"},
      {20866, u"koi8-r"},        {20932, u"EUC-JP"},         {21866, u"koi8-u"},
      {28591, u"iso-8859-1"},    {28592, u"iso-8859-2"},     {28593, u"iso-8859-3"},
      {28594, u"iso-8859-4"},    {28595, u"iso-8859-5"},     {28596, u"iso-8859-6"},
      {28597, u"iso-8859-7"},    {28598, u"iso-8859-8"},     {28599, u"iso-8859-9"},
      {28603, u"iso-8859-13"},   {28605, u"iso-8859-15"},    {38598, u"iso-8859-8-i"},
      {50220, u"iso-2022-jp"},   {50221, u"csISO2022JP"},    {50222, u"iso-2022-jp"},
      {50225, u"iso-2022-kr"},   {51932, u"euc-jp"},         {51936, u"EUC-CN"},
      {51949, u"euc-kr"},        {52936, u"hz-gb-2312"},     {54936, u"GB18030"},
      {65000, u"utf-7"},         {65001, u"utf-8"},
  };
  for (const Entry& e : kNames) {
    if (e.codePage == codePage) return e.name;
  }
  return CString();
}
