// Starting another program without waiting for it (opening a folder in the
// desktop's file manager, say). Tests put a recorder in place of the real
// launcher so that nothing is started.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The program and its arguments; argv[0] is looked up on PATH.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

// Starts the program with the argument vector (never through a shell) and
// returns at once; true when it was started.
bool LaunchProgram(const std::vector<std::string>& argv);

// Puts a launcher in place of the real one and returns the one it replaced;
// an empty function puts the real one back.
Launcher SetLauncher(Launcher launcher);

}  // namespace platform
