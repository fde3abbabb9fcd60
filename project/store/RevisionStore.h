// The history of texts the user edits (event code first of all), kept as
// numbered revisions with their full text in one SQLite file per store.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"

// What a stored document is known by: a name alone (the page left empty), or
// a page and a name.
struct NamedPageDescriptor {
  CString name;
  project::PageDescriptor page;

  NamedPageDescriptor() = default;
  NamedPageDescriptor(const CString& n, const project::PageDescriptor& p) : name(n), page(p) {}
  bool IsNameKey() const { return page.IsEmpty(); }
};

namespace repo {

using RevisionParams = std::map<CString, CString>;

struct RevisionRecord {
  int number = 0;
  // Local time, "YYYY-MM-DD hh:mm:ss".
  CString actionTime;
  std::uint32_t crc = 0;
  RevisionParams params;
};

// The one-letter code of a kind of change that a revision carries as its
// "action": 1 "s", 2 "v", 3 "m", 4 "r", 5 "t", anything else the empty text.
CString ActionTypeToLetter(int action);

class DBStorage {
 public:
  explicit DBStorage(AbsolutePath folder);
  ~DBStorage();
  DBStorage(const DBStorage&) = delete;
  DBStorage& operator=(const DBStorage&) = delete;

  // Opens the store's file (the name with ".sqlite" in the folder), creating
  // the file, the folder and the tables when missing.
  bool Open(const CString& name);
  bool IsOpen() const;
  void Close();

  // The entry's id, 0 when the key has none. False for a key without a name
  // or a store that is not open, and on a database error.
  bool GetFileId(const NamedPageDescriptor& key, long long& id);
  bool GetRevisionCount(const NamedPageDescriptor& key, int& count);
  // Newest first; the texts are not read.
  bool ListRevisions(std::vector<RevisionRecord>& list, const NamedPageDescriptor& key);
  // The text of one revision; number -2 is the newest.
  bool GetSource(CString& text, const NamedPageDescriptor& key, int number);
  // Appends a revision numbered one above the newest (1 for a new entry).
  bool AddRevision(const CString& text, const NamedPageDescriptor& key, const RevisionParams& params);

  const CString& GetLastErrorText() const { return m_strLastError; }

 private:
  struct Impl;
  bool Fail();
  bool CreateTables();

  AbsolutePath m_folder;
  CString m_strLastError;
  std::unique_ptr<Impl> m_impl;
};

// The store of event code in a project's sub-version folder.
inline constexpr char16_t kEventsStoreName[] = u"EVENTS";

// Adds a revision of event code to the events store of the folder, with the
// action's letter as "action" and the extra members given. False with the
// reason when the store cannot be opened or written.
bool StoreEventVersion(const AbsolutePath& subversionFolder, int action, const NamedPageDescriptor& key,
                       const CString& text, const RevisionParams& extra, CString& error);

}  // namespace repo
