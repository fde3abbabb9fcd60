// The program's entry: chooses the mode from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "builder/filelists/EmailTextExpander.h"
#include "net/HttpRequest.h"

int main(int argc, char** argv) {
  // The foundation's simple HTTP request goes through the HTTP client.
  publish::InstallHttpRequestHandler();
  // The project's e-mail settings take the library's texts through the template processor.
  InstallLibraryEmailTextExpander();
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
