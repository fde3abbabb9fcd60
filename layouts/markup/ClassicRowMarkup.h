// The opening and closing pieces of the table rows that frame a brick of a
// classic (table) layout, which the template language's "##btrim" emits.
#pragma once

#include "platform/CString.h"

namespace layoutBuilder {

// Row kinds: the brick's first row, an ordinary row, the bottom row.
inline constexpr int kClassicTopRow = 0;
inline constexpr int kClassicRow = 1;
inline constexpr int kClassicBottomRow = 2;

// Cell kinds: the opening left cell in colour style 1, the closing right cell,
// the closing right cell in the alternative colour, the opening left cell in
// colour style 2.
inline constexpr int kClassicLeftCell = 0;
inline constexpr int kClassicRightCell = 1;
inline constexpr int kClassicRightAltCell = 2;
inline constexpr int kClassicLeft2Cell = 3;

// The piece for a row and cell kind, with the brick's name in the class list
// of the opening pieces; empty for a pair without a piece. Safe to call from
// every template worker at once.
CString GetClassicRowMarkup(int rowKind, int cellKind, const CString& brickName);

}  // namespace layoutBuilder
