// The project-wide settings: their children, named values and rules.
#include "project/items/ScriptBuilder.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/text/IntegerText.h"
#include "platform/Environment.h"
#include "project/ProjectDocument.h"
#include "project/ProjectVersion.h"
#include "project/builder/AuditTables.h"
#include "project/builder/OverriddenFiles.h"
#include "project/connections/DatabaseInfo.h"
#include "project/connections/DatabaseRecords.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/DatabaseStructure.h"
#include "project/tables/PartialBuildState.h"

namespace {

// Where the project's default connection is stored.
constexpr const char16_t* kDefaultConnectionPath = u"/project/m_strDefaultConnID";

}  // namespace

template <class T>
std::unique_ptr<T> CScriptBuilder::BuildChild(const PropertyName& name) {
  return std::make_unique<T>(OpenChildElement(name), GetIWorkspace());
}

CScriptBuilder::CScriptBuilder(pugi::xml_node projectElement, project::IWorkspace* workspace)
    : DeclaredContainer(projectElement, workspace), m_menuIndex(projectElement) {
  // The children come first, in this order, so that a new project's element
  // lists them before the builder's own keys.
  m_pEmailTemplates = BuildChild<::EmailTemplates>(Key::EmailTemplates);
  m_pLayoutManager = BuildChild<layoutManager::LayoutSettings>(Key::m_layoutManager);
  m_pStyleManager = BuildChild<styleManager::StyleSettings>(Key::m_styleManager);
  // Reads nothing until the first brick is asked for.
  m_pBrickManager = std::make_unique<bricks::BrickManager>(workspace);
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

void CScriptBuilder::InitAfterLoad(bool newProject) {
  RestorePartialBuildState();
  m_sourceFolder = AbsolutePath(GetInstallationPath()) + RelativePath(u"source");
  if (GetNodeAddress() && !IsReadOnlyPhase()) m_menuNodes = OpenChildElement(Key::MenuNodes);
  if (m_pLanguageInfo) m_pLanguageInfo->LoadProjectLanguages();
  LoadFormatCatalogues(m_editPlugins.GetDefaultFolder(), m_viewPlugins.GetDefaultFolder());
  if (!newProject || !m_pStyleManager) return;
  // The user's choices for new projects; a setting left empty keeps what the
  // style settings start with.
  using StyleKey = styleManager::StyleSettings::Key;
  bool styleChanged = false;
  const std::pair<const PropertyName*, CString> defaults[] = {
      {&StyleKey::projectStyle, GetDefaultStyle()},
      {&StyleKey::projectColors, GetDefaultColorScheme()},
      {&StyleKey::projectBootstrapTheme, GetDefaultBootstrapTheme()},
  };
  for (const auto& [name, value] : defaults) {
    if (value.IsEmpty()) continue;
    if (name != &StyleKey::projectBootstrapTheme && m_pStyleManager->GetString(*name) != value) styleChanged = true;
    m_pStyleManager->SetString(*name, value);
  }
  if (styleChanged) NotifyChange(kStyleChange);
}

void CScriptBuilder::LoadFormatCatalogues(const AbsolutePath& editPluginFolder,
                                          const AbsolutePath& viewPluginFolder) {
  m_formats.FillBuiltIn();
  m_editPlugins.Load(editPluginFolder);
  m_viewPlugins.Load(viewPluginFolder);
  for (const auto& plugin : m_editPlugins.GetPluginMap()) m_formats.AddEditPlugin(plugin.first);
  for (const auto& plugin : m_viewPlugins.GetPluginMap()) m_formats.AddViewPlugin(plugin.first);
}

void CScriptBuilder::RestorePartialBuildState() {
  if (CBuilderStorage* tables = GetTables()) RestorePartialBuildStates(*tables);
}

void CScriptBuilder::StorePartialBuildState() {
  if (CBuilderStorage* tables = GetTables()) StorePartialBuildStates(*tables);
}

void CScriptBuilder::SetAllTablesModifiedState(project::ModifiedState state) {
  CBuilderStorage* tables = GetTables();
  if (!tables) return;
  CBuilderStorage::Tables list = tables->GetTables();
  for (CBuilderStorage::Tables::Iterator it = list.Begin(); it.IsValid(); it.Next()) {
    project::SetNodeModifiedState(it.GetNode(), state);
  }
}

void CScriptBuilder::SetAdminTablesModifiedState(project::ModifiedState state) {
  CBuilderStorage* tables = GetTables();
  if (!tables) return;
  CBuilderStorage::Tables list = tables->GetTables();
  for (CBuilderStorage::Tables::Iterator it = list.Begin(); it.IsValid(); it.Next()) {
    if (it.Get()->IsAdminTable()) project::SetNodeModifiedState(it.GetNode(), state);
  }
}

void CScriptBuilder::OnValueChanging(const PropertyName& name, const CString& newText) {
  if (IsChangeOf(name, Key::m_bCreateLoginPage) && GetBool(name) != (ReadLeadingInt(newText) != 0)) {
    NotifyChange(kLoginPageChange);
  }
  if (IsChangeOf(name, Key::m_strOutputDir) && GetString(name) != newText) NotifyChange(kOutputFolderChange);
  DeclaredContainer::OnValueChanging(name, newText);
}

AbsolutePath CScriptBuilder::GetDefaultOutputDir() const { return GetProjectFolder() + RelativePath(u"output"); }

AbsolutePath CScriptBuilder::GetOutputDir() const {
  CString stored = GetOutputDirValue();
  return stored.IsEmpty() ? GetDefaultOutputDir() : AbsolutePath(stored);
}

void CScriptBuilder::SetOutputDir(const AbsolutePath& folder) {
  SetString(Key::m_strOutputDir, folder.GetText() == GetDefaultOutputDir().GetText() ? CString() : folder.GetText());
}

CBuilderStorage::Tables::Iterator CScriptBuilder::GetLoginTable() const {
  CBuilderStorage* tables = GetTables();
  CString source = GetLoginDataSource();
  if (!tables || source.IsEmpty()) return {};
  return tables->FindTable(source);
}

CString CScriptBuilder::GetLoginTableConnectionID() const {
  CString id = GetString(Key::m_strLoginTableConnectionID);
  if (id.IsEmpty()) id = GetStringByPath(kDefaultConnectionPath);
  return id;
}

namespace {

void SetRootAttribute(pugi::xml_node root, const char* name, const std::string& value) {
  pugi::xml_attribute attribute = root.attribute(name);
  if (!attribute) attribute = root.append_attribute(name);
  attribute.set_value(value.c_str());
}

}  // namespace

void CScriptBuilder::StampVersion(pugi::xml_node root) {
  SetRootAttribute(root, "app", ToUtf8String(kProgramName));
  SetRootAttribute(root, "version", ToUtf8String(kProjectFormatVersion));
  SetRootAttribute(root, "build", std::to_string(kProgramBuild));
}

void CScriptBuilder::PrepareForSave(int purpose) {
  pugi::xml_node root = GetNodeAddress();
  if (!root || IsReadOnlyPhase()) return;
  if (purpose == 2) {
    if (std::optional<CString> user = platform::GetEnvironmentVariable(u"ALTUSERNAME")) {
      // The name is read into a buffer of 255 characters.
      SetString(Key::m_strAppUser, user->Left(255));
    }
  }
  UpdateLoginDataSource();
  // The structures of the deleted tables go back into the document only
  // when there are any, so a project without them is written as read.
  if (CDeletedStorage* deleted = GetDeletedTables()) deleted->SaveTableStructures();
  // A new document gets the three in this order; an existing one keeps its
  // order and takes the values.
  StampVersion(root);
  if (purpose == 2) {
    RemoveOrphanControlHandlers(true);
    StorePartialBuildState();
  }
}

void CScriptBuilder::UpdateLoginDataSource() { RefreshLoginDataSource(); }

void CScriptBuilder::SetUserGroupPrefix(const CString& prefix) {
  SetString(Key::m_strUGPrefix, prefix);
  SetString(Key::m_strUGRights, prefix + u"ugrights");
  SetString(Key::m_strUGMembers, prefix + u"ugmembers");
  SetString(Key::m_strUGGroups, prefix + u"uggroups");
}

namespace {

struct UserGroupColumn {
  const char16_t* column;
  const PropertyName& setting;
};

}  // namespace

void CScriptBuilder::ReadUserGroupColumnNames() {
  std::shared_ptr<project::IDatabaseInfo> database = project::FindConnection(GetIWorkspace(), GetUGConnectionID());
  if (!database) return;
  const CString prefix = GetUGPrefix();
  const std::pair<const char16_t*, std::vector<UserGroupColumn>> tables[] = {
      {u"uggroups", {{u"GroupID", Key::m_groups_groupid}, {u"Label", Key::m_groups_label}}},
      {u"ugmembers", {{u"UserName", Key::m_members_username}, {u"GroupID", Key::m_members_groupid}}},
      {u"ugrights",
       {{u"TableName", Key::m_rights_tablename},
        {u"GroupID", Key::m_rights_groupid},
        {u"AccessMask", Key::m_rights_accessmask},
        {u"Page", Key::m_rights_page}}},
  };
  for (const auto& [table, columns] : tables) {
    DBTableInfo structure;
    if (!database->ReadTableStructure(prefix + table, structure)) continue;
    for (const UserGroupColumn& column : columns) {
      if (const DBFieldInfo* field = structure.FindFieldNoCase(column.column)) SetString(column.setting, field->name);
    }
  }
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

void CScriptBuilder::NotifyChange(int kind) {
  if (kind >= 0 && kind < 32) m_notifiedChanges |= 1u << kind;
  // A new, copied or removed table changes what the security pages list,
  // and nothing else the earlier builds produced.
  if (kind == kTableListChange) {
    SetAdminTablesModifiedState(project::ModifiedState::Modified);
    return;
  }
  SetAllTablesModifiedState(project::ModifiedState::Modified);
  if (kind == kSingleTableRemoval || kind == kLoginPageChange) return;
  if (!m_pBuildInfo) return;
  // Templates that read nothing of the project produce the same text after
  // any change but a new layout or style.
  if (kind == kPageLayoutChange || kind == kStyleChange) m_pBuildInfo->ClearNonProcessFiles();
  // Every other file is written again: into a moved output folder, in a new
  // code page, with the new language texts. Keeping the record of built files
  // would let the next incremental build skip the plain copies, which would
  // then be missing from the new folder or stay in the old code page.
  m_pBuildInfo->ClearBuiltFiles();
  if (kind == kLanguageModeChange || kind == kLanguageSettingsChange) return;
  // The per-table files of the database follow the output folder, layouts
  // and styles, and the kinds this version does not know.
  m_pBuildInfo->ClearBuiltDBTables();
}

bool CScriptBuilder::HasNotifiedChange(int kind) const {
  return kind >= 0 && kind < 32 && (m_notifiedChanges & (1u << kind)) != 0;
}

void CScriptBuilder::AddOverriddenFile(const CString& name, int type) { ::AddOverriddenFile(*this, name, type); }

void CScriptBuilder::RemoveOverriddenFile(const CString& name) { ::RemoveOverriddenFile(*this, name); }

project::IndexedPropertyVector<COverridenFile, true>::Iterator CScriptBuilder::FindOverriddenFile(const CString& name) {
  return ::FindOverriddenFile(*this, name);
}

void CScriptBuilder::GetTablesForAudit(std::vector<TableForAudit>& rows) {
  if (CBuilderStorage* tables = GetTables()) ::GetTablesForAudit(*tables, rows);
}

void CScriptBuilder::SetTablesForAudit(const std::vector<TableForAudit>& rows) {
  if (CBuilderStorage* tables = GetTables()) ::SetTablesForAudit(*tables, rows);
}
