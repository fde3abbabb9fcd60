// What the program puts in place before anything else runs: the services the
// lower libraries reach through hooks, each implemented in a library above
// the one that calls it.
#pragma once

#include <vector>

// Installs every service whose subsystem is built. The program's entry calls
// it first, whatever the mode; calling it again installs the same services.
void InstallServices();

// A hook that the start-up leaves empty on purpose: the step behind it does
// nothing until its subsystem is built and installs it there.
struct HookLeftForLater {
  const char* hook;       // as "ProjectRoadHooks::runUpgrade"
  const char* subsystem;  // what is to fill it
};
const std::vector<HookLeftForLater>& GetHooksLeftForLater();
