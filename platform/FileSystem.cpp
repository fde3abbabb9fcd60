// The file-system calls over POSIX: status with birth times, listing with
// Windows masks, atomic replacement of files, copies and moves.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <functional>
#include <mutex>

#include "platform/FileTime.h"
#include "platform/NativePath.h"
#include "platform/SystemError.h"
#include "platform/internal/FolderListings.h"
#include "platform/internal/PosixFiles.h"

namespace platform {

namespace {

using internal::LastComponentOf;
using internal::ParentOf;

constexpr long long kMaxWholeFile = INT_MAX;

template <typename Call>
int RetryOnInterrupt(Call call) {
  int r;
  do {
    r = call();
  } while (r < 0 && errno == EINTR);
  return r;
}

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }
  // Closes and reports a failed close, which for a written file can be the
  // first news of a write error.
  bool Close() {
    if (m_fd < 0) return true;
    int r = close(m_fd);
    m_fd = -1;
    return r == 0 || errno == EINTR;
  }
  void Reset() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }

 private:
  int m_fd;
};

// ENOENT means a missing file when its folder is there and a missing path when
// it is not, as Windows tells the two apart.
DWORD SetErrorForPath(int err, const std::string& native) {
  if (err == ENOENT) {
    struct stat st;
    std::string parent = ParentOf(native);
    DWORD code = (stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    SetLastError(code);
    return code;
  }
  if (err == ENOTDIR) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return ERROR_PATH_NOT_FOUND;
  }
  return SetLastErrorFromErrno(err);
}

FILETIME FileTimeOf(std::int64_t seconds, std::uint32_t nanoseconds) {
  return UInt64ToFileTime(FileTimeFromUnixTime(seconds, nanoseconds));
}

struct Status {
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  FileInfo info;
};

std::atomic<bool> g_statxWorks{true};

void FillFromStat(const struct stat& st, Status& out) {
  out.mode = st.st_mode;
  out.uid = st.st_uid;
  out.gid = st.st_gid;
  out.info.isFolder = S_ISDIR(st.st_mode);
  out.info.isRegular = S_ISREG(st.st_mode);
  out.info.isReadOnly = (st.st_mode & 0222) == 0;
  out.info.size = out.info.isFolder ? 0 : static_cast<ULONGLONG>(st.st_size);
  out.info.creationTime = FileTimeOf(st.st_ctim.tv_sec, static_cast<std::uint32_t>(st.st_ctim.tv_nsec));
  out.info.lastAccessTime = FileTimeOf(st.st_atim.tv_sec, static_cast<std::uint32_t>(st.st_atim.tv_nsec));
  out.info.lastWriteTime = FileTimeOf(st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec));
  out.info.id.device = static_cast<std::uint64_t>(st.st_dev);
  out.info.id.inode = static_cast<std::uint64_t>(st.st_ino);
}

// One status call; statx where the kernel has it, for the birth time.
int StatOne(int dirfd, const char* path, bool follow, Status& out) {
  if (g_statxWorks.load(std::memory_order_relaxed)) {
    struct statx sx;
    int flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
    if (statx(dirfd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
      out.mode = sx.stx_mode;
      out.uid = sx.stx_uid;
      out.gid = sx.stx_gid;
      out.info.isFolder = S_ISDIR(sx.stx_mode);
      out.info.isRegular = S_ISREG(sx.stx_mode);
      out.info.isReadOnly = (sx.stx_mode & 0222) == 0;
      out.info.size = out.info.isFolder ? 0 : static_cast<ULONGLONG>(sx.stx_size);
      const struct statx_timestamp& born = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime;
      out.info.creationTime = FileTimeOf(born.tv_sec, born.tv_nsec);
      out.info.lastAccessTime = FileTimeOf(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
      out.info.lastWriteTime = FileTimeOf(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
      out.info.id.device = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
      out.info.id.inode = sx.stx_ino;
      return 0;
    }
    if (errno != ENOSYS && errno != EPERM) return -1;
    g_statxWorks.store(false, std::memory_order_relaxed);
  }
  struct stat st;
  int r = follow ? fstatat(dirfd, path, &st, 0) : fstatat(dirfd, path, &st, AT_SYMLINK_NOFOLLOW);
  if (r != 0) return -1;
  FillFromStat(st, out);
  // Device numbers must compare equal with the statx form.
  out.info.id.device = (static_cast<std::uint64_t>(major(st.st_dev)) << 32) | minor(st.st_dev);
  return 0;
}

// Status of an entry, following a symbolic link when it leads somewhere.
int StatEntry(int dirfd, const char* path, Status& out) {
  if (StatOne(dirfd, path, false, out) != 0) return -1;
  if (S_ISLNK(out.mode)) {
    Status target;
    if (StatOne(dirfd, path, true, target) == 0) {
      out = target;
      out.info.isLink = true;
    } else {
      out.info.isLink = true;
      out.info.isFolder = false;
      out.info.isRegular = false;
    }
  }
  return 0;
}

std::optional<std::string> Resolve(const CString& path) { return ResolveNativePath(path); }

// --- matching -------------------------------------------------------------

bool SameUnitNoCase(char16_t a, char16_t b) { return a == b || ToUpperUnit(a) == ToUpperUnit(b); }

// Glob with "*" and "?", one pass with back-tracking to the last star.
bool GlobMatch(std::u16string_view name, std::u16string_view mask) {
  size_t n = 0, m = 0;
  size_t starMask = std::u16string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == u'?' || (mask[m] != u'*' && SameUnitNoCase(mask[m], name[n])))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == u'*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::u16string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

// --- atomic replacement ----------------------------------------------------

struct WriteOptions {
  std::optional<mode_t> mode;     // permission bits for the new file
  bool noReplace = false;         // fail when the target exists
  bool sync = false;              // sync also a file that replaces nothing
  WriteFailure* failure = nullptr;
};

void SetFailure(WriteFailure* failure, WriteFailure value) {
  if (failure) *failure = value;
}

// Writes a new file beside the target through `fill` and renames it over the
// target, with the file calls' modes and error codes. `fill` returns 0 or an
// errno value.
bool WriteThroughTemporary(const std::string& target, const std::function<int(int fd)>& fill,
                           const WriteOptions& options) {
  internal::ReplaceOptions replace;
  replace.mode = 0666 & ~internal::ProcessUmask();
  struct stat old;
  bool replacing = stat(target.c_str(), &old) == 0;
  if (options.mode) {
    replace.mode = *options.mode;
  } else if (replacing && S_ISREG(old.st_mode)) {
    replace.mode = old.st_mode & 07777;
    // Keeps the owner of a file replaced by a privileged process; an ordinary
    // user cannot give files away, and its own file stays its own.
    replace.owner.emplace(old.st_uid, old.st_gid);
  }
  // A new file has no old content to lose, and skipping the sync there keeps
  // a build that writes thousands of new files fast.
  replace.sync = replacing || options.sync;
  replace.noReplace = options.noReplace;
  internal::ReplaceStep step = internal::ReplaceStep::None;
  int err = internal::ReplaceFile(target, fill, replace, &step);
  switch (step) {
    case internal::ReplaceStep::None:
      SetFailure(options.failure, WriteFailure::None);
      return true;
    case internal::ReplaceStep::Create:
      SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorCodeFromErrno(err));
      SetFailure(options.failure, WriteFailure::Open);
      return false;
    case internal::ReplaceStep::Write:
    case internal::ReplaceStep::Rename:
      SetLastError(step == internal::ReplaceStep::Rename && err == EEXIST && options.noReplace ? ERROR_FILE_EXISTS
                                                                                             : ErrorCodeFromErrno(err));
      SetFailure(options.failure, WriteFailure::Write);
      return false;
  }
  return false;
}

// Where a write of `native` must land: the file a symbolic link leads to, so
// that replacing the file keeps the link.
std::string WriteTargetOf(const std::string& native) {
  struct stat st;
  if (lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(native.c_str(), nullptr)) {
      std::string result(real);
      free(real);
      return result;
    }
  }
  return native;
}

int CopyContent(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t r = read(from, buffer, sizeof buffer);
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) return 0;
    if (!internal::WriteAll(to, std::string_view(buffer, static_cast<size_t>(r)))) return errno;
  }
}

timespec TimespecFromFileTime(const FILETIME& ft) {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  UnixTimeFromFileTime(FileTimeToUInt64(ft), seconds, nanoseconds);
  timespec ts;
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>(nanoseconds);
  return ts;
}

}  // namespace

bool MatchesFileMask(std::u16string_view name, std::u16string_view mask) {
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == u".*") {
    // "*.*" and "name.*" also take names without the dot.
    if (GlobMatch(name, mask.substr(0, mask.size() - 2))) return true;
    return GlobMatch(name, mask);
  }
  if (!mask.empty() && mask.back() == u'.' && mask != u"." && mask != u"..") {
    std::u16string_view stem = mask.substr(0, mask.size() - 1);
    if (stem == u"*") return name.find(u'.') == std::u16string_view::npos;
    return GlobMatch(name, stem) || GlobMatch(name, mask);
  }
  return GlobMatch(name, mask);
}

bool GetFileInfo(const CString& path, FileInfo& info) {
  info = FileInfo();
  auto native = Resolve(path);
  if (!native) return false;
  Status status;
  if (StatEntry(AT_FDCWD, native->c_str(), status) != 0) {
    SetErrorForPath(errno, *native);
    return false;
  }
  info = status.info;
  info.name = FromUtf8String(LastComponentOf(*native));
  return true;
}

bool ListFolder(const CString& folder, const CString& mask, std::vector<FileInfo>& entries) {
  auto native = Resolve(folder);
  if (!native) return false;
  DIR* dir = opendir(native->c_str());
  if (!dir) {
    int err = errno;
    if (err == ENOENT) {
      SetLastError(ERROR_PATH_NOT_FOUND);
    } else if (err == ENOTDIR) {
      SetLastError(ERROR_DIRECTORY);
    } else {
      SetLastErrorFromErrno(err);
    }
    return false;
  }
  std::u16string_view wanted = mask.IsEmpty() ? std::u16string_view(u"*") : mask.view();
  bool all = wanted == u"*" || wanted == u"*.*";
  size_t first = entries.size();
  int fd = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    std::string_view raw(entry->d_name);
    if (raw == "." || raw == "..") continue;
    CString name = FromUtf8String(raw);
    if (!all && !MatchesFileMask(name.view(), wanted)) continue;
    Status status;
    if (StatEntry(fd, entry->d_name, status) != 0) continue;  // gone meanwhile
    status.info.name = std::move(name);
    entries.push_back(std::move(status.info));
  }
  closedir(dir);
  std::sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
            [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
  SetLastError(ERROR_SUCCESS);
  return true;
}

bool CreateFolder(const CString& path) {
  auto native = Resolve(path);
  if (!native) return false;
  if (mkdir(native->c_str(), 0777) != 0) {
    int err = errno;
    if (err == ENOENT || err == ENOTDIR) {
      SetLastError(ERROR_PATH_NOT_FOUND);
    } else {
      SetLastErrorFromErrno(err);
    }
    return false;
  }
  internal::NoteEntryAdded(*native);
  return true;
}

bool RemoveFolder(const CString& path) {
  auto native = Resolve(path);
  if (!native) return false;
  struct stat st;
  if (lstat(native->c_str(), &st) != 0) {
    SetErrorForPath(errno, *native);
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    struct stat target;
    if (stat(native->c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) {
      SetLastError(ERROR_DIRECTORY);
      return false;
    }
    if (unlink(native->c_str()) != 0) {
      SetLastErrorFromErrno(errno);
      return false;
    }
    internal::NoteEntryRemoved(*native);
    return true;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return false;
  }
  if (rmdir(native->c_str()) != 0) {
    int err = errno;
    SetLastError(err == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorCodeFromErrno(err));
    return false;
  }
  internal::NoteEntryRemoved(*native);
  return true;
}

bool DeleteFile(const CString& path) {
  auto native = Resolve(path);
  if (!native) return false;
  struct stat st;
  if (lstat(native->c_str(), &st) != 0) {
    SetErrorForPath(errno, *native);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (unlink(native->c_str()) != 0) {
    SetErrorForPath(errno, *native);
    return false;
  }
  internal::NoteEntryRemoved(*native);
  return true;
}

bool CopyFile(const CString& source, const CString& destination, bool failIfExists) {
  auto from = Resolve(source);
  if (!from) return false;
  auto to = Resolve(destination);
  if (!to) return false;
  Descriptor in(RetryOnInterrupt([&] { return open(from->c_str(), O_RDONLY | O_CLOEXEC); }));
  if (!in.valid()) {
    SetErrorForPath(errno, *from);
    return false;
  }
  struct stat src;
  if (fstat(in.get(), &src) != 0) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  if (S_ISDIR(src.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  std::string target = WriteTargetOf(*to);
  struct stat dst;
  if (stat(target.c_str(), &dst) == 0) {
    if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
      // Copying a file onto itself would empty it.
      SetLastError(ERROR_SHARING_VIOLATION);
      return false;
    }
    if (failIfExists) {
      SetLastError(ERROR_FILE_EXISTS);
      return false;
    }
    if (S_ISDIR(dst.st_mode)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
  }
  WriteOptions options;
  options.mode = src.st_mode & 07777;
  options.noReplace = failIfExists;
  return WriteThroughTemporary(
      target,
      [&](int out) {
        if (int err = CopyContent(in.get(), out)) return err;
        timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_NOW;
        times[1] = src.st_mtim;
        if (futimens(out, times) != 0) return errno;
        return 0;
      },
      options);
}

bool MoveFile(const CString& source, const CString& destination, bool replaceExisting) {
  auto from = Resolve(source);
  if (!from) return false;
  auto to = Resolve(destination);
  if (!to) return false;
  struct stat src;
  if (lstat(from->c_str(), &src) != 0) {
    SetErrorForPath(errno, *from);
    return false;
  }
  struct stat dst;
  bool destinationExists = lstat(to->c_str(), &dst) == 0;
  if (destinationExists && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
    // The same entry under another spelling: a change of letter case only.
    auto given = ProgramToNativePath(destination);
    if (!given) return false;
    *to = ParentOf(*to) + "/" + LastComponentOf(*given);
    destinationExists = false;
    if (*to == *from) return true;
  }
  if (destinationExists && !replaceExisting) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
  }
  int r = replaceExisting ? rename(from->c_str(), to->c_str())
                          : renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE);
  if (r != 0 && !replaceExisting && (errno == EINVAL || errno == ENOSYS)) {
    r = rename(from->c_str(), to->c_str());
  }
  if (r == 0) {
    internal::NoteEntryRemoved(*from);
    internal::NoteEntryAdded(*to);
    return true;
  }
  int err = errno;
  if (err == EXDEV) {
    if (!S_ISREG(src.st_mode)) {
      SetLastError(ERROR_NOT_SAME_DEVICE);
      return false;
    }
    if (!CopyFile(source, destination, !replaceExisting)) return false;
    if (unlink(from->c_str()) != 0) {
      SetLastErrorFromErrno(errno);
      return false;
    }
    internal::NoteEntryRemoved(*from);
    return true;
  }
  if (err == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
  } else {
    SetErrorForPath(err, *from);
  }
  return false;
}

bool SetFileTimes(const CString& path, const FILETIME* /*creation*/, const FILETIME* lastAccess,
                  const FILETIME* lastWrite) {
  auto native = Resolve(path);
  if (!native) return false;
  timespec times[2];
  for (auto& t : times) {
    t.tv_sec = 0;
    t.tv_nsec = UTIME_OMIT;
  }
  if (lastAccess) times[0] = TimespecFromFileTime(*lastAccess);
  if (lastWrite) times[1] = TimespecFromFileTime(*lastWrite);
  if (utimensat(AT_FDCWD, native->c_str(), times, 0) != 0) {
    SetErrorForPath(errno, *native);
    return false;
  }
  return true;
}

CString GetTempFolder() {
  std::string folder = "/tmp";
  if (const char* env = getenv("TMPDIR"); env && env[0] == '/') {
    struct stat st;
    if (stat(env, &st) == 0 && S_ISDIR(st.st_mode)) folder = env;
  }
  CString result = NativeToProgramPath(folder);
  if (result.IsEmpty() || result[result.GetLength() - 1] != u'\\') result += u'\\';
  return result;
}

bool CreateUniqueTempFile(const CString& folder, const CString& prefix, CString& path) {
  auto native = Resolve(folder);
  if (!native) return false;
  std::string name = ToUtf8String(prefix);
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  std::string tmpl = *native;
  if (tmpl.empty() || tmpl.back() != '/') tmpl.push_back('/');
  tmpl += name + "XXXXXX.tmp";
  int fd = mkostemps(tmpl.data(), 4, O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT || err == ENOTDIR) {
      SetLastError(ERROR_PATH_NOT_FOUND);
    } else {
      SetLastErrorFromErrno(err);
    }
    return false;
  }
  close(fd);
  internal::NoteEntryAdded(tmpl);
  path = NativeToProgramPath(tmpl);
  return true;
}

bool ReadWholeFile(const CString& path, std::string& bytes) {
  FileReader reader;
  if (!reader.Open(path)) return false;
  long long size = reader.Size();
  if (size < 0) return false;
  if (size > kMaxWholeFile) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  std::string data;
  data.resize(static_cast<size_t>(size));
  size_t got = 0;
  // The size is a hint only: a file that grew or shrank since is read to its end.
  for (;;) {
    if (got == data.size()) {
      if (data.size() >= static_cast<size_t>(kMaxWholeFile)) {
        char probe;
        long long r = reader.Read(&probe, 1);
        if (r < 0) return false;
        if (r == 0) break;
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
      }
      data.resize(std::min<size_t>(static_cast<size_t>(kMaxWholeFile), std::max<size_t>(data.size() * 2, 4096)));
    }
    long long r = reader.Read(data.data() + got, data.size() - got);
    if (r < 0) return false;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  data.resize(got);
  bytes = std::move(data);
  return true;
}

namespace {

// Both whole-file writers refuse a folder and replace the file through a
// temporary one; they differ only in the replacement's options.
bool ReplaceWholeFile(const CString& path, std::string_view bytes, WriteFailure* failure, WriteOptions options) {
  SetFailure(failure, WriteFailure::Open);
  auto native = Resolve(path);
  if (!native) return false;
  std::string target = WriteTargetOf(*native);
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  options.failure = failure;
  return WriteThroughTemporary(
      target, [&](int fd) { return internal::WriteAll(fd, bytes) ? 0 : errno; }, options);
}

}  // namespace

bool WriteWholeFile(const CString& path, std::string_view bytes, WriteFailure* failure) {
  return ReplaceWholeFile(path, bytes, failure, WriteOptions());
}

bool WritePrivateFile(const CString& path, std::string_view bytes, WriteFailure* failure) {
  WriteOptions options;
  options.mode = 0600;
  options.sync = true;
  return ReplaceWholeFile(path, bytes, failure, options);
}

bool AppendToFile(const CString& path, std::string_view bytes) {
  auto native = Resolve(path);
  if (!native) return false;
  Descriptor fd(RetryOnInterrupt(
      [&] { return open(native->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666); }));
  if (!fd.valid()) {
    SetErrorForPath(errno, *native);
    return false;
  }
  if (!internal::WriteAll(fd.get(), bytes)) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  if (!fd.Close()) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  internal::NoteEntryAdded(*native);
  return true;
}

FileReader::~FileReader() { Close(); }

bool FileReader::Open(const CString& path) {
  Close();
  auto native = Resolve(path);
  if (!native) return false;
  // Without O_NONBLOCK opening a pipe waits for a writer; reads of an
  // ordinary file never block, so the flag changes nothing for them.
  int fd = RetryOnInterrupt([&] { return open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
  if (fd < 0) {
    SetErrorForPath(errno, *native);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    close(fd);
    SetLastErrorFromErrno(err);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    SetLastError(S_ISDIR(st.st_mode) ? ERROR_ACCESS_DENIED : ERROR_BAD_FILE_TYPE);
    return false;
  }
  m_fd = fd;
  return true;
}

long long FileReader::Read(void* buffer, size_t count) {
  if (m_fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  for (;;) {
    ssize_t r = read(m_fd, buffer, count);
    if (r >= 0) return r;
    if (errno == EINTR) continue;
    SetLastErrorFromErrno(errno);
    return -1;
  }
}

long long FileReader::Size() const {
  struct stat st;
  if (m_fd < 0 || fstat(m_fd, &st) != 0) {
    SetLastError(m_fd < 0 ? ERROR_INVALID_HANDLE : ErrorCodeFromErrno(errno));
    return -1;
  }
  return static_cast<long long>(st.st_size);
}

void FileReader::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

}  // namespace platform
