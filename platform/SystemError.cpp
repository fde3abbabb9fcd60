// The thread's last error code, errno translation and the message texts.
#include "platform/SystemError.h"

#include <cerrno>

#include "platform/Registry.h"

namespace {

thread_local DWORD t_lastError = ERROR_SUCCESS;

struct MessageEntry {
  DWORD code;
  const char16_t* text;
};

// Our own wording for the codes the program meets; the sentence form and the
// closing line break follow what Windows callers expect to display.
constexpr MessageEntry kMessages[] = {
    {ERROR_SUCCESS, u"The operation finished successfully."},
    {ERROR_INVALID_FUNCTION, u"The function is not valid here."},
    {ERROR_FILE_NOT_FOUND, u"The file could not be found."},
    {ERROR_PATH_NOT_FOUND, u"The path could not be found."},
    {ERROR_TOO_MANY_OPEN_FILES, u"Too many files are open."},
    {ERROR_ACCESS_DENIED, u"Access was denied."},
    {ERROR_INVALID_HANDLE, u"The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"There is not enough memory to finish the operation."},
    {ERROR_INVALID_DATA, u"The data is not valid."},
    {ERROR_OUTOFMEMORY, u"There is not enough storage to finish the operation."},
    {ERROR_NOT_SAME_DEVICE, u"The file cannot be moved to a different disk."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_WRITE_PROTECT, u"The medium is write protected."},
    {ERROR_WRITE_FAULT, u"The device could not be written to."},
    {ERROR_READ_FAULT, u"The device could not be read from."},
    {ERROR_GEN_FAILURE, u"The device did not carry out the operation."},
    {ERROR_SHARING_VIOLATION, u"The file is being used by another operation and cannot be opened."},
    {ERROR_LOCK_VIOLATION, u"A part of the file is locked by another operation."},
    {ERROR_HANDLE_EOF, u"The end of the file was reached."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_BAD_NETPATH, u"The network path could not be found."},
    {ERROR_FILE_EXISTS, u"The file already exists."},
    {ERROR_INVALID_PARAMETER, u"A parameter is not valid."},
    {ERROR_BROKEN_PIPE, u"The pipe was closed."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, u"The buffer given is too small."},
    {ERROR_INVALID_NAME, u"The file name, folder name or volume label is not valid."},
    {ERROR_MOD_NOT_FOUND, u"The library could not be found."},
    {ERROR_PROC_NOT_FOUND, u"The procedure could not be found in the library."},
    {ERROR_DIR_NOT_EMPTY, u"The folder is not empty."},
    {ERROR_BUSY, u"The resource is in use."},
    {ERROR_ALREADY_EXISTS, u"The file or folder cannot be created because it already exists."},
    {ERROR_FILENAME_EXCED_RANGE, u"The file name or path is too long."},
    {ERROR_BAD_FILE_TYPE, u"The file is not an ordinary file."},
    {ERROR_FILE_TOO_LARGE, u"The file is too large for this operation."},
    {ERROR_MORE_DATA, u"More data is available."},
    {ERROR_NO_MORE_ITEMS, u"There are no more items."},
    {ERROR_DIRECTORY, u"The folder name is not valid."},
    {ERROR_ARITHMETIC_OVERFLOW, u"A value is too large for the operation."},
    {ERROR_TOO_MANY_LINKS, u"The file has too many links to take another."},
    {ERROR_NOT_FOUND, u"The element could not be found."},
    {ERROR_CANCELLED, u"The operation was cancelled."},
    {ERROR_DISK_QUOTA_EXCEEDED, u"The disk quota has been used up."},
    {ERROR_TIMEOUT, u"The operation did not finish in time."},
    {ERROR_CANT_RESOLVE_FILENAME, u"The file name could not be resolved."},
};

// What each errno value stands for, in each set of codes.
struct ErrnoEntry {
  int errnoValue;
  DWORD fileSystem;
  DWORD registryWrite;
};

constexpr ErrnoEntry kErrnoCodes[] = {
    {0, ERROR_SUCCESS, ERROR_CANTWRITE},
    {ENOENT, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND},
    {EACCES, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED, ERROR_CANTWRITE},
    {EEXIST, ERROR_ALREADY_EXISTS, ERROR_CANTWRITE},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY, ERROR_CANTWRITE},
    {ENOSPC, ERROR_DISK_FULL, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_QUOTA_EXCEEDED, ERROR_DISK_FULL},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES, ERROR_CANTWRITE},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES, ERROR_CANTWRITE},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE, ERROR_CANTWRITE},
    {EROFS, ERROR_WRITE_PROTECT, ERROR_ACCESS_DENIED},
    {EXDEV, ERROR_NOT_SAME_DEVICE, ERROR_CANTWRITE},
    {EBUSY, ERROR_SHARING_VIOLATION, ERROR_CANTWRITE},
    {ETXTBSY, ERROR_SHARING_VIOLATION, ERROR_CANTWRITE},
    {EINVAL, ERROR_INVALID_PARAMETER, ERROR_CANTWRITE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY, ERROR_CANTWRITE},
    {EBADF, ERROR_INVALID_HANDLE, ERROR_CANTWRITE},
    {EFBIG, ERROR_FILE_TOO_LARGE, ERROR_CANTWRITE},
    {EOVERFLOW, ERROR_ARITHMETIC_OVERFLOW, ERROR_CANTWRITE},
    {ELOOP, ERROR_CANT_RESOLVE_FILENAME, ERROR_CANTWRITE},
    {EMLINK, ERROR_TOO_MANY_LINKS, ERROR_CANTWRITE},
    {EPIPE, ERROR_BROKEN_PIPE, ERROR_CANTWRITE},
    {ENOTSUP, ERROR_NOT_SUPPORTED, ERROR_CANTWRITE},
    {ETIMEDOUT, ERROR_TIMEOUT, ERROR_CANTWRITE},
    {ECANCELED, ERROR_CANCELLED, ERROR_CANTWRITE},
    {EIO, ERROR_GEN_FAILURE, ERROR_CANTWRITE},
};

}  // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD code) { t_lastError = code; }

namespace platform {

DWORD ErrorCodeFromErrno(int e, ErrnoCodes codes) {
  for (const auto& entry : kErrnoCodes) {
    if (entry.errnoValue == e) return codes == ErrnoCodes::FileSystem ? entry.fileSystem : entry.registryWrite;
  }
  return codes == ErrnoCodes::FileSystem ? ERROR_GEN_FAILURE : ERROR_CANTWRITE;
}

DWORD SetLastErrorFromErrno(int errnoValue) {
  DWORD code = ErrorCodeFromErrno(errnoValue);
  SetLastError(code);
  return code;
}

CString FormatSystemMessage(DWORD code) {
  for (const auto& entry : kMessages) {
    if (entry.code == code) return CString(entry.text) + u"\r\n";
  }
  return CString();
}

}  // namespace platform
