// The project-wide settings: their children, named values and rules.
#include "project/items/ScriptBuilder.h"

#include "project/ProjectDocument.h"

namespace {

// Where the project's default connection is stored.
constexpr const char16_t* kDefaultConnectionPath = u"/project/m_strDefaultConnID";

}  // namespace

template <class T>
std::unique_ptr<T> CScriptBuilder::BuildChild(const PropertyName& name) {
  return std::make_unique<T>(OpenChildElement(name), GetIWorkspace());
}

CScriptBuilder::CScriptBuilder(pugi::xml_node projectElement, project::IWorkspace* workspace)
    : DeclaredContainer(projectElement, workspace) {
  // The children come first, in this order, so that a new project's element
  // lists them before the builder's own keys.
  m_pEmailTemplates = BuildChild<::EmailTemplates>(Key::EmailTemplates);
  m_pLayoutManager = BuildChild<layoutManager::LayoutManager>(Key::m_layoutManager);
  m_pStyleManager = BuildChild<styleManager::StyleManager>(Key::m_styleManager);
  m_pAuditTrail = BuildChild<::AuditTrailSettings>(Key::AuditTrailSettings);
  m_pControlHandlers = BuildChild<events::CHandlerArray>(Key::m_controlHandlers);
  m_pEventHandlers = BuildChild<events::CHandlerArray>(Key::m_arrEventHandlers);
  m_pCookieBanner = BuildChild<::CookieBanner>(Key::CookieBanner);
  m_pProjectLogo = BuildChild<::ProjectLogo>(Key::ProjectLogo);
  m_pProjectLabels = BuildChild<CProjectLabels>(Key::m_ProjectLabels);
  m_pCustomLabels = BuildChild<::CustomLabels>(Key::CustomLabels);
  m_pUserGroups = BuildChild<CUserGroupStorage>(Key::UserGroups);
  m_pRegistration = BuildChild<CRegistration>(Key::Registration);
  m_pBuildInfo = BuildChild<::BuildInfo>(Key::BuildInfo);
  m_pLanguageInfo = std::make_unique<project::LanguageInfo>(projectElement, workspace);
  FillDefaults(true, false);
}

CScriptBuilder::~CScriptBuilder() = default;

void CScriptBuilder::InitAfterLoad(bool) {
  if (m_pLanguageInfo) m_pLanguageInfo->LoadProjectLanguages();
}

void CScriptBuilder::SetUGPrefix(const CString& prefix) {
  SetString(Key::m_strUGPrefix, prefix);
  SetString(Key::m_strUGRights, prefix + u"ugrights");
  SetString(Key::m_strUGMembers, prefix + u"ugmembers");
  SetString(Key::m_strUGGroups, prefix + u"uggroups");
}

CString CScriptBuilder::GetUGConnectionID() const {
  CString id = GetString(Key::m_strUGConnectionID);
  if (id.IsEmpty()) id = GetStringByPath(kDefaultConnectionPath);
  return id;
}

CString CScriptBuilder::GetSavedSearchesConnectionID() const {
  CString id = GetString(Key::m_strSavedSearchesConnectionID);
  if (id.IsEmpty()) id = GetStringByPath(kDefaultConnectionPath);
  return id;
}

bool CScriptBuilder::UpgradeRTEType() {
  CString type = GetString(Key::m_strRTEType);
  if (type.GetLength() < 3 || type.Left(3).CompareNoCase(u"FCK") != 0) return false;
  SetString(Key::m_strRTEType, u"CK");
  return true;
}

namespace {

// The page switches of the captcha: "CaptchaEnabledOn" and the page's key.
constexpr PropertyName kCaptchaOnLogin("CaptchaEnabledOnlogin");
constexpr PropertyName kCaptchaOnRegister("CaptchaEnabledOnregister");
constexpr PropertyName kCaptchaOnRemind("CaptchaEnabledOnremind");

const PropertyName* CaptchaSwitchOf(int pageType) {
  switch (pageType) {
    case 2:
      return &kCaptchaOnLogin;
    case 3:
      return &kCaptchaOnRegister;
    case 5:
      return &kCaptchaOnRemind;
    default:
      return nullptr;
  }
}

}  // namespace

void CScriptBuilder::SetCaptchaEnabledOnPage(int pageType, bool enabled) {
  const PropertyName* name = CaptchaSwitchOf(pageType);
  if (!name) return;
  SetBool(*name, enabled);
  GetCaptchaSettings().SetEnabledOnPage(pageType, enabled);
}

bool CScriptBuilder::IsCaptchaEnabledOnPage(int pageType) const {
  const PropertyName* name = CaptchaSwitchOf(pageType);
  return name && GetBool(*name);
}

nlohmann::json CScriptBuilder::GetPropertyValue(const CString& name) {
  if (name == kMultilanguage) return m_pLanguageInfo && m_pLanguageInfo->HasSeveralLanguages();
  return PropertyContainer::GetPropertyValue(name);
}

void CScriptBuilder::SetPropertyValue(const CString& name, const nlohmann::json& value) {
  if (name == kMultilanguage && value.is_boolean()) {
    m_bMultilanguage = value.get<bool>();
    return;
  }
  PropertyContainer::SetPropertyValue(name, value);
}

nlohmann::json CScriptBuilder::GetPropertyValues() {
  nlohmann::json values = PropertyContainer::GetPropertyValues();
  values[ToUtf8String(kMultilanguage)] = m_pLanguageInfo && m_pLanguageInfo->HasSeveralLanguages();
  values["LoginForm"] = GetBool(Key::m_bCreateLoginPage) ? GetInt(Key::m_nLoginForm) : kNoLoginForm;
  return values;
}

void CScriptBuilder::NotifyChange(int kind) {
  if (kind >= 0 && kind < 32) m_notifiedChanges |= 1u << kind;
}

bool CScriptBuilder::HasNotifiedChange(int kind) const {
  return kind >= 0 && kind < 32 && (m_notifiedChanges & (1u << kind)) != 0;
}
