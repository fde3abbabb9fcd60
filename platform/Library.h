// Shared libraries loaded at run time, found by the system loader's own search
// when given a bare name.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

// LoadLibraryW: a program path (one holding a separator) is loaded from that
// file; a bare name goes through the loader's search. Null on failure, with
// ERROR_MOD_NOT_FOUND.
HMODULE LoadLibrary(const CString& nameOrPath);
bool FreeLibrary(HMODULE module);
// GetProcAddress: null when the library has no such symbol.
void* GetProcAddress(HMODULE module, const char* name);
// GetModuleFileNameW: the program path of the file the library was loaded
// from; empty when unknown.
CString GetModuleFileName(HMODULE module);

}  // namespace platform
