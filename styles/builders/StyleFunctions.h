// Colour, gradient, padding and url() helpers that many element builders
// share. Colours are COLORREF values (red in the lowest byte).
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace styleBuilder {

// A gradient "direction" text as the builders number it: 0 "north", 1
// "west", 3 "south", 4 "east", and 2 for anything else (the two-sided ones
// and no text).
int GradientDirectionCode(const CString& direction);
// The directions that run between top and bottom.
bool IsVerticalGradientDirection(const CString& direction);

// The grey of the disabled variants: darker colours come out lighter, so
// every disabled element reads as greyed (black 163, white 241).
COLORREF DisabledColor(COLORREF color);
// The colour made darker (contrast below 0, in percent) or lighter (above 0).
COLORREF ContrastColor(COLORREF color, int contrast);
// The declarations of a linear gradient from the contrast colour to the
// colour (and back to the contrast colour for direction 2); directions:
// 0 north, 1 west, 2 other, 3 south, 4 east. The angle is in turns.
CString GradientCss(bool vertical, int direction, COLORREF color, int contrast, double angle);
// Enlarges the paddings (in place) so that text starting at (h, v) clears a
// rounded corner of the radius; false, with the paddings untouched, when it
// already does or no fit exists.
bool FitPaddingToCorner(float radius, float factor, float& verticalPadding, float& horizontalPadding);

enum CssUrlRewrite : int {
  kRewriteLeading = 0,
  kRewriteTrailing = 1,
  kRewriteEvery = 2,
};
// Rewrites the targets of the url(...) references of a style sheet: a
// leading or trailing `from` becomes `to`, or every occurrence does. A
// rewritten target loses its quotes; a target the rewrite does not concern
// (an absolute address, a data URL) stays as it was.
CString RewriteCssUrls(const CString& css, const CString& from, const CString& to, int mode);

}  // namespace styleBuilder
