// A connection to one database through one client technology. The schema
// reader owns one, made by CreateTransport from the stored connection string,
// and sends every statement, query and catalogue request through it. Every
// failure is a DBException.
#pragma once

#include <memory>
#include <vector>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/transports/DBLobFieldInfo.h"
#include "platform/CString.h"
#include "project/connections/DatabaseRecords.h"

// No limit on the bytes of a binary value in Query.
constexpr unsigned kDBNoBinaryLimit = static_cast<unsigned>(-1);

class DBTransportLayer {
 public:
  DBTransportLayer() = default;
  virtual ~DBTransportLayer() = default;
  DBTransportLayer(const DBTransportLayer&) = delete;
  DBTransportLayer& operator=(const DBTransportLayer&) = delete;

  virtual bool IsConnected() = 0;
  // Never fails for want of a connection.
  virtual void Close() = 0;
  // One statement that returns no rows.
  virtual void Execute(const CString& sql) = 0;
  // Fills names, types and rows: passes over `skip` rows, then keeps at most
  // `maxRows` (all when negative); a binary value becomes upper-case hex of
  // at most `maxBinaryBytes` bytes. `blobsAsChars` matters to the PHP bridge
  // alone.
  virtual void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
                     bool blobsAsChars) = 0;
  // Takes the stored string apart and keeps what connecting needs; does not
  // connect. False when the string is not of this transport's form.
  virtual bool Open(const CString& connectionString) = 0;
  // Whether this transport can serve the string; the owner replaces it when not.
  virtual bool AcceptsConnectionString(const CString& connectionString) = 0;
  // A string Connect takes again for the same connection.
  virtual CString GetConnectionString() { return m_strConnectionString; }
  // Tables, views and procedures, and with `types` the type text of each.
  virtual void ListTables(std::vector<CString>& names, std::vector<CString>* types);
  virtual void ListColumns(const CString& table, const CString& schema, DBTableInfo& info);
  // The file of a file database; empty otherwise.
  virtual CString GetDatabaseFileName() { return CString(); }
  // An INSERT that returns locators of large objects, then their values, one
  // entry per large-object column the INSERT leaves empty.
  virtual void ExecuteInsertWithLobs(const CString& /*sql*/, const std::vector<DBLobFieldInfo>& /*lobs*/) {}
  // Transactions: nothing at all where the transport has none, so callers may
  // bracket work with them on every transport.
  virtual void BeginTransaction() {}
  virtual void RollbackTransaction() {}
  virtual void CommitTransaction() {}
  // Catalogue-object edits in place of SQL.
  virtual void RenameTableViaCatalog(const CString& oldName, const CString& newName);
  virtual void RenameColumnViaCatalog(const CString& table, const CString& column, const CString& newName);
  // Applies the changes the mask names and clears the bit of each applied.
  virtual void ChangeColumnViaCatalog(const CString& table, const CString& column, const DBFieldInfo& definition,
                                      int& changeMask);
  virtual bool CanEditColumnAttribute() { return true; }
  virtual void ListSchemas(std::vector<CString>& /*names*/) {}
  // Writes a copy of the open database into the file.
  virtual bool CopyDatabaseToFile(const CString& /*path*/) { return false; }
  // Closes, Opens the string and connects.
  virtual void ConnectNative(const CString& connectionString) = 0;

  // Keeps the string, then ConnectNative with it; the one way in.
  void Connect(const CString& connectionString);

 protected:
  CString m_strConnectionString;
};

// The transport classes, one per client technology.
enum class DBTransportKind {
  None,
  ADO,          // DBTLADO: an OLE DB provider over ADO
  ADOForSSCE,   // DBTLADOForSSCE: a SQL Server Compact provider
  ODBC,         // DBTLODBC
  MySQL,        // DBTLMySQL
  Postgre,      // DBTLPostgre
  Oracle,       // DBTLOracle
  SQLite,       // DBTLSQLite
};

// Which transport serves the stored string: by its type key, compared
// exactly, and for "custom" by whether the text names an OLE DB provider.
// None without a ";" or for a key no transport serves.
DBTransportKind ChooseTransport(const CString& connectionString);

// A new, unconnected transport of the kind ChooseTransport names; null for
// None and for a kind whose client library this build does not carry.
std::unique_ptr<DBTransportLayer> CreateTransport(const CString& connectionString);

// Whether a "custom" string names an OLE DB provider (else it is ODBC text).
bool CustomStringNamesOleDbProvider(const CString& connectionString);
// Whether a "custom" or "compact" string names a SQL Server Compact provider.
bool CustomStringNamesCompactProvider(const CString& connectionString);
