// The system's own description from os-release and uname.
#include "platform/OsVersion.h"

#include <sys/utsname.h>

#include <fstream>
#include <map>
#include <string>

namespace platform {

namespace {

// The values of an os-release file; quotes around a value are removed.
std::map<std::string, std::string> ReadOsRelease() {
  std::map<std::string, std::string> values;
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(path);
    if (!in) continue;
    std::string line;
    while (std::getline(in, line)) {
      size_t eq = line.find('=');
      if (eq == std::string::npos || line.empty() || line[0] == '#') continue;
      std::string value = line.substr(eq + 1);
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      values[line.substr(0, eq)] = value;
    }
    break;
  }
  return values;
}

}  // namespace

CString GetOsVersionText() {
  auto release = ReadOsRelease();
  std::string name = release["PRETTY_NAME"];
  if (name.empty()) {
    name = release["NAME"];
    if (!release["VERSION"].empty()) name += (name.empty() ? "" : " ") + release["VERSION"];
  }
  utsname uts{};
  bool haveKernel = uname(&uts) == 0;
  if (name.empty() && haveKernel) name = uts.sysname;
  std::string text = name;
  if (haveKernel && uts.release[0]) text += (text.empty() ? "" : " ") + std::string("(Build ") + uts.release + ")";
  return FromUtf8String(text);
}

}  // namespace platform
