// The "Extended Properties" values that tell the Jet and ACE providers which
// kind of file they open: one recogniser per kind, shared by the kind
// detection and the file readers' connection parsing.
#pragma once

#include "platform/CString.h"

// Each compares ignoring letter case.
bool IsExcelExtendedProperties(const CString& value);
bool IsParadoxExtendedProperties(const CString& value);
bool IsDbfExtendedProperties(const CString& value);
bool IsTextExtendedProperties(const CString& value);

// The values the file readers write.
inline constexpr const char16_t* kParadoxExtendedProperties = u"Paradox 5.x";
inline constexpr const char16_t* kDbfExtendedProperties = u"dBASE IV";
inline constexpr const char16_t* kTextExtendedProperties = u"text;HDR=Yes;FMT=Delimited";
