// Small helpers the reader sources share: the test of a number that may go
// into SQL bare, and the texts of the readers' own failures.
#pragma once

#include "platform/CString.h"

namespace reader_support {

// Whether the text is a plain decimal number: an optional sign, digits with
// at most one decimal point, and an optional exponent. Nothing else may go
// into SQL without quotes.
bool IsPlainNumber(const CString& text);

// The string-table text, or the English text when the table has no entry.
CString ReaderText(unsigned id, const char16_t* english);

}  // namespace reader_support
