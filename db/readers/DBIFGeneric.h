// The reader of the connections no engine-specific reader serves (an ODBC
// data source or driver text, an OLE DB provider of another engine): every
// catalogue question goes to the transport, which asks the driver's catalogue.
#pragma once

#include "db/readers/DBInfoFetcher.h"
#include "db/readers/DatabaseKind.h"

class ConnectionProperties;

class DBIFGeneric : public DBInfoFetcher {
 public:
  DBIFGeneric() = default;

  void ListDatabases(std::vector<CString>& databases) override;
  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override;
  // "schema.table" is cut at its first "."; the transport fills the rest.
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  // Also learns the kind of the connection and its default schema.
  void Connect(const CString& connectionString) override;
  ~DBIFGeneric() override = default;
  int GetDatabaseKind() const override;
  CString BuildConnectionString(const CString& connectionString) override;
  CString ToCustomConnectionString(const CString& connectionString) override;
  CString FormatRuleClause(const CString& clause, int rule) override;
  void ListSchemas(std::vector<CString>& schemas) override;
  void ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) override;

  // The OLE DB form of an ODBC-style text for the desktop file providers; a
  // text that names a provider or a data source comes back as it is.
  virtual ConnectionProperties ToOleDbProperties(const ConnectionProperties& properties);

 protected:
  int m_kind = DatabaseKind::Generic;
};

// IBM iSeries through its ODBC driver or OLE DB provider: the generic reader
// with double-quoted names.
class DBIFISeries : public DBIFGeneric {
 public:
  DBIFISeries();
  ~DBIFISeries() override = default;
};
