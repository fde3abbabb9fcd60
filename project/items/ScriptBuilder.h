// The project-wide settings, kept in the project element: the keys the
// property system and its accessors rely on, the published-file records, the
// project's languages and custom labels, and the record of which kinds of
// settings changed since the last build. The build engine adds the build.
#pragma once

#include <memory>

#include "project/items/EventHandlers.h"
#include "project/items/LabelItems.h"
#include "project/languages/LanguageInfo.h"
#include "project/properties/FTPFileInfo.h"
#include "project/properties/PropertyVector.h"

class CScriptBuilder : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strPasswordField;
    static const PropertyName m_strLoginDataSource;
    static const PropertyName m_strUGPrefix;
    static const PropertyName m_strUGConnectionID;
    static const PropertyName m_strSavedSearchesTable;
    static const PropertyName m_strSavedSearchesConnectionID;
    static const PropertyName m_nLandingPageType;
    static const PropertyName m_securityBusinessTemplate;
    static const PropertyName m_nLoginMethod;
    static const PropertyName m_strUserName;
    static const PropertyName m_strPassword;
    static const PropertyName m_strLoginTable;
    static const PropertyName m_strLoginTableConnectionID;
    static const PropertyName m_strUserGroupField;
    static const PropertyName m_strURL;
    static const PropertyName m_strCustomErrorMessage;
    static const PropertyName m_bShowDetailedError;
    static const PropertyName m_controlLinks;
    static const PropertyName FTPFiles;
    static const PropertyName CustomLabels;
    static const PropertyName m_strAppUser;
    static const PropertyName m_strRTEType;
    static const PropertyName m_bAlreadyBuilt;
  };
  // The named value that tells whether the project has several languages.
  static constexpr const char16_t* kMultilanguage = u"Multilanguage";

  // Over the project element: creates the custom labels' element when
  // missing, builds the language settings and completes every missing key.
  CScriptBuilder(pugi::xml_node projectElement, project::IWorkspace* workspace);
  ~CScriptBuilder() override;
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  nlohmann::json GetPropertyValue(const CString& name) override;
  void SetPropertyValue(const CString& name, const nlohmann::json& value) override;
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
  int GetLoginMethod() const { return GetInt(Key::m_nLoginMethod); }
  CString GetLoginTable() const { return GetString(Key::m_strLoginTable); }

  CString GetPasswordField() const { return GetString(Key::m_strPasswordField); }
  CString GetLoginDataSource() const { return GetString(Key::m_strLoginDataSource); }
  void SetLoginDataSource(const CString& v) { SetString(Key::m_strLoginDataSource, v); }
  CString GetUGPrefix() const { return GetString(Key::m_strUGPrefix); }
  // The user-group connection, or the project's default connection when none
  // is stored.
  CString GetUGConnectionID() const;
  CString GetStoredUGConnectionID() const { return GetString(Key::m_strUGConnectionID); }
  void SetUGConnectionID(const CString& v) { SetString(Key::m_strUGConnectionID, v); }
  CString GetSavedSearchesTable() const { return GetString(Key::m_strSavedSearchesTable); }
  CString GetSavedSearchesConnectionID() const;
  CString GetStoredSavedSearchesConnectionID() const { return GetString(Key::m_strSavedSearchesConnectionID); }
  int GetLandingPageType() const { return GetInt(Key::m_nLandingPageType); }
  void SetLandingPageType(int v) { SetInt(Key::m_nLandingPageType, v); }
  void SetSecurityBusinessTemplate(const CString& v) { SetString(Key::m_securityBusinessTemplate, v); }
  void SetLoginMethod(int v) { SetInt(Key::m_nLoginMethod, v); }
  CString GetUserName() const { return GetString(Key::m_strUserName); }
  void SetUserName(const CString& v) { SetString(Key::m_strUserName, v); }
  CString GetPassword() const { return GetString(Key::m_strPassword); }
  void SetPassword(const CString& v) { SetString(Key::m_strPassword, v); }
  void SetLoginTable(const CString& v) { SetString(Key::m_strLoginTable, v); }
  void SetLoginTableConnectionID(const CString& v) { SetString(Key::m_strLoginTableConnectionID, v); }
  void SetUserGroupField(const CString& v) { SetString(Key::m_strUserGroupField, v); }

  project::IndexedPropertyVector<project::CFTPFileInfo, false> GetFTPFiles() {
    return {GetNodeAddress(), Key::FTPFiles, project::CFTPFileInfo::Key::name, GetIWorkspace()};
  }
  project::PropertyContainerVector<events::ControlHandlerDescriptor> GetControlLinks() {
    return {GetNodeAddress(), Key::m_controlLinks, GetIWorkspace()};
  }

  project::LanguageInfo* GetLanguageSettings() { return m_pLanguageInfo.get(); }
  ::CustomLabels* GetCustomLabels() { return m_pCustomLabels.get(); }

  // Records that the generated files depend on a changed setting of that kind
  // (1 to 7); the build reads and clears the record.
  virtual void NotifyChange(int kind);
  bool HasNotifiedChange(int kind) const;
  void ClearNotifiedChanges() { m_notifiedChanges = 0; }
  // The multilanguage switch, set when the number of project languages
  // crosses one.
  bool IsMultilanguage() const { return m_bMultilanguage; }

  static void DeclareProperties();

 private:
  std::unique_ptr<::CustomLabels> m_pCustomLabels;
  std::unique_ptr<project::LanguageInfo> m_pLanguageInfo;
  unsigned m_notifiedChanges = 0;
  bool m_bMultilanguage = false;
};
