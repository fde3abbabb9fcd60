// Replacing a file through a temporary one and making folders with their
// parents, for every part of the platform layer that writes files of its own.
#include "platform/internal/PosixFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/internal/FolderListings.h"

namespace platform::internal {

std::string ParentOf(const std::string& native) {
  size_t end = native.size();
  while (end > 1 && native[end - 1] == '/') --end;
  size_t slash = native.rfind('/', end - 1);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return native.substr(0, slash);
}

std::string LastComponentOf(const std::string& native) {
  size_t end = native.size();
  while (end > 1 && native[end - 1] == '/') --end;
  size_t slash = native.rfind('/', end - 1);
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  if (start >= end) return std::string();
  return native.substr(start, end - start);
}

mode_t ProcessUmask() {
  static mode_t mask = [] {
    // Reading the mask through umask() would change it for a moment under
    // other threads; the kernel also reports it here.
    FILE* f = fopen("/proc/self/status", "re");
    mode_t value = 022;
    if (f) {
      char line[256];
      while (fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "Umask:", 6) == 0) {
          value = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
          break;
        }
      }
      fclose(f);
    }
    return value;
  }();
  return mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t w = write(fd, bytes.data(), bytes.size());
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write that takes nothing would never finish.
      if (w == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(w));
  }
  return true;
}

int MakeFolders(const std::string& native, mode_t mode) {
  if (native.empty()) return ENOENT;
  // Up to the nearest folder that is there, then down again making the rest.
  std::vector<std::string> missing;
  std::string folder = native;
  struct stat st;
  while (stat(folder.c_str(), &st) != 0) {
    missing.push_back(folder);
    std::string up = ParentOf(folder);
    if (up == folder) break;
    folder = up;
  }
  if (missing.empty()) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (mkdir(it->c_str(), mode) == 0) {
      NoteEntryAdded(*it);
      continue;
    }
    if (errno != EEXIST) return errno;
    // Made meanwhile by another writer, or something else stands there.
    if (stat(it->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ENOTDIR;
  }
  return 0;
}

namespace {

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Gives the temporary file the target's name; without replacing, an existing
// target fails the step with EEXIST.
int Rename(const std::string& temporary, const std::string& target, bool noReplace) {
  if (!noReplace) return rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without the flag: a hard link fails on an existing name too.
  if (link(temporary.c_str(), target.c_str()) != 0) return errno;
  unlink(temporary.c_str());
  return 0;
}

}  // namespace

int ReplaceFile(const std::string& target, const std::function<int(int fd)>& fill, const ReplaceOptions& options,
                ReplaceStep* failedStep) {
  auto failed = [&](ReplaceStep step, int err) {
    if (failedStep) *failedStep = step;
    return err;
  };
  std::string temporary = options.temporary;
  int fd;
  if (temporary.empty()) {
    std::string folder = ParentOf(target);
    temporary = folder == "/" ? "/" : folder + "/";
    temporary += "." + LastComponentOf(target).substr(0, 200) + ".XXXXXX";
    fd = mkostemp(temporary.data(), O_CLOEXEC);
  } else {
    unlink(temporary.c_str());
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, options.mode);
  }
  if (fd < 0) return failed(ReplaceStep::Create, errno);

  // From here on the temporary file is ours, and goes on any failure.
  auto abandon = [&](ReplaceStep step, int err) {
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    return failed(step, err);
  };
  if (options.owner && fchown(fd, options.owner->first, options.owner->second) != 0) {
    // not ours to change: the new file keeps the writer as owner
  }
  if (int err = fill(fd)) return abandon(ReplaceStep::Write, err);
  // After the content and the owner, which may clear the set-id bits.
  if (fchmod(fd, options.mode) != 0) return abandon(ReplaceStep::Write, errno);
  // The new content must be on disk before the rename can take the old
  // content's place. EINVAL: a file system that cannot sync.
  if (options.sync && fsync(fd) != 0 && errno != EINVAL) return abandon(ReplaceStep::Write, errno);
  // A failed close can be the first news of a write error.
  int closed = close(fd);
  fd = -1;
  if (closed != 0 && errno != EINTR) return abandon(ReplaceStep::Write, errno);
  if (options.beforeRename) {
    if (int err = options.beforeRename(temporary)) return abandon(ReplaceStep::Write, err);
  }
  if (int err = Rename(temporary, target, options.noReplace)) return abandon(ReplaceStep::Rename, err);
  NoteEntryAdded(target);
  if (options.syncFolder) SyncFolder(ParentOf(target));
  return failed(ReplaceStep::None, 0);
}

int ReplaceFile(const std::string& target, std::string_view bytes, const ReplaceOptions& options,
                ReplaceStep* failedStep) {
  return ReplaceFile(
      target, [&](int fd) { return WriteAll(fd, bytes) ? 0 : errno; }, options, failedStep);
}

}  // namespace platform::internal
