// Folder listings kept for case-blind lookups while a scope lives, and kept
// up to date by the program's own file changes.
#include "platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <compare>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/CString.h"
#include "platform/internal/FolderListings.h"
#include "platform/internal/PosixFiles.h"

namespace platform {

namespace {

// A folder as the disk knows it. The birth time tells a folder made again
// from an earlier one that happened to get the same inode number.
struct FolderId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t bornSeconds = 0;
  std::uint32_t bornNanoseconds = 0;
  auto operator<=>(const FolderId&) const = default;
};

// The names of one folder, grouped by the form in which case does not count
// (each UTF-16 unit upper-cased, as FileNamesEqualNoCase compares); within a
// group the spellings in code-unit order with their bytes on disk.
using Spellings = std::map<std::u16string, std::string>;
using Listing = std::map<std::u16string, Spellings>;

struct KeptListings {
  std::mutex lock;
  int scopes = 0;
  std::map<FolderId, Listing> folders;
};

KeptListings& Kept() {
  static KeptListings kept;
  return kept;
}

// Read without the lock: a lookup while no scope lives costs nothing more.
std::atomic<int> g_activeScopes{0};

std::u16string FoldedName(std::u16string_view wide) {
  std::u16string folded(wide);
  for (auto& unit : folded) unit = ToUpperUnit(unit);
  return folded;
}

std::optional<FolderId> IdOfFolder(const std::string& folder) {
  struct statx sx;
  if (statx(AT_FDCWD, folder.c_str(), 0, STATX_INO | STATX_TYPE | STATX_BTIME, &sx) != 0) return std::nullopt;
  if (!S_ISDIR(sx.stx_mode)) return std::nullopt;
  FolderId id;
  id.device = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  id.inode = sx.stx_ino;
  if (sx.stx_mask & STATX_BTIME) {
    id.bornSeconds = sx.stx_btime.tv_sec;
    id.bornNanoseconds = sx.stx_btime.tv_nsec;
  }
  return id;
}

void AddName(Listing& listing, std::string_view raw) {
  std::u16string wide = Utf8ToUtf16(raw);
  listing[FoldedName(wide)].insert_or_assign(std::move(wide), std::string(raw));
}

void RemoveName(Listing& listing, std::string_view raw) {
  std::u16string wide = Utf8ToUtf16(raw);
  auto group = listing.find(FoldedName(wide));
  if (group == listing.end()) return;
  // Two raw names can decode to one wide text only when they are not valid
  // UTF-8; the entry goes only when it is the one removed.
  auto spelling = group->second.find(wide);
  if (spelling != group->second.end() && spelling->second == raw) group->second.erase(spelling);
  if (group->second.empty()) listing.erase(group);
}

bool ReadListing(const std::string& folder, Listing& listing) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  while (dirent* entry = readdir(dir)) {
    std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    AddName(listing, name);
  }
  closedir(dir);
  return true;
}

std::string ChildPath(const std::string& folder, const std::string& name) {
  std::string path = folder;
  if (path.back() != '/') path.push_back('/');
  return path + name;
}

// The listing a note changes: only one already read, since a folder read
// later sees the change anyway.
template <typename Change>
void ChangeListing(const std::string& native, Change change) {
  if (g_activeScopes.load(std::memory_order_acquire) == 0) return;
  std::string folder = internal::ParentOf(native);
  if (!internal::UsesKeptListing(folder)) return;
  std::optional<FolderId> id = IdOfFolder(folder);
  if (!id) return;
  std::string name = internal::LastComponentOf(native);
  if (name.empty() || name == "/") return;
  KeptListings& kept = Kept();
  std::lock_guard<std::mutex> hold(kept.lock);
  auto found = kept.folders.find(*id);
  if (found != kept.folders.end()) change(found->second, name);
}

}  // namespace

FolderListingScope::FolderListingScope() {
  KeptListings& kept = Kept();
  std::lock_guard<std::mutex> hold(kept.lock);
  ++kept.scopes;
  g_activeScopes.store(kept.scopes, std::memory_order_release);
}

FolderListingScope::~FolderListingScope() {
  KeptListings& kept = Kept();
  std::lock_guard<std::mutex> hold(kept.lock);
  if (--kept.scopes == 0) kept.folders.clear();
  g_activeScopes.store(kept.scopes, std::memory_order_release);
}

bool FolderListingScope::IsActive() { return g_activeScopes.load(std::memory_order_acquire) > 0; }

namespace internal {

bool UsesKeptListing(const std::string& folder) {
  return !folder.empty() && folder[0] == '/' && g_activeScopes.load(std::memory_order_acquire) > 0;
}

std::optional<std::string> FindInKeptListing(const std::string& folder, std::string_view name, bool& answered) {
  answered = false;
  std::optional<FolderId> id = IdOfFolder(folder);
  if (!id) return std::nullopt;
  std::u16string folded = FoldedName(Utf8ToUtf16(name));
  KeptListings& kept = Kept();
  // The folder is read under the lock, so that a change noted meanwhile by
  // another thread lands in the listing rather than before it.
  std::lock_guard<std::mutex> hold(kept.lock);
  if (kept.scopes == 0) return std::nullopt;
  auto found = kept.folders.find(*id);
  if (found == kept.folders.end()) {
    Listing listing;
    if (!ReadListing(folder, listing)) return std::nullopt;
    found = kept.folders.emplace(*id, std::move(listing)).first;
  }
  answered = true;
  Listing& listing = found->second;
  auto group = listing.find(folded);
  if (group == listing.end()) return std::nullopt;
  Spellings& spellings = group->second;
  while (!spellings.empty()) {
    auto first = spellings.begin();
    struct stat st;
    if (lstat(ChildPath(folder, first->second).c_str(), &st) == 0) return first->second;
    // Removed by someone else since the folder was read.
    spellings.erase(first);
  }
  listing.erase(group);
  return std::nullopt;
}

void NoteEntryAdded(const std::string& native) {
  ChangeListing(native, [](Listing& listing, const std::string& name) { AddName(listing, name); });
}

void NoteEntryRemoved(const std::string& native) {
  ChangeListing(native, [](Listing& listing, const std::string& name) { RemoveName(listing, name); });
}

}  // namespace internal

}  // namespace platform
