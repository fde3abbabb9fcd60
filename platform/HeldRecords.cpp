// Held records as locked files named after their process.
#include "platform/HeldRecords.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/Environment.h"
#include "platform/internal/PosixFiles.h"

namespace platform {

namespace {

std::atomic<unsigned> g_counter{0};

std::string ReadAll(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::string();
  std::string text;
  char buffer[1024];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || text.size() > 65536) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return text;
}

constexpr char kSuffix[] = ".held";

}  // namespace

std::string HeldRecordsFolder(const std::string& kind) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/quarnelle/" + kind;
  std::string config = NativeConfigFolder();
  if (config.empty()) return std::string();
  return config + "/quarnelle/" + kind;
}

HeldRecord::~HeldRecord() { Release(); }

bool HeldRecord::Create(const std::string& folder, const std::string& content) {
  Release();
  if (folder.empty() || internal::MakeFolders(folder, 0700) != 0) return false;
  std::string name = std::to_string(getpid()) + "-" + std::to_string(g_counter++);
  std::string path = folder + "/" + name + kSuffix;
  internal::ReplaceOptions options;
  options.mode = 0644 & ~internal::ProcessUmask();
  options.sync = false;  // a record lasts no longer than its process
  options.temporary = folder + "/." + name + ".new";
  // Locked before it is given its listed name, so that no reader ever finds
  // it unlocked and takes it for a leftover.
  options.beforeRename = [this](const std::string& temporary) {
    return m_lock.TryLock(temporary, true, false) == FileLock::Result::Locked ? 0 : EWOULDBLOCK;
  };
  if (internal::ReplaceFile(path, content, options) != 0) {
    m_lock.Unlock();
    return false;
  }
  m_path = path;
  return true;
}

void HeldRecord::Release() {
  if (!m_path.empty()) {
    unlink(m_path.c_str());
    m_path.clear();
  }
  m_lock.Unlock();
}

std::vector<std::string> ReadRecordsOfOthers(const std::string& folder) {
  std::vector<std::string> contents;
  if (folder.empty()) return contents;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return contents;
  const std::string own = std::to_string(getpid()) + "-";
  const size_t suffix = sizeof kSuffix - 1;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kSuffix) != 0) continue;
    std::string path = folder + "/" + name;
    FileLock probe;
    FileLock::Result state = probe.TryLock(path, false, false);
    if (state == FileLock::Result::Locked) {
      // Nobody holds it: its process has ended.
      unlink(path.c_str());
      continue;
    }
    if (state != FileLock::Result::Busy || name.compare(0, own.size(), own) == 0) continue;
    contents.push_back(ReadAll(path));
  }
  closedir(dir);
  return contents;
}

}  // namespace platform
