// System-level texts and registrations: the system's message for an error
// code, the system's version as a display text, the removal of the user's
// class key of style-sheet files, and the registration of the project file
// type with the running executable.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The system's message for the code, with its closing line break; empty when
// the system has no message for it.
CString GetSystemErrorText(DWORD dwError);

// Deletes the current user's Software\Classes\.css key when it is there.
void RemoveUserCssClassKey();

// A display text of the system's version: the distribution, then the kernel
// release as the build.
CString GetWindowsVersionText();

// Registers the project file extension with the running executable under
// HKEY_CLASSES_ROOT; stops silently at the first key it cannot create.
void RegisterProjectFileType();
