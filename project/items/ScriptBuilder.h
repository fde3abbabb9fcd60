// The project-wide settings, kept in the project element itself: its keys,
// the child elements it hands to their classes, the project's languages and
// custom labels, and the record of which kinds of settings changed since the
// last build. The build engine adds the build.
#pragma once

#include <memory>

#include "project/builder/BuildRecords.h"
#include "project/builder/EmailTemplates.h"
#include "project/builder/LayoutSettings.h"
#include "project/builder/LogoAndBanner.h"
#include "project/builder/Menus.h"
#include "project/builder/SecuritySettings.h"
#include "project/builder/StyleSettings.h"
#include "project/builder/UserGroups.h"
#include "project/items/EventHandlers.h"
#include "project/items/LabelItems.h"
#include "project/keys/BuilderKeys.h"
#include "project/languages/LanguageInfo.h"
#include "project/properties/FTPFileInfo.h"
#include "project/properties/PropertyStringPair.h"
#include "project/properties/PropertyVector.h"
#include "project/tables/TableParts.h"

class CScriptBuilder : public project::DeclaredContainer<project::keys::CScriptBuilderKeys> {
 public:
  // The named value that tells whether the project has several languages.
  static constexpr const char16_t* kMultilanguage = u"Multilanguage";
  // The login form the value map reports while the application has no login.
  static constexpr int kNoLoginForm = 3;

  // Over the project element: creates the children it hands to their classes
  // when missing, builds the language settings over the same element and
  // completes every missing key of its own with its default.
  CScriptBuilder(pugi::xml_node projectElement, project::IWorkspace* workspace);
  ~CScriptBuilder() override;
  nlohmann::json GetPropertyValue(const CString& name) override;
  void SetPropertyValue(const CString& name, const nlohmann::json& value) override;
  // Adds the login form ("LoginForm": the stored one, or 3 without a login)
  // and the multilanguage switch.
  nlohmann::json GetPropertyValues() override;

  // Once the project is read: the project's languages are loaded.
  void InitAfterLoad(bool newProject);
  // Writes what the settings keep outside the document into it and stamps
  // the root element with the program's name, format version and build.
  // Mode 2 prepares the text of a save: the user name the environment
  // variable ALTUSERNAME gives is recorded, and the login data source is
  // derived again from the login settings.
  void Flush(int mode);

  CString GetRTEType() const { return GetString(Key::m_strRTEType); }
  void SetRTEType(const CString& type) { SetString(Key::m_strRTEType, type); }
  CString GetAppUser() const { return GetString(Key::m_strAppUser); }
  bool IsAlreadyBuilt() const { return GetBool(Key::m_bAlreadyBuilt); }
  void SetAlreadyBuilt(bool built) { SetBool(Key::m_bAlreadyBuilt, built); }
  CString GetSecurityBusinessTemplate() const { return GetString(Key::m_securityBusinessTemplate); }
  CString GetLoginTable() const { return GetString(Key::m_strLoginTable); }

  CString GetPasswordField() const { return GetString(Key::m_strPasswordField); }
  CString GetLoginDataSource() const { return GetString(Key::m_strLoginDataSource); }
  void SetLoginDataSource(const CString& v) { SetString(Key::m_strLoginDataSource, v); }
  CString GetUGPrefix() const { return GetString(Key::m_strUGPrefix); }
  // Sets the prefix and the three user-group table names made from it.
  void SetUGPrefix(const CString& prefix);
  // The user-group connection, or the project's default connection when none
  // is stored.
  CString GetUGConnectionID() const;
  CString GetStoredUGConnectionID() const { return GetString(Key::m_strUGConnectionID); }
  void SetUGConnectionID(const CString& v) { SetString(Key::m_strUGConnectionID, v); }
  CString GetSavedSearchesTable() const { return GetString(Key::m_strSavedSearchesTable); }
  CString GetSavedSearchesConnectionID() const;
  CString GetStoredSavedSearchesConnectionID() const { return GetString(Key::m_strSavedSearchesConnectionID); }
  int GetLandingPageType() const { return GetInt(Key::m_nLandingPageType); }
  CString GetLandingTable() const { return GetString(Key::m_strLandingTable); }
  // The output's folder for temporary files, "tmp" unless changed.
  CString GetTempDir() const { return GetString(Key::m_strTempDir); }
  void SetTempDir(const CString& v) { SetString(Key::m_strTempDir, v); }
  void SetLandingPageType(int v) { SetInt(Key::m_nLandingPageType, v); }
  void SetSecurityBusinessTemplate(const CString& v) { SetString(Key::m_securityBusinessTemplate, v); }
  int GetLoginMethod() const { return GetInt(Key::m_nLoginMethod); }
  void SetLoginMethod(int v) { SetInt(Key::m_nLoginMethod, v); }
  CString GetUserName() const { return GetString(Key::m_strUserName); }
  void SetUserName(const CString& v) { SetString(Key::m_strUserName, v); }
  // The password of the one built-in user (login method 0). Kept like every
  // other secret of the project: in its key, never in a value map or message.
  CString GetPassword() const { return GetString(Key::m_strPassword); }
  void SetPassword(const CString& v) { SetString(Key::m_strPassword, v); }
  void SetLoginTable(const CString& v) { SetString(Key::m_strLoginTable, v); }
  void SetLoginTableConnectionID(const CString& v) { SetString(Key::m_strLoginTableConnectionID, v); }
  void SetUserGroupField(const CString& v) { SetString(Key::m_strUserGroupField, v); }
  // A stored rich-text editor name of the older "FCK" family (in any letter
  // case) becomes "CK"; true when it changed.
  bool UpgradeRTEType();
  // The captcha switch of the login (2), registration (3) or
  // password-reminder (5) page: the flag "CaptchaEnabledOn" with the page's
  // key, which also sets the matching flag of the captcha settings.
  void SetCaptchaEnabledOnPage(int pageType, bool enabled);
  bool IsCaptchaEnabledOnPage(int pageType) const;

  project::IndexedPropertyVector<project::CFTPFileInfo, false> GetFTPFiles() {
    return {GetNodeAddress(), Key::FTPFiles, project::CFTPFileInfo::Key::name, GetIWorkspace()};
  }
  project::PropertyContainerVector<events::ControlHandlerDescriptor> GetControlLinks() {
    return {GetNodeAddress(), Key::m_controlLinks, GetIWorkspace()};
  }
  project::IndexedPropertyVector<EncryptInfo, true> GetEncryptInfo() {
    return {GetNodeAddress(), Key::m_arrEncryptInfo, EncryptInfo::Key::m_strConnID, GetIWorkspace()};
  }
  project::IndexedPropertyVector<menu::MenuContainer, true> GetProjectMenus() {
    return {GetNodeAddress(), Key::m_arrProjectMenus, menu::MenuContainer::Key::m_strMenuName, GetIWorkspace()};
  }
  project::IndexedPropertyVector<COverridenFile, true> GetOverridenFiles() {
    return {GetNodeAddress(), Key::m_overridenFiles, COverridenFile::Key::m_name, GetIWorkspace()};
  }
  project::PropertyContainerVector<NetProjectFile> GetNetProjectFiles() {
    return {GetNodeAddress(), Key::m_NetProjectFiles, GetIWorkspace()};
  }
  project::PropertyContainerVector<FormFieldsTab> GetRegisterTabs() {
    return {GetNodeAddress(), Key::m_arrRegisterTabs, GetIWorkspace()};
  }
  project::IndexedPropertyVector<project::PropertyStringPair, true> GetDefaultLayouts() {
    return {GetNodeAddress(), Key::m_defaultLayouts, project::PropertyStringPair::Key::m_strKey, GetIWorkspace()};
  }
  CCaptchaSettings GetCaptchaSettings() { return {OpenChildElement(Key::m_pCaptchaSettings), GetIWorkspace()}; }
  CCreateAppSettings GetCreateAppSettings() { return {OpenChildElement(Key::m_pCreateAppSettings), GetIWorkspace()}; }

  // The objects over the children of the project element; null only for a
  // builder over no element.
  project::LanguageInfo* GetLanguageSettings() { return m_pLanguageInfo.get(); }
  ::CustomLabels* GetCustomLabels() { return m_pCustomLabels.get(); }
  ::EmailTemplates* GetEmailTemplates() { return m_pEmailTemplates.get(); }
  layoutManager::LayoutManager* GetLayoutManager() { return m_pLayoutManager.get(); }
  styleManager::StyleManager* GetStyleManager() { return m_pStyleManager.get(); }
  ::AuditTrailSettings* GetAuditTrailSettings() { return m_pAuditTrail.get(); }
  events::CHandlerArray* GetControlHandlers() { return m_pControlHandlers.get(); }
  events::CHandlerArray* GetEventHandlers() { return m_pEventHandlers.get(); }
  ::CookieBanner* GetCookieBanner() { return m_pCookieBanner.get(); }
  ::ProjectLogo* GetProjectLogo() { return m_pProjectLogo.get(); }
  CProjectLabels* GetProjectLabels() { return m_pProjectLabels.get(); }
  CUserGroupStorage* GetUserGroups() { return m_pUserGroups.get(); }
  CRegistration* GetRegistration() { return m_pRegistration.get(); }
  ::BuildInfo* GetBuildInfo() { return m_pBuildInfo.get(); }

  // Records that the generated files depend on a changed setting of that kind
  // (1 to 7); the build reads and clears the record.
  virtual void NotifyChange(int kind);
  bool HasNotifiedChange(int kind) const;
  void ClearNotifiedChanges() { m_notifiedChanges = 0; }
  // The multilanguage switch, set when the number of project languages
  // crosses one.
  bool IsMultilanguage() const { return m_bMultilanguage; }

 private:
  template <class T>
  std::unique_ptr<T> BuildChild(const PropertyName& name);

  std::unique_ptr<::EmailTemplates> m_pEmailTemplates;
  std::unique_ptr<layoutManager::LayoutManager> m_pLayoutManager;
  std::unique_ptr<styleManager::StyleManager> m_pStyleManager;
  std::unique_ptr<::AuditTrailSettings> m_pAuditTrail;
  std::unique_ptr<events::CHandlerArray> m_pControlHandlers;
  std::unique_ptr<events::CHandlerArray> m_pEventHandlers;
  std::unique_ptr<::CookieBanner> m_pCookieBanner;
  std::unique_ptr<::ProjectLogo> m_pProjectLogo;
  std::unique_ptr<CProjectLabels> m_pProjectLabels;
  std::unique_ptr<::CustomLabels> m_pCustomLabels;
  std::unique_ptr<CUserGroupStorage> m_pUserGroups;
  std::unique_ptr<CRegistration> m_pRegistration;
  std::unique_ptr<::BuildInfo> m_pBuildInfo;
  std::unique_ptr<project::LanguageInfo> m_pLanguageInfo;
  unsigned m_notifiedChanges = 0;
  bool m_bMultilanguage = false;
};
