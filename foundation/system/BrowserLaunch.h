// Opening a document or web address in the user's browser: through the
// desktop's opener (xdg-open) first, else through the browser command the
// class keys name. Programs are always started with an argument vector, so
// the target reaches the browser as one argument whatever it holds.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/Registry.h"
#include "platform/WinTypes.h"

// The default value of the key, at most 259 characters; empty when it cannot
// be read. ERROR_SUCCESS when the key could be opened for reading values.
LSTATUS RegQueryDefaultValue(HKEY hRoot, const CString& strSubKey, CString& strValue);

// 0 when the desktop's opener took the target, or when no browser command was
// found; otherwise 33 when the browser command started and 2 when it did not.
// A target that is a program path is handed over as its native path. The show
// command has no meaning here.
int OpenInBrowser(const CString& strTarget, int nShowCmd);

// A command line split into arguments by the usual rules: blanks separate,
// double quotes group, backslashes escape a quote only when they stand right
// before one.
std::vector<CString> SplitCommandLine(const CString& strCommandLine);
