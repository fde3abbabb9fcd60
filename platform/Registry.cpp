// The registry calls over per-root JSON files, with a file lock and atomic
// replacement so that several running copies of the program share settings.
#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "platform/Environment.h"
#include "platform/SystemError.h"
#include "platform/internal/FolderListings.h"
#include "platform/internal/PosixFiles.h"

namespace {

using json = nlohmann::json;
using platform::internal::ParentOf;

// Windows allows keys 512 levels deep; the limit also bounds every recursion
// over a tree read from a file.
constexpr size_t kMaxKeyDepth = 512;

constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x00010000 /* DELETE */ |
                                0x00040000 /* WRITE_DAC */ | 0x00080000 /* WRITE_OWNER */;
constexpr REGSAM kMaximumAllowed = 0x02000000;

// ---------------------------------------------------------------------------
// Names

std::u16string Fold(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) c = platform::ToUpperUnit(c);
  return out;
}

// A name must survive the trip through the UTF-8 file unchanged.
bool IsWellFormed(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

std::u16string_view NameOf(LPCWSTR p) { return p ? std::u16string_view(p) : std::u16string_view(); }

// Splits a sub-key path at backslashes; empty components are skipped.
bool SplitPath(std::u16string_view path, std::vector<std::u16string>& parts) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end > start) {
      std::u16string_view part = path.substr(start, end - start);
      if (!IsWellFormed(part)) return false;
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The tree

struct Value {
  std::u16string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  std::u16string folded;  // the name folded once, for lookups

  Value() = default;
  Value(std::u16string n, DWORD t, std::vector<BYTE> d)
      : name(std::move(n)), type(t), data(std::move(d)), folded(Fold(name)) {}
};

struct Key {
  std::u16string name;
  std::map<std::u16string, std::unique_ptr<Key>> children;  // by folded name
  std::vector<Value> values;                               // in order of creation

  Key* Child(const std::u16string& folded) const {
    auto it = children.find(folded);
    return it == children.end() ? nullptr : it->second.get();
  }
  Value* FindValue(std::u16string_view valueName) {
    const std::u16string folded = Fold(valueName);
    for (auto& v : values) {
      if (v.folded == folded) return &v;
    }
    return nullptr;
  }
  const Value* FindValue(std::u16string_view valueName) const {
    return const_cast<Key*>(this)->FindValue(valueName);
  }
};

// ---------------------------------------------------------------------------
// The file form: {"quarnelle-registry": 1, "root": KEY}, where KEY is
// {"keys": {name: KEY, ...}, "values": [VALUE, ...]} and VALUE holds "name",
// "type" and the bytes as one of "text" (a string with its one terminator),
// "dword", "qword" (little-endian numbers of exactly 4 or 8 bytes) or "hex".

std::string ToHex(const std::vector<BYTE>& data) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  s.reserve(data.size() * 2);
  for (BYTE b : data) {
    s.push_back(digits[b >> 4]);
    s.push_back(digits[b & 15]);
  }
  return s;
}

bool FromHex(const std::string& s, std::vector<BYTE>& data) {
  if (s.size() % 2 != 0) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  data.resize(s.size() / 2);
  for (size_t i = 0; i < data.size(); ++i) {
    int hi = nibble(s[2 * i]);
    int lo = nibble(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    data[i] = static_cast<BYTE>((hi << 4) | lo);
  }
  return true;
}

std::u16string UnitsOf(const std::vector<BYTE>& data) {
  std::u16string units(data.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return units;
}

std::vector<BYTE> BytesOf(std::u16string_view units) {
  std::vector<BYTE> data(units.size() * 2);
  for (size_t i = 0; i < units.size(); ++i) {
    data[2 * i] = static_cast<BYTE>(units[i] & 0xFF);
    data[2 * i + 1] = static_cast<BYTE>(units[i] >> 8);
  }
  return data;
}

std::uint64_t LittleEndian(const std::vector<BYTE>& data) {
  std::uint64_t v = 0;
  for (size_t i = data.size(); i-- > 0;) v = (v << 8) | data[i];
  return v;
}

std::vector<BYTE> LittleEndianBytes(std::uint64_t v, size_t count) {
  std::vector<BYTE> data(count);
  for (size_t i = 0; i < count; ++i) data[i] = static_cast<BYTE>(v >> (8 * i));
  return data;
}

json ValueToJson(const Value& v) {
  json j = json::object();
  j["name"] = platform::Utf16ToUtf8(v.name);
  j["type"] = v.type;
  if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && v.data.size() >= 2 && v.data.size() % 2 == 0) {
    std::u16string units = UnitsOf(v.data);
    std::u16string_view text(units.data(), units.size() - 1);
    if (units.back() == 0 && text.find(u'\0') == std::u16string_view::npos && IsWellFormed(text)) {
      j["text"] = platform::Utf16ToUtf8(text);
      return j;
    }
  }
  if (v.type == REG_DWORD && v.data.size() == 4) {
    j["dword"] = LittleEndian(v.data);
  } else if (v.type == REG_QWORD && v.data.size() == 8) {
    j["qword"] = LittleEndian(v.data);
  } else {
    j["hex"] = ToHex(v.data);
  }
  return j;
}

json KeyToJson(const Key& k) {
  json j = json::object();
  if (!k.children.empty()) {
    json keys = json::object();
    for (const auto& [folded, child] : k.children) keys[platform::Utf16ToUtf8(child->name)] = KeyToJson(*child);
    j["keys"] = std::move(keys);
  }
  if (!k.values.empty()) {
    json values = json::array();
    for (const auto& v : k.values) values.push_back(ValueToJson(v));
    j["values"] = std::move(values);
  }
  return j;
}

bool JsonToValue(const json& j, Value& v) {
  if (!j.is_object()) return false;
  auto name = j.find("name");
  auto type = j.find("type");
  if (name == j.end() || !name->is_string() || type == j.end() || !type->is_number_unsigned()) return false;
  if (type->get<std::uint64_t>() > 0xFFFFFFFFu) return false;
  v.name = platform::Utf8ToUtf16(name->get<std::string>());
  v.folded = Fold(v.name);
  v.type = static_cast<DWORD>(type->get<std::uint64_t>());
  int forms = 0;
  if (auto text = j.find("text"); text != j.end()) {
    if (!text->is_string()) return false;
    std::u16string units = platform::Utf8ToUtf16(text->get<std::string>());
    units.push_back(u'\0');
    v.data = BytesOf(units);
    ++forms;
  }
  if (auto dword = j.find("dword"); dword != j.end()) {
    if (!dword->is_number_unsigned() || dword->get<std::uint64_t>() > 0xFFFFFFFFu) return false;
    v.data = LittleEndianBytes(dword->get<std::uint64_t>(), 4);
    ++forms;
  }
  if (auto qword = j.find("qword"); qword != j.end()) {
    if (!qword->is_number_unsigned()) return false;
    v.data = LittleEndianBytes(qword->get<std::uint64_t>(), 8);
    ++forms;
  }
  if (auto hex = j.find("hex"); hex != j.end()) {
    if (!hex->is_string() || !FromHex(hex->get<std::string>(), v.data)) return false;
    ++forms;
  }
  return forms == 1;
}

// Merges the file's key into `into`; names that differ only in case meet in one key.
bool JsonToKey(const json& j, Key& into, size_t depth) {
  if (!j.is_object() || depth > kMaxKeyDepth) return false;
  if (auto keys = j.find("keys"); keys != j.end()) {
    if (!keys->is_object()) return false;
    for (auto it = keys->begin(); it != keys->end(); ++it) {
      std::u16string name = platform::Utf8ToUtf16(it.key());
      if (name.empty() || name.find(u'\\') != std::u16string::npos) return false;
      std::u16string folded = Fold(name);
      auto& slot = into.children[folded];
      if (!slot) {
        slot = std::make_unique<Key>();
        slot->name = name;
      }
      if (!JsonToKey(it.value(), *slot, depth + 1)) return false;
    }
  }
  if (auto values = j.find("values"); values != j.end()) {
    if (!values->is_array()) return false;
    for (const auto& item : *values) {
      Value v;
      if (!JsonToValue(item, v)) return false;
      if (Value* existing = into.FindValue(v.name)) {
        existing->type = v.type;
        existing->data = std::move(v.data);
      } else {
        into.values.push_back(std::move(v));
      }
    }
  }
  return true;
}

bool ParseStore(const std::string& text, Key& root) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return true;  // an empty file holds nothing
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  auto r = j.find("root");
  if (r == j.end()) return true;
  return JsonToKey(*r, root, 0);
}

std::string SerializeStore(const Key& root) {
  json j = json::object();
  j["quarnelle-registry"] = 1;
  j["root"] = KeyToJson(root);
  return j.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// ---------------------------------------------------------------------------
// Files

struct FileStamp {
  bool exists = false;
  // Why the file could not be looked at, when it may be there all the same (a
  // file where a folder of its path must be, a folder that may not be entered).
  int error = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};

  static FileStamp Of(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    return s;
  }
  friend bool operator==(const FileStamp& a, const FileStamp& b) {
    if (a.exists != b.exists || a.error != b.error) return false;
    if (!a.exists) return true;
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mtime.tv_sec == b.mtime.tv_sec &&
           a.mtime.tv_nsec == b.mtime.tv_nsec && a.ctime.tv_sec == b.ctime.tv_sec &&
           a.ctime.tv_nsec == b.ctime.tv_nsec;
  }
};

// strerror_r's text: other threads may be asking for one of their own.
std::string ErrnoText(int e) {
  char buffer[256];
  return strerror_r(e, buffer, sizeof buffer);
}

DWORD RegistryError(int e) { return platform::ErrorCodeFromErrno(e, platform::ErrnoCodes::RegistryWrite); }

FileStamp StatFile(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    FileStamp missing;
    if (errno != ENOENT) missing.error = errno;
    return missing;
  }
  return FileStamp::Of(st);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, FileStamp& stamp, int& error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    error = errno;
    close(fd);
    return false;
  }
  stamp = FileStamp::Of(st);
  bytes.clear();
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

// Holds the advisory lock beside a store file; released when destroyed.
class StoreLock {
 public:
  StoreLock() = default;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  ~StoreLock() {
    if (m_fd >= 0) close(m_fd);
  }
  // 0, or the errno of the step that failed.
  int Acquire(const std::string& storePath, mode_t fileMode) {
    std::string lockPath = storePath + ".lock";
    m_fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, fileMode);
    if (m_fd < 0) return errno;
    while (flock(m_fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      int e = errno;
      close(m_fd);
      m_fd = -1;
      return e;
    }
    return 0;
  }

 private:
  int m_fd = -1;
};

// ---------------------------------------------------------------------------
// Stores

enum class Root { User, Machine };

struct Store {
  explicit Store(Root r) : which(r) {}
  Root which;
  std::string path;  // the file now in use; empty when no place is known
  bool known = false;
  FileStamp stamp;  // of the file the tree was read from or written to
  Key root;
  // A damaged file that could not be set aside: it is not written over.
  bool damaged = false;
  FileStamp damagedStamp;
  // The tree holds changes the file lacks because they could not be saved.
  bool unsaved = false;
  // A store that cannot be read or saved says so once for each, not at every
  // access.
  bool saidUnreadable = false;
  bool saidUnsaved = false;
};

std::string StorePathFor(Root which) {
  if (which == Root::Machine) {
    const char* overridden = std::getenv("QUARNELLE_MACHINE_REGISTRY");
    if (overridden && *overridden) return overridden;
    return "/etc/quarnelle/registry.json";
  }
  std::string config = platform::NativeConfigFolder();
  if (config.empty()) return std::string();
  return config + "/quarnelle/registry.json";
}

// The user's settings are private; the machine's are there for every account.
mode_t FileModeFor(Root which) { return which == Root::User ? 0600 : 0644; }
mode_t FolderModeFor(Root which) { return which == Root::User ? 0700 : 0755; }

bool IsWritable(const Store& s) {
  if (s.path.empty()) return false;
  if (s.which == Root::User) return true;  // failures show when writing
  struct stat st;
  if (stat(s.path.c_str(), &st) == 0) {
    if (faccessat(AT_FDCWD, s.path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  }
  // Replacing the file needs its folder, or the nearest folder that exists.
  std::string folder = ParentOf(s.path);
  while (stat(folder.c_str(), &st) != 0) {
    std::string up = ParentOf(folder);
    if (up == folder) return false;
    folder = up;
  }
  return S_ISDIR(st.st_mode) && faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string TimeTag() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
  return buffer;
}

// Moves a damaged store file out of the way under a name of its own.
std::optional<std::string> SetAsideDamaged(const std::string& path) {
  std::string base = path + ".bad-" + TimeTag();
  for (int n = 1; n < 1000; ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat st;
    if (lstat(candidate.c_str(), &st) == 0) continue;
    if (rename(path.c_str(), candidate.c_str()) == 0) {
      platform::internal::NoteEntryRemoved(path);
      platform::internal::NoteEntryAdded(candidate);
      return candidate;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

void Load(Store& s, const FileStamp& now, bool lockHeld);

// A settings file that is there but cannot be read, or a folder of its path
// that cannot be looked into: the file is never written over, and what this
// run already holds (read earlier or changed since) stays in use.
void KeepUnreadable(Store& s, const FileStamp& now, int error) {
  if (!s.saidUnreadable) {
    s.saidUnreadable = true;
    std::fprintf(stderr,
                 "quarnelle: the settings file %s cannot be read (%s); the settings in it are not used and changes "
                 "are kept only until the program ends\n",
                 s.path.c_str(), ErrnoText(error).c_str());
  }
  s.stamp = now;
  s.known = true;
  s.damaged = true;
  s.damagedStamp = now;
}

void SayUnsaved(Store& s, const char* reason) {
  if (s.saidUnsaved) return;
  s.saidUnsaved = true;
  std::fprintf(stderr, "quarnelle: the settings cannot be saved to %s (%s); changes are kept only until the program "
               "ends\n", s.path.c_str(), reason);
}

void HandleDamaged(Store& s, const FileStamp& read, bool lockHeld) {
  if (!lockHeld && IsWritable(s)) {
    StoreLock lock;
    if (lock.Acquire(s.path, FileModeFor(s.which)) == 0) {
      FileStamp again = StatFile(s.path);
      if (!(again == read)) {
        // Another process replaced it meanwhile: look at what is there now.
        Load(s, again, true);
        return;
      }
      HandleDamaged(s, read, true);
      return;
    }
  }
  if (lockHeld) {
    if (auto aside = SetAsideDamaged(s.path)) {
      std::fprintf(stderr,
                   "quarnelle: the settings file %s could not be read; it was kept as %s and the settings start "
                   "empty\n",
                   s.path.c_str(), aside->c_str());
      s.root = Key{};
      s.stamp = StatFile(s.path);
      s.known = true;
      s.damaged = false;
      return;
    }
  }
  if (!(s.damaged && s.damagedStamp == read)) {
    std::fprintf(stderr,
                 "quarnelle: the settings file %s could not be read; the settings start empty and the file is "
                 "left as it is\n",
                 s.path.c_str());
  }
  s.root = Key{};
  s.stamp = read;
  s.known = true;
  s.damaged = true;
  s.damagedStamp = read;
}

void Load(Store& s, const FileStamp& now, bool lockHeld) {
  if (now.error) {
    KeepUnreadable(s, now, now.error);
    return;
  }
  if (!now.exists) {
    // Changes that could not be saved are not undone by the file's absence;
    // the next change writes them.
    if (!s.unsaved) s.root = Key{};
    s.stamp = now;
    s.known = true;
    s.damaged = false;
    return;
  }
  std::string bytes;
  FileStamp read;
  int error = 0;
  if (!ReadWholeFile(s.path, bytes, read, error)) {
    if (error == ENOENT) {
      // Gone between the look and the read.
      if (!s.unsaved) s.root = Key{};
      s.stamp = FileStamp{};
      s.known = true;
      s.damaged = false;
      return;
    }
    KeepUnreadable(s, now, error);
    return;
  }
  Key parsed;
  if (ParseStore(bytes, parsed)) {
    // Another process wrote the file: its settings win over what could not be
    // saved here.
    s.root = std::move(parsed);
    s.stamp = read;
    s.known = true;
    s.damaged = false;
    s.unsaved = false;
    return;
  }
  HandleDamaged(s, read, lockHeld);
}

// Brings the tree in line with the file: a changed place (the environment
// named another folder) or a file changed by another process is read again.
void Refresh(Store& s, bool lockHeld) {
  std::string path = StorePathFor(s.which);
  if (path != s.path) {
    // Another store: nothing of the old one carries over.
    s.path = path;
    s.known = false;
    s.damaged = false;
    s.unsaved = false;
    s.root = Key{};
    s.saidUnreadable = false;
    s.saidUnsaved = false;
  }
  if (s.path.empty()) {
    if (!s.known) {
      s.root = Key{};
      s.stamp = FileStamp{};
      s.known = true;
    }
    return;
  }
  FileStamp now = StatFile(s.path);
  if (s.known && now == s.stamp) return;
  Load(s, now, lockHeld);
}

// 0, or the errno of the step that failed.
int WriteStore(Store& s) {
  platform::internal::ReplaceOptions options;
  options.mode = FileModeFor(s.which);
  options.syncFolder = true;
  // Written under the store's lock: one name serves every write, and the next
  // write clears what one that was cut off left behind.
  options.temporary = s.path + ".tmp";
  if (int e = platform::internal::ReplaceFile(s.path, SerializeStore(s.root), options)) return e;
  s.stamp = StatFile(s.path);
  s.unsaved = false;
  return 0;
}

struct Change {
  LSTATUS status = ERROR_SUCCESS;
  bool changed = false;
};

// Applies one change under the store's lock, with the latest file, and writes
// the store when the change altered it. A store that cannot be saved keeps the
// change for the rest of the run, says so once and fails the call.
LSTATUS Modify(Store& s, const std::function<Change(Key& root)>& apply) {
  Refresh(s, false);
  if (s.path.empty()) return ERROR_PATH_NOT_FOUND;
  if (!IsWritable(s)) return ERROR_ACCESS_DENIED;
  StoreLock lock;
  int failure = platform::internal::MakeFolders(ParentOf(s.path), FolderModeFor(s.which));
  if (!failure) failure = lock.Acquire(s.path, FileModeFor(s.which));
  if (!failure) Refresh(s, true);
  Change c = apply(s.root);
  if (c.status != ERROR_SUCCESS || !c.changed) return c.status;
  if (!failure && s.damaged) {
    s.unsaved = true;
    SayUnsaved(s, "the file there could not be read and is left as it is");
    return ERROR_REGISTRY_CORRUPT;
  }
  if (!failure) failure = WriteStore(s);
  if (failure) {
    // The tree stays ahead of the file: the file's stamp is still the one
    // last read, so later reads keep the change until the file itself changes.
    s.unsaved = true;
    SayUnsaved(s, ErrnoText(failure).c_str());
    return static_cast<LSTATUS>(RegistryError(failure));
  }
  return ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------
// Handles

struct Handle {
  Root root = Root::User;
  std::vector<std::u16string> path;  // folded names below the root
  REGSAM access = 0;
};

struct Registry {
  std::mutex mutex;
  Store user{Root::User};
  Store machine{Root::Machine};
  std::map<std::uintptr_t, Handle> handles;
  std::uintptr_t nextHandle = 0x10000;

  Store& StoreOf(Root r) { return r == Root::User ? user : machine; }
};

// Never destroyed: objects that hold keys may close them while the process exits.
Registry& TheRegistry() {
  static Registry* registry = new Registry();
  return *registry;
}

const std::vector<std::u16string>& ClassesPath() {
  static const std::vector<std::u16string> path{u"SOFTWARE", u"CLASSES"};
  return path;
}

std::optional<Handle> Resolve(Registry& r, HKEY hKey) {
  if (hKey == HKEY_CURRENT_USER) return Handle{Root::User, {}, KEY_ALL_ACCESS};
  if (hKey == HKEY_LOCAL_MACHINE) return Handle{Root::Machine, {}, KEY_ALL_ACCESS};
  if (hKey == HKEY_CLASSES_ROOT) return Handle{Root::User, ClassesPath(), KEY_ALL_ACCESS};
  auto it = r.handles.find(reinterpret_cast<std::uintptr_t>(hKey));
  if (it == r.handles.end()) return std::nullopt;
  return it->second;
}

bool IsPredefined(HKEY hKey) {
  return hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CLASSES_ROOT;
}

// Keys that are there whether or not the file holds them: the roots.
bool AlwaysExists(const Handle& h) {
  return h.path.empty() || (h.root == Root::User && h.path == ClassesPath());
}

Key* Find(Key& root, const std::vector<std::u16string>& path) {
  Key* k = &root;
  for (const auto& part : path) {
    k = k->Child(part);
    if (!k) return nullptr;
  }
  return k;
}

// The handle's key for reading: an implicit root that the file lacks reads as empty.
const Key* KeyForRead(Store& s, const Handle& h) {
  static const Key empty;
  const Key* k = Find(s.root, h.path);
  return (!k && AlwaysExists(h)) ? &empty : k;
}

// The handle's key for writing, making an implicit root that the file lacks.
Key* KeyForWrite(Key& root, const Handle& h, bool& made) {
  Key* k = Find(root, h.path);
  if (k || !AlwaysExists(h)) return k;
  static const std::vector<std::u16string> classes{u"Software", u"Classes"};
  k = &root;
  for (size_t i = 0; i < h.path.size(); ++i) {
    auto& slot = k->children[h.path[i]];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = i < classes.size() ? classes[i] : h.path[i];
      made = true;
    }
    k = slot.get();
  }
  return k;
}

HKEY NewHandle(Registry& r, Handle h) {
  std::uintptr_t id = r.nextHandle;
  r.nextHandle += 4;
  r.handles.emplace(id, std::move(h));
  return reinterpret_cast<HKEY>(id);
}

REGSAM Granted(REGSAM desired, bool writable) {
  REGSAM access = desired & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  if (access & kMaximumAllowed) access = writable ? KEY_ALL_ACCESS : KEY_READ;
  return access;
}

void CopyName(std::u16string_view name, LPWSTR buffer) {
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = u'\0';
}

LSTATUS CopyData(const Value& v, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  if (lpType) *lpType = v.type;
  if (!lpcbData) return ERROR_SUCCESS;
  DWORD size = static_cast<DWORD>(v.data.size());
  if (lpData && *lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  if (lpData && size > 0) std::memcpy(lpData, v.data.data(), size);
  *lpcbData = size;
  return ERROR_SUCCESS;
}

// The common steps of a value change: handle, rights, name, then the store.
LSTATUS ChangeValue(HKEY hKey, LPCWSTR lpValueName, const std::function<Change(Key&)>& apply) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto h = Resolve(r, hKey);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (!IsWellFormed(NameOf(lpValueName))) return ERROR_INVALID_PARAMETER;
  Store& s = r.StoreOf(h->root);
  return Modify(s, [&](Key& root) -> Change {
    bool made = false;
    Key* k = KeyForWrite(root, *h, made);
    if (!k) return {ERROR_KEY_DELETED, false};
    Change c = apply(*k);
    c.changed = c.changed || (made && c.status == ERROR_SUCCESS);
    return c;
  });
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto parent = Resolve(r, hKey);
  if (!parent) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> parts;
  if (!SplitPath(NameOf(lpSubKey), parts)) return ERROR_FILE_NOT_FOUND;
  Handle h = *parent;
  for (const auto& p : parts) h.path.push_back(Fold(p));
  Store& s = r.StoreOf(h.root);
  Refresh(s, false);
  if (!KeyForRead(s, *parent)) return ERROR_KEY_DELETED;
  if (h.path.size() > kMaxKeyDepth || !KeyForRead(s, h)) return ERROR_FILE_NOT_FOUND;
  bool writable = IsWritable(s);
  h.access = Granted(samDesired, writable);
  if ((h.access & kWriteRights) && !writable) return ERROR_ACCESS_DENIED;
  *phkResult = NewHandle(r, std::move(h));
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*Reserved*/, LPWSTR /*lpClass*/, DWORD dwOptions,
                        REGSAM samDesired, const void* /*lpSecurityAttributes*/, PHKEY phkResult,
                        LPDWORD lpdwDisposition) {
  if (!phkResult || !lpSubKey) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  if (dwOptions & (REG_OPTION_CREATE_LINK | REG_OPTION_OPEN_LINK)) return ERROR_INVALID_PARAMETER;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto parent = Resolve(r, hKey);
  if (!parent) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> spelled;
  if (!SplitPath(NameOf(lpSubKey), spelled)) return ERROR_INVALID_PARAMETER;
  Handle h = *parent;
  for (const auto& p : spelled) h.path.push_back(Fold(p));
  if (h.path.size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;

  Store& s = r.StoreOf(h.root);
  Refresh(s, false);
  if (!KeyForRead(s, *parent)) return ERROR_KEY_DELETED;
  bool writable = IsWritable(s);
  h.access = Granted(samDesired, writable);
  if ((h.access & kWriteRights) && !writable) return ERROR_ACCESS_DENIED;

  DWORD disposition = REG_OPENED_EXISTING_KEY;
  if (!KeyForRead(s, h)) {
    if (!(parent->access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    LSTATUS status = Modify(s, [&](Key& root) -> Change {
      bool created = false;
      Key* k = KeyForWrite(root, *parent, created);
      if (!k) return {ERROR_KEY_DELETED, false};
      for (size_t i = 0; i < spelled.size(); ++i) {
        auto& slot = k->children[h.path[parent->path.size() + i]];
        if (!slot) {
          slot = std::make_unique<Key>();
          slot->name = spelled[i];
          created = true;
        }
        k = slot.get();
      }
      // Another process may have made it first; then it is only opened.
      disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
      return {ERROR_SUCCESS, created};
    });
    if (status != ERROR_SUCCESS) return status;
  }
  *phkResult = NewHandle(r, std::move(h));
  if (lpdwDisposition) *lpdwDisposition = disposition;
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD /*lpReserved*/, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto h = Resolve(r, hKey);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  Store& s = r.StoreOf(h->root);
  Refresh(s, false);
  const Key* k = KeyForRead(s, *h);
  if (!k) return ERROR_KEY_DELETED;
  const Value* v = k->FindValue(NameOf(lpValueName));
  if (!v) return ERROR_FILE_NOT_FOUND;
  return CopyData(*v, lpType, lpData, lpcbData);
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData,
                       DWORD cbData) {
  if (!lpData && cbData > 0) return ERROR_INVALID_PARAMETER;
  std::vector<BYTE> data(lpData, lpData + cbData);
  std::u16string name(NameOf(lpValueName));
  return ChangeValue(hKey, lpValueName, [&](Key& k) -> Change {
    if (Value* v = k.FindValue(name)) {
      if (v->type == dwType && v->data == data) return {ERROR_SUCCESS, false};
      v->type = dwType;
      v->data = data;
    } else {
      k.values.push_back(Value{name, dwType, data});
    }
    return {ERROR_SUCCESS, true};
  });
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  std::u16string name(NameOf(lpValueName));
  return ChangeValue(hKey, lpValueName, [&](Key& k) -> Change {
    if (Value* v = k.FindValue(name)) {
      k.values.erase(k.values.begin() + (v - k.values.data()));
      return {ERROR_SUCCESS, true};
    }
    return {ERROR_FILE_NOT_FOUND, false};
  });
}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto parent = Resolve(r, hKey);
  if (!parent) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> parts;
  if (!SplitPath(NameOf(lpSubKey), parts)) return ERROR_FILE_NOT_FOUND;
  Handle h = *parent;
  for (const auto& p : parts) h.path.push_back(Fold(p));
  if (h.path.empty()) return ERROR_ACCESS_DENIED;  // a root cannot go
  Store& s = r.StoreOf(h.root);
  Refresh(s, false);
  if (!KeyForRead(s, *parent)) return ERROR_KEY_DELETED;
  if (!Find(s.root, h.path)) return ERROR_FILE_NOT_FOUND;
  return Modify(s, [&](Key& root) -> Change {
    std::vector<std::u16string> above(h.path.begin(), h.path.end() - 1);
    Key* owner = Find(root, above);
    Key* target = owner ? owner->Child(h.path.back()) : nullptr;
    if (!target) return {ERROR_FILE_NOT_FOUND, false};
    if (!target->children.empty()) return {ERROR_ACCESS_DENIED, false};
    owner->children.erase(h.path.back());
    return {ERROR_SUCCESS, true};
  });
}

LSTATUS RegCloseKey(HKEY hKey) {
  if (IsPredefined(hKey)) return ERROR_SUCCESS;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  return r.handles.erase(reinterpret_cast<std::uintptr_t>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegFlushKey(HKEY hKey) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  return Resolve(r, hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD /*lpReserved*/,
                      LPWSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime) {
  if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto h = Resolve(r, hKey);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  Store& s = r.StoreOf(h->root);
  Refresh(s, false);
  const Key* k = KeyForRead(s, *h);
  if (!k) return ERROR_KEY_DELETED;
  if (dwIndex >= k->children.size()) return ERROR_NO_MORE_ITEMS;
  auto it = k->children.begin();
  std::advance(it, dwIndex);
  const std::u16string& name = it->second->name;
  if (name.size() + 1 > *lpcchName) return ERROR_MORE_DATA;
  CopyName(name, lpName);
  *lpcchName = static_cast<DWORD>(name.size());
  if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = u'\0';
  if (lpcchClass) *lpcchClass = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = FILETIME{};
  return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, DWORD cchName) {
  return RegEnumKeyExW(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD /*lpReserved*/,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName) return ERROR_INVALID_PARAMETER;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  auto h = Resolve(r, hKey);
  if (!h) return ERROR_INVALID_HANDLE;
  if (!(h->access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  Store& s = r.StoreOf(h->root);
  Refresh(s, false);
  const Key* k = KeyForRead(s, *h);
  if (!k) return ERROR_KEY_DELETED;
  if (dwIndex >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = k->values[dwIndex];
  if (v.name.size() + 1 > *lpcchValueName) return ERROR_MORE_DATA;
  CopyName(v.name, lpValueName);
  *lpcchValueName = static_cast<DWORD>(v.name.size());
  return CopyData(v, lpType, lpData, lpcbData);
}

namespace platform {

LSTATUS RegSetValueIfUnchangedW(HKEY hKey, LPCWSTR lpValueName, const DWORD* expectedType, const BYTE* expected,
                                DWORD cbExpected, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  if ((!lpData && cbData > 0) || (expectedType && !expected && cbExpected > 0)) return ERROR_INVALID_PARAMETER;
  std::vector<BYTE> data(lpData, lpData + cbData);
  std::optional<std::vector<BYTE>> wanted;
  if (expectedType) wanted.emplace(expected, expected + cbExpected);
  std::u16string name(NameOf(lpValueName));
  return ChangeValue(hKey, lpValueName, [&](Key& k) -> Change {
    Value* v = k.FindValue(name);
    if (!wanted) {
      if (v) return {static_cast<LSTATUS>(ERROR_ALREADY_EXISTS), false};
      k.values.push_back(Value{name, dwType, data});
      return {ERROR_SUCCESS, true};
    }
    if (!v || v->type != *expectedType || v->data != *wanted) {
      return {static_cast<LSTATUS>(ERROR_ALREADY_EXISTS), false};
    }
    v->type = dwType;
    v->data = data;
    return {ERROR_SUCCESS, true};
  });
}

void DiscardRegistryCache() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.mutex);
  for (Store* s : {&r.user, &r.machine}) {
    s->known = false;
    s->root = Key{};
    s->damaged = false;
    s->unsaved = false;
    s->saidUnreadable = false;
    s->saidUnsaved = false;
  }
}

}  // namespace platform
