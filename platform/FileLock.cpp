// flock on a descriptor opened close-on-exec, so that child processes never
// inherit (and so never keep) the lock.
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/internal/FolderListings.h"

namespace platform {

FileLock::~FileLock() { Unlock(); }

FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Unlock();
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

FileLock::Result FileLock::TryLock(const std::string& nativePath, bool exclusive, bool create) {
  Unlock();
  int fd = open(nativePath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0644);
  // A lock file that cannot be written (a read-only folder of another user's
  // project, say) can still be locked through a read-only descriptor.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Result::Failed;
  if (create) internal::NoteEntryAdded(nativePath);
  int rc;
  do {
    rc = flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? Result::Busy : Result::Failed;
  }
  m_fd = fd;
  return Result::Locked;
}

void FileLock::Unlock() {
  if (m_fd >= 0) {
    close(m_fd);  // closing the only descriptor releases the lock
    m_fd = -1;
  }
}

}  // namespace platform
