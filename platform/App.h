// What the program asks of its application object: its name, its main window,
// whether modeless windows may take input, and the safe owner of a modal box.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

// The name the application object was given ("Quarnelle" until set).
CString GetAppName();
void SetAppName(const CString& name);

HWND GetMainWindow();
void SetMainWindow(HWND hwnd);

// The application's switch that modal boxes turn off while they are shown.
void EnableModeless(bool enable);
bool IsModelessEnabled();

// The window a modal box should be owned by: the given parent, or the main
// window when none is given, climbing from a child window to its top-level
// window. When topLevel is given and the top-level window is enabled and is not
// the owner itself, it is disabled and reported there; otherwise it is set to null.
HWND GetSafeOwner(HWND parent, HWND* topLevel);

}  // namespace platform
