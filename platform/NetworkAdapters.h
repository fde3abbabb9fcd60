// The machine's network adapters, as the adapter list of the system reports
// them: loopback interfaces are not adapters.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

struct NetworkAdapter {
  DWORD index = 0;   // the system's interface index
  std::string name;  // the interface name, such as "eth0"
};

// In the system's order; empty when the list cannot be read.
std::vector<NetworkAdapter> ListNetworkAdapters();

}  // namespace platform
