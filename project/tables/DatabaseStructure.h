// What the tables model asks of the database layer: the structure of one
// database table and the kind of database behind a connection, and the ADO
// type groups that decide a field's defaults. The database layer installs
// the connection finder; until then no connection is found.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/CString.h"

namespace project {
class IWorkspace;
}

// One column of a database table.
struct DBFieldInfo {
  CString m_strName;
  int m_nType = 0;  // ADO type number
  int m_nSize = 0;
  bool m_bAutoInc = false;
  CString m_strSequenceName;
};

// The structure of one database table: its columns in order and the names
// of its primary-key columns.
struct DBTableInfo {
  CString m_strSchema;
  CString m_strName;
  std::vector<DBFieldInfo> m_fields;
  std::vector<CString> m_primaryKeys;

  bool IsEmpty() const { return m_fields.empty(); }
  // The column of exactly that name, or null.
  const DBFieldInfo* FindField(const CString& name) const;
  // The column of that name in any letter case, or null.
  const DBFieldInfo* FindFieldNoCase(const CString& name) const;
};

// The database kinds the tables model tells apart.
enum : int {
  kDatabaseOracle = 1,
  kDatabaseMSSQL = 2,
  kDatabasePostgre = 4,
  kDatabaseInformix = 5,
  kDatabaseDB2 = 7,
};
// Oracle, SQL Server, PostgreSQL, Informix and DB2 put a schema in front of
// a table's name.
bool DatabaseKindHasSchemas(int kind);

// One connection of the project, as the tables model uses it.
class IDatabaseInfo {
 public:
  virtual ~IDatabaseInfo() = default;
  // Fills the structure and answers true; false (the structure left empty)
  // when it cannot be read.
  virtual bool ReadTableStructure(const CString& table, DBTableInfo& out) = 0;
  // 0 MySQL, 1 Oracle, ... 5 Informix, ...; -1 when unknown.
  virtual int GetDatabaseType() = 0;
};

namespace project {

using ConnectionFinder = std::function<std::shared_ptr<IDatabaseInfo>(IWorkspace* workspace, const CString& id)>;
// Installs what finds a connection of the open project by its id (an empty
// function removes it).
void SetConnectionFinder(ConnectionFinder finder);
// The connection of that id; null when none is found or no finder is installed.
std::shared_ptr<IDatabaseInfo> FindConnection(IWorkspace* workspace, const CString& id);

}  // namespace project

// ADO type groups.
bool IsBinaryAdoType(int type);
bool IsDateAdoType(int type);
bool IsTimeAdoType(int type);
bool IsBooleanAdoType(int type);
bool IsLongTextAdoType(int type);
bool IsStringAdoType(int type);
bool IsFloatAdoType(int type);
bool IsIntegerAdoType(int type);
bool IsNumericAdoType(int type);
