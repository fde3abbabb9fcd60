// Compiling a LESS style sheet to CSS with Node.js and the LESS compiler,
// with global variables (the Bootstrap theme, size and text direction).
#pragma once

#include <map>

#include "platform/CString.h"

// The installation's own Node.js ("wizard\nodeapps\node"); empty when it
// brings none, and the compile then runs the "node" the search path finds.
CString FindNodeProgram();

// The compiler script: the installation's own copy ("wizard\nodeapps\lessc",
// or the package below its "node_modules"), else the one installed among
// Node.js's global modules; empty when there is none.
CString FindLessCompilerScript();

// Compiles the LESS file into the CSS file; the variables go to the compiler
// as global variables, in name order. The CSS is written next to its place
// and renamed there only when the compile succeeded, so a failed compile
// leaves an earlier sheet whole. A compile succeeds when the compiler ran,
// ended with exit code 0 and wrote nothing to standard error: a warning
// fails it as an error does, with what the compiler wrote as the error text
// (or why it could not run).
bool CompileLess(const CString& lessFile, const CString& cssFile, const std::map<CString, CString>& variables,
                 CString& error);
