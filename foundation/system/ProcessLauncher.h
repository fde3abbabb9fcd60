// The simple, blocking launcher of external programs: runs one program with
// its arguments and, when asked, collects what it writes to standard output
// and standard error.
#pragma once

#include <vector>

#include "platform/CString.h"

// Runs the program arguments[0] (a program path, or a bare name looked up on
// PATH) with the remaining arguments, each passed as one argument exactly as
// given; no shell sees them. Both output texts are emptied first.
// Without capture the program is started and left running: true when it
// started. With capture the call waits until the program has closed its output
// streams, reading both together (so a program writing much on both never
// stalls), and decodes them from the ANSI code page; true when the program
// started and wrote nothing to standard error, whatever its exit code.
bool RunProcessCaptureOutput(std::vector<CString> arguments, bool bCapture, CString& strOutput, CString& strError);
