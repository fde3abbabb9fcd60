// Reading the parameters of a layout, a container or a brick: each a map of
// texts, some of which hold numbers.
#pragma once

#include <map>

#include "platform/CString.h"

namespace layoutBuilder {

// The number the value begins with (blanks skipped, an optional sign, then
// decimal digits; 0 when there are none); the default when the name is absent.
int GetIntParameter(const std::map<CString, CString>& parameters, const CString& name, int defaultValue);
// The value when the name is present, also when it is empty; else the default.
CString GetStringParameter(const std::map<CString, CString>& parameters, const CString& name,
                           const CString& defaultValue);
// The decimal integer a text begins with, read as GetIntParameter reads values.
int ReadLeadingInteger(const CString& text);

}  // namespace layoutBuilder
