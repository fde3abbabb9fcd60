// What every transport does alike, and the choice of transport for a stored
// connection string.
#include "db/transports/DBTransportLayer.h"

#include "db/transports/DBTLMySQL.h"
#include "db/transports/DBTLPostgre.h"
#include "db/transports/DBTLSQLite.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

namespace {

[[noreturn]] void ThrowOwnError(UINT id) { throw DBException(LoadResourceString(id), kDBOwnErrorCode); }

// The custom text of a split "custom" (or, with `compactToo`, "compact")
// string; false for any other string.
bool CustomText(const CString& connectionString, bool compactToo, CString& text) {
  std::vector<CString> parts;
  SplitConnectionString(connectionString, parts);
  if (parts.empty()) return false;
  if (parts[0] != u"custom" && !(compactToo && parts[0] == u"compact")) return false;
  text = parts.size() > 1 ? parts[1] : CString();
  return true;
}

}  // namespace

void DBTransportLayer::ListTables(std::vector<CString>& /*names*/, std::vector<CString>* /*types*/) {
  ThrowOwnError(IDS_DB_UNABLE_TO_GET_TABLES);
}

void DBTransportLayer::ListColumns(const CString& /*table*/, const CString& /*schema*/, DBTableInfo& /*info*/) {
  ThrowOwnError(IDS_DB_UNABLE_TO_GET_TABLE_INFO);
}

void DBTransportLayer::RenameTableViaCatalog(const CString& /*oldName*/, const CString& /*newName*/) {
  ThrowOwnError(IDS_DB_OPERATION_NOT_SUPPORTED);
}

void DBTransportLayer::RenameColumnViaCatalog(const CString& /*table*/, const CString& /*column*/,
                                              const CString& /*newName*/) {
  ThrowOwnError(IDS_DB_OPERATION_NOT_SUPPORTED);
}

void DBTransportLayer::ChangeColumnViaCatalog(const CString& /*table*/, const CString& /*column*/,
                                              const DBFieldInfo& /*definition*/, int& /*changeMask*/) {
  ThrowOwnError(IDS_DB_OPERATION_NOT_SUPPORTED);
}

void DBTransportLayer::Connect(const CString& connectionString) {
  m_strConnectionString = connectionString;
  ConnectNative(connectionString);
}

bool CustomStringNamesOleDbProvider(const CString& connectionString) {
  CString text;
  if (!CustomText(connectionString, false, text)) return false;
  return ConnectionProperties(text, true).HasKey(u"provider");
}

bool CustomStringNamesCompactProvider(const CString& connectionString) {
  CString text;
  if (!CustomText(connectionString, true, text)) return false;
  CString provider = ConnectionProperties(text, true).GetValue(u"provider");
  return provider.Find(u"MICROSOFT.SQLSERVER.CE.OLEDB") >= 0 || provider.Find(u"MICROSOFT.SQLSERVER.MOBILE.OLEDB") >= 0;
}

DBTransportKind ChooseTransport(const CString& connectionString) {
  if (connectionString.Find(u';') < 0) return DBTransportKind::None;
  const CString key = GetConnectionTypeKey(connectionString);
  if (key == u"mysql") return DBTransportKind::MySQL;
  if (key == u"oracle") return DBTransportKind::Oracle;
  if (key == u"odbcdsn") return DBTransportKind::ODBC;
  if (key == u"custom") {
    if (!CustomStringNamesOleDbProvider(connectionString)) return DBTransportKind::ODBC;
    return CustomStringNamesCompactProvider(connectionString) ? DBTransportKind::ADOForSSCE : DBTransportKind::ADO;
  }
  if (key == u"postgre") return DBTransportKind::Postgre;
  if (key == u"sqlite") return DBTransportKind::SQLite;
  return DBTransportKind::None;
}

std::unique_ptr<DBTransportLayer> CreateTransport(const CString& connectionString) {
  switch (ChooseTransport(connectionString)) {
    case DBTransportKind::SQLite:
      return std::make_unique<DBTLSQLite>();
    case DBTransportKind::MySQL:
      return std::make_unique<DBTLMySQL>();
    case DBTransportKind::Postgre:
      return std::make_unique<DBTLPostgre>();
    default:
      // The other client libraries are not part of this build yet.
      return nullptr;
  }
}
