// Elements of the XML copy of a layout that the build records: a number or a
// flag as a child element holding its text.
#pragma once

#include <pugixml.hpp>

#include "platform/CString.h"

namespace layoutBuilder {

// A child element named name holding the value in decimal.
void AppendIntElement(pugi::xml_node node, const CString& name, int value);
// A child element named name holding 1 or 0.
void AppendBoolElement(pugi::xml_node node, const CString& name, bool flag);

}  // namespace layoutBuilder
