// The schema reader of IBM Informix databases: the system catalogue's tables
// read with ordinary queries, the numeric column types decoded, and the
// stored connection turned into a text for the Informix ODBC driver.
#pragma once

#include <vector>

#include "db/readers/DBInfoFetcher.h"

class DBIFInformix : public DBInfoFetcher {
 public:
  DBIFInformix();

  void ListDatabases(std::vector<CString>& databases) override;
  void ListTables(std::vector<CString>& names, std::vector<CString>* types) override;
  void ReadTableStructure(const CString& tableName, DBTableInfo& table) override;
  // Binary values go in as the hexadecimal digits they are.
  CString GetSqlLiteral(const CString& value, int adoType) override;
  int GetDatabaseKind() const override;
  CString ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey, bool strict) override;
  CString BuildConnectionString(const CString& connectionString) override;
  CString GetTypeKey() const override;
  CString FindOdbcDriver() override;
  CString ToCustomConnectionString(const CString& connectionString) override;
  void ListSchemas(std::vector<CString>& schemas) override;
  void ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) override;

  static CString FindInstalledOdbcDriver();
  // The Informix driver among installed driver names: the IBM one by its
  // full name, else the first that mentions Informix; empty when none does.
  static CString ChooseOdbcDriver(const std::vector<CString>& drivers);

  // The name and ADO type of a catalogue type code (the low byte of coltype).
  static CString TypeCodeName(int code);
  static int TypeCodeToAdoType(int code);

  // The connection text of a stored string with the driver given; empty for
  // a string that is not a stored Informix one.
  static CString BuildConnectionText(const CString& connectionString, const CString& driver);
};
