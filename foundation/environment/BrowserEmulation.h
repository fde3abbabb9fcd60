// The browser engine behind the program's HTML interface, and the emulation
// switch that names the document mode it renders this executable's pages in.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The engine's major version. The program's own page host renders in the
// current standards mode, which the switch calls version 11.
DWORD GetBrowserEngineMajorVersion();

// True when the engine's major version is greater than 8.
bool IsBrowserAtLeastIE9();

// Brings the switch's value for the running executable in line with the engine.
void SetBrowserEmulation();

// What SetBrowserEmulation does for an engine version: the value named after
// the executable's file name becomes version x 1000, unless the engine is 7 or
// older (nothing is read or written) or the value is that already.
void ApplyBrowserEmulation(DWORD dwEngineMajor);

// The key of the switch below HKEY_CURRENT_USER.
extern const char16_t kBrowserEmulationKey[];
