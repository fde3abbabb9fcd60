// Helpers the readers of ODBC-served engines share: choosing the engine's
// driver among the installed ones, the custom form of a stored string, and
// the test of a binary value that may stand bare in SQL.
#pragma once

#include <vector>

#include "platform/CString.h"

class DBInfoFetcher;

// The driver named `fullName` (any letter case), else the first whose name
// holds `word` (upper case); empty when none does.
CString ChooseDriverByName(const std::vector<CString>& drivers, const CString& fullName, const CString& word);

// A "custom" or "odbcdsn" string as it is, any other through the reader's
// BuildConnectionString; empty for a string without parts.
CString CustomConnectionOf(DBInfoFetcher& reader, const CString& connectionString);

// Whether every character is a hexadecimal digit (true for an empty text).
bool IsHexDigitText(const CString& text);
