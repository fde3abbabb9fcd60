// Remembers the last-write times of a set of files so that a loader can tell
// whether any of them changed since it last read them.
#pragma once

#include <map>

#include "foundation/paths/PathValues.h"
#include "platform/WinTypes.h"

class FileStampMap {
 public:
  FileStampMap() = default;
  explicit FileStampMap(const AbsolutePath& path) { AddFile(path); }

  // Sets the path's stamp to 0, so that the next Refresh reports it changed
  // when the file has any stamp.
  void AddFile(const AbsolutePath& path);
  // Reads every entry's current stamp, storing each; true when any differed.
  bool Refresh();
  // The stored stamp; for a path not in the map, its current stamp, stored.
  ULONGLONG GetStamp(const AbsolutePath& path);
  bool IsNewerThan(const AbsolutePath& path, ULONGLONG time);
  size_t GetCount() const { return m_stamps.size(); }
  void Clear() { m_stamps.clear(); }

 private:
  // Ordered by the path text's code units: two spellings are two entries.
  std::map<AbsolutePath, ULONGLONG> m_stamps;
};
