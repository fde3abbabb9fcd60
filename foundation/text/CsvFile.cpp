// Encoding and separator choice of exchanged CSV files.
#include "foundation/text/CsvFile.h"

#include "foundation/text/Encoding.h"

CString GetCsvListSeparator() { return CString(u","); }

CStringA EncodeCsvFile(const CCsvDocument& document) {
  CString text(u"\uFEFF");
  text += document.ToText();
  return CStringToUtf8(text);
}

CString DecodeCsvFile(const CStringA& bytes) {
  if (IsUtf8Text(bytes)) {
    CStringA utf8 = bytes;
    StripUtf8Bom(utf8);
    return Utf8ToCString(utf8);
  }
  return MultiByteToCString(bytes, CP_ACP);
}

CString ChooseCsvSeparators(const CString& text, char16_t quoteChar) {
  // A separator inside a quoted field says nothing: a file written with
  // semicolons quotes every field that holds a comma.
  bool comma = false, tab = false, semicolon = false;
  bool quoted = false;
  for (char16_t c : text.view()) {
    if (c == quoteChar) {
      quoted = !quoted;
    } else if (!quoted) {
      comma = comma || c == u',';
      tab = tab || c == u'\t';
      semicolon = semicolon || c == u';';
    }
  }
  if (comma) return CString(u",");
  if (tab) return CString(u"\t");
  if (semicolon) return CString(u";");
  return CString(u",\t;");
}
