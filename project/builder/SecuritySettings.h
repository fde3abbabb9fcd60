// The security settings of the generated application kept below the project
// element: the captcha, the field encryption of each connection, new-user
// registration with the password and e-mail settings, and the audit log.
#pragma once

#include <vector>

#include "project/builder/EncryptionParams.h"
#include "project/keys/BuilderKeys.h"
#include "project/keys/SecurityKeys.h"
#include "project/properties/DeclaredContainer.h"

class CCaptchaSettings : public project::DeclaredContainer<project::keys::CCaptchaSettingsKeys> {
 public:
  // The most passes the settings store.
  static constexpr int kMaxPassesCount = 1000;

  CCaptchaSettings(pugi::xml_node element, project::IWorkspace* workspace);

  int GetPassesCount() const { return GetInt(Key::m_nCaptchaPassesCount); }
  // Stores the count, held at kMaxPassesCount.
  void SetPassesCount(int count);
  // The flag of the login (2), registration (3) or password-reminder (5)
  // page; false for any other page type.
  bool IsEnabledOnPage(int pageType) const;
  void SetEnabledOnPage(int pageType, bool enabled);

  // The flag that belongs to the page type, or null.
  static const PropertyName* FlagOfPage(int pageType);
};

// How the generated application encrypts the encrypted fields of one
// connection's tables; an item of the builder's list keyed by the connection.
class EncryptInfo : public project::DeclaredContainer<project::keys::EncryptInfoKeys> {
 public:
  enum Mode { kNoEncryption = 0, kByDatabase = 1, kByApplication = 2 };

  EncryptInfo(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetConnID() const { return GetString(Key::m_strConnID); }
  void SetConnID(const CString& id) { SetKeyString(Key::m_strConnID, id); }
  int GetEncryptMode() const { return GetInt(Key::m_nEncryptMode); }
  void SetEncryptMode(int mode) { SetInt(Key::m_nEncryptMode, mode); }
  int GetEncryptAlgorithm() const { return GetInt(Key::m_nEncryptAlgorithm); }
  void SetEncryptAlgorithm(int algorithm) { SetInt(Key::m_nEncryptAlgorithm, algorithm); }
  CString GetEncryptKey() const { return GetString(Key::m_strEncryptKey); }
  // Keeps the key, protected, as the next key file of the connection and
  // then stores it in the item; a key file that cannot be written does not
  // keep the key from the item.
  void SetEncryptKey(const CString& key);
  void StoreKey(const CString& key) { SetEncryptKey(key); }
  CString GetSQLServerKey() const { return GetString(Key::m_strSQLServerKey); }
  void SetSQLServerKey(const CString& name) { SetString(Key::m_strSQLServerKey, name); }
  CString GetSQLServerCertificate() const { return GetString(Key::m_strSQLServerCertificate); }
  void SetSQLServerCertificate(const CString& name) { SetString(Key::m_strSQLServerCertificate, name); }

  EncryptionParams GetParams() const;
  // Connection, algorithm, method, the key (through SetEncryptKey), then the
  // two SQL Server names.
  void SetParams(const EncryptionParams& params);

  // The folder of this connection's key files: "keys" in the working copy,
  // then the connection's name made a folder name (the default connection's
  // for an empty identifier, an empty name for an unknown one). Empty while
  // no project is open.
  AbsolutePath GetKeyFolder() const;

  int GetMode() const { return GetEncryptMode(); }
  int GetAlgorithm() const { return GetEncryptAlgorithm(); }
  // Mode 2 allows DES (1), AES-128 and AES-256; mode 1 the algorithms the
  // connection's database offers; mode 0 none.
  bool AllowsEncryption(const std::vector<int>& databaseAlgorithms) const;
  static bool AllowsEncryption(int mode, int algorithm, const std::vector<int>& databaseAlgorithms);
};

// Whether the connection's fields can be encrypted by that method with that
// algorithm; for method 1 the connection's database is asked (an unknown
// connection offers nothing).
bool IsEncryptionAlgorithmSupported(project::IWorkspace* workspace, const CString& connectionID, int mode,
                                    int algorithm);

class CRegistration : public project::DeclaredContainer<project::keys::CRegistrationKeys> {
 public:
  CRegistration(pugi::xml_node element, project::IWorkspace* workspace);

  // How the registration page stores new users' passwords.
  int Get_m_nEncryptPasswordMethod() const { return GetInt(Key::m_nEncryptPasswordMethod); }
};

// Whether and where the generated application logs what its users do, and
// where it keeps its record locks.
class AuditTrailSettings : public project::DeclaredContainer<project::keys::AuditTrailSettingsKeys> {
 public:
  enum LoggingModes { kNoLogging = 0, kLogToDatabase = 1, kLogToFile = 2 };

  AuditTrailSettings(pugi::xml_node element, project::IWorkspace* workspace);

  int GetLoggingMode() const { return GetInt(Key::LoggingMode); }
  void SetLoggingMode(int mode) { SetInt(Key::LoggingMode, mode); }
  CString GetLogTable() const { return GetString(Key::sLogTable); }
  void SetLogTable(const CString& v) { SetString(Key::sLogTable, v); }
  // The connection of the log table; the project's default connection when
  // none is stored.
  CString GetLogTableConnectionID() const;
  CString GetStoredLogTableConnectionID() const { return GetString(Key::m_strLogTableConnectionID); }
  void SetLogTableConnectionID(const CString& v) { SetString(Key::m_strLogTableConnectionID, v); }
  CString GetLogFile() const { return GetString(Key::sLogFile); }
  void SetLogFile(const CString& v) { SetString(Key::sLogFile, v); }
  bool GetLogSecurityActions() const { return GetBool(Key::bLogSecurityActions); }
  void SetLogSecurityActions(bool v) { SetBool(Key::bLogSecurityActions, v); }
  bool GetTimeoutAfterUnsuccessfulLogin() const { return GetBool(Key::bTimeoutAfterUnsuccessfulLogin); }
  void SetTimeoutAfterUnsuccessfulLogin(bool v) { SetBool(Key::bTimeoutAfterUnsuccessfulLogin, v); }
  bool GetEnableLocking() const { return GetBool(Key::bEnableLocking); }
  void SetEnableLocking(bool v) { SetBool(Key::bEnableLocking, v); }
  CString GetLockingTable() const { return GetString(Key::sLockingTable); }
  void SetLockingTable(const CString& v) { SetString(Key::sLockingTable, v); }
  // The connection of the locking table, the default one when none is stored.
  CString GetLockingTableConnectionID() const;
  CString GetStoredLockingTableConnectionID() const { return GetString(Key::m_strLockingTableConnectionID); }
  void SetLockingTableConnectionID(const CString& v) { SetString(Key::m_strLockingTableConnectionID, v); }

  // Takes over all nine settings of another project's record (a business
  // template's), in declaration order.
  void CopyFrom(const AuditTrailSettings& source);
};
