// Records of what the running instances of the program hold (project folders,
// for one), so that an instance can list what the others hold. Each record is
// a small file in a folder of the user's, kept locked by its holder for as
// long as it holds; a record whose holder has ended, however it ended, is no
// longer locked and is cleared away by the next reader.
#pragma once

#include <string>
#include <vector>

#include "platform/FileLock.h"

namespace platform {

// The user's folder for such records: $XDG_RUNTIME_DIR/quarnelle/<kind>, else
// the settings folder's quarnelle/<kind>. Empty when neither is known.
std::string HeldRecordsFolder(const std::string& kind);

// One record held by this process.
class HeldRecord {
 public:
  HeldRecord() = default;
  ~HeldRecord();
  HeldRecord(const HeldRecord&) = delete;
  HeldRecord& operator=(const HeldRecord&) = delete;

  // Writes the record (created with its folder when missing) and holds it.
  bool Create(const std::string& folder, const std::string& content);
  // Removes the record.
  void Release();

 private:
  std::string m_path;
  FileLock m_lock;
};

// The contents of the records that other running processes hold. Records of
// processes that have ended are removed on the way.
std::vector<std::string> ReadRecordsOfOthers(const std::string& folder);

}  // namespace platform
