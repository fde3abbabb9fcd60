// Measuring text as it will be drawn in a given font, for code that sizes
// controls and columns to their text (Pango over cairo, faces through fontconfig).
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

struct FontSpec {
  CString face;      // family name; empty or unknown falls back to the system's sans face
  int height = 0;    // character height in pixels; a negative value counts by its size, 0 takes 13
  int weight = 400;  // 100 (thin) .. 900 (black); 0 means normal (400)
  bool italic = false;
};

// Width and height in pixels of the text drawn in the font: the widest line and
// the height of all lines. An empty text is 0 wide and one line high. Safe to
// call from any thread.
SIZE MeasureText(const FontSpec& font, const CString& text);

}  // namespace platform
