// Processors and processes of the machine.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

// Number of processors the calling thread may run on (its affinity mask); 0
// when the mask cannot be read.
DWORD GetAffinityProcessorCount();

struct ProcessSnapshotEntry {
  CString exeName;  // file name of the executable, without folder
  DWORD processId = 0;
  DWORD threadCount = 0;
  DWORD parentProcessId = 0;
  LONG basePriority = 0;  // 8 is normal, as Windows counts
};

// The running processes; empty when they cannot be read.
std::vector<ProcessSnapshotEntry> SnapshotProcesses();

}  // namespace platform
