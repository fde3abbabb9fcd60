// The description of a connection's database taken from what the project
// stores about it: the connection string, the identifier quotes and the
// cached table list. It serves until the database layer installs its own.
#pragma once

#include <pugixml.hpp>

#include "project/connections/DatabaseInfo.h"

namespace project {

class StoredDatabaseInfo : public IDatabaseInfo {
 public:
  // Takes a copy of what the connection element holds now.
  explicit StoredDatabaseInfo(pugi::xml_node connection);

  CString GetConnectionString() const override { return m_connectionString; }
  CString GetLeftQuote() const override { return m_left; }
  CString GetRightQuote() const override { return m_right; }
  // The cached table of that name in any letter case, spelt as cached.
  CString ResolveTableName(const CString& name) override;
  // The call as written: the name, then the arguments in parentheses.
  CString TranslateSqlFunction(const CString& name, const std::vector<CString>& arguments) override;
  CString GetDatabaseFilePath() const override;
  // Copies of the cached table elements.
  void ExportSchema(pugi::xml_node target, const std::vector<CString>* tables) override;

 private:
  CString m_connectionString;
  CString m_left;
  CString m_right;
  pugi::xml_document m_cache;
};

}  // namespace project
