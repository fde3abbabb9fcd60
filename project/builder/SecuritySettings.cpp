// Captcha, encryption, registration and audit settings.
#include "project/builder/SecuritySettings.h"

#include <algorithm>

#include "project/ProjectDocument.h"
#include "project/builder/EncryptionKeyFiles.h"
#include "project/connections/DatabaseInfo.h"
#include "project/keys/StorageKeys.h"
#include "project/tables/DatabaseStructure.h"

CCaptchaSettings::CCaptchaSettings(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void CCaptchaSettings::SetPassesCount(int count) {
  SetInt(Key::m_nCaptchaPassesCount, std::min(count, kMaxPassesCount));
}

const PropertyName* CCaptchaSettings::FlagOfPage(int pageType) {
  switch (pageType) {
    case 2:
      return &Key::m_bEnabledOnLogin;
    case 3:
      return &Key::m_bEnabledOnRegister;
    case 5:
      return &Key::m_bEnabledOnRemind;
    default:
      return nullptr;
  }
}

bool CCaptchaSettings::IsEnabledOnPage(int pageType) const {
  const PropertyName* flag = FlagOfPage(pageType);
  return flag && GetBool(*flag);
}

void CCaptchaSettings::SetEnabledOnPage(int pageType, bool enabled) {
  if (const PropertyName* flag = FlagOfPage(pageType)) SetBool(*flag, enabled);
}

namespace {

constexpr const char16_t* kDefaultConnectionPath = u"/project/m_strDefaultConnID";

// The name of the project's connection of that identifier (the default
// connection for an empty one), read from the document so that asking
// changes nothing in it; empty when there is no such connection.
CString ConnectionName(const project::PropertyContainer& item, CString id) {
  if (id.IsEmpty()) id = item.GetStringByPath(kDefaultConnectionPath);
  if (id.IsEmpty()) return CString();
  using Connections = project::keys::ConnectionManagerKeys;
  using Connection = project::keys::ConnectionInfoKeys;
  pugi::xml_node root = item.GetNodeAddress().root().first_element_by_path("project");
  pugi::xml_node list = project::FindChildElement(root, Connections::m_arrConnections);
  for (pugi::xml_node connection : list.children()) {
    if (connection.type() != pugi::node_element) continue;
    if (FromUtf8String(project::FindChildElement(connection, Connection::m_strID).child_value()) == id) {
      return FromUtf8String(project::FindChildElement(connection, Connection::m_strName).child_value());
    }
  }
  return CString();
}

}  // namespace

EncryptInfo::EncryptInfo(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

AbsolutePath EncryptInfo::GetKeyFolder() const {
  AbsolutePath working = GetTmpFolder();
  if (working.IsEmpty()) return AbsolutePath();
  AbsolutePath keys = working + RelativePath(u"keys");
  CString name = KeyFolderName(ConnectionName(*this, GetConnID()));
  return name.IsEmpty() ? keys : keys + RelativePath(name);
}

void EncryptInfo::SetEncryptKey(const CString& key) {
  AbsolutePath folder = GetKeyFolder();
  if (!folder.IsEmpty()) WriteKeyFile(folder, key);
  SetString(Key::m_strEncryptKey, key);
}

EncryptionParams EncryptInfo::GetParams() const {
  EncryptionParams params;
  params.connectionID = GetConnID();
  params.mode = GetEncryptMode();
  params.algorithm = GetEncryptAlgorithm();
  params.key = GetEncryptKey();
  params.sqlServerKey = GetSQLServerKey();
  params.sqlServerCertificate = GetSQLServerCertificate();
  return params;
}

void EncryptInfo::SetParams(const EncryptionParams& params) {
  SetConnID(params.connectionID);
  SetEncryptAlgorithm(params.algorithm);
  SetEncryptMode(params.mode);
  SetEncryptKey(params.key);
  SetSQLServerKey(params.sqlServerKey);
  SetSQLServerCertificate(params.sqlServerCertificate);
}

bool EncryptInfo::AllowsEncryption(const std::vector<int>& databaseAlgorithms) const {
  return AllowsEncryption(GetMode(), GetAlgorithm(), databaseAlgorithms);
}

bool EncryptInfo::AllowsEncryption(int mode, int algorithm, const std::vector<int>& databaseAlgorithms) {
  switch (mode) {
    case kByApplication:
      return algorithm == 1 || algorithm == 128 || algorithm == 256;
    case kByDatabase:
      return std::find(databaseAlgorithms.begin(), databaseAlgorithms.end(), algorithm) != databaseAlgorithms.end();
    default:
      return false;
  }
}

bool IsEncryptionAlgorithmSupported(project::IWorkspace* workspace, const CString& connectionID, int mode,
                                    int algorithm) {
  std::vector<int> databaseAlgorithms;
  if (mode == EncryptInfo::kByDatabase) {
    if (std::shared_ptr<project::IDatabaseInfo> database = project::FindConnection(workspace, connectionID)) {
      databaseAlgorithms = database->GetEncryptionAlgorithms();
    }
  }
  return EncryptInfo::AllowsEncryption(mode, algorithm, databaseAlgorithms);
}

CRegistration::CRegistration(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

AuditTrailSettings::AuditTrailSettings(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CString AuditTrailSettings::GetLogTableConnectionID() const {
  CString id = GetStoredLogTableConnectionID();
  return id.IsEmpty() ? GetStringByPath(kDefaultConnectionPath) : id;
}

CString AuditTrailSettings::GetLockingTableConnectionID() const {
  CString id = GetStoredLockingTableConnectionID();
  return id.IsEmpty() ? GetStringByPath(kDefaultConnectionPath) : id;
}

void AuditTrailSettings::CopyFrom(const AuditTrailSettings& source) {
  SetLoggingMode(source.GetLoggingMode());
  SetLogTable(source.GetLogTable());
  SetLogTableConnectionID(source.GetStoredLogTableConnectionID());
  SetLogFile(source.GetLogFile());
  SetLogSecurityActions(source.GetLogSecurityActions());
  SetTimeoutAfterUnsuccessfulLogin(source.GetTimeoutAfterUnsuccessfulLogin());
  SetEnableLocking(source.GetEnableLocking());
  SetLockingTable(source.GetLockingTable());
  SetLockingTableConnectionID(source.GetStoredLockingTableConnectionID());
}
