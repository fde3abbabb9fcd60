// The size a text takes in a window's font, for layouts that fit texts into
// controls (line budgets, column widths).
#pragma once

#include "platform/CString.h"
#include "platform/ui/Wnd.h"

// Width and height of the text measured on a client device context of the
// window with the window's font (WM_GETFONT) selected; a window without a
// font of its own measures in the context's default font. A missing window
// gives an empty size.
CSize GetTextExtent(CWnd* window, const CString& text);
