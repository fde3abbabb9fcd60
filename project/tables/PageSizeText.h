// The one-line form in which the wizard's miscellaneous page shows and reads
// a table's choices of records or groups per page: "10,20,all".
#pragma once

#include <vector>

#include "platform/CString.h"

// Each entry followed by ",", "-1" shown as "all " instead, and the last
// character dropped from a text longer than one character.
CString FormatPageSizes(const std::vector<CString>& sizes);
// Pieces between blanks, ':', ';', ',' and '.': "all" is "-1", any other
// piece its integer value, 0 (also a piece that is no number) becoming "-1".
std::vector<CString> ParsePageSizes(const CString& text);
