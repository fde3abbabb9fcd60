// Declarations and named values of the project-wide settings.
#include "project/items/ScriptBuilder.h"

#include "project/ProjectDocument.h"
#include "project/ProjectVersion.h"
#include "project/items/BuilderStorage.h"
#include "platform/Environment.h"

using project::DeclareIntValue;
using project::DeclareValue;

const ClassTag CScriptBuilder::kClassTag("CScriptBuilder");
const PropertyName CScriptBuilder::Key::m_strPasswordField("m_strPasswordField", true);
const PropertyName CScriptBuilder::Key::m_strLoginDataSource("m_strLoginDataSource", true);
const PropertyName CScriptBuilder::Key::m_strUGPrefix("m_strUGPrefix", true);
const PropertyName CScriptBuilder::Key::m_strUGConnectionID("m_strUGConnectionID", true);
const PropertyName CScriptBuilder::Key::m_strSavedSearchesTable("m_strSavedSearchesTable", true);
const PropertyName CScriptBuilder::Key::m_strSavedSearchesConnectionID("m_strSavedSearchesConnectionID", true);
const PropertyName CScriptBuilder::Key::m_nLandingPageType("m_nLandingPageType", true);
const PropertyName CScriptBuilder::Key::m_securityBusinessTemplate("m_securityBusinessTemplate", true);
const PropertyName CScriptBuilder::Key::m_nLoginMethod("m_nLoginMethod", true);
const PropertyName CScriptBuilder::Key::m_strUserName("m_strUserName", true);
const PropertyName CScriptBuilder::Key::m_strPassword("m_strPassword", true);
const PropertyName CScriptBuilder::Key::m_strLoginTable("m_strLoginTable", true);
const PropertyName CScriptBuilder::Key::m_strLoginTableConnectionID("m_strLoginTableConnectionID", true);
const PropertyName CScriptBuilder::Key::m_strUserGroupField("m_strUserGroupField", true);
const PropertyName CScriptBuilder::Key::m_strURL("m_strURL", true);
const PropertyName CScriptBuilder::Key::m_strCustomErrorMessage("m_strCustomErrorMessage", true);
const PropertyName CScriptBuilder::Key::m_bShowDetailedError("m_bShowDetailedError", true);
const PropertyName CScriptBuilder::Key::m_controlLinks("m_controlLinks", true);
const PropertyName CScriptBuilder::Key::FTPFiles("FTPFiles", true);
const PropertyName CScriptBuilder::Key::CustomLabels("CustomLabels", true);
const PropertyName CScriptBuilder::Key::m_strAppUser("m_strAppUser", true);
const PropertyName CScriptBuilder::Key::m_strRTEType("m_strRTEType", true);
const PropertyName CScriptBuilder::Key::m_bAlreadyBuilt("m_bAlreadyBuilt", true);

namespace {

// Where the project's default connection is stored.
constexpr const char16_t* kDefaultConnectionPath = u"/project/m_strDefaultConnID";

}  // namespace

CScriptBuilder::CScriptBuilder(pugi::xml_node projectElement, project::IWorkspace* workspace)
    : PropertyContainer(projectElement, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  pugi::xml_node labels = project::FindChildElement(projectElement, Key::CustomLabels);
  if (!labels && projectElement && !IsReadOnlyPhase()) {
    labels = project::AppendChildElement(projectElement, Key::CustomLabels);
  }
  m_pCustomLabels = std::make_unique<::CustomLabels>(labels, workspace);
  m_pLanguageInfo = std::make_unique<project::LanguageInfo>(projectElement, workspace);
  InitDefaults(true, false);
}

CScriptBuilder::~CScriptBuilder() = default;

void CScriptBuilder::DeclareProperties() {
  DeclareValue(Key::m_strPasswordField);
  DeclareValue(Key::m_strLoginDataSource);
  DeclareValue(Key::m_strUGPrefix);
  DeclareValue(Key::m_strUGConnectionID);
  DeclareValue(Key::m_strSavedSearchesTable);
  DeclareValue(Key::m_strSavedSearchesConnectionID);
  DeclareIntValue(Key::m_nLandingPageType, 0);
  DeclareValue(Key::m_securityBusinessTemplate);
  DeclareIntValue(Key::m_nLoginMethod, 0);
  DeclareValue(Key::m_strUserName);
  DeclareValue(Key::m_strPassword);
  DeclareValue(Key::m_strLoginTable);
  DeclareValue(Key::m_strLoginTableConnectionID);
  DeclareValue(Key::m_strUserGroupField);
  DeclareValue(Key::m_strURL);
  project::DeclareMultilanguage(Key::m_strCustomErrorMessage);
  DeclareValue(Key::m_bShowDetailedError, u"0");
  project::DeclareList<events::ControlHandlerDescriptor>(Key::m_controlLinks);
  project::DeclareKeyedList<project::CFTPFileInfo>(Key::FTPFiles);
}

void CScriptBuilder::InitAfterLoad(bool) {
  if (m_pLanguageInfo) m_pLanguageInfo->LoadProjectLanguages();
}

namespace {

void SetRootAttribute(pugi::xml_node root, const char* name, const std::string& value) {
  pugi::xml_attribute attribute = root.attribute(name);
  if (!attribute) attribute = root.append_attribute(name);
  attribute.set_value(value.c_str());
}

}  // namespace

void CScriptBuilder::Flush(int mode) {
  pugi::xml_node root = GetNodeAddress();
  if (!root || IsReadOnlyPhase()) return;
  if (mode == 2) {
    if (std::optional<CString> user = platform::GetEnvironmentVariable(u"ALTUSERNAME")) {
      SetString(Key::m_strAppUser, *user);
    }
    // The login data source names the project table that serves as the
    // users table, and only for logins from a table.
    CString source;
    if (GetLoginMethod() == 1) {
      CString loginTable = GetLoginTable();
      if (CBuilderStorage* tables = GetTables()) {
        CBuilderStorage::Tables list = tables->GetTables();
        for (CBuilderStorage::Tables::Iterator it = list.Begin(); it.IsValid(); it.Next()) {
          if (!loginTable.IsEmpty() && it.Get()->GetSourceTableName().CompareNoCase(loginTable) == 0) {
            source = it.Get()->GetDataSourceTable();
            break;
          }
        }
      }
    }
    SetLoginDataSource(source);
  }
  // A new document gets the three in this order; an existing one keeps its
  // order and takes the values.
  SetRootAttribute(root, "app", ToUtf8String(kProgramName));
  SetRootAttribute(root, "version", ToUtf8String(kProjectFormatVersion));
  SetRootAttribute(root, "build", std::to_string(kProgramBuild));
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
  return values;
}

void CScriptBuilder::NotifyChange(int kind) {
  if (kind >= 0 && kind < 32) m_notifiedChanges |= 1u << kind;
}

bool CScriptBuilder::HasNotifiedChange(int kind) const {
  return kind >= 0 && kind < 32 && (m_notifiedChanges & (1u << kind)) != 0;
}
