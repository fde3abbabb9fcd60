// The designer's data in the project's page store (an SQLite file): one row
// per table holding that table's data as JSON text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "project/store/SqliteDatabase.h"

class PagesDatabase {
 public:
  PagesDatabase() = default;
  PagesDatabase(const PagesDatabase&) = delete;
  PagesDatabase& operator=(const PagesDatabase&) = delete;

  // Opens the file, creating it when missing; the designer's table is made
  // with the first write, and other tables of the file are left alone.
  bool Open(const CString& path, CString& error);
  void Close();
  bool IsOpen() const { return m_db.IsOpen(); }
  const CString& GetPath() const { return m_strPath; }

  // Every row: table name and JSON text, both UTF-8.
  bool LoadAll(std::vector<std::pair<std::string, std::string>>& rows, CString& error);
  bool Save(const std::string& table, const std::string& json, CString& error);
  bool Remove(const std::string& table, CString& error);
  // A consistent copy of the whole file, written while readers may go on.
  bool CopyTo(const CString& path, CString& error);

 private:
  bool Fail(CString& error, const char* what);
  bool EnsureSchema(CString& error);
  bool HasSchema();

  SqliteDatabase m_db;
  bool m_bSchemaReady = false;
  CString m_strPath;
};
