// The file-system calls the program makes, in place of Win32's: status,
// folder listing with wildcard masks, copying, moving, deleting, folders,
// file times, temporary files and whole-file reads and writes. Paths are
// program paths (see NativePath.h) and are found on disk without regard to
// case. Every failing call sets the thread's last error (SystemError.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

// Which file an entry leads to: two entries with the same id are one file
// (a hard link, or a symbolic link and its target).
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileId&) const = default;
};

// What a directory search or a status query tells of one entry.
struct FileInfo {
  CString name;            // the entry's name as the disk spells it
  bool isFolder = false;   // of what a symbolic link leads to
  bool isLink = false;     // the entry itself is a symbolic link
  // An ordinary file (of what a link leads to): not a folder, pipe, device
  // or socket.
  bool isRegular = false;
  // No write permission for anyone: the program's form of the read-only
  // attribute, which a privileged user's writes would not feel.
  bool isReadOnly = false;
  ULONGLONG size = 0;      // 0 for folders
  FILETIME creationTime;   // birth time where the file system keeps one, else the change time
  FILETIME lastAccessTime;
  FILETIME lastWriteTime;
  // The file the entry leads to, so that walks can see a cycle.
  FileId id;
};

// Status of a file or folder; a symbolic link is followed (a dangling one is
// reported as itself). False, with ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND, when there is nothing there.
bool GetFileInfo(const CString& path, FileInfo& info);

// Windows wildcard matching without regard to case: "*" any run of
// characters, "?" one character; a mask ending in ".*" also matches names
// without that dot (so "*.*" matches every name) and one ending in "." matches
// names without extension.
bool MatchesFileMask(std::u16string_view name, std::u16string_view mask);

// The entries of a folder whose names match the mask ("*" when empty), in
// code-unit order of their names; "." and ".." are not listed. False when the
// folder cannot be read.
bool ListFolder(const CString& folder, const CString& mask, std::vector<FileInfo>& entries);

// CreateDirectoryW: ERROR_ALREADY_EXISTS when something is there already.
bool CreateFolder(const CString& path);
// RemoveDirectoryW: the folder must be empty; a symbolic link to a folder is
// removed itself, never what it leads to.
bool RemoveFolder(const CString& path);
// DeleteFileW: a file or a symbolic link; a folder gives ERROR_ACCESS_DENIED.
bool DeleteFile(const CString& path);

// CopyFileW: copies the content, the permission bits and the last-write time.
// The copy is written beside the destination and renamed over it, so a failed
// copy leaves an existing destination as it was. A file is never copied onto
// itself (ERROR_SHARING_VIOLATION); with failIfExists an existing destination
// gives ERROR_FILE_EXISTS.
bool CopyFile(const CString& source, const CString& destination, bool failIfExists);

// MoveFileExW: renames a file or folder; without replaceExisting an existing
// destination gives ERROR_ALREADY_EXISTS. A file moves to another file system
// by copy and delete; a folder cannot (ERROR_NOT_SAME_DEVICE).
bool MoveFile(const CString& source, const CString& destination, bool replaceExisting);

// SetFileTime: sets the times given (null pointers leave a time alone). The
// creation time cannot be set on Linux and is ignored.
bool SetFileTimes(const CString& path, const FILETIME* creation, const FILETIME* lastAccess,
                  const FILETIME* lastWrite);

// GetTempPathW: the system's temporary folder ($TMPDIR, else /tmp) in program
// form with a trailing backslash.
CString GetTempFolder();

// Creates a new empty file with a unique name in the folder: the prefix, six
// random characters and ".tmp". Its path is stored in `path`.
bool CreateUniqueTempFile(const CString& folder, const CString& prefix, CString& path);

// Whole files. A file larger than 2 GiB less one byte is refused with
// ERROR_FILE_TOO_LARGE, since texts count their length in an int.
bool ReadWholeFile(const CString& path, std::string& bytes);

// Where a whole-file write failed: before anything was written (the target or
// its temporary file could not be created), or while writing and replacing.
enum class WriteFailure { None, Open, Write };

// Writes a whole file atomically: into a temporary file beside the target,
// synced, given the old file's permission bits (a new file gets the usual
// ones), then renamed over the target. On any failure the temporary file is
// removed and an existing target is left untouched. A symbolic link is
// written through to the file it leads to.
bool WriteWholeFile(const CString& path, std::string_view bytes, WriteFailure* failure = nullptr);

// WriteWholeFile for a file that may hold secrets (a project file keeps
// connection passwords): the file is readable and writable by its owner
// only (mode 0600), also when it replaces one that was open to others, and
// its content is on disk before it takes the old file's place.
bool WritePrivateFile(const CString& path, std::string_view bytes, WriteFailure* failure = nullptr);

// Appends to a file in place, creating it when missing.
bool AppendToFile(const CString& path, std::string_view bytes);

// A file opened for reading in blocks. Only ordinary files open: a folder
// gives ERROR_ACCESS_DENIED, and a pipe, device or socket ERROR_BAD_FILE_TYPE
// at once, so that a reader never waits on one for a writer that never comes.
class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool Open(const CString& path);
  // Bytes read, 0 at the end, -1 on failure.
  long long Read(void* buffer, size_t count);
  // The size of the open file, -1 on failure.
  long long Size() const;
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace platform
