// Raw mouse and keyboard input. Input is posted to the window under the
// pointer (or the capture window) and to the focus window, as the system
// does, and goes through the message loop of that window's thread, where
// PreTranslateMessage and the dialog keys see it. The scripted dialog driver
// builds clicks and typing on these calls; a presentation sends the same.
#pragma once

#include "platform/CString.h"
#include "platform/ui/WinUser.h"

// Whether a key is down (the high bit of the result) as the input layer saw it.
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(POINT* point);

namespace platform::input {

// Screen coordinates. A button press on a disabled window is dropped.
void MouseMove(POINT screen);
void MouseDown(POINT screen, bool right = false);
void MouseUp(POINT screen, bool right = false);
// Down and up at the same point.
void Click(POINT screen, bool right = false);

// Keys go to the focus window of the calling thread.
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
void Key(UINT virtualKey);
// Characters as typed (WM_CHAR), one per code unit.
void Type(const CString& text);

// The centre of a window on the screen.
POINT CenterOf(HWND hwnd);

}  // namespace platform::input
