// The file stamp map: last-write times by path.
#include "foundation/files/FileStampMap.h"

#include "foundation/files/FileSystemHelpers.h"

namespace {

constexpr int kLastWriteTime = 2;

}  // namespace

void FileStampMap::AddFile(const AbsolutePath& path) { m_stamps[path] = 0; }

bool FileStampMap::Refresh() {
  bool changed = false;
  for (auto& [path, stamp] : m_stamps) {
    ULONGLONG current = GetFileTimeStamp(path, kLastWriteTime);
    if (current != stamp) changed = true;
    stamp = current;
  }
  return changed;
}

ULONGLONG FileStampMap::GetStamp(const AbsolutePath& path) {
  auto it = m_stamps.find(path);
  if (it != m_stamps.end()) return it->second;
  ULONGLONG stamp = GetFileTimeStamp(path, kLastWriteTime);
  m_stamps.emplace(path, stamp);
  return stamp;
}

bool FileStampMap::IsNewerThan(const AbsolutePath& path, ULONGLONG time) { return GetStamp(path) > time; }
