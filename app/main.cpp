// The program's entry: chooses the mode from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
  InstallServices();
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cmd = ParseCommandLine(args);
  switch (cmd.mode) {
    case CommandLine::Mode::Build:
      return RunBuildCommand(cmd, stdout, stderr);
    case CommandLine::Mode::Open:
    case CommandLine::Mode::Interactive:
      std::fprintf(stderr, "The wizard is not part of this version; use -b \"<project file>\" <output folder>.\n");
      return 2;
  }
  return 2;
}
