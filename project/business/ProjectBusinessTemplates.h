// The business templates merged into a project: the folders below its
// "business" folder that hold a template project file of their own name.
#pragma once

#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

namespace project {

// In order of their names (code units); empty for an empty folder path.
std::vector<CString> ListProjectBusinessTemplates(const AbsolutePath& projectFolder);

}  // namespace project
