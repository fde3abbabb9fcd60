// The user's folders and the process environment, from the environment
// variables, the password database, the XDG user-dirs file and /proc.
#include "platform/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace platform {

namespace {

// Drops trailing slashes, leaving a lone "/" alone.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string EnvValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// One line of user-dirs.dirs for `key`: KEY="value", where the value either
// starts with "$HOME" (then relative to the home folder) or is absolute, and a
// backslash takes the next character literally. Other lines give nothing.
std::optional<std::string> ParseUserDirLine(std::string_view line, std::string_view key, const std::string& home) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  skipBlanks();
  if (line.substr(i, key.size()) != key) return std::nullopt;
  i += key.size();
  skipBlanks();
  if (i >= line.size() || line[i] != '=') return std::nullopt;
  ++i;
  skipBlanks();
  if (i >= line.size() || line[i] != '"') return std::nullopt;
  ++i;
  bool relative = false;
  if (line.substr(i, 5) == "$HOME" && (i + 5 >= line.size() || line[i + 5] == '/' || line[i + 5] == '"')) {
    relative = true;
    i += 5;
  } else if (i >= line.size() || line[i] != '/') {
    return std::nullopt;
  }
  std::string value;
  while (i < line.size() && line[i] != '"') {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value.push_back(line[i]);
    ++i;
  }
  if (relative) {
    if (home.empty()) return std::nullopt;
    std::string full = (home == "/" ? std::string() : home) + value;
    return full.empty() ? std::string(1, '/') : WithoutTrailingSlash(std::move(full));
  }
  return WithoutTrailingSlash(std::move(value));
}

}  // namespace

CString NativePathToProgramPath(std::string_view native) {
  std::u16string units = Utf8ToUtf16(native);
  CString result;
  size_t start = 0;
  if (!units.empty() && units.front() == u'/') {
    result = u"Z:\\";
    start = 1;
  }
  for (size_t i = start; i < units.size(); ++i) result.AppendChar(units[i] == u'/' ? u'\\' : units[i]);
  return result;
}

std::optional<CString> GetEnvironmentVariable(const CString& name) {
  if (name.IsEmpty() || name.Find(u'=') >= 0 || name.Find(u'\0') >= 0) return std::nullopt;
  const char* v = std::getenv(ToUtf8String(name).c_str());
  if (!v) return std::nullopt;
  return FromUtf8String(v);
}

std::string NativeHomeFolder() {
  std::string home = EnvValue("HOME");
  if (!home.empty() && home.front() == '/') return WithoutTrailingSlash(home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return WithoutTrailingSlash(found->pw_dir);
  }
  return std::string();
}

std::string NativeConfigFolder() {
  // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
  std::string config = EnvValue("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() == '/') return WithoutTrailingSlash(config);
  std::string home = NativeHomeFolder();
  if (home.empty()) return std::string();
  return (home == "/" ? std::string() : home) + "/.config";
}

std::string NativeDocumentsFolder() {
  std::string home = NativeHomeFolder();
  std::string config = NativeConfigFolder();
  std::optional<std::string> documents;
  if (!config.empty()) {
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    // The last assignment wins, as in a shell.
    while (std::getline(in, line)) {
      if (auto value = ParseUserDirLine(line, "XDG_DOCUMENTS_DIR", home)) documents = std::move(value);
    }
  }
  if (documents) return *documents;
  if (home.empty()) return std::string();
  return (home == "/" ? std::string() : home) + "/Documents";
}

std::string NativeExecutablePath() {
  std::vector<char> buffer(1024);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    if (buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

CString GetHomeFolder() { return NativePathToProgramPath(NativeHomeFolder()); }
CString GetConfigFolder() { return NativePathToProgramPath(NativeConfigFolder()); }
CString GetDocumentsFolder() { return NativePathToProgramPath(NativeDocumentsFolder()); }
CString GetExecutablePath() { return NativePathToProgramPath(NativeExecutablePath()); }

}  // namespace platform
