// Helpers shared by the reader sources.
#include "db/readers/ReaderSupport.h"

#include "foundation/text/ResourceStrings.h"

namespace reader_support {

bool IsPlainNumber(const CString& text) {
  auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  int i = 0;
  int n = text.GetLength();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  int digits = 0;
  while (i < n && isDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    int exponent = 0;
    while (i < n && isDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

CString ReaderText(unsigned id, const char16_t* english) {
  CString text = LoadResourceString(id);
  return text.IsEmpty() ? CString(english) : text;
}

}  // namespace reader_support
