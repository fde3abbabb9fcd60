// The description's answers about SQL text in its connection's dialect, its
// scripts and structure changes, column types and encryption, mostly handed
// on to the reader with the description's error convention around them.
#include <pugixml.hpp>

#include "db/description/DBException.h"
#include "db/description/DBOperationList.h"
#include "db/description/DBResultSet.h"
#include "db/description/DatabaseInfo.h"
#include "db/readers/DBInfoFetcher.h"
#include "db/readers/IdentifierQuotes.h"
#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/system/PhpEncryption.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "project/LoadStatus.h"
#include "project/store/SqliteDatabase.h"

namespace {

// Messages in a box stay readable: a statement's whole error can be pages.
constexpr int kMaxScriptMessage = 1000;

// The status text of one script statement, or empty when it says nothing
// worth showing: "CREATE TABLE x (" shows "Creating table x ".
CString ScriptStatusText(const CString& statement) {
  struct Lead {
    const char16_t* keyword;
    UINT replacement;
    bool dropValues;
  };
  static const Lead leads[] = {{u"CREATE TABLE", IDS_DB_SCRIPT_CREATING_TABLE, false},
                               {u"INSERT INTO", IDS_DB_SCRIPT_POPULATING_TABLE, true}};
  for (const Lead& lead : leads) {
    CString keyword(lead.keyword);
    if (statement.Left(keyword.GetLength()) != keyword) continue;
    int paren = statement.Find(u'(', 1);
    if (paren < 0) return CString();
    CString text = statement.Left(paren);
    text.Replace(keyword, LoadResourceString(lead.replacement));
    if (lead.dropValues) text.Replace(CString(u"VALUES"), CString());
    return text;
  }
  return CString();
}

// The script's statements: cut at each separator, trimmed, empty ones left
// out. Lines may end in "\n" alone (a script written here rather than on
// Windows); they are read as "\r\n" so that the separators still match.
std::vector<CString> SplitScript(CString text, bool goSeparated) {
  text.Replace(CString(u"\r\n"), CString(u"\n"));
  text.Replace(CString(u"\n"), CString(u"\r\n"));
  const CString separator = goSeparated ? CString(u"\r\nGO\r\n") : CString(u";\r\n");
  std::vector<CString> statements;
  int start = 0;
  for (;;) {
    int at = text.Find(separator, start);
    CString piece = at < 0 ? text.Mid(start) : text.Mid(start, at - start);
    piece.Trim();
    if (!piece.IsEmpty()) statements.push_back(piece);
    if (at < 0) break;
    start = at + separator.GetLength();
  }
  return statements;
}

}  // namespace

CString StripIdentifierQuotes(const CString& name, const CString& leftQuote, const CString& rightQuote) {
  return RemoveIdentifierQuotes(name, leftQuote, rightQuote);
}

CString SplitSchemaPrefix(const CString& name, CString* schema) {
  int dot = name.Find(u'.');
  if (dot < 0) {
    if (schema) schema->Empty();
    return name;
  }
  if (schema) *schema = name.Left(dot);
  return name.Mid(dot + 1);
}

const std::map<int, CString>& GetEncryptionAlgorithmNames() {
  static const std::map<int, CString> names = {{0, LoadResourceString(IDS_ENCRYPT_MODE_NONE)},
                                               {1, CString(u"DES")},
                                               {128, CString(u"AES-128")},
                                               {192, CString(u"AES-192")},
                                               {256, CString(u"AES-256")}};
  return names;
}

bool CreateEmptyDatabaseFile(CString& message, int kind, const CString& path, const CString& /*password*/) {
  if (kind == 1) {
    std::optional<std::string> native = platform::ProgramToNativePath(path);
    SqliteDatabase file;
    if (!native || !file.Open(*native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
      message = u"Cannot create the database file " + path + (native ? u": " + file.Error() : CString());
      return false;
    }
    // SQLite writes nothing until asked; a file of its own header lets the
    // next connection see a database rather than an empty file.
    if (!file.Exec("PRAGMA user_version = 0; VACUUM;")) {
      message = u"Cannot create the database file " + path + u": " + file.Error();
      return false;
    }
    return true;
  }
  if (kind == 0 || kind == 2) {
    // Both engines' file formats are written only by their Windows providers.
    message = u"Creating " + CString(kind == 0 ? u"an Access" : u"a SQL Server Compact") +
              u" database file is not available on this system: " + path;
    return false;
  }
  message = u"Unknown kind of database file: " + path;
  return false;
}

// --- SQL text ---------------------------------------------------------------

CString DatabaseInfo::BuildSelectSql(const DBTableInfo& table) {
  ClearError();
  if (!NeedReader()) return CString();
  CString sql = u"SELECT";
  bool first = true;
  for (const DBFieldInfo& field : table.dbfields) {
    sql += first ? u"\r\n" : u",\r\n";
    first = false;
    sql += u"\t" + QuoteIfNeeded(field.name);
  }
  return sql + u"\r\nFROM " + QuoteQualifiedIfNeeded(table.GetQualifiedName()) + u" ";
}

CString DatabaseInfo::GetSelectSql(const CString& tableName) {
  DBTableInfo table;
  if (!ReadTableStructure(tableName, table)) return CString();
  return BuildSelectSql(table);
}

bool DatabaseInfo::ReadColumnValues(const CString& table, const CString& column, std::vector<CString>& values,
                                    bool distinct, const EncryptionParams& encryption) {
  CString expression = QuoteIdentifier(column);
  if (encryption.mode == 1) expression = DecryptValue(expression, encryption);
  CString sql = FormatString(CString(u"SELECT %s%s FROM %s;"), CString(distinct ? u"DISTINCT " : u""), expression,
                             QuoteTableName(table));
  sql = GetOpenKeySql(encryption) + sql + GetCloseKeySql(encryption);
  DBResultSet rows;
  if (!QueryRows(sql, rows, -1, 0, -1)) return false;
  for (int r = 0; r < rows.GetRowCount(); ++r) {
    CString value = rows.GetValue(r, 0);
    if (encryption.mode == 2) value = DecryptValue(value, encryption);
    values.push_back(value);
  }
  return true;
}

CString DatabaseInfo::MakeUniqueTableName(const CString& base, const CString& format) {
  CString plainFormat(format);
  plainFormat.Replace(CString(u"%d"), CString());
  CString candidate = FormatString(plainFormat, base);
  for (int counter = 1; TableNameExists(candidate); ++counter) candidate = FormatString(format, base, counter);
  return candidate;
}

namespace {

bool FailScript(const CString& message, INotifyLoadStatus* progress) {
  if (progress) progress->End();
  CString shown = message.GetLength() > kMaxScriptMessage ? message.Left(kMaxScriptMessage) + u"..." : message;
  AppMessageBoxEx(shown, MB_ICONERROR);
  return false;
}

}  // namespace

bool DatabaseInfo::RunSqlScript(const CString& scriptFile, INotifyLoadStatus* progress) {
  if (progress) progress->Begin(LoadResourceString(IDS_LOADING_PROJECT));
  CString text;
  if (!ReadTextFile(scriptFile, text, 65001)) {
    // A script that cannot be read has created nothing: the caller must not
    // go on as if its tables were there.
    SetErrorText(LoadResourceString(IDS_DB_CANNOT_OPEN_SCRIPT) + u" " + scriptFile, -1);
    return FailScript(LoadResourceString(IDS_DB_SCRIPT_ERROR) + GetLastError(), progress);
  }
  CString lastStatus;
  for (const CString& statement : SplitScript(text, GetDatabaseType() == 2)) {
    CString status = ScriptStatusText(statement);
    if (!status.IsEmpty() && status != lastStatus) {
      if (progress) progress->Update(status, 100.0);
      lastStatus = status;
    }
    if (!Execute(statement)) return FailScript(LoadResourceString(IDS_DB_SCRIPT_ERROR) + GetLastError(), progress);
  }
  return true;
}

bool DatabaseInfo::ImportDatabaseScript(const CString& file, INotifyLoadStatus* progress) {
  if (progress) progress->Begin(LoadResourceString(IDS_LOADING_PROJECT));
  CStringA bytes;
  pugi::xml_document document;
  if (!ReadFileBytes(file, bytes) || !document.load_buffer(bytes.GetString(), static_cast<size_t>(bytes.GetLength()))) {
    m_strLastError = LoadFormatString(IDS_DB_SCRIPT_PARSE_ERROR, file);
    if (progress) progress->End();
    return false;
  }
  if (progress) progress->Update(LoadResourceString(IDS_DB_IMPORTING_DATABASE), 50.0);
  bool applied = ApplyOperationsXml(document.document_element());
  ClearCachedTableLists();
  if (!applied && progress) progress->End();
  return applied;
}

// --- scripts ----------------------------------------------------------------

template <typename Result, typename Call>
Result DatabaseInfo::WithReader(Result fallback, Call call) {
  ClearError();
  if (!NeedReader()) return fallback;
  try {
    return call(*m_pReader);
  } catch (const DBException& e) {
    SetError(e);
    return fallback;
  }
}

CString DatabaseInfo::ScriptOfTable(const CString& tableName, int wanted,
                                    const std::function<CString(DBInfoFetcher&, DBTableInfo&)>& script) {
  ClearError();
  DBTableInfo table;
  if (!ReadTableStructure(tableName, table)) return CString();
  const bool view = table.type == 1 || table.type == 3;
  if ((wanted == kScriptTables && view) || (wanted == kScriptViews && !view)) return CString();
  return WithReader(CString(), [&](DBInfoFetcher& reader) { return script(reader, table); });
}

CString DatabaseInfo::GetCreateTableScript(const CString& tableName) {
  return ScriptOfTable(tableName, kScriptTables,
                       [](DBInfoFetcher& reader, DBTableInfo& table) { return reader.GetCreateTableScript(table); });
}

CString DatabaseInfo::GetCreateViewScript(const CString& tableName) {
  return ScriptOfTable(tableName, kScriptViews,
                       [](DBInfoFetcher& reader, DBTableInfo& table) { return reader.GetCreateTableScript(table); });
}

CString DatabaseInfo::GetDropTableScript(const CString& tableName) {
  return ScriptOfTable(tableName, kScriptAny,
                       [](DBInfoFetcher& reader, DBTableInfo& table) { return reader.GetDropTableScript(table); });
}

CString DatabaseInfo::GetRowCountSql(const CString& tableName) {
  return ScriptOfTable(tableName, kScriptAny,
                       [](DBInfoFetcher& reader, DBTableInfo& table) { return reader.GetRowCountSql(table); });
}

CString DatabaseInfo::GetTableForeignKeysScript(const CString& tableName) {
  return ScriptOfTable(tableName, kScriptAny, [](DBInfoFetcher& reader, DBTableInfo& table) {
    return reader.GetTableForeignKeysScript(table);
  });
}

CString DatabaseInfo::GetDataInsertScript(const CString& tableName, int maxRows, const std::atomic<bool>* cancel) {
  return ScriptOfTable(tableName, kScriptAny, [&](DBInfoFetcher& reader, DBTableInfo& table) {
    return reader.GetDataInsertScript(table, maxRows, cancel);
  });
}

#define QUARNELLE_FORWARD(fallback, expression) \
  return WithReader(fallback, [&](DBInfoFetcher& reader) { return reader.expression; })
#define QUARNELLE_FORWARD_VOID(expression)                     \
  return WithReader(false, [&](DBInfoFetcher& reader) { \
    reader.expression;                                         \
    return true;                                               \
  })

CString DatabaseInfo::GetUserDefinedTypesScript() { QUARNELLE_FORWARD(CString(), GetUserDefinedTypesScript()); }
CString DatabaseInfo::GetCleanupScript() { QUARNELLE_FORWARD(CString(), GetCleanupScript()); }

// --- data definition and data -------------------------------------------------

bool DatabaseInfo::CreateDatabase(const CString& name) { QUARNELLE_FORWARD_VOID(CreateDatabase(name, CString())); }
bool DatabaseInfo::CreateTable(const DBTableInfo& table) { QUARNELLE_FORWARD_VOID(CreateTable(table)); }
bool DatabaseInfo::RenameTable(const CString& name, const CString& newName) {
  QUARNELLE_FORWARD_VOID(RenameTable(name, newName));
}
bool DatabaseInfo::DropTable(const CString& name) { QUARNELLE_FORWARD_VOID(DropTable(name)); }
bool DatabaseInfo::AddColumn(const CString& table, const DBFieldInfo& column) {
  QUARNELLE_FORWARD_VOID(AddColumn(table, column));
}
bool DatabaseInfo::RenameColumn(const CString& table, const CString& column, const CString& newName) {
  QUARNELLE_FORWARD_VOID(RenameColumn(table, column, newName));
}
bool DatabaseInfo::DropColumn(const CString& table, const CString& column) {
  QUARNELLE_FORWARD_VOID(DropColumn(table, column));
}
bool DatabaseInfo::ChangeColumn(const CString& table, const CString& column, const DBFieldInfo& definition,
                                int changeMask) {
  QUARNELLE_FORWARD_VOID(ChangeColumn(table, column, definition, changeMask));
}
bool DatabaseInfo::InsertRecord(const CString& table, const DBResultSet& rows, const CString& prefix,
                                const CString& suffix) {
  QUARNELLE_FORWARD_VOID(InsertRecord(table, rows, prefix, suffix, true));
}
bool DatabaseInfo::UpdateRecord(const CString& table, const DBResultSet& rows, const CString& prefix,
                                const CString& suffix, bool flag) {
  QUARNELLE_FORWARD_VOID(UpdateRecord(table, rows, prefix, suffix, flag));
}
bool DatabaseInfo::RevertOperation(DBOperation& operation) {
  return WithReader(false, [&](DBInfoFetcher& reader) {
    operation.Revert(reader);
    return true;
  });
}
bool DatabaseInfo::RevertOperations(DBOperationList& operations, int from, int to) {
  return WithReader(false, [&](DBInfoFetcher& reader) {
    operations.Revert(reader, from, to);
    return true;
  });
}

bool DatabaseInfo::CreateDatabaseFile(int kind, const CString& path, const CString& password) {
  ClearError();
  CString message;
  if (CreateEmptyDatabaseFile(message, kind, path, password)) return true;
  SetErrorText(message, -1);
  return false;
}

// --- column types -------------------------------------------------------------

bool DatabaseInfo::GetTypeNames(std::vector<CString>& names) { QUARNELLE_FORWARD_VOID(GetTypeNames(names)); }
CString DatabaseInfo::FormatColumnType(const CString& typeName, int size, int scale) {
  if (!m_pReader) return typeName;
  QUARNELLE_FORWARD(typeName, FormatColumnType(typeName, size, scale));
}
int DatabaseInfo::GetDefaultKeyType() { QUARNELLE_FORWARD(0, GetDefaultKeyType()); }
int DatabaseInfo::GetDefaultTextType() { QUARNELLE_FORWARD(0, GetDefaultTextType()); }
bool DatabaseInfo::CanBeAutoIncrement(int adoType) { QUARNELLE_FORWARD(false, CanBeAutoIncrement(adoType)); }
bool DatabaseInfo::IsAutoIncrementTypeName(const CString& typeName) {
  QUARNELLE_FORWARD(false, IsAutoIncrementTypeName(typeName));
}
bool DatabaseInfo::TypeHasSize(const CString& typeName) { QUARNELLE_FORWARD(false, TypeHasSize(typeName)); }
bool DatabaseInfo::TypeNeedsSize(const CString& typeName) { QUARNELLE_FORWARD(false, TypeNeedsSize(typeName)); }
bool DatabaseInfo::IsDecimalType(const CString& typeName) { QUARNELLE_FORWARD(false, IsDecimalType(typeName)); }
bool DatabaseInfo::TypeHasScale(const CString& typeName) { QUARNELLE_FORWARD(false, TypeHasScale(typeName)); }
int DatabaseInfo::TypeNameToAdoType(const CString& typeName) { QUARNELLE_FORWARD(0, TypeNameToAdoType(typeName)); }
CString DatabaseInfo::AdoTypeToTypeName(int adoType) { QUARNELLE_FORWARD(CString(), AdoTypeToTypeName(adoType)); }
CString DatabaseInfo::GetBlobTypeName() { QUARNELLE_FORWARD(CString(), GetBlobTypeName()); }

// --- encryption ---------------------------------------------------------------

bool DatabaseInfo::SupportsKeyEncryption() { QUARNELLE_FORWARD(false, SupportsKeyEncryption()); }
bool DatabaseInfo::CanEditColumnAttribute() { QUARNELLE_FORWARD(false, CanEditColumnAttribute()); }
bool DatabaseInfo::GetEncryptionAlgorithms(std::vector<int>& algorithms) {
  QUARNELLE_FORWARD_VOID(GetEncryptionAlgorithms(algorithms));
}
bool DatabaseInfo::ListSymmetricKeys(std::vector<CString>& keys, int algorithm) {
  QUARNELLE_FORWARD_VOID(ListSymmetricKeys(keys, algorithm));
}
bool DatabaseInfo::ListCertificates(std::vector<CString>& certificates) {
  QUARNELLE_FORWARD_VOID(ListCertificates(certificates));
}
bool DatabaseInfo::ListKeysWithCertificates(std::map<CString, std::vector<CString>>& keysByCertificate,
                                            int algorithm) {
  QUARNELLE_FORWARD_VOID(ListKeysWithCertificates(keysByCertificate, algorithm));
}
int DatabaseInfo::GetEncryptedFieldSize(int algorithm, int adoType) {
  QUARNELLE_FORWARD(0, GetEncryptedFieldSize(algorithm, adoType));
}

#undef QUARNELLE_FORWARD
#undef QUARNELLE_FORWARD_VOID

CString DatabaseInfo::GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params) {
  return m_pReader ? m_pReader->GetEncryptExpression(valueExpression, params) : valueExpression;
}

CString DatabaseInfo::GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params) {
  return m_pReader ? m_pReader->GetDecryptExpression(columnExpression, params) : columnExpression;
}

namespace {

CString ThroughTool(DatabaseInfo& info, const CString& value, const EncryptionParams& params, bool decrypt) {
  CString error;
  CString result = EncryptWithExternalTool(value, params.algorithm, params.key, error, decrypt);
  if (error.IsEmpty()) return result;
  info.SetErrorText(WithoutSecrets(error, value, params.key), -1);
  return value;
}

}  // namespace

CString DatabaseInfo::EncryptValue(const CString& value, const EncryptionParams& params) {
  ClearError();
  if (params.mode == 1) return GetEncryptExpression(GetSqlLiteral(value), params);
  if (params.mode == 2) return ThroughTool(*this, value, params, false);
  return value;
}

CString DatabaseInfo::DecryptValue(const CString& value, const EncryptionParams& params) {
  ClearError();
  if (params.mode == 1) return GetDecryptExpression(value, params);
  if (params.mode == 2) return ThroughTool(*this, value, params, true);
  return value;
}
