// A page sub-version store in one SQLite file: every recorded version of a
// page text with its edition, page and parameters.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "pages/FreeformProject.h"
#include "platform/CString.h"
#include "project/store/SqliteDatabase.h"

class SqliteSubVersionStore : public ISubVersionStore {
 public:
  struct Version {
    long long id = 0;
    CString store;  // "DESKTOP" or "MOBILE"
    CString name;
    CString tableName;
    CString pageName;
    CString text;
    std::map<CString, CString> parameters;
  };

  SqliteSubVersionStore();
  ~SqliteSubVersionStore() override;
  SqliteSubVersionStore(const SqliteSubVersionStore&) = delete;
  SqliteSubVersionStore& operator=(const SqliteSubVersionStore&) = delete;

  // Opens the file, creating it and its tables when missing.
  bool Open(const CString& path);
  void Close();
  bool IsOpen() const { return m_db.IsOpen(); }

  bool AddSubVersion(bool mobile, const CString& name, const FreeformPage& page, const CString& text,
                     const std::map<CString, CString>& parameters) override;
  // The versions of a name in one edition, oldest first.
  std::vector<Version> ListVersions(bool mobile, const CString& name) const;

 private:
  SqliteDatabase m_db;
};
