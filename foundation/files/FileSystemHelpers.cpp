// Listing, queries, times, file comparison, file naming and libraries.
#include "foundation/files/FileSystemHelpers.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "foundation/paths/PathText.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/SplitText.h"
#include "platform/Environment.h"
#include "platform/FileTime.h"
#include "platform/Guid.h"
#include "platform/Library.h"
#include "platform/NativePath.h"
#include "platform/SystemError.h"

namespace {

// `ancestors` holds the folders being listed above this one, so that a
// symbolic link leading back up is not entered again and again.
bool FindFilesIn(const CString& folder, NameSet& names, FindMode mode, const CString& mask, const CString& prefix,
                 std::vector<platform::FileId>& ancestors) {
  std::vector<platform::FileInfo> entries;
  if (!platform::ListFolder(folder, mask, entries)) return false;
  for (const auto& entry : entries) {
    const CString& name = entry.name;
    if (name == u"." || name == u".." || name == u".svn") continue;
    switch (mode) {
      case FindMode::AllEntries:
        names.insert(prefix + name);
        break;
      case FindMode::Files:
        if (!entry.isFolder) names.insert(prefix + name);
        break;
      case FindMode::Folders:
        if (entry.isFolder) names.insert(prefix + name);
        break;
      case FindMode::FilesRecursive:
        if (!entry.isFolder) {
          names.insert(prefix + name);
        } else {
          const platform::FileId& id = entry.id;
          if (std::find(ancestors.begin(), ancestors.end(), id) != ancestors.end()) break;
          ancestors.push_back(id);
          FindFilesIn(folder + u'\\' + name, names, mode, mask, prefix + name + u'\\', ancestors);
          ancestors.pop_back();
        }
        break;
    }
  }
  // The system's search reports failure when it finds nothing; in a folder
  // its own "." entry is found by every mask that takes it.
  return !entries.empty() || platform::MatchesFileMask(u".", mask.IsEmpty() ? std::u16string_view(u"*") : mask.view());
}

FileKind KindOfExtension(const CString& extension) {
  static const char16_t* const kHtml[] = {u"htm", u"html", u"cshtml"};
  static const char16_t* const kText[] = {u"css", u"less", u"js",  u"txt",    u"php", u"aspx",
                                          u"cs",  u"asp",  u"sql", u"config", u"xml"};
  static const char16_t* const kImage[] = {u"jpg", u"jpeg", u"png", u"bmp", u"gif"};
  if (extension.IsEmpty()) return FileKind::Text;
  for (auto e : kHtml) {
    if (extension.CompareNoCase(e) == 0) return FileKind::HtmlPage;
  }
  for (auto e : kText) {
    if (extension.CompareNoCase(e) == 0) return FileKind::Text;
  }
  for (auto e : kImage) {
    if (extension.CompareNoCase(e) == 0) return FileKind::Image;
  }
  return FileKind::Other;
}

bool IsDigits(std::u16string_view text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
  }
  return true;
}

int Number(std::u16string_view text, size_t from, size_t count) { return ReadLeadingInt(text.substr(from, count)); }

std::mutex g_libraryLock;
std::map<CString, CString>& LibraryCache() {
  static std::map<CString, CString> cache;
  return cache;
}

}  // namespace

bool FindFiles(const CString& folder, NameSet& names, FindMode mode, const CString& mask, const CString& prefix) {
  std::vector<platform::FileId> ancestors;
  platform::FileInfo self;
  if (mode == FindMode::FilesRecursive && platform::GetFileInfo(folder, self)) {
    ancestors.push_back(self.id);
  }
  return FindFilesIn(folder, names, mode, mask, prefix, ancestors);
}

NameSet GetFolderEntries(const CString& folder, FindMode mode, const CString& mask) {
  NameSet names;
  FindFiles(folder, names, mode, mask, CString());
  return names;
}

bool FileExists(const CString& path) {
  platform::FileInfo info;
  return platform::GetFileInfo(RemoveTrailingSeparator(path), info);
}

bool GetFindData(const CString& path, platform::FileInfo& data) {
  data = platform::FileInfo();
  return platform::GetFileInfo(RemoveTrailingSeparator(path), data);
}

bool IsFolder(const CString& path) {
  platform::FileInfo info;
  return GetFindData(path, info) && info.isFolder;
}

CString GetContainingFolder(const CString& path) {
  if (IsFolder(path)) return RemoveTrailingSeparator(path);
  return GetFolderPart(path);
}

LONGLONG GetFileSize64(const CString& path) {
  platform::FileInfo info;
  if (!GetFindData(path, info)) return -1;
  return static_cast<LONGLONG>(info.size);
}

ULONGLONG GetFileTimeStamp(const CString& path, int selector) {
  platform::FileInfo info;
  if (!GetFindData(path, info)) return 0;
  switch (selector) {
    case 0: return FileTimeToUInt64(info.lastAccessTime);
    case 1: return FileTimeToUInt64(info.creationTime);
    case 2: return FileTimeToUInt64(info.lastWriteTime);
    default: return 0;
  }
}

AbsolutePath GetFullPath(const CString& path) { return AbsolutePath(platform::GetFullPathName(path)); }

AbsolutePath SearchFileOnPath(const CString& fileName, const AbsolutePath& folder) {
  if (fileName.IsEmpty()) return AbsolutePath();
  auto found = [](const CString& candidate) {
    platform::FileInfo info;
    return platform::GetFileInfo(candidate, info) && !info.isFolder;
  };
  if (!folder.IsEmpty()) {
    CString candidate = CombinePath(folder, fileName);
    return found(candidate) ? GetFullPath(candidate) : AbsolutePath();
  }
  bool rooted = fileName[0] == u'\\' || fileName[0] == u'/' || (fileName.GetLength() >= 2 && fileName[1] == u':');
  if (rooted) return found(fileName) ? GetFullPath(fileName) : AbsolutePath();
  std::vector<CString> folders{platform::GetCurrentFolder()};
  if (std::optional<CString> path = platform::GetEnvironmentVariable(u"PATH")) {
    for (const CString& piece : SplitText(*path, u':', EmptyParts::Skip)) {
      folders.push_back(platform::NativeToProgramPath(ToUtf8String(piece)));
    }
  }
  for (const CString& dir : folders) {
    CString candidate = CombinePath(platform::GetFullPathName(dir), fileName);
    if (found(candidate)) return GetFullPath(candidate);
  }
  return AbsolutePath();
}

FileKind GetFileKindByExtension(const RelativePath& path) { return KindOfExtension(path.GetFileName().GetExtension()); }

FileKind GetFileKindByExtension(const AbsolutePath& path) { return KindOfExtension(path.GetFileName().GetExtension()); }

ULONGLONG GetCurrentFileTime() { return FileTimeToUInt64(platform::GetSystemTimeAsFileTime()); }

CString FileTimeToLocalString(ULONGLONG fileTime, const CString& format) {
  return platform::FormatFileTimeAsLocal(fileTime, format).value_or(CString());
}

ULONGLONG ParseDateTimeToFileTime(const CString& text) {
  // The whole text must be "dddd-dd-dd dd:dd:dd".
  std::u16string_view t = text.view();
  if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':') return 0;
  if (!IsDigits(t, 0, 4) || !IsDigits(t, 5, 2) || !IsDigits(t, 8, 2) || !IsDigits(t, 11, 2) || !IsDigits(t, 14, 2) ||
      !IsDigits(t, 17, 2)) {
    return 0;
  }
  return platform::LocalTimeToFileTime(Number(t, 0, 4), Number(t, 5, 2), Number(t, 8, 2), Number(t, 11, 2),
                                       Number(t, 14, 2), Number(t, 17, 2))
      .value_or(0);
}

bool FilesEqual(const CString& first, const CString& second) {
  platform::FileReader a;
  platform::FileReader b;
  if (!a.Open(first) || !b.Open(second)) return false;
  if (a.Size() != b.Size()) return false;
  std::vector<char> bufferA(65536);
  std::vector<char> bufferB(65536);
  for (;;) {
    long long ra = a.Read(bufferA.data(), bufferA.size());
    long long rb = b.Read(bufferB.data(), bufferB.size());
    if (ra != rb || ra < 0) return false;
    if (ra == 0) return true;
    if (std::memcmp(bufferA.data(), bufferB.data(), static_cast<size_t>(ra)) != 0) return false;
  }
}

bool CopyFileWithError(const CString& source, const CString& destination, bool failIfExists, CString& error) {
  error.Empty();
  if (platform::CopyFile(source, destination, failIfExists)) return true;
  error = platform::FormatSystemMessage(GetLastError());
  return false;
}

bool CopyFileAsUnique(const AbsolutePath& source, AbsolutePath& destination) {
  if (FilesEqual(source, destination)) return true;
  CString name = destination.GetFileName();
  AbsolutePath folder = destination.GetFolder();
  MakeUniqueFileName(name, folder);
  destination = folder + RelativePath(name);
  CreateFolders(folder, CreateFolderMode::Silent);
  return platform::CopyFile(source, destination, false);
}

bool MakeUniqueFileName(CString& name, const CString& folder) {
  NameSet entries;
  if (!FindFiles(folder, entries, FindMode::AllEntries, CString(u"*"), CString())) return false;
  // The file system finds names whatever their case, so a name that differs
  // from an entry only in case is taken too: the copy would land on it.
  std::set<CString> taken;
  for (CString entry : entries) taken.insert(entry.MakeUpper());
  auto isTaken = [&](const CString& candidate) {
    CString key = candidate;
    return taken.count(key.MakeUpper()) > 0;
  };
  CString title = GetFileTitle(name);
  CString extension = GetFileExtension(name);
  CString candidate = name;
  for (int counter = 1; isTaken(candidate); ++counter) {
    candidate = FormatString(CString(u"%s(%d).%s"), title, counter, extension);
  }
  name = candidate;
  return true;
}

CString MakeTempFilePath(const CString& prefix, const CString& folder) {
  CString path;
  if (platform::CreateUniqueTempFile(folder.IsEmpty() ? platform::GetTempFolder() : folder, prefix, path)) return path;
  GUID guid = platform::CreateGuid();
  CString hex = FormatString(CString(u"%08x%04x%04x"), guid.Data1, guid.Data2, guid.Data3);
  for (BYTE b : guid.Data4) hex.AppendFormat(CString(u"%02x"), b);
  return prefix + hex;
}

HMODULE LoadLibraryFromPath(const CString& name) {
  std::lock_guard<std::mutex> lock(g_libraryLock);
  auto& cache = LibraryCache();
  auto it = cache.find(name);
  if (it != cache.end()) return platform::LoadLibrary(it->second);
  HMODULE module = platform::LoadLibrary(name);
  CString path = module ? platform::GetModuleFileName(module) : CString();
  cache[name] = path.IsEmpty() ? name : path;
  return module;
}

CString GetLibraryPath(const CString& name) {
  {
    std::lock_guard<std::mutex> lock(g_libraryLock);
    auto it = LibraryCache().find(name);
    if (it != LibraryCache().end()) return it->second;
  }
  LoadLibraryFromPath(name);
  std::lock_guard<std::mutex> lock(g_libraryLock);
  return LibraryCache()[name];
}
