// PHP's command-line interpreter running one script: the installation's own
// (its "Validation" folder), else the system's "php". The script goes to a
// private temporary file; data for it goes to its standard input.
#pragma once

#include <string>

#include "platform/CString.h"

class PhpScriptRunner {
 public:
  PhpScriptRunner();

  // Runs the script with `input` on its standard input. True when PHP ran it
  // to its end without an error (exit code 0, nothing on standard error); the
  // output then holds what the script printed. Otherwise the output holds what
  // it printed followed by PHP's error messages.
  bool Run(const CString& strScript, const std::string& input, CString& strOutput);

  // The syntax check's diagnostic; empty when the script parses.
  CString Check(const CString& strScript);

  // The interpreter this runner starts (a program path, or "php").
  const CString& GetInterpreter() const { return m_strInterpreter; }

  // How long a run may take before it is ended, in milliseconds.
  void SetTimeLimit(int milliseconds) { m_nTimeLimit = milliseconds; }

 private:
  CString m_strInterpreter;
  int m_nTimeLimit = 60000;
};
