// Whole-file reading and writing over the platform's atomic file writes.
#include "foundation/files/TextFiles.h"

#include <string>

#include "foundation/paths/PathText.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/Encoding.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"

namespace {

constexpr int kFreeNameAttempts = 99;

// The cause number the framework's file exception gives for a system error,
// which is what the message about a file that cannot be opened shows.
UINT FileExceptionCause(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return 2;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return 3;
    case ERROR_TOO_MANY_OPEN_FILES: return 4;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return 5;
    case ERROR_INVALID_HANDLE: return 6;
    case ERROR_SHARING_VIOLATION: return 11;
    case ERROR_LOCK_VIOLATION: return 12;
    case ERROR_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED: return 13;
    case ERROR_HANDLE_EOF: return 14;
    default: return 1;
  }
}

void ShowSaveError(const CString& text) {
  MessageBoxInUILanguage(nullptr, text, LoadResourceString(IDS_ERROR_SAVING_FILE), MB_OK | MB_ICONERROR);
}

}  // namespace

bool ReadFileBytes(const CString& path, CStringA& bytes) {
  std::string data;
  if (!platform::ReadWholeFile(path, data)) return false;
  bytes = CStringA(std::move(data));
  return true;
}

bool ReadTextFile(const CString& path, CString& text, UINT codePage) {
  CStringA bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  text = MultiByteToCString(bytes, codePage);
  return true;
}

bool ReadUtf16File(const CString& path, CString& text) {
  std::string data;
  if (!platform::ReadWholeFile(path, data)) return false;
  std::u16string units(data.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(data[2 * i]) |
                                     (static_cast<unsigned char>(data[2 * i + 1]) << 8));
  }
  text = CString(std::move(units));
  return true;
}

bool WriteFileBytes(const CString& path, const CStringA& bytes, bool silent) {
  platform::WriteFailure failure = platform::WriteFailure::None;
  if (platform::WriteWholeFile(path, bytes.view(), &failure)) return true;
  if (!silent) {
    if (failure == platform::WriteFailure::Open) {
      ShowSaveError(LoadFormatString(IDS_CANNOT_OPEN_FOR_WRITING, path, FileExceptionCause(GetLastError())));
    } else {
      ShowSaveError(LoadFormatString(IDS_UNKNOWN_ERROR_SAVING_FILE, path));
    }
  }
  return false;
}

bool WriteTextFile(const CString& path, const CString& text, UINT codePage, bool silent) {
  return WriteFileBytes(path, CStringToMultiByte(text, codePage), silent);
}

bool WriteTextFileSilent(const CString& path, const CString& text, UINT codePage) {
  return WriteTextFile(path, text, codePage, true);
}

bool WriteUtf16File(const CString& path, const CString& text) {
  std::string data;
  data.reserve(static_cast<size_t>(text.GetLength()) * 2);
  for (char16_t unit : text.view()) {
    data.push_back(static_cast<char>(unit & 0xFF));
    data.push_back(static_cast<char>(unit >> 8));
  }
  return WriteFileBytes(path, CStringA(std::move(data)), false);
}

bool WriteTextFileToFreeName(AbsolutePath& path, const CString& text, UINT codePage) {
  AbsolutePath folder = path.GetFolder();
  CString title = path.GetTitle();
  // The extension of the file name: a dot in a folder name is not one.
  CString extension = GetFileExtension(path.GetFileName());
  for (int counter = 0; counter <= kFreeNameAttempts; ++counter) {
    if (counter > 0) path = folder + RelativePath(FormatString(CString(u"%s%d.%s"), title, counter, extension));
    if (counter == kFreeNameAttempts) break;
    if (WriteTextFile(path, text, codePage, true)) return true;
  }
  return false;
}

bool AppendTextFile(const CString& path, const CString& text, UINT codePage) {
  return platform::AppendToFile(path, CStringToMultiByte(text, codePage).view());
}

bool PathExists(const CString& path) {
  platform::FileInfo info;
  return platform::GetFileInfo(path, info);
}

LONGLONG GetFileLength(const CString& path) {
  platform::FileInfo info;
  if (!platform::GetFileInfo(path, info)) return -1;
  return static_cast<LONGLONG>(info.size & 0xFFFFFFFFu);
}
