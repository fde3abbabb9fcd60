// What the tables model asks of the database layer: the structure of one
// database table and the kind of database behind a connection, and the ADO
// type groups that decide a field's defaults. The database layer installs
// the connection finder; until then no connection is found.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "project/connections/DatabaseInfo.h"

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
  int m_nScale = 0;
  // The type as the database spells it ("varchar", "enum", ...).
  CString m_strTypeName;
  CString m_strDefault;
  bool m_bNullable = true;
  // The values of an enumerated or set type, in order.
  std::vector<CString> m_arrEnumValues;
};

// A foreign key: the referenced table ("schema.table", or the table alone
// when the schema is empty) and its column pairs (own, referenced).
struct DBForeignKey {
  CString m_strReferencedTable;
  std::vector<std::pair<CString, CString>> m_columns;
};

// The structure of one database table: its columns in order and the names
// of its primary-key columns.
struct DBTableInfo {
  CString m_strSchema;
  CString m_strName;
  std::vector<DBFieldInfo> m_fields;
  std::vector<CString> m_primaryKeys;
  std::vector<DBForeignKey> m_foreignKeys;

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

namespace project {

using ConnectionFinder = std::function<std::shared_ptr<IDatabaseInfo>(IWorkspace* workspace, const CString& id)>;
// Installs what finds a connection by its id in place of the project's
// connection manager (an empty function puts the manager back).
void SetConnectionFinder(ConnectionFinder finder);
// The connection of that id: from the installed finder, else from the
// workspace's connection manager; null when there is none.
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
