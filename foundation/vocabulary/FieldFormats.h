// Which "View as", "Edit as" and "Filter as" formats a field may take, by the
// class of its database type, and the grouping intervals of each class. The
// format names are stored in projects: fixed English texts, never translated.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/CString.h"

// Type classes of a column: 1 text, 2 number, 4 binary, 8 date or time,
// 16 auto-increment, 32 anything else; 63 is every class.
enum : int {
  kTypeClassText = 1,
  kTypeClassNumber = 2,
  kTypeClassBinary = 4,
  kTypeClassDate = 8,
  kTypeClassAutoIncrement = 16,
  kTypeClassOther = 32,
  kTypeClassAll = 63,
};

// The editing class of an ADO type number: 16 with the auto-increment flag,
// else 8, 1, 2 (the boolean type 11 included), 4 or 32.
int AdoTypeEditClass(int adoType, bool autoIncrement);

std::vector<CString> GetViewFormatChoices(int adoType);
std::vector<CString> GetEditFormatChoices(int adoType);
std::set<CString> GetFilterFormatChoices(int adoType);

// The grouping intervals of a type class: the stored value to its display
// text in the interface language. Empty for the classes without intervals.
const std::map<int, CString>& GetGroupIntervalChoices(int typeClass);
