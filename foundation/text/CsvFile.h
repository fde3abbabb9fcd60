// CSV files as the label editor exchanges them: written as UTF-8 with a
// byte-order mark, read back in UTF-8 or the ANSI code page with the separator
// found in the text.
#pragma once

#include "foundation/text/Csv.h"
#include "platform/CString.h"

// The separator written on export. Linux has no per-user list separator, so it is
// the comma.
CString GetCsvListSeparator();

// The file's bytes: U+FEFF and the document's text, in UTF-8.
CStringA EncodeCsvFile(const CCsvDocument& document);

// The text of a file's bytes: UTF-8 (without its byte-order mark) when the bytes
// are UTF-8, else the ANSI code page.
CString DecodeCsvFile(const CStringA& bytes);

// The separators to read a decoded file with: the first of comma, tab and
// semicolon that occurs outside quoted fields, or all three when none does.
CString ChooseCsvSeparators(const CString& text, char16_t quoteChar = u'"');
