// Reads of settings that a table or field element lacks: the declared
// default, without writing it. Build workers read tables while nothing may
// write, so a missing setting cannot be filled in first.
#pragma once

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/properties/PropertyRegistry.h"

namespace project {

// The declared default text of the class's property; empty for properties
// declared without one (lists, exported values, computed defaults) and for
// names the class does not declare.
CString DeclaredDefaultText(const ClassTag& tag, const PropertyName& name);

// A setting's value from its element, as the base reads it, or its declared
// default when the element is missing.
CString TextOrDefault(pugi::xml_node element, const ClassTag& tag, const PropertyName& name);
bool FlagOrDefault(pugi::xml_node element, const ClassTag& tag, const PropertyName& name);
int IntOrDefault(pugi::xml_node element, const ClassTag& tag, const PropertyName& name);

}  // namespace project
