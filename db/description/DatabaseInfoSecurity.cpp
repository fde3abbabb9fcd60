// What the security upkeep and the add-user script ask of a connection:
// whether a table is there, names and values as this engine's SQL, the
// encrypted form of a value, and the installation's SQL scripts.
#include "db/description/DatabaseInfo.h"
#include "db/description/SqlScripts.h"
#include "db/readers/DBInfoFetcher.h"
#include "db/readers/FetcherFactory.h"
#include "db/readers/SqlTextLiterals.h"
#include "foundation/environment/AppEnvironment.h"
#include "foundation/resources/StringIds.h"
#include "foundation/system/PhpEncryption.h"
#include "foundation/text/ResourceStrings.h"

CString WithoutSecrets(CString text, const CString& value, const CString& key) {
  for (const CString* secret : {&value, &key}) {
    if (!secret->IsEmpty()) text.Replace(*secret, CString(u"***"));
  }
  return text;
}

int DatabaseInfo::GetDatabaseKindOrStored() {
  int kind = GetDatabaseType();
  if (kind < 0 && !GetDatabaseKindFromConnection(m_strConnectionString, kind)) kind = -1;
  return kind;
}

int DatabaseInfo::CheckTableExists(const CString& table) {
  bool exists = false;
  if (table.IsEmpty() || !TableExists(table, exists)) return -1;
  return exists ? 1 : 0;
}

void DatabaseInfo::WrapTableNameParts(const CString& name, CString& schema, CString& table) {
  CString schemaPart;
  CString tablePart;
  SplitTableName(name, schemaPart, tablePart);
  schema = schemaPart.IsEmpty() ? CString() : QuoteSqlIdentifier(schemaPart);
  table = QuoteSqlIdentifier(tablePart);
}

CString DatabaseInfo::GetSqlTextLiteral(const CString& value) {
  return SqlTextLiteral(value, GetDatabaseKindOrStored());
}

CString DatabaseInfo::GetOpenKeySql(const EncryptionParams& params) {
  return m_pReader ? m_pReader->GetOpenKeySql(params) : CString();
}

CString DatabaseInfo::GetCloseKeySql(const EncryptionParams& params) {
  return m_pReader ? m_pReader->GetCloseKeySql(params) : CString();
}

CString DatabaseInfo::GetEncryptedValueSql(const CString& value, const EncryptionParams& params) {
  ClearError();
  if (params.mode == 1) {
    if (!NeedReader()) return CString();
    return m_pReader->GetEncryptExpression(GetSqlTextLiteral(value), params);
  }
  if (params.mode == 2) {
    CString error;
    CString encrypted = EncryptWithExternalTool(value, params.algorithm, params.key, error);
    if (!error.IsEmpty()) {
      SetErrorText(LoadFormatString(IDS_DB_ENCRYPT_FAILED, WithoutSecrets(error, value, params.key)), -1);
      return CString();
    }
    return GetSqlTextLiteral(encrypted);
  }
  return GetSqlTextLiteral(value);
}

CString DatabaseInfo::GetSqlScript(const CString& name, const std::map<CString, CString>& parameters) {
  ClearError();
  AbsolutePath folder = m_sqlScriptFolder;
  if (folder.IsEmpty()) folder = AbsolutePath(GetInstallationPath()) + RelativePath(u"sql");
  CString statements;
  CString error;
  if (!ExpandSqlScript(folder, name, GetDatabaseKindOrStored(), parameters, statements, error)) {
    SetErrorText(error, -2);
    return CString();
  }
  return statements;
}
