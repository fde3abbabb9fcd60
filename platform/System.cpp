// Processor count from the affinity mask; processes from /proc.
#include "platform/System.h"

#include <dirent.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

DWORD GetAffinityProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  return static_cast<DWORD>(CPU_COUNT(&set));
}

namespace {

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string BaseName(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<ProcessSnapshotEntry> SnapshotProcesses() {
  std::vector<ProcessSnapshotEntry> result;
  DIR* proc = opendir("/proc");
  if (!proc) return result;
  while (dirent* e = readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(e->d_name, &end, 10);
    if (!end || *end != '\0' || pid <= 0) continue;
    std::string base = std::string("/proc/") + e->d_name;
    // stat: pid (comm) state ppid ... priority nice num_threads
    std::string stat = ReadSmallFile(base + "/stat");
    auto open = stat.find('(');
    auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::string comm = stat.substr(open + 1, close - open - 1);
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    long ppid = 0;
    rest >> state >> ppid;
    long skip = 0;
    for (int i = 0; i < 13; ++i) rest >> skip;  // pgrp .. cstime
    long priority = 0;
    long nice = 0;
    long threads = 0;
    rest >> priority >> nice >> threads;
    ProcessSnapshotEntry entry;
    // The executable's own file name; the short command name when the link
    // cannot be read (another user's process).
    char target[4096];
    ssize_t n = readlink((base + "/exe").c_str(), target, sizeof target - 1);
    std::string name = comm;
    if (n > 0) {
      target[n] = '\0';
      std::string t(target);
      const std::string deleted = " (deleted)";
      if (t.size() > deleted.size() && t.compare(t.size() - deleted.size(), deleted.size(), deleted) == 0) {
        t.resize(t.size() - deleted.size());
      }
      name = BaseName(t);
    }
    entry.exeName = FromUtf8String(name);
    entry.processId = static_cast<DWORD>(pid);
    entry.parentProcessId = static_cast<DWORD>(ppid);
    entry.threadCount = static_cast<DWORD>(threads);
    long base8 = 8 - nice * 7 / 20;  // nice -20..19 spread over the Windows classes 15..1
    entry.basePriority = static_cast<LONG>(base8 < 1 ? 1 : (base8 > 15 ? 15 : base8));
    result.push_back(std::move(entry));
  }
  closedir(proc);
  return result;
}

}  // namespace platform
