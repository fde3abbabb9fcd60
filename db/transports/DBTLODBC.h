// The transport for databases reached through an ODBC driver (a data source
// or a driver's own connection text), and the driver manager's lists of
// installed drivers and data sources.
#pragma once

#include <functional>
#include <vector>

#include "db/transports/DBTransportLayer.h"

class DBTLODBC : public DBTransportLayer {
 public:
  DBTLODBC();
  ~DBTLODBC() override;

  bool IsConnected() override;
  void Close() override;
  void Execute(const CString& sql) override;
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override;
  bool Open(const CString& connectionString) override;
  bool AcceptsConnectionString(const CString& connectionString) override;
  CString GetConnectionString() override;
  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override;
  void ListColumns(const CString& table, const CString& schema, DBTableInfo& info) override;
  CString GetDatabaseFileName() override;
  bool CanEditColumnAttribute() override { return false; }
  void ConnectNative(const CString& connectionString) override;

  // A "custom" string holding exactly DSN, UID and PWD becomes the stored
  // "odbcdsn" form; any other string stays as it is (false).
  static bool ToOdbcDsnString(CString& connectionString);
  // The ADO type code of an ODBC SQL data type.
  static int SqlTypeToAdoType(int sqlType, int columnSize, int decimalDigits);

  // The connection text handed to the driver manager.
  const CString& GetOdbcConnectionText() const { return m_strOdbcConnection; }

 private:
  struct Statement;

  // Connects when needed, allocates a statement and makes the call on it;
  // false when the call failed, after one more try on a fresh connection
  // when the old one was already open.
  bool RunStatement(Statement& statement, const std::function<bool(void*)>& call);

  void ListPrimaryKeys(const CString& table, const CString& schema, std::vector<CString>& names);
  void ListSpecialColumns(const CString& table, const CString& schema, std::vector<CString>& names);
  void ListForeignKeys(const CString& table, const CString& schema, std::vector<DBFKInfo>& keys);

  CString m_strOdbcConnection;
  void* m_hDbc = nullptr;  // the connection handle, null while not connected
  bool m_bNarrowDriver = false;  // the driver takes UTF-8 through the narrow calls
};

// The names of the system data sources; a failing call ends the list.
void ListOdbcDataSources(std::vector<CString>& names);
// The installed drivers' names as the installer library lists them into a
// buffer of `capacity` characters (what does not fit is left out).
std::vector<CString> ReadInstalledOdbcDrivers(unsigned capacity);
// The installed drivers' names, read into a buffer of 2000 characters.
void ListOdbcDriversRaw(std::vector<CString>& names);
// The same with a buffer of 10000 characters.
void EnumOdbcDriversRaw(std::vector<CString>& names);
// The first installed driver whose lower-cased name holds the lower-cased
// name, followed by the end or by a character that is neither a letter nor
// a digit ("mdb" finds "... (*.mdb)" but not "... mdbx").
bool IsOdbcDriverUsable(const CString& name, CString& foundName);
