// Keeping the login and permission settings in step with the tables they
// need, and the statements that add a user to the users table.
#include <algorithm>

#include "foundation/resources/StringIds.h"
#include "foundation/system/PhpEncryption.h"
#include "foundation/text/ResourceStrings.h"
#include "project/WIStorage.h"
#include "project/builder/CodeNameTable.h"
#include "project/connections/DatabaseInfo.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/DatabaseStructure.h"

namespace {

// The security pseudo-tables, in the order they are taken out.
constexpr const char16_t* kSecurityTables[] = {u"admin_rights", u"admin_members", u"admin_admembers", u"admin_users"};

// The fields of a users table the generated application's own registration
// makes; a table that has them all can take an activation flag.
constexpr const char16_t* kStandardUserFields[] = {u"username", u"password", u"groupid",
                                                   u"fullname", u"email",    u"active"};

// Records a designer-mirrored setting's new value when it changes.
void RecordBool(project::PropertyContainer& item, const PropertyName& key, const char* designerName, bool value,
                CommonPropertyMap& changes) {
  if (item.GetBool(key) == value) return;
  item.SetBool(key, value);
  changes[FromUtf8String(designerName)] = value;
}


}  // namespace

EncryptionParams CScriptBuilder::ReadEncryptionParams(const CString& connectionId) {
  auto item = GetEncryptInfo().Find(connectionId);
  if (item.IsValid()) return item.Get()->GetParams();
  EncryptionParams params;
  params.connectionID = connectionId;
  params.algorithm = 128;
  return params;
}

bool CScriptBuilder::UpdateSecurityTables(const CString& oldPrefix, int oldLoginMethod, bool oldDynamicPermissions) {
  const bool directoryChanged = (oldLoginMethod == 2) != (GetLoginMethod() == 2);
  if (GetUGPrefix() == oldPrefix && !directoryChanged && GetDynamicPermissions() == oldDynamicPermissions) {
    return false;
  }
  CBuilderStorage* tables = GetTables();
  if (!tables) return false;
  CDeletedStorage* deleted = GetDeletedTables();
  bool removed = false;
  for (const char16_t* name : kSecurityTables) {
    CBuilderStorage::Tables list = tables->GetTables();
    CBuilderStorage::Tables::Iterator table = list.Find(name);
    if (!table.IsValid()) continue;
    // Removed tables keep their settings among the deleted ones.
    if (deleted) deleted->RecordDeletedTable(TableHandle(table.GetNode(), GetIWorkspace()));
    list.Erase(table);
    removed = true;
  }
  // Adding the tables for dynamic permissions that stay on belongs to the
  // wizard; the resets here only ever switch them off.
  return removed;
}

void CScriptBuilder::ResetLoginIfTableMissing() {
  if (GetLoginMethod() != 1) return;
  const CString storedId = GetString(Key::m_strLoginTableConnectionID);
  const CString connectionId = GetLoginTableConnectionID();
  bool missing = true;
  ConnectionManager* connections = GetConnectionManager();
  const bool connectionListed =
      storedId.IsEmpty() || !connections || connections->GetConnections().Find(storedId).IsValid();
  if (connectionListed) {
    if (std::shared_ptr<project::IDatabaseInfo> database = project::FindConnection(GetIWorkspace(), connectionId)) {
      missing = database->CheckTableExists(GetLoginTableName()) != 1;
    }
  }
  if (!missing) return;

  const int oldLoginMethod = GetLoginMethod();
  const bool oldDynamicPermissions = GetDynamicPermissions();
  const CString oldPrefix = GetUGPrefix();
  CommonPropertyMap changes;
  SetLoginMethod(-1);
  SetCreateLoginPage(false, changes);
  SetString(Key::m_strLoginTable, CString());
  SetString(Key::m_strLoginTableConnectionID, CString());
  SetString(Key::m_strLoginDataSource, CString());
  SetUserNameField(CString(), changes);
  SetString(Key::m_strDisplayNameField, CString());
  SetPasswordField(CString(), changes);
  SetUserGroupPrefix(CString());
  SetDynamicPermissions(false, changes);
  UpdateSecurityTables(oldPrefix, oldLoginMethod, oldDynamicPermissions);
  if (CRegistration* registration = GetRegistration()) {
    RecordBool(*registration, CRegistration::Key::m_bNewUserPage, "NewUserPage", false, changes);
    RecordBool(*registration, CRegistration::Key::m_bRemindPwdPage, "RemindPwdPage", false, changes);
    RecordBool(*registration, CRegistration::Key::m_bChangePwdPage, "ChangePwdPage", false, changes);
  }
  SendCommonPropertyChanges(changes);
}

void CScriptBuilder::ResetPermissionsIfTablesMissing() {
  if (GetLoginMethod() != 1 || !GetDynamicPermissions()) return;
  CBuilderStorage* tables = GetTables();
  auto present = [&](const char16_t* name) {
    TableHandle table = tables ? tables->FindTable(name) : TableHandle();
    if (!table.IsValid()) return false;
    std::shared_ptr<project::IDatabaseInfo> database =
        project::FindConnection(GetIWorkspace(), table.Get()->GetConnectionID());
    return database && database->CheckTableExists(table.Get()->GetSourceTableName()) == 1;
  };
  if (present(u"admin_rights") && present(u"admin_members")) return;
  const CString oldPrefix = GetUGPrefix();
  SetUserGroupPrefix(CString());
  SetBool(Key::m_bDynamicPermissions, false);
  UpdateSecurityTables(oldPrefix, GetLoginMethod(), true);
}

void CScriptBuilder::CheckSecurityTables() {
  ResetPermissionsIfTablesMissing();
  ResetLoginIfTableMissing();
  // The user-group columns are checked without being asked only while
  // dynamic permissions are on.
  if (GetDynamicPermissions()) ReadUserGroupColumnNames();
}

void CScriptBuilder::RefreshLoginDataSource() {
  CString source;
  CBuilderStorage* tables = GetTables();
  if (GetLoginMethod() == 1 && tables) {
    TableHandle table =
        tables->FindTableByConnection(GetLoginTableName(), GetString(Key::m_strLoginTableConnectionID));
    if (table.IsValid()) source = table.Get()->GetDataSourceTable();
  }
  SetLoginDataSource(source);
}

CString CScriptBuilder::GetAddUserScript(const CString& user, const CString& password, const CString& fullName,
                                         const CString& email, CString* error) {
  auto fail = [&](const CString& reason) {
    if (error) *error = reason;
    return CString();
  };
  const CString connectionId = GetLoginTableConnectionID();
  std::shared_ptr<project::IDatabaseInfo> database = project::FindConnection(GetIWorkspace(), connectionId);
  if (!database) return fail(LoadResourceString(IDS_DB_NOT_CONNECTED));
  CRegistration* registration = GetRegistration();
  const CString loginTable = GetLoginTableName();
  CBuilderStorage* tables = GetTables();
  TableHandle usersTable =
      tables ? tables->FindTableByConnection(loginTable, GetString(Key::m_strLoginTableConnectionID)) : TableHandle();
  const EncryptionParams encryption = ReadEncryptionParams(connectionId);

  std::map<CString, CString> parameters;
  database->WrapTableNameParts(loginTable, parameters[u"users_schema"], parameters[u"users_table"]);
  bool anyEncrypted = false;
  auto isEncrypted = [&](const CString& field) {
    if (!usersTable.IsValid() || field.IsEmpty()) return false;
    auto found = usersTable.Get()->FindField(field);
    return found.IsValid() && found.Get()->Get_m_bEncrypted();
  };
  // Each value goes in as SQL of the connection: an escaped literal, or the
  // connection's encrypted form; a failed encryption abandons the script.
  auto addValue = [&](const char16_t* key, const CString& field, const CString& value) {
    parameters[key] = database->QuoteSqlIdentifier(field);
    if (!isEncrypted(field)) {
      parameters[CString(key) + u"_value"] = database->GetSqlTextLiteral(value);
      return true;
    }
    anyEncrypted = true;
    parameters[CString(key) + u"_value"] = database->GetEncryptedValueSql(value, encryption);
    return !database->HasError();
  };

  const CString userNameField = Get_m_strUserNameField();
  if (!addValue(u"username", userNameField, user)) return fail(database->GetLastError());

  const CString passwordField = GetPasswordField();
  if (isEncrypted(passwordField)) {
    if (!addValue(u"password", passwordField, password)) return fail(database->GetLastError());
  } else {
    CString stored = password;
    if (registration && registration->GetBool(CRegistration::Key::m_bEncryptPasswords)) {
      CString toolError;
      stored = EncryptWithExternalTool(password, registration->Get_m_nEncryptPasswordMethod(), CString(), toolError);
      // A method the tool does not know gives nothing back, without a word:
      // that must not become an empty password. The tool's words may hold
      // what it was given, so only the fact is told.
      if (!toolError.IsEmpty() || (stored.IsEmpty() && !password.IsEmpty())) {
        return fail(LoadFormatString(IDS_DB_ENCRYPT_FAILED, passwordField));
      }
    }
    addValue(u"password", passwordField, stored);
  }

  const CString displayNameField = GetString(Key::m_strDisplayNameField);
  if (!displayNameField.IsEmpty() && displayNameField != userNameField) {
    if (!addValue(u"fullname", displayNameField, fullName)) return fail(database->GetLastError());
  }
  const CString emailField =
      registration ? registration->GetString(CRegistration::Key::m_strUserEmailField) : CString();
  if (!emailField.IsEmpty() && emailField != userNameField && emailField != displayNameField) {
    if (!addValue(u"email", emailField, email)) return fail(database->GetLastError());
  }

  const CString activationField =
      registration ? registration->GetString(CRegistration::Key::m_strActivationField) : CString();
  if (!activationField.IsEmpty()) {
    bool activate = registration->GetBool(CRegistration::Key::m_bSendActivationLink);
    if (!activate) {
      DBTableInfo structure;
      activate = database->ReadTableStructure(loginTable, structure) &&
                 std::all_of(std::begin(kStandardUserFields), std::end(kStandardUserFields),
                             [&](const char16_t* name) { return structure.FindFieldNoCase(name) != nullptr; });
    }
    if (activate) {
      parameters[u"activate"] = database->QuoteSqlIdentifier(activationField);
      parameters[u"activate_value"] = u"1";
    }
  }

  parameters[u"sql_prefix"] = anyEncrypted ? database->GetOpenKeySql(encryption) : CString();
  parameters[u"sql_suffix"] = anyEncrypted ? database->GetCloseKeySql(encryption) : CString();
  CString script = database->GetSqlScript(u"adduser", parameters);
  if (script.IsEmpty()) return fail(database->GetLastError());
  return script;
}
