// Conversions between colour values (COLORREF: red in the low byte) and the
// colour texts of style sheets and HTML.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// Six upper-case hexadecimal digits, red first: RGB(255, 0, 16) is "FF0010".
CString ColorToHex(COLORREF color);
void FormatColorHex(COLORREF color, CString& text);

// "RRGGBB", "#RRGGBB" or "0xRRGGBB" to a colour; texts of five characters or
// fewer give defaultColor. Digits are not checked: a bad one gives a wrong colour.
COLORREF HtmlColorToRgb(const CString& text, COLORREF defaultColor);

// "rgb(r, g, b)" with decimal numbers to a colour; 0 when the text is not of
// that form. Components are not clamped.
COLORREF ParseRgbFunction(const CString& text);

// Either form; 0 when the text is unusable.
COLORREF ParseColorText(const CString& text);
