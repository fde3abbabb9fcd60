// Advisory locks on files (flock), held by this process until released or
// until the process ends, however it ends. Other processes that ask for the
// same lock are refused at once; nothing else about the file is restricted.
#pragma once

#include <string>

namespace platform {

class FileLock {
 public:
  enum class Result {
    Locked,  // this object holds the lock now
    Busy,    // another holder has it
    Failed,  // the file could not be opened (or created)
  };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;

  // Takes the lock on the file, without waiting. With `create` a missing file
  // is created (mode 0644). An exclusive lock excludes every other lock; shared
  // ones exclude only exclusive ones.
  Result TryLock(const std::string& nativePath, bool exclusive, bool create);
  void Unlock();
  bool IsLocked() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace platform
