// Argument vectors of child processes in the system's form.
#pragma once

#include <string>
#include <vector>

#include "platform/CString.h"

// The arguments as UTF-8. The first one, the program, is turned into its
// native path when it is a program path (holding a drive or a separator); a
// bare name stays a name to be looked up on PATH. The other arguments are
// passed as they are.
std::vector<std::string> ToNativeArguments(const std::vector<CString>& arguments);

// The native form of a folder for a child's current folder; empty when the
// folder is empty or has no native form.
std::string ToNativeFolder(const CString& folder);
