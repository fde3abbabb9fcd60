// The search operators of the generated application's search panel: their
// labels (stored in project files) and the display texts of the negated ones.
#pragma once

#include <vector>

#include "platform/CString.h"

// All 14 labels in their canonical order, or the first 7 (no negations).
const std::vector<CString>& GetSearchOperatorNames(bool withNegations);
// "NOT Between" shows as "Is not between" and back; other texts map to
// themselves. Comparisons are exact.
CString NegatedOperatorDisplayName(const CString& label);
CString NegatedOperatorFromDisplayName(const CString& displayText);
