// Network adapters from getifaddrs, one entry per interface.
#include "platform/NetworkAdapters.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <set>

namespace platform {

std::vector<NetworkAdapter> ListNetworkAdapters() {
  std::vector<NetworkAdapter> adapters;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return adapters;
  // getifaddrs names an interface once per address family.
  std::set<std::string> seen;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    if (!seen.insert(entry->ifa_name).second) continue;
    NetworkAdapter adapter;
    adapter.name = entry->ifa_name;
    adapter.index = if_nametoindex(entry->ifa_name);
    adapters.push_back(std::move(adapter));
  }
  freeifaddrs(list);
  return adapters;
}

}  // namespace platform
