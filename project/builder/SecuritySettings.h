// The security settings of the generated application kept below the project
// element: the captcha, the field encryption of each connection, new-user
// registration with the password and e-mail settings, and the audit log.
#pragma once

#include <vector>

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

class EncryptInfo : public project::DeclaredContainer<project::keys::EncryptInfoKeys> {
 public:
  enum Mode { kNoEncryption = 0, kByDatabase = 1, kByApplication = 2 };

  EncryptInfo(pugi::xml_node element, project::IWorkspace* workspace);

  int GetMode() const { return GetInt(Key::m_nEncryptMode); }
  int GetAlgorithm() const { return GetInt(Key::m_nEncryptAlgorithm); }
  // Mode 2 allows DES (1), AES-128 and AES-256; mode 1 the algorithms the
  // connection's database offers; mode 0 none.
  bool AllowsEncryption(const std::vector<int>& databaseAlgorithms) const;
};

class CRegistration : public project::DeclaredContainer<project::keys::CRegistrationKeys> {
 public:
  CRegistration(pugi::xml_node element, project::IWorkspace* workspace);
};

class AuditTrailSettings : public project::DeclaredContainer<project::keys::AuditTrailSettingsKeys> {
 public:
  AuditTrailSettings(pugi::xml_node element, project::IWorkspace* workspace);
};
