// The style sheets of a style-and-colour pair: the six sheets a build writes
// into the application and the editors' preview sheets in the project's
// style cache, the merged description they are built from, and that
// description as XML for the build's templates.
#pragma once

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

namespace styleManager {

// The description below the node: an object's members as elements in name
// order, an array's elements as "item" elements, and every other value as
// text ("1"/"0" for flags, six decimals for reals, "0" for null).
void DescriptionToXml(const nlohmann::json& value, pugi::xml_node node);

}  // namespace styleManager
