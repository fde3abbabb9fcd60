// The program's command line: the first argument chooses the mode.
//   -b "<project file>" <output folder>   build without a window
//   -o "<project file>"                   open the project in the wizard
// Anything else is an interactive start.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/CString.h"

struct CommandLine {
  enum class Mode { Interactive, Build, Open };
  Mode mode = Mode::Interactive;
  CString projectFile;   // program form of the path
  CString outputFolder;  // program form of the path (build mode)
  CString error;         // why the arguments could not be taken; empty when fine
};

// Native arguments without the program name, as the system passes them (UTF-8).
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Runs a build-mode command line; returns the process exit code. Reports go to
// the given streams.
int RunBuildCommand(const CommandLine& cmd, std::FILE* out, std::FILE* err);
