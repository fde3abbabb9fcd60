// The description of one database connection.
#include "db/description/DatabaseInfo.h"

#include <utility>

#include "db/description/DBException.h"
#include "db/description/DBOperationList.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DBInfoFetcher.h"
#include "db/readers/FetcherFactory.h"
#include "db/readers/IdentifierQuotes.h"
#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "project/IWorkspace.h"
#include "project/Workspace.h"
#include "project/connections/ConnectionStrings.h"
#include "project/items/Connections.h"

std::atomic<int> DetectSysTables{1};
std::atomic<int> AlwaysAddDatabaseWrappers{0};

namespace {

bool IsDetectSysTablesOn() { return DetectSysTables.load(std::memory_order_relaxed) != 0; }

bool EndsWith(const CString& text, const char16_t* tail) {
  CString end(tail);
  return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()) == end;
}

bool BeginsWith(const CString& text, const char16_t* head) {
  CString start(head);
  return text.Left(start.GetLength()) == start;
}

}  // namespace

bool IsSchemaDatabaseKind(int kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 7; }

DatabaseInfo::DatabaseInfo(const CString& /*connectionId*/)
    : m_strLastError(LoadResourceString(IDS_DB_NOT_CONNECTED)) {}

DatabaseInfo::~DatabaseInfo() { m_pReader.reset(); }

// --- errors -----------------------------------------------------------------

void DatabaseInfo::ClearError() {
  m_strLastError.Empty();
  m_nLastErrorCode = 0;
}

void DatabaseInfo::SetErrorText(const CString& text, int code) {
  m_strLastError = text;
  m_nLastErrorCode = code;
}

void DatabaseInfo::SetError(const DBException& e) {
  // A message below may repeat the connection string it failed on; the
  // password in it is never shown.
  CString text = e.message;
  for (const CString& form : {ConnectForm(m_strConnectionString), m_strConnectionString}) {
    if (!form.IsEmpty() && text.Find(form) >= 0) text.Replace(form, MaskConnectionPassword(form));
  }
  SetErrorText(text, e.code);
}

bool DatabaseInfo::NeedReader() {
  if (m_pReader) return true;
  SetErrorText(LoadResourceString(IDS_DB_NOT_CONNECTED), -1);
  return false;
}

CString DatabaseInfo::ConnectForm(const CString& stored) const {
  CString file = GetStoredDatabaseFile(stored);
  if (file.IsEmpty() || !IsRelativeDatabaseFile(file) || m_projectFolder.IsEmpty()) return stored;
  std::vector<CString> parts;
  if (!SplitConnectionString(stored, parts) || parts.size() < 2) return stored;
  CString full = ResolveDatabaseFile(file, m_projectFolder).GetText();
  for (CString& part : parts) {
    if (part == file) {
      part = full;
      break;
    }
  }
  return JoinConnectionString(parts);
}

// --- connection -------------------------------------------------------------

void DatabaseInfo::SetConnectionString(const CString& text) {
  if (text == m_strConnectionString) return;
  if (!m_strConnectionString.IsEmpty()) m_cache.Clear();
  m_strConnectionString = text;
  CString connectForm = ConnectForm(text);
  if (!m_pReader || !m_pReader->AcceptsConnectionString(connectForm)) {
    m_pReader.reset();
    // The factory answers none for a kind whose reader is not built yet.
    m_pReader = CreateFetcherForConnection(connectForm);
  }
  if (m_pReader) m_pReader->Disconnect();
  if (m_nState == kConnected) m_nState = kNotConnected;
}

bool DatabaseInfo::Connect(const CString& text) {
  try {
    SetConnectionString(text);
    ClearError();
    if (m_nState == kConnected) return true;
    if (!m_pReader) throw DBException(LoadResourceString(IDS_DB_NOT_CONNECTED), -1);
    CString connectForm = ConnectForm(m_strConnectionString);
    m_pReader->Connect(connectForm);
    CString effective = m_pReader->GetEffectiveConnectionString();
    // The reader answers with the form it connected with; a file named
    // relative to the project keeps its stored name.
    if (!effective.IsEmpty() && effective != connectForm) m_strConnectionString = effective;
    m_nState = kConnected;
    m_nUsesSchemas = -1;
  } catch (const DBException& e) {
    FailConnection(e);
  }
  return !HasError();
}

void DatabaseInfo::FailConnection(const DBException& e) {
  m_nState = kConnectFailed;
  SetError(e);
  m_nConnectErrorCode = e.code;
}

bool DatabaseInfo::ConnectWithoutCreating(const CString& text) {
  CString file = GetStoredDatabaseFile(text);
  if (!file.IsEmpty()) {
    AbsolutePath path = ResolveDatabaseFile(file, m_projectFolder);
    if (!PathExists(path.GetText())) {
      try {
        SetConnectionString(text);
      } catch (const DBException&) {
        // The missing file is what the user needs to hear of.
      }
      FailConnection(DBException(LoadFormatString(IDS_DB_FILE_MISSING, path.GetText()), -1));
      return false;
    }
  }
  return Connect(text);
}

bool DatabaseInfo::Reconnect() {
  m_nState = kNotConnected;
  if (!m_pReader) return false;
  try {
    m_pReader->Reconnect();
    m_nState = kConnected;
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

void DatabaseInfo::Disconnect() {
  m_nState = kNotConnected;
  m_cache.Save();
  if (m_pReader) {
    try {
      m_pReader->Disconnect();
    } catch (const DBException& e) {
      SetError(e);
    }
    m_pReader.reset();
  }
}

int DatabaseInfo::GetDatabaseType() { return m_pReader ? m_pReader->GetDatabaseKind() : -1; }

CString DatabaseInfo::GetDatabaseTypeName() { return DatabaseTypeDisplayName(GetDatabaseType()); }

std::vector<int> DatabaseInfo::GetEncryptionAlgorithms() {
  std::vector<int> algorithms;
  if (m_pReader) m_pReader->GetEncryptionAlgorithms(algorithms);
  return algorithms;
}

// --- schema access ----------------------------------------------------------

bool DatabaseInfo::ReadTableStructure(const CString& name, DBTableInfo& table) {
  ClearError();
  const bool cacheOn = IsTableCacheEnabled();
  if (cacheOn && m_cache.FindStructure(name, table)) return true;
  if (!NeedReader()) return false;
  try {
    table.Clear();
    m_pReader->ReadTableStructure(name, table);
    if (table.dbfields.empty()) {
      SetErrorText(LoadResourceString(IDS_DB_NO_FIELDS_FOUND), -1);
      return false;
    }
    if (table.GetQualifiedName().IsEmpty()) SplitTableName(name, table.schema, table.name);

    std::vector<CString> names;
    std::vector<CString> types;
    if (table.schema.IsEmpty()) {
      ListTablesOnly(names, &types, true);
    } else {
      ListTablesOfSchema(names, types, table.schema);
    }
    for (size_t i = 0; i < names.size() && i < types.size(); ++i) {
      if (names[i] != name) continue;
      const CString& type = types[i];
      if (type == u"SYSTEM TABLE") {
        if (IsDetectSysTablesOn()) table.type = 2;
      } else if (EndsWith(type, u"VIEW")) {
        table.type = IsDetectSysTablesOn() && BeginsWith(type, u"SYSTEM") ? 3 : 1;
      }
      break;
    }
    if (cacheOn) m_cache.StoreStructure(table);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::ListTables(std::vector<CString>& names, std::vector<CString>* types, bool includeSystem) {
  ClearError();
  names.clear();
  std::vector<CString> localTypes;
  std::vector<CString>& typeList = types ? *types : localTypes;
  typeList.clear();
  const bool cacheOn = IsTableCacheEnabled();

  if (cacheOn && m_nState == kConnectFailed) {
    // Offline: whatever the cache knows is the answer.
    if (!m_cache.GetTables(names, typeList)) {
      typeList.clear();
      m_cache.ListTablesFromStructures(names, typeList);
    }
  } else if (!(cacheOn && m_cache.GetTables(names, typeList))) {
    if (!NeedReader()) return false;
    try {
      m_pReader->ListTables(names, &typeList);
      if (cacheOn) m_cache.StoreTables(names, typeList, false);
    } catch (const DBException& e) {
      SetError(e);
      return false;
    }
  }

  const bool addSystem = (includeSystem || !IsDetectSysTablesOn()) && HasSchemas();
  if (addSystem) {
    std::vector<CString> systemNames;
    std::vector<CString> systemTypes;
    if (!ListSystemTables(systemNames, systemTypes)) return false;
    if (!IsDetectSysTablesOn()) {
      for (CString& type : systemTypes) {
        if (type.Left(6).CompareNoCase(u"SYSTEM") == 0) type = type.Mid(7);
      }
    }
    names.insert(names.end(), systemNames.begin(), systemNames.end());
    typeList.insert(typeList.end(), systemTypes.begin(), systemTypes.end());
  }
  return true;
}

bool DatabaseInfo::ListTableNames(std::vector<CString>& names, bool includeSystem) {
  names.clear();
  std::vector<CString> listed;
  if (!ListTables(listed, nullptr, includeSystem)) return false;
  names = listed;
  return true;
}

bool DatabaseInfo::ListTableTypes(std::map<CString, CString>& types, bool includeSystem) {
  types.clear();
  std::vector<CString> names;
  std::vector<CString> typeTexts;
  if (!ListTables(names, &typeTexts, includeSystem)) return false;
  for (size_t i = 0; i < names.size(); ++i) types[names[i]] = i < typeTexts.size() ? typeTexts[i] : CString();
  return true;
}

bool DatabaseInfo::ListSystemTables(std::vector<CString>& names, std::vector<CString>& types) {
  ClearError();
  names.clear();
  types.clear();
  const bool cacheOn = IsTableCacheEnabled();
  if (cacheOn && m_nState == kConnectFailed) {
    m_cache.GetSystemTables(names, types);
    return true;
  }
  if (cacheOn && m_cache.GetSystemTables(names, types)) return true;
  if (!NeedReader()) return false;
  try {
    m_pReader->ListSystemTables(names, types);
    if (cacheOn) m_cache.StoreTables(names, types, true);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::ListSchemas(std::vector<CString>& names, bool includeSystem) {
  if (m_nState != kConnected) return false;
  ClearError();
  names.clear();
  const bool cacheOn = IsTableCacheEnabled();
  if (!(cacheOn && m_cache.GetSchemas(names))) {
    if (!NeedReader()) return false;
    try {
      m_pReader->ListSchemas(names);
      if (cacheOn) m_cache.StoreSchemas(names, false);
    } catch (const DBException& e) {
      SetError(e);
      return false;
    }
  }
  const bool withSystem = HasSchemas() && (!IsDetectSysTablesOn() || includeSystem);
  if (withSystem) {
    std::vector<CString> system;
    if (!ListSystemSchemas(system)) return false;
    names.insert(names.end(), system.begin(), system.end());
  }
  if (!names.empty()) {
    m_nUsesSchemas = static_cast<int>(names.size());
  } else {
    m_nUsesSchemas = withSystem ? 0 : -1;
  }
  return true;
}

bool DatabaseInfo::ListSystemSchemas(std::vector<CString>& names) {
  ClearError();
  names.clear();
  const bool cacheOn = IsTableCacheEnabled();
  if (cacheOn && m_cache.GetSystemSchemas(names)) return true;
  if (!NeedReader()) return false;
  try {
    m_pReader->ListSystemSchemas(names);
    if (cacheOn) m_cache.StoreSchemas(names, true);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::ListTablesOfSchema(std::vector<CString>& names, std::vector<CString>& types, const CString& schema) {
  ClearError();
  names.clear();
  types.clear();
  if (schema.IsEmpty()) return ListTablesOnly(names, &types, false);
  const bool cacheOn = IsTableCacheEnabled();
  if (cacheOn && m_cache.GetTablesOfSchema(names, types, schema)) return true;
  if (!NeedReader()) return false;
  try {
    m_pReader->ListTablesOfSchema(names, types, schema);
    if (cacheOn) m_cache.StoreTablesOfSchema(names, types, schema);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::UsesSchemas() {
  if (m_nUsesSchemas == -1) {
    if (IsSchemaDatabaseKind(GetDatabaseType())) {
      m_nUsesSchemas = 1;
    } else if (IsConnected()) {
      std::vector<CString> schemas;
      ListSchemas(schemas, true);
    } else {
      std::vector<DBTableInfo> tables;
      m_cache.GetAllStructures(tables);
      for (const DBTableInfo& table : tables) {
        if (!table.schema.IsEmpty()) {
          m_nUsesSchemas = 1;
          break;
        }
      }
    }
  }
  return m_nUsesSchemas > 0;
}

// --- questions answered from a structure or a listing -----------------------

bool DatabaseInfo::ListFieldNames(const CString& table, std::vector<CString>& names) {
  names.clear();
  DBTableInfo structure;
  if (!ReadTableStructure(table, structure)) return false;
  for (const DBFieldInfo& field : structure.dbfields) names.push_back(field.name);
  return true;
}

int DatabaseInfo::GetTableType(const CString& name) {
  DBTableInfo structure;
  return ReadTableStructure(name, structure) ? structure.type : 0;
}

bool DatabaseInfo::TableExists(const CString& name, bool& exists) {
  std::vector<CString> names;
  if (!ListTablesOnly(names, nullptr, true)) return false;
  exists = false;
  for (const CString& listed : names) {
    if (listed.CompareNoCase(name) == 0) {
      exists = true;
      break;
    }
  }
  return true;
}

bool DatabaseInfo::TableNameExists(const CString& name) {
  std::vector<CString> names;
  if (!ListTables(names, nullptr, true)) names.clear();
  for (const CString& listed : names) {
    CString schema;
    CString table;
    SplitTableName(listed, schema, table);
    if (table.CompareNoCase(name) == 0) return true;
  }
  return false;
}

bool DatabaseInfo::FieldExists(const CString& table, const CString& field) {
  CString plainField = UnquoteIdentifier(field);
  std::vector<CString> names;
  ListFieldNames(UnquoteIdentifier(table), names);
  for (const CString& name : names) {
    if (name.CompareNoCase(plainField) == 0) return true;
  }
  return false;
}

CString DatabaseInfo::GetUnqualifiedName(const CString& name) {
  CString plain = UnquoteIdentifier(name);
  int dot = plain.ReverseFind(u'.');
  return dot > 0 ? plain.Mid(dot + 1) : plain;
}

bool DatabaseInfo::DescribeTableColumns(const CString& table, DBResultSet& columns) {
  columns.Clear();
  DBTableInfo structure;
  if (!ReadTableStructure(table, structure)) return false;
  for (const DBFieldInfo& field : structure.dbfields) {
    columns.names.push_back(field.name);
    columns.types.push_back(field.type);
  }
  return true;
}

// --- the table cache --------------------------------------------------------

void DatabaseInfo::ForgetCachedStructures(const CString& name) {
  if (name.IsEmpty()) {
    m_cache.ClearStructures();
  } else {
    m_cache.RemoveStructure(name);
  }
}

void DatabaseInfo::GetCachedStructures(std::vector<DBTableInfo>& tables) const {
  tables.clear();
  m_cache.GetAllStructures(tables);
}

bool DatabaseInfo::GetCachedTableStructure(const CString& name, DBTableInfo& table) const {
  table.Clear();
  return m_cache.FindStructure(name, table);
}

bool DatabaseInfo::CreateTablesFromCache() {
  ClearError();
  if (!NeedReader()) return false;
  std::vector<DBTableInfo> tables;
  m_cache.GetAllStructures(tables);
  DBOperationList operations;
  for (const DBTableInfo& table : tables) operations.Add(std::make_unique<OpCreateTable>(table));
  try {
    operations.Apply(*m_pReader, 0, -1);
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
  m_cache.ClearStructures();
  m_cache.ClearTableLists();
  return true;
}

// --- reader operations ------------------------------------------------------

bool DatabaseInfo::ListDatabases(std::vector<CString>& names) {
  ClearError();
  names.clear();
  if (!NeedReader()) return false;
  try {
    m_pReader->ListDatabases(names);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::Execute(const CString& sql) {
  ClearError();
  if (!NeedReader()) return false;
  try {
    m_pReader->Execute(sql);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::QueryRows(const CString& sql, DBResultSet& rows, int maxRows, int skip, int maxBinaryBytes) {
  // -1 asks for whole binary values, as the reader's largest unsigned limit.
  ClearError();
  if (!NeedReader()) return false;
  try {
    m_pReader->QueryRows(sql, rows, maxRows, skip, static_cast<unsigned>(maxBinaryBytes));
    return true;
  } catch (const DBException& e) {
    SetError(e);
    rows.Clear();
    return false;
  }
}

bool DatabaseInfo::Commit() {
  ClearError();
  if (!NeedReader()) return false;
  try {
    m_pReader->Commit();
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::ResolveTableName(CString& name) {
  if (!m_pReader) return false;
  std::vector<CString> names;
  ListTables(names, nullptr, true);
  return m_pReader->ResolveTableName(name, names);
}

bool DatabaseInfo::SchemaExists(CString& schema) { return m_pReader ? m_pReader->SchemaExists(schema) : false; }

bool DatabaseInfo::IsFileDatabase() { return m_pReader ? m_pReader->IsFileDatabase() : false; }

CString DatabaseInfo::GetDatabaseFilePath() const {
  // A file named relative to the project stays so: the project's folder
  // moves take it along by that name.
  CString stored = GetStoredDatabaseFile(m_strConnectionString);
  if (!stored.IsEmpty() && IsRelativeDatabaseFile(stored)) return stored;
  return m_pReader ? m_pReader->GetDatabaseFilePath() : CString();
}

CString DatabaseInfo::GetDefaultSchema() { return m_pReader ? m_pReader->GetDefaultSchema() : CString(); }

bool DatabaseInfo::HasSchemas() { return m_pReader ? m_pReader->HasSchemas() : false; }

bool DatabaseInfo::IsEditable() { return GetDatabaseType() >= 0 && m_pReader->IsEditable(); }

bool DatabaseInfo::IsEditableEx() { return GetDatabaseType() >= 0 && m_pReader->IsEditableEx(); }

void DatabaseInfo::GetAlternativeConnectionStrings(const CString& connectionString, std::vector<CString>& list) {
  if (m_pReader) m_pReader->GetAlternativeConnectionStrings(connectionString, list);
}

// --- names ------------------------------------------------------------------

CString DatabaseInfo::QuoteIdentifier(const CString& name) {
  return m_pReader ? m_pReader->QuoteIdentifier(name) : name;
}

CString DatabaseInfo::QuoteTableName(const CString& name) { return m_pReader ? m_pReader->QuoteTableName(name) : name; }

CString DatabaseInfo::UnquoteIdentifier(const CString& name) {
  return m_pReader ? m_pReader->UnquoteIdentifier(name) : name;
}

CString DatabaseInfo::GetLeftQuote() const { return m_pReader ? m_pReader->GetLeftQuote() : CString(); }

CString DatabaseInfo::GetRightQuote() const { return m_pReader ? m_pReader->GetRightQuote() : CString(); }

void DatabaseInfo::SplitTableName(const CString& name, CString& schema, CString& table) {
  SplitQualifiedName(name, schema, table, GetLeftQuote(), GetRightQuote());
}

CString DatabaseInfo::TranslateSqlFunction(const CString& name, const std::vector<CString>& arguments) {
  if (!m_pReader) {
    CString call = name + u"(";
    for (size_t i = 0; i < arguments.size(); ++i) {
      if (i > 0) call += u",";
      call += arguments[i];
    }
    return call + u")";
  }
  return m_pReader->TranslateSqlFunction(name, arguments);
}

CString DatabaseInfo::GetSqlLiteral(const CString& value) { return GetSqlLiteral(value, 200); }

CString DatabaseInfo::GetSqlLiteral(const CString& value, int adoType) {
  return m_pReader ? m_pReader->GetSqlLiteral(value, adoType) : CString();
}

// --- data -------------------------------------------------------------------

bool DatabaseInfo::SelectAllRows(const CString& table, DBResultSet& rows, int maxRows) {
  ClearError();
  if (!NeedReader()) return false;
  try {
    m_pReader->SelectAllRows(table, rows, maxRows);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

// --- schema-change journals -------------------------------------------------

bool DatabaseInfo::ApplyOperation(DBOperation& operation) {
  ClearError();
  if (!NeedReader()) return false;
  try {
    operation.Apply(*m_pReader);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::ApplyOperations(DBOperationList& operations, int from, int to) {
  ClearError();
  if (!NeedReader()) return false;
  try {
    operations.Apply(*m_pReader, from, to);
    return true;
  } catch (const DBException& e) {
    SetError(e);
    return false;
  }
}

bool DatabaseInfo::ApplyOperationsXml(pugi::xml_node element) {
  DBOperationList operations;
  operations.ReadXml(element);
  return ApplyOperations(operations, 0, -1);
}

void DatabaseInfo::AddForeignKeyOperations(const DBTableInfo& table,
                                           std::vector<std::unique_ptr<DBOperation>>& operations) {
  for (const DBFKInfo& key : table.dbfkeys)
    operations.push_back(std::make_unique<OpCreateFK>(table.name, table.schema, key));
}

void DatabaseInfo::ExportOperations(pugi::xml_node element, const std::vector<CString>& names, bool withData,
                                    bool skipSystem, bool splitByReader) {
  DBOperationList journal;
  std::vector<std::unique_ptr<DBOperation>> foreignKeys;
  for (const CString& name : names) {
    DBTableInfo table;
    if (!ReadTableStructure(name, table)) continue;
    if (skipSystem && (table.type == 2 || table.type == 3)) continue;
    journal.Add(std::make_unique<OpCreateTable>(table));
    AddForeignKeyOperations(table, foreignKeys);
    if (!withData) continue;
    DBResultSet rows;
    if (!SelectAllRows(name, rows, -1) || rows.GetRowCount() == 0) continue;
    CString schema;
    CString tableName;
    if (splitByReader && m_pReader) {
      m_pReader->SplitTableName(name, schema, tableName);
    } else {
      SplitTableName(name, schema, tableName);
    }
    journal.Add(std::make_unique<OpInsertRecord>(schema, tableName, rows));
  }
  // Every foreign key after all tables and rows: the table it refers to
  // exists by then, whatever the order of the names.
  for (std::unique_ptr<DBOperation>& key : foreignKeys) journal.Add(std::move(key));
  journal.WriteXml(element);
}

void DatabaseInfo::ExportTablesAsOperations(pugi::xml_node element, const std::vector<CString>& names, bool withData) {
  ExportOperations(element, names, withData, false, false);
}

void DatabaseInfo::ExportAllTablesAsOperations(pugi::xml_node element, bool withData, bool includeSystem) {
  std::vector<CString> names;
  ListTables(names, nullptr, true);
  ExportOperations(element, names, withData, !includeSystem, true);
}

// --- the project's view -----------------------------------------------------

CString DatabaseInfo::ResolveTableName(const CString& name) {
  CString resolved = name;
  return ResolveTableName(resolved) ? resolved : name;
}

void DatabaseInfo::ExportSchema(pugi::xml_node target, const std::vector<CString>* tables) {
  if (tables) {
    ExportTablesAsOperations(target, *tables, false);
  } else {
    ExportAllTablesAsOperations(target, false, false);
  }
}

std::shared_ptr<project::IDatabaseInfo> MakeConnectionDatabaseInfo(ConnectionInfo& connection,
                                                                   project::IWorkspace* workspace) {
  auto database = std::make_shared<DatabaseInfo>(connection.GetID());
  if (workspace) {
    if (project::Workspace* open = workspace->GetWorkspace()) database->SetProjectFolder(open->GetProjectFolder());
  }
  database->ReadCacheXml(connection.GetNodeAddress());
  database->ConnectWithoutCreating(connection.GetConnectionString());
  return database;
}
