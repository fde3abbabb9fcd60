// Compiling a LESS style sheet to CSS with Node.js and the LESS compiler,
// with global variables (the Bootstrap theme, size and text direction).
#pragma once

#include <map>

#include "platform/CString.h"

// The compiler script: the installation's own copy ("wizard\nodeapps"), else
// the one installed among Node.js's global modules; empty when there is none.
CString FindLessCompilerScript();

// Compiles the LESS file into the CSS file; the variables go to the compiler
// as global variables, in name order. The CSS is written next to its place
// and renamed there only when the compiler succeeded (exit code 0), so a
// failed compile leaves an earlier sheet whole. False with the compiler's own
// message (or why it could not run) in the error text.
bool CompileLess(const CString& lessFile, const CString& cssFile, const std::map<CString, CString>& variables,
                 CString& error);
