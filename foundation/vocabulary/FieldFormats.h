// Which "View as", "Edit as" and "Filter as" formats a field may take, by the
// class of its database type, and the grouping intervals of each class. The
// format names are stored in projects: fixed English texts, never translated.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "foundation/vocabulary/AdoTypes.h"
#include "platform/CString.h"

std::vector<CString> GetViewFormatChoices(int adoType);
std::vector<CString> GetEditFormatChoices(int adoType);
std::set<CString> GetFilterFormatChoices(int adoType);

// The grouping intervals of a type class: the stored value to its display
// text in the interface language. Empty for the classes without intervals.
const std::map<int, CString>& GetGroupIntervalChoices(int typeClass);
