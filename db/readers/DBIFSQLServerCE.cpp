// The SQL Server Compact reader: type tables, scripts and statements, and
// the Compact provider's connection text.
#include "db/readers/DBIFSQLServerCE.h"

#include "db/description/DBException.h"
#include "db/transports/DBTransportLayer.h"
#include "foundation/system/Registry.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"

namespace {

struct TypeName {
  const char16_t* name;
  int adoType;
};

// Name to ADO type; "numeric" is read as decimal.
constexpr TypeName kNameToType[] = {
    {u"bigint", 20},   {u"int", 3},        {u"smallint", 2},    {u"tinyint", 17},          {u"bit", 11},
    {u"real", 4},      {u"float", 5},      {u"decimal", 131},   {u"numeric", 131},         {u"money", 6},
    {u"datetime", 135}, {u"uniqueidentifier", 72}, {u"nvarchar", 202}, {u"ntext", 203}, {u"nchar", 130},
    {u"varbinary", 204}, {u"image", 205},  {u"binary", 128},
};

// ADO type to name; the engine has national text types only.
constexpr TypeName kTypeToName[] = {
    {u"bigint", 20},   {u"int", 3},     {u"smallint", 2},  {u"tinyint", 16},   {u"tinyint", 17},
    {u"bit", 11},      {u"real", 4},    {u"float", 5},     {u"decimal", 131},  {u"money", 6},
    {u"datetime", 135}, {u"uniqueidentifier", 72}, {u"nvarchar", 200}, {u"nvarchar", 202}, {u"ntext", 201},
    {u"ntext", 203},   {u"nchar", 130}, {u"varbinary", 204}, {u"image", 205}, {u"binary", 128},
};

// The provider properties a stored string keeps, in the order it keeps them.
constexpr const char16_t* kExtraProperties[] = {u"SSCE:Database Password", u"SSCE:Encrypt Database",
                                                u"SSCE:Temp File Directory", u"SSCE:Temp File Max Size",
                                                u"SSCE:Max Buffer Size", u"SSCE:Max Database Size"};
constexpr const char16_t* kPasswordProperty = u"SSCE:Database Password";

constexpr const char16_t* kCompactProviders[] = {u"MICROSOFT.SQLSERVER.CE.OLEDB.3.5",
                                                 u"MICROSOFT.SQLSERVER.MOBILE.OLEDB.3.0"};

CString Lower(const CString& text) {
  CString lower(text);
  lower.MakeLower();
  return lower;
}

bool IsHexText(const CString& text) {
  for (char16_t c : text.view()) {
    bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!hex) return false;
  }
  return true;
}

CString DoubledQuotes(const CString& text, char16_t quote) {
  CString doubled;
  for (char16_t c : text.view()) {
    doubled += c;
    if (c == quote) doubled += c;
  }
  return doubled;
}

// A stored password is kept as '...' with its quotes doubled.
CString StoredPasswordValue(const CString& stored) {
  CString value(stored);
  int n = value.GetLength();
  if (n < 2 || value[0] != u'\'' || value[n - 1] != u'\'') return value;
  CString inner = value.Mid(1, n - 2);
  CString plain;
  for (int i = 0; i < inner.GetLength(); ++i) {
    plain += inner[i];
    if (inner[i] == u'\'' && i + 1 < inner.GetLength() && inner[i + 1] == u'\'') ++i;
  }
  return plain;
}

}  // namespace

DBIFSQLServerCE::DBIFSQLServerCE() {
  m_strLeftQuote = u"[";
  m_strRightQuote = u"]";
  m_strDefaultSchema.Empty();
}

void DBIFSQLServerCE::ReadTableStructure(const CString& tableName, DBTableInfo& table) {
  DBIFGeneric::ReadTableStructure(tableName, table);
  for (DBFieldInfo& field : table.dbfields) field.typeName = AdoTypeToTypeName(field.type);
}

CString DBIFSQLServerCE::GetCreateTableScript(const DBTableInfo& table) {
  if (table.type == kDBTableKindView || table.type == kDBTableKindSystemView) {
    DBTableInfo asTable(table);
    return GetCreateTableScriptAsTable(asTable);
  }
  CString script = u"CREATE TABLE " + QuoteTableName(table.GetQualifiedName()) + u" (";
  bool first = true;
  for (const DBFieldInfo& field : table.dbfields) {
    if (!first) script += u",";
    first = false;
    CString typeName = AdoTypeToTypeName(field.type);
    if (typeName == u"adIUnknown") typeName = field.typeName;
    script += QuoteIdentifier(field.name) + u" " + FormatColumnType(typeName, field.size, field.scale);
    if (field.autoInc) script += u" IDENTITY (1, 1) ";
    script += !field.nullable || field.autoInc ? u" NOT NULL" : u" NULL";
    if (!field.autoInc && !field.defaultValue.IsEmpty()) {
      script += u" DEFAULT " + GetSqlLiteral(field.defaultValue, field.type);
    }
  }
  if (!table.dbkeys.empty()) {
    script += u", PRIMARY KEY (";
    for (size_t i = 0; i < table.dbkeys.size(); ++i) {
      if (i > 0) script += u",";
      script += QuoteIdentifier(table.dbkeys[i]);
    }
    script += u")";
  }
  return script + u");\r\n";
}

CString DBIFSQLServerCE::GetBlobTypeName() const { return u"image"; }

CString DBIFSQLServerCE::GetSqlLiteral(const CString& value, int adoType) {
  // Only hexadecimal digits may follow 0x bare; anything else is left to the
  // quoted literal, which the engine refuses for a binary column but which
  // can never become part of the statement.
  if ((adoType == 128 || adoType == 204 || adoType == 205) && IsHexText(value)) return u"0x" + value;
  return DBIFFile::GetSqlLiteral(value, adoType);
}

int DBIFSQLServerCE::GetDatabaseKind() const { return DatabaseKind::SQLServerCompact; }

CString DBIFSQLServerCE::ParseConnectionString(const ConnectionProperties& properties, const CString& typeKey,
                                               bool strict) {
  if (typeKey != u"compact") return CString();
  CString extras;
  if (strict) {
    std::vector<CString> optional(std::begin(kExtraProperties), std::end(kExtraProperties));
    if (!properties.HasOnlyKeys({u"Provider", u"Data Source"}, optional)) return CString();
    for (const char16_t* key : kExtraProperties) {
      if (!properties.HasKey(key)) continue;
      CString value = properties.GetValue(key);
      if (CString(key) == kPasswordProperty) {
        extras += CString(key) + u"='" + EscapeConnectionPart(DoubledQuotes(value, u'\'')) + u"';";
      } else {
        extras += CString(key) + u"=" + EscapeConnectionPart(value) + u";";
      }
    }
  }
  return u"compact;" + EscapeConnectionPart(properties.GetValue(u"Provider")) + u";" +
         EscapeConnectionPart(properties.GetValue(u"Data Source")) + u";" + extras;
}

CString DBIFSQLServerCE::BuildConnectionString(const CString& connectionString) {
  std::vector<CString> parts;
  if (!SplitConnectionString(connectionString, parts) || parts.size() < 3 || parts[0] != u"compact" ||
      parts[1].IsEmpty() || parts[2].IsEmpty()) {
    return CString();
  }
  // Every value goes through the properties writer: a ";" in a path or a
  // password stays inside its value instead of starting a key of its own.
  ConnectionProperties properties{CString()};
  properties.SetValue(u"Provider", parts[1]);
  properties.SetValue(u"Data Source", parts[2]);
  for (size_t i = 3; i < parts.size(); ++i) {
    if (parts[i].IsEmpty()) continue;
    int equals = parts[i].Find(u'=');
    CString key = equals >= 0 ? parts[i].Left(equals) : parts[i];
    CString value = equals >= 0 ? parts[i].Mid(equals + 1) : CString();
    key.Trim();
    if (key.CompareNoCase(kPasswordProperty) == 0) value = StoredPasswordValue(value);
    properties.SetValue(key, value);
  }
  return u"custom;" + properties.ToText();
}

CString DBIFSQLServerCE::GetTypeKey() const { return u"compact"; }
CString DBIFSQLServerCE::FindOleDbProvider() { return FindCompactOleDbProvider(); }
bool DBIFSQLServerCE::IsEditable() const { return true; }

void DBIFSQLServerCE::CreateDatabase(const CString& name, const CString& password) {
  CString clause = password.IsEmpty() ? CString() : u"DATABASEPASSWORD '" + DoubledQuotes(password, u'\'') + u"'";
  // A quote inside the file name is doubled so that the name cannot end early.
  Execute(FormatString(u"CREATE DATABASE \"%s\" %s", DoubledQuotes(name, u'"'), clause));
}

void DBIFSQLServerCE::CreateTable(const DBTableInfo& table) {
  // Creating a table must never cost the rows of one that has the name.
  std::vector<CString> names;
  ListTables(names, nullptr);
  CString wanted = table.GetQualifiedName();
  for (const CString& name : names) {
    if (name.CompareNoCase(wanted) == 0) {
      throw DBException(
          FormatString(u"The table %s already exists. Choose another name, or drop that table first.", wanted), -1);
    }
  }
  Execute(GetCreateTableScript(table));
}

void DBIFSQLServerCE::RenameTable(const CString& tableName, const CString& newTableName) {
  CString schema, newName;
  SplitTableName(newTableName, schema, newName);
  Execute(FormatString(u"sp_rename %s, %s", GetSqlLiteral(tableName, 200), GetSqlLiteral(newName, 200)));
}

CString DBIFSQLServerCE::DefaultClause(const DBFieldInfo& column) {
  if (column.defaultValue.IsEmpty()) return CString();
  if (IsDateAdoType(column.type)) return u"DEFAULT " + column.defaultValue;
  return u"DEFAULT " + GetSqlLiteral(column.defaultValue, column.type);
}

void DBIFSQLServerCE::AddColumn(const CString& tableName, const DBFieldInfo& column) {
  Execute(FormatString(u"ALTER TABLE %s ADD %s %s %s %s", QuoteTableName(tableName), QuoteIdentifier(column.name),
                       FormatColumnType(AdoTypeToTypeName(column.type), column.size, column.scale),
                       column.nullable ? u"NULL" : u"NOT NULL", DefaultClause(column)));
}

void DBIFSQLServerCE::RenameColumn(const CString& tableName, const CString& columnName,
                                   const CString& newColumnName) {
  DBTableInfo structure;
  ReadTableStructure(tableName, structure);
  const DBFieldInfo* field = structure.FindField(columnName);
  if (!field) return;
  CString columnText =
      FormatString(u"%s %s %s", FormatColumnType(AdoTypeToTypeName(field->type), field->size, field->scale),
                   field->nullable ? u"NULL" : u"NOT NULL", DefaultClause(*field));
  CString table = QuoteTableName(tableName);
  CString oldName = QuoteIdentifier(columnName);
  CString newName = QuoteIdentifier(newColumnName);
  DBTransportLayer& transport = Transport();
  transport.BeginTransaction();
  try {
    Execute(FormatString(u"ALTER TABLE %s ADD %s %s", table, newName, columnText));
    Execute(FormatString(u"UPDATE %s SET %s = %s", table, newName, oldName));
    Execute(FormatString(u"ALTER TABLE %s DROP COLUMN %s", table, oldName));
  } catch (const DBException&) {
    transport.RollbackTransaction();
    throw;
  }
  transport.CommitTransaction();
}

void DBIFSQLServerCE::ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column,
                                   int changeMask) {
  if (columnName != column.name) {
    RenameColumn(tableName, columnName, column.name);
    changeMask &= ~1;
  }
  if (changeMask & ~32) {
    Execute(FormatString(u"ALTER TABLE %s ALTER COLUMN %s %s %s", QuoteTableName(tableName),
                         QuoteIdentifier(column.name), FormatColumnType(column.typeName, column.size, column.scale),
                         column.nullable ? u"NULL" : u"NOT NULL"));
  }
  if (changeMask & 32) {
    CString clause = DefaultClause(column);
    if (clause.IsEmpty()) {
      Execute(FormatString(u"ALTER TABLE %s ALTER COLUMN %s DROP DEFAULT", QuoteTableName(tableName),
                           QuoteIdentifier(column.name)));
    } else {
      Execute(FormatString(u"ALTER TABLE %s ALTER COLUMN %s SET %s", QuoteTableName(tableName),
                           QuoteIdentifier(column.name), clause));
    }
  }
}

void DBIFSQLServerCE::GetTypeNames(std::vector<CString>& typeNames) {
  typeNames = {u"bigint", u"int",      u"bit",      u"decimal", u"money",
               u"float",  u"datetime", u"nvarchar", u"ntext",   u"varbinary", u"image"};
}

int DBIFSQLServerCE::GetDefaultTextType() const { return 202; }

bool DBIFSQLServerCE::CanBeAutoIncrement(int adoType) const {
  return adoType == 2 || adoType == 3 || adoType == 17 || adoType == 20;
}

bool DBIFSQLServerCE::IsAutoIncrementTypeName(const CString& typeName) const {
  return Lower(typeName).Find(u"int") >= 0;
}

bool DBIFSQLServerCE::TypeHasSize(const CString& typeName) const {
  CString lower = Lower(typeName);
  for (const char16_t* sized : {u"nchar", u"nvarchar", u"varbinary", u"binary", u"numeric", u"decimal"}) {
    if (lower == sized) return true;
  }
  return false;
}

bool DBIFSQLServerCE::TypeHasScale(const CString& typeName) const {
  CString lower = Lower(typeName);
  return lower == u"numeric" || lower == u"decimal";
}

int DBIFSQLServerCE::TypeNameToAdoType(const CString& typeName) const {
  CString lower = Lower(typeName);
  for (const TypeName& entry : kNameToType) {
    if (lower == entry.name) return entry.adoType;
  }
  return DBIFFile::TypeNameToAdoType(typeName);
}

CString DBIFSQLServerCE::AdoTypeToTypeName(int adoType) const {
  for (const TypeName& entry : kTypeToName) {
    if (entry.adoType == adoType) return entry.name;
  }
  return DBIFFile::AdoTypeToTypeName(adoType);
}

bool DBIFSQLServerCE::HasSchemas() const { return false; }

CString FindCompactOleDbProvider() {
  // A provider is registered when its programmatic identifier names a class.
  CRegistry registry(HKEY_CLASSES_ROOT);
  for (const char16_t* provider : kCompactProviders) {
    if (registry.KeyExists(HKEY_CLASSES_ROOT, CString(provider) + u"\\CLSID", KEY_READ)) return provider;
  }
  return CString();
}

bool CreateCompactDatabaseFile(const CString& path, CString& error, const CString& /*password*/) {
  if (FindCompactOleDbProvider().IsEmpty()) {
    error = u"No SQL Server Compact OLE DB provider is registered on this computer.";
    return false;
  }
  // The catalog component that creates Compact files exists on Windows
  // alone; a registered provider does not bring it along.
  error = FormatString(u"Unable to create the database file %s: the SQL Server Compact catalog component (ADOX) "
                       u"is not available on this system.",
                       path);
  return false;
}
