// Paths at the boundary with the operating system. Inside the program paths
// keep the Windows form; the POSIX root is the drive Z: (Z:\home\x is
// /home/x). Other drives and network paths have no native form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/CString.h"

namespace platform {

// The program form of a native UTF-8 path: /home/x gives Z:\home\x, / gives
// Z:\ and a relative a/b gives a\b.
CString NativeToProgramPath(std::string_view utf8);

// The native UTF-8 form of a program path, computed from the text alone: "."
// and ".." are folded, doubled separators dropped, a trailing one kept, and
// trailing dots and spaces of names dropped as Windows drops them. Fails
// with the last error ERROR_PATH_NOT_FOUND for another drive, ERROR_BAD_NETPATH
// for a network path and ERROR_INVALID_NAME for a text holding a zero unit.
std::optional<std::string> ProgramToNativePath(const CString& path);

// ProgramToNativePath, then the path as it is found on disk: when the exact
// path does not exist, each component is matched without regard to case (the
// exact name first; of several others, the first in code-unit order). From the
// first component that matches nothing on, the rest is kept as given, which is
// the right name for a file or folder about to be created.
std::optional<std::string> ResolveNativePath(const CString& path);

// True when two names are equal without regard to case, as the file system of
// the program's model compares them.
bool FileNamesEqualNoCase(std::u16string_view a, std::u16string_view b);

// The current folder in program form, without a trailing separator (Z:\ for
// the root).
CString GetCurrentFolder();

// GetFullPathNameW: the absolute program form of a path, from its text alone
// (the disk is not read). A relative path starts from the current folder, a
// path rooted without drive from drive Z:. "." and ".." are folded; a trailing
// separator is kept. Empty for an empty text.
CString GetFullPathName(const CString& path);

}  // namespace platform
