// The builder's login settings kept in step with the page designer's common
// properties of the application, and what an interactive build takes back.
#include <string>

#include "project/ProjectVersion.h"
#include "project/designer/WI.h"
#include "project/items/ScriptBuilder.h"

namespace {

using json = nlohmann::json;

const CString kLoginForm(u"LoginForm");
const CString kNewUserPage(u"NewUserPage");
const CString kChangePwdPage(u"ChangePwdPage");
const CString kRemindPwdPage(u"RemindPwdPage");
const CString kDynamicPermissions(u"DynamicPermissions");
const CString kCaptchaLoginProp(u"CaptchaEnabledOnLogin");
const CString kCaptchaRegisterProp(u"CaptchaEnabledOnRegister");
const CString kCaptchaRemindProp(u"CaptchaEnabledOnRemind");
const CString kTwoFactorAuth(u"TwoFactorAuth");
const CString kFacebookLogin(u"FacebookLogin");
const CString kGoogleLogin(u"GoogleLogin");
const CString kUserNameField(u"UserNameField");
const CString kPasswordField(u"PasswordField");

json ToJsonObject(const CommonPropertyMap& map) {
  json object = json::object();
  for (const auto& [name, value] : map) object[ToUtf8String(name)] = value;
  return object;
}

// What the build preparation makes of the designer's answer for a switch: an
// integer counts as the designer's older way of saying it.
bool SwitchOf(const json& answer, const CString& name) {
  if (!answer.is_object()) return false;
  auto found = answer.find(ToUtf8String(name));
  if (found == answer.end()) return false;
  if (found->is_boolean()) return found->get<bool>();
  if (found->is_number_integer()) return found->get<long long>() != 0;
  if (found->is_number_unsigned()) return found->get<unsigned long long>() != 0;
  return false;
}

// The setters' first step: the setting written through the change hook, and
// whether it changed at all. Compared exactly, letter case included.
bool StoreFlag(CScriptBuilder& builder, const PropertyName& key, bool on) {
  if (on == builder.GetBool(key)) return false;
  builder.SetBool(key, on);
  return true;
}

bool StoreNumber(CScriptBuilder& builder, const PropertyName& key, int value) {
  if (value == builder.GetInt(key)) return false;
  builder.SetInt(key, value);
  return true;
}

bool StoreText(CScriptBuilder& builder, const PropertyName& key, const CString& text) {
  if (text == builder.GetString(key)) return false;
  builder.SetString(key, text);
  return true;
}

}  // namespace

json CScriptBuilder::GetExtraValues() {
  std::shared_ptr<WI> designer;
  GetGlobalDesignerItem(designer);
  return designer ? designer->getCommonPropsBulk({}) : json::object();
}

void CScriptBuilder::SetExtraValues(const json& values) {
  std::shared_ptr<WI> designer;
  GetGlobalDesignerItem(designer);
  if (designer) designer->setCommonPropsBulk(values);
}

json CScriptBuilder::GetPropertyValue(const CString& name) {
  // The project's language list is where the switch comes from; the
  // designer's copy may lag behind it.
  if (name == kMultilanguage) return m_pLanguageInfo && m_pLanguageInfo->HasSeveralLanguages();
  std::shared_ptr<WI> designer;
  GetGlobalDesignerItem(designer);
  return designer ? designer->getCommonProp(name) : json();
}

void CScriptBuilder::SetPropertyValue(const CString& name, const json& value) {
  if (name == kMultilanguage) {
    if (!value.is_boolean()) return;
    m_bMultilanguage = value.get<bool>();
  }
  std::shared_ptr<WI> designer;
  GetGlobalDesignerItem(designer);
  if (designer) designer->setCommonProp(name, value);
}

json CScriptBuilder::GetPropertyValues() {
  json values = PropertyContainer::GetPropertyValues();
  CommonPropertyMap login;
  for (const auto& [name, value] : GetPropertyValues(login)) values[ToUtf8String(name)] = value;
  return values;
}

CommonPropertyMap& CScriptBuilder::GetPropertyValues(CommonPropertyMap& result) {
  const bool loginOn = GetBool(Key::m_bCreateLoginPage);
  CommonPropertyMap values;
  json exported = PropertyContainer::GetPropertyValues();
  for (const auto& [name, value] : exported.items()) values[FromUtf8String(name)] = value;
  values[kLoginForm] = loginOn ? GetInt(Key::m_nLoginForm) : kNoLoginForm;
  if (loginOn) {
    CRegistration* registration = GetRegistration();
    values[kNewUserPage] = registration && registration->GetBool(CRegistration::Key::m_bNewUserPage);
    values[kChangePwdPage] = registration && registration->GetBool(CRegistration::Key::m_bChangePwdPage);
    values[kRemindPwdPage] = registration && registration->GetBool(CRegistration::Key::m_bRemindPwdPage);
    values[kDynamicPermissions] = GetBool(Key::m_bDynamicPermissions);
  }
  values[CString(kMultilanguage)] = m_pLanguageInfo && m_pLanguageInfo->HasSeveralLanguages();
  CCaptchaSettings captcha = GetCaptchaSettings();
  values[kCaptchaLoginProp] = captcha.GetBool(CCaptchaSettings::Key::m_bEnabledOnLogin);
  values[kCaptchaRegisterProp] = captcha.GetBool(CCaptchaSettings::Key::m_bEnabledOnRegister);
  values[kCaptchaRemindProp] = captcha.GetBool(CCaptchaSettings::Key::m_bEnabledOnRemind);
  values[kTwoFactorAuth] = GetBool(Key::m_bTwoFactorAuth);
  values[kFacebookLogin] = GetBool(Key::m_bFacebookLogin);
  result = std::move(values);
  return result;
}

void CScriptBuilder::SendCommonPropertyChanges(const CommonPropertyMap& changes) {
  if (!changes.empty()) SetExtraValues(ToJsonObject(changes));
}

void CScriptBuilder::SetCreateLoginPage(bool on, CommonPropertyMap& changes) {
  if (!StoreFlag(*this, Key::m_bCreateLoginPage, on)) return;
  changes[kLoginForm] = on ? GetInt(Key::m_nLoginForm) : kNoLoginForm;
  if (!on) return;
  CRegistration* registration = GetRegistration();
  changes[kNewUserPage] = registration && registration->GetBool(CRegistration::Key::m_bNewUserPage);
  changes[kChangePwdPage] = registration && registration->GetBool(CRegistration::Key::m_bChangePwdPage);
  changes[kDynamicPermissions] = GetBool(Key::m_bDynamicPermissions);
}

void CScriptBuilder::SetCreateLoginPage(bool on) {
  CommonPropertyMap changes;
  SetCreateLoginPage(on, changes);
  SendCommonPropertyChanges(changes);
}

void CScriptBuilder::SetDynamicPermissions(bool on, CommonPropertyMap& changes) {
  if (StoreFlag(*this, Key::m_bDynamicPermissions, on)) changes[kDynamicPermissions] = on;
}

void CScriptBuilder::SetDynamicPermissions(bool on) {
  if (StoreFlag(*this, Key::m_bDynamicPermissions, on)) SetBoolValue(kDynamicPermissions, on);
}

void CScriptBuilder::SetLoginForm(int form, CommonPropertyMap& changes) {
  if (StoreNumber(*this, Key::m_nLoginForm, form)) changes[kLoginForm] = form;
}

void CScriptBuilder::SetLoginForm(int form) {
  if (StoreNumber(*this, Key::m_nLoginForm, form)) SetIntValue(kLoginForm, form);
}

void CScriptBuilder::SetUserNameField(const CString& field, CommonPropertyMap& changes) {
  if (StoreText(*this, Key::m_strUserNameField, field)) changes[kUserNameField] = ToUtf8String(field);
}

void CScriptBuilder::SetUserNameField(const CString& field) {
  if (StoreText(*this, Key::m_strUserNameField, field)) SetStringValue(kUserNameField, field);
}

void CScriptBuilder::SetPasswordField(const CString& field, CommonPropertyMap& changes) {
  if (StoreText(*this, Key::m_strPasswordField, field)) changes[kPasswordField] = ToUtf8String(field);
}

void CScriptBuilder::SetPasswordField(const CString& field) {
  if (StoreText(*this, Key::m_strPasswordField, field)) SetStringValue(kPasswordField, field);
}

void CScriptBuilder::WriteDesignerSwitch(const PropertyName& element, const CString& name, bool on,
                                         CommonPropertyMap* changes) {
  if (changes) (*changes)[name] = on;
  WriteValueUtf8(element, on ? "1" : "0");
}

void CScriptBuilder::SetTwoFactorAuth(bool on, CommonPropertyMap& changes) {
  WriteDesignerSwitch(Key::m_bTwoFactorAuth, kTwoFactorAuth, on, &changes);
}
void CScriptBuilder::SetTwoFactorAuth(bool on) {
  WriteDesignerSwitch(Key::m_bTwoFactorAuth, kTwoFactorAuth, on, nullptr);
}
void CScriptBuilder::SetFacebookLogin(bool on, CommonPropertyMap& changes) {
  WriteDesignerSwitch(Key::m_bFacebookLogin, kFacebookLogin, on, &changes);
}
void CScriptBuilder::SetFacebookLogin(bool on) {
  WriteDesignerSwitch(Key::m_bFacebookLogin, kFacebookLogin, on, nullptr);
}
void CScriptBuilder::SetGoogleLogin(bool on, CommonPropertyMap& changes) {
  WriteDesignerSwitch(Key::m_bGoogleLogin, kGoogleLogin, on, &changes);
}
void CScriptBuilder::SetGoogleLogin(bool on) {
  WriteDesignerSwitch(Key::m_bGoogleLogin, kGoogleLogin, on, nullptr);
}

bool CScriptBuilder::GetTwoFactorAuth() { return GetBoolValue(kTwoFactorAuth, false); }
bool CScriptBuilder::GetFacebookLogin() { return GetBoolValue(kFacebookLogin, false); }
bool CScriptBuilder::GetGoogleLogin() { return GetBoolValue(kGoogleLogin, false); }

void CScriptBuilder::SetBrenikBuild(int build) { WriteValueUtf8(Key::m_nBrenikBuild, std::to_string(build)); }

void CScriptBuilder::CacheWelcomeItems() {
  std::shared_ptr<WI> designer;
  GetGlobalDesignerItem(designer);
  m_welcomeItems = designer ? designer->getWelcomeItems() : json::array();
  if (!m_welcomeItems.is_array()) m_welcomeItems = json::array();
}

void CScriptBuilder::ClearWelcomeItems() { m_welcomeItems = json::array(); }

void CScriptBuilder::PrepareDesignerSettingsForBuild(const std::function<void()>& validateLandingPage) {
  CacheWelcomeItems();
  if (validateLandingPage) validateLandingPage();
  std::shared_ptr<WI> designer;
  GetGlobalDesignerItem(designer);
  const json answer = designer ? designer->getCommonPropsBulk({kTwoFactorAuth, kFacebookLogin, kGoogleLogin}) : json();
  SetTwoFactorAuth(SwitchOf(answer, kTwoFactorAuth));
  SetFacebookLogin(SwitchOf(answer, kFacebookLogin));
  SetGoogleLogin(SwitchOf(answer, kGoogleLogin));
  SetBrenikBuild(kProgramBuild);
}
