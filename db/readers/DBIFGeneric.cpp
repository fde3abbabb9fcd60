// The generic reader: catalogue questions go to the transport unchanged.
#include "db/readers/DBIFGeneric.h"

#include "db/readers/FetcherFactory.h"
#include "db/transports/DBTransportLayer.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"

void DBIFGeneric::ListDatabases(std::vector<CString>&) {}

void DBIFGeneric::ListTables(std::vector<CString>& names, std::vector<CString>* types) {
  Transport().ListTables(names, types);
}

void DBIFGeneric::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  int dot = tableName.Find(u'.');
  CString schema = dot >= 0 ? tableName.Left(dot) : CString();
  CString name = dot >= 0 ? tableName.Mid(dot + 1) : tableName;
  Transport().ListColumns(name, schema, table);
}

void DBIFGeneric::Connect(const CString& connectionString) {
  DBInfoFetcher::Connect(connectionString);
  // A string whose kind cannot be told is served as a generic connection.
  int kind = DatabaseKind::Generic;
  GetDatabaseKindFromConnection(connectionString, kind);
  m_kind = kind == DatabaseKind::Unknown ? DatabaseKind::Generic : kind;
  std::vector<CString> schemas;
  ListSchemas(schemas);
  m_strDefaultSchema = schemas.empty() ? CString() : schemas.front();
}

int DBIFGeneric::GetDatabaseKind() const { return m_kind; }

CString DBIFGeneric::BuildConnectionString(const CString&) { return CString(); }

CString DBIFGeneric::ToCustomConnectionString(const CString& connectionString) {
  CString key = GetConnectionTypeKey(connectionString);
  return key == u"custom" || key == u"odbcdsn" ? connectionString : CString();
}

CString DBIFGeneric::FormatRuleClause(const CString&, int) { return CString(); }

void DBIFGeneric::ListSchemas(std::vector<CString>& schemas) { Transport().ListSchemas(schemas); }

void DBIFGeneric::ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types,
                                     const CString& schema) {
  ListTables(names, &types);
  std::vector<CString> keptNames, keptTypes;
  for (size_t i = 0; i < names.size(); ++i) {
    CString tableSchema, table;
    SplitTableName(names[i], tableSchema, table);
    if (tableSchema.CompareNoCase(schema) != 0) continue;
    keptNames.push_back(names[i]);
    if (i < types.size()) keptTypes.push_back(types[i]);
  }
  names = std::move(keptNames);
  types = std::move(keptTypes);
}

ConnectionProperties DBIFGeneric::ToOleDbProperties(const ConnectionProperties& properties) {
  if (properties.HasKey(u"DSN") || properties.HasKey(u"Provider")) return properties;
  ConnectionProperties converted{CString()};
  converted.SetValue(u"Data Source", properties.GetValue(u"dbq"));
  if (properties.HasKey(u"pwd")) converted.SetValue(u"Jet OLEDB:Database Password", properties.GetValue(u"pwd"));
  if (properties.HasKey(u"uid")) converted.SetValue(u"User ID", properties.GetValue(u"uid"));
  if (properties.HasKey(u"SystemDB")) {
    // The provider's key ends in a blank.
    converted.SetValue(u"Jet OLEDB:System Database ", properties.GetValue(u"SystemDB"));
  }
  return converted;
}

DBIFISeries::DBIFISeries() {
  m_strLeftQuote = u"\"";
  m_strRightQuote = u"\"";
}
