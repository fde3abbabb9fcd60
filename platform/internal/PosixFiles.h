// File steps that several parts of the platform layer share: replacing a file
// through a temporary one, making a folder with its parents. Internal to
// platform/: nothing above it includes this header.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::internal {

// The folder of a native path, trailing slashes ignored: "." for a bare name,
// "/" for a name at the root.
std::string ParentOf(const std::string& native);

// The last component of a native path, trailing slashes ignored.
std::string LastComponentOf(const std::string& native);

// The process's file-creation mask, read without changing it.
mode_t ProcessUmask();

// Writes all of `bytes`, resuming after interruptions; false with errno set
// when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Makes the folder and every missing folder above it with `mode` (less the
// umask). A folder that is already there is accepted. Returns 0 or the errno
// value of the step that failed; ENOTDIR when something else than a folder
// stands at the path.
int MakeFolders(const std::string& native, mode_t mode);

struct ReplaceOptions {
  mode_t mode = 0600;  // permission bits of the new file, set as given
  // The owner and group to give the new file (the old file's, when a
  // privileged process replaces it); left alone when the system refuses.
  std::optional<std::pair<uid_t, gid_t>> owner;
  // Flushes the content before the rename; a new file that replaces nothing
  // has no old content to lose and may skip it.
  bool sync = true;
  // Flushes the folder after the rename too, so that the new name lasts.
  bool syncFolder = false;
  // Fails with EEXIST, leaving the target alone, when the target exists.
  bool noReplace = false;
  // The temporary file's path, of the caller's choosing: a leftover there of
  // a write that was cut off is removed first, so a writer that holds a lock
  // over the target can use one name for good. Empty: a unique hidden name
  // beside the target.
  std::string temporary;
  // Runs when the content is complete, before the temporary file takes the
  // target's name; returns 0 or an errno value that abandons the write.
  std::function<int(const std::string& temporary)> beforeRename;
};

// Which step of a replacement failed.
enum class ReplaceStep {
  None,
  Create,   // the temporary file could not be made: nothing was written
  Write,    // filling, flushing or closing the temporary file
  Rename,   // the temporary file could not take the target's name
};

// Writes a temporary file beside `target` through `fill` (which returns 0 or
// an errno value) and renames it over the target. Returns 0 or the errno value
// of the failed step, which `failedStep` names. On failure the old target is
// as it was and no temporary file is left.
int ReplaceFile(const std::string& target, const std::function<int(int fd)>& fill, const ReplaceOptions& options,
                ReplaceStep* failedStep = nullptr);

// ReplaceFile with the whole content given.
int ReplaceFile(const std::string& target, std::string_view bytes, const ReplaceOptions& options,
                ReplaceStep* failedStep = nullptr);

}  // namespace platform::internal
