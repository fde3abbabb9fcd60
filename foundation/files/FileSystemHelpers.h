// The program's own layer over the file system: listing folders into sorted
// name sets, existence, size and time queries, creating folder paths (asking
// the user when told to), copying and deleting folder trees, comparing files,
// naming files and loading libraries.
#pragma once

#include <set>

#include "foundation/paths/PathValues.h"
#include "foundation/text/Encoding.h"
#include "platform/CString.h"
#include "platform/FileSystem.h"
#include "platform/WinTypes.h"

// Names sorted by code unit (case-sensitive), without duplicates.
using NameSet = std::set<CString>;

enum class FindMode {
  AllEntries = 0,      // files and folders of the folder itself
  Files = 1,           // files of the folder itself
  Folders = 2,         // folders of the folder itself
  FilesRecursive = 3,  // files of the folder and its sub-folders, as relative paths
};

enum class CreateFolderMode {
  Silent = 0,
  ReportFailure = 1,  // a message box when a folder cannot be created
  AskAndReport = 2,   // also asks before each missing folder is created
};

// Results of CreateFolders and CreateFolderPath.
constexpr int kFolderCreated = 0;
constexpr int kFolderCreationFailed = 1;
constexpr int kFolderCreationDeclined = 2;

enum class FileKind { Other = 0, HtmlPage = 1, Image = 2, Text = 3 };

// The registered messages CopyFolderWithProgress sends; a receiver registers
// the same names with RegisterWindowMessageW to learn their numbers. Both
// parameters point to zero-terminated texts that live only during the call:
// source and destination, or source and error text.
inline constexpr const char16_t* kCopyingFileMessageName = u"WM_COPYING_FILE";
inline constexpr const char16_t* kErrorCopyingFileMessageName = u"WM_ERROR_COPYING_FILE";

// Listing. Entries ".", ".." and ".svn" are skipped. Names are added as
// prefix + name; in FilesRecursive, sub-folders whose names match the mask
// are entered, giving paths relative to the first folder. An empty mask
// means "*". False when the search finds nothing at all, as the system's
// search reports it (a folder that cannot be read, or a mask that matches
// neither an entry nor the folder's own "." entry).
bool FindFiles(const CString& folder, NameSet& names, FindMode mode, const CString& mask = CString(),
               const CString& prefix = CString());
NameSet GetFolderEntries(const CString& folder, FindMode mode, const CString& mask = CString());

// Queries.
bool FileExists(const CString& path);
bool GetFindData(const CString& path, platform::FileInfo& data);
bool IsFolder(const CString& path);
CString GetContainingFolder(const CString& path);
// -1 when the path is not found.
LONGLONG GetFileSize64(const CString& path);
// Selector 0 last access, 1 creation, 2 last write; 0 for a missing path or
// another selector.
ULONGLONG GetFileTimeStamp(const CString& path, int selector);
AbsolutePath GetFullPath(const CString& path);
// The file in the folder, or along the search path (the current folder, then
// PATH) when the folder is empty; empty when not found.
AbsolutePath SearchFileOnPath(const CString& fileName, const AbsolutePath& folder);
FileKind GetFileKindByExtension(const RelativePath& path);
FileKind GetFileKindByExtension(const AbsolutePath& path);

// Times, as 64-bit FILETIME values.
ULONGLONG GetCurrentFileTime();
// The time in the current time zone, written with strftime-style codes.
CString FileTimeToLocalString(ULONGLONG fileTime, const CString& format);
// "YYYY-MM-DD hh:mm:ss" as a local time; 0 for any other text or a time that
// does not convert.
ULONGLONG ParseDateTimeToFileTime(const CString& text);

// Folders.
int CreateFolders(const CString& path, CreateFolderMode mode);
int CreateFolderPath(const CString& path, CreateFolderMode mode, CString& error);
// Creates the file's folder and the file itself, empty (an existing file is
// emptied).
bool CreateFileWithFolders(const AbsolutePath& path);
// Deletes the folder's files whose names are not in `skip` and, with
// `recurse`, its sub-folders likewise; the folder itself stays. Failures are
// ignored. A symbolic link is removed, never followed.
void DeleteFolderContents(const AbsolutePath& folder, bool recurse, const NameSet* skip = nullptr);
// Deletes the folder and everything in it; false at the first thing that
// cannot be removed. A symbolic link is removed, never followed.
bool DeleteFolder(const AbsolutePath& folder);
// Copies a folder tree (".svn" folders excepted); with intoSubfolder, into a
// folder of the source's name below the destination. A folder is never copied
// into itself.
bool CopyFolder(const AbsolutePath& source, const AbsolutePath& destination, bool intoSubfolder);
// CopyFolder reporting each folder and file to the window (which may be
// null) with the registered messages above.
bool CopyFolderWithProgress(HWND window, const AbsolutePath& source, const AbsolutePath& destination,
                            bool intoSubfolder);
// Opens the folder that holds the path in the desktop's file manager.
void ShowInExplorer(const CString& path);

// Files.
bool FilesEqual(const CString& first, const CString& second);
// On failure the error text is the system's message for the failure.
bool CopyFileWithError(const CString& source, const CString& destination, bool failIfExists, CString& error);
// Copies unless an equal file is there already; a different file in the way
// stays, and the copy takes a free name beside it (stored in `destination`).
bool CopyFileAsUnique(const AbsolutePath& source, AbsolutePath& destination);
// Makes the name free in the folder: "title(n).ext" with the first n from 1
// that no entry of the folder takes. False when the folder cannot be listed.
bool MakeUniqueFileName(CString& name, const CString& folder);
// Creates a new empty file with a unique name in the folder (the system's
// temporary folder when empty) and returns its path; when that fails, the
// prefix followed by 32 random hexadecimal digits.
CString MakeTempFilePath(const CString& prefix, const CString& folder);

// The UTF-8 bytes of a text, as file names and file contents are passed on.
inline CStringA ToUtf8(const CString& text) { return CStringToUtf8(text); }

// Libraries: loaded by the system loader; the path each name was first loaded
// from is kept for the process.
HMODULE LoadLibraryFromPath(const CString& name);
// The path the library was loaded from; the bare name when it is not known.
CString GetLibraryPath(const CString& name);
