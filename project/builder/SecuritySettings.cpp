// Captcha, encryption, registration and audit settings.
#include "project/builder/SecuritySettings.h"

#include <algorithm>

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

EncryptInfo::EncryptInfo(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

bool EncryptInfo::AllowsEncryption(const std::vector<int>& databaseAlgorithms) const {
  int algorithm = GetAlgorithm();
  switch (GetMode()) {
    case kByApplication:
      return algorithm == 1 || algorithm == 128 || algorithm == 256;
    case kByDatabase:
      return std::find(databaseAlgorithms.begin(), databaseAlgorithms.end(), algorithm) != databaseAlgorithms.end();
    default:
      return false;
  }
}

CRegistration::CRegistration(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

AuditTrailSettings::AuditTrailSettings(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}
