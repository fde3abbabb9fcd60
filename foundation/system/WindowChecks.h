// Checks before a window is shown: whether a remembered rectangle still lies
// on the screen, and the themed dialog background.
#pragma once

#include "platform/WinTypes.h"

// With `checkSize`, a rectangle narrower than 600 or lower than 400 pixels is
// refused. Otherwise true when the rectangle lies within the virtual screen
// (all monitors together) widened by 10 pixels on every side.
bool IsRectOnScreen(const RECT& rect, bool checkSize);

// Turns on the themed dialog background through the theme library when it can
// be loaded; true when it loaded.
bool EnableDialogTheme(HWND hwnd);
