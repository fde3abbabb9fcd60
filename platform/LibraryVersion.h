// The version a shared library's file carries. A shared library has no
// version resource; its version is the part of its real file name after
// ".so." (libz.so.1 leads to libz.so.1.2.13, version 1.2.13).
#pragma once

#include "platform/CString.h"

namespace platform {

// The version text of the file at the program path, after following symbolic
// links; false when the file is not there or its name carries no version.
bool GetLibraryFileVersionText(const CString& path, CString& text);

}  // namespace platform
