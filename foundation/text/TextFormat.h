// Numbers, flags, GUIDs and bytes as text, in the fixed forms the program
// writes into generated files and shows in dialogs.
#pragma once

#include <cstddef>

#include "platform/CString.h"
#include "platform/WinTypes.h"

CString IntToString(int value);            // "%d"
CString UIntToString(unsigned int value);  // "%u"
CString DoubleToString(double value);      // "%g"
// "%.*f": that many decimals; a negative precision means the default six.
CString DoubleToFixedString(double value, int precision);
CString BoolToString(bool value);  // "1" or "0"

// Lower-case hex of Data1, Data2, Data3 and the eight bytes of Data4; with
// dashes (8-4-4-4-12) unless compact.
CString GuidToString(const GUID& guid, bool compact);

// Every byte as two upper-case hex digits. A null pointer gives an empty text.
void BytesToHex(const BYTE* bytes, size_t length, CString& out);
