// Line arithmetic over texts with CR, LF, CR LF and LF CR line breaks, as the
// code editors and error reports count lines.
#pragma once

#include <vector>

#include "platform/CString.h"

// Positions beyond the terminator count as the terminator's position and
// negative ones as 0; a null text counts as empty. Nothing past the terminator
// is ever read.

// The number of line breaks before the position; a CR LF or LF CR pair is one break.
int LineIndexOfPosition(const char16_t* text, int position);
// The index just after the nearest CR or LF at or before the position, else 0.
int LineStartOfPosition(const char16_t* text, int position);
// The index of the first CR or LF at or after the position (of the second one
// when another break character follows it), else of the terminator.
int LineEndOfPosition(const char16_t* text, int position);
// Where line index starts when the lines are joined with one separator each;
// -1 when the index is outside the vector.
int LineOffsetOfItem(const std::vector<CString>& lines, int index);
