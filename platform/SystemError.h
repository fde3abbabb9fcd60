// The calling thread's last error code, as Win32 keeps it, and the English
// message texts the program shows for those codes.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The error code of the calling thread's last failed system call.
DWORD GetLastError();
void SetLastError(DWORD code);

namespace platform {

// The set of codes a failed call reports in.
enum class ErrnoCodes {
  FileSystem,  // the file calls' codes
  // A write of the registry's store, which answers only that access was
  // denied, that the path is not there or the disk full; everything else,
  // a failure without an errno included, is a failure to write.
  RegistryWrite,
};

// The Windows error code that stands for an errno value of a failed call.
DWORD ErrorCodeFromErrno(int errnoValue, ErrnoCodes codes = ErrnoCodes::FileSystem);

// Sets the thread's last error from an errno value and returns the code.
DWORD SetLastErrorFromErrno(int errnoValue);

// The message text of a code, ending with a line break as the system writes
// it; empty for a code the program has no text for.
CString FormatSystemMessage(DWORD code);

}  // namespace platform
