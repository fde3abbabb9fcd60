// The transport for SQLite database files, through the program's one SQLite
// connection class.
#pragma once

#include <vector>

#include "db/transports/DBTransportLayer.h"
#include "project/store/SqliteDatabase.h"

// One column of a table as GetTableColumns describes it.
struct SQLiteColumnInfo {
  CString name;
  CString declaredType;
  CString secondName;
  CString defaultValue;
  bool notNull = false;
  bool primaryKey = false;
  bool autoIncrement = false;
};

class DBTLSQLite : public DBTransportLayer {
 public:
  DBTLSQLite() = default;
  ~DBTLSQLite() override;

  bool IsConnected() override;
  void Close() override;
  void Execute(const CString& sql) override;
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override;
  bool Open(const CString& connectionString) override;
  bool AcceptsConnectionString(const CString& connectionString) override;
  bool CopyDatabaseToFile(const CString& path) override;
  void ConnectNative(const CString& connectionString) override;

  // The columns of a table or view with their declared types, defaults and
  // key flags, in column order.
  std::vector<SQLiteColumnInfo> GetTableColumns(const CString& table);
  // The ADO type code of a declared column type.
  static int DeclaredTypeToAdoType(const CString& declaredType);

  const CString& GetDatabasePath() const { return m_strDatabasePath; }

 private:
  CString m_strDatabasePath;
  SqliteDatabase m_db;
};
