// The project-wide settings, kept in the project element itself: its keys,
// the child elements it hands to their classes, the project's languages and
// custom labels, the catalogues of field formats, and what a change does to
// the results of earlier builds. The build engine adds the build.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/paths/PathValues.h"
#include "project/bricks/BrickManager.h"
#include "project/builder/BuildEngineHook.h"
#include "project/builder/BuildRecords.h"
#include "project/builder/CodeNameTable.h"
#include "project/builder/EditPluginList.h"
#include "project/builder/EmailTemplates.h"
#include "project/builder/FormatCatalogue.h"
#include "project/builder/LayoutSettings.h"
#include "project/builder/LogoAndBanner.h"
#include "project/builder/MenuIndex.h"
#include "project/builder/Menus.h"
#include "project/builder/SecuritySettings.h"
#include "project/builder/StyleSettings.h"
#include "project/builder/UserGroups.h"
#include "project/items/EventHandlers.h"
#include "project/items/LabelItems.h"
#include "project/keys/BuilderKeys.h"
#include "project/items/BuilderStorage.h"
#include "project/languages/LanguageInfo.h"
#include "project/properties/FTPFileInfo.h"
#include "project/properties/PropertyStringPair.h"
#include "project/properties/PropertyVector.h"
#include "project/tables/PageDescriptor.h"
#include "project/tables/TableParts.h"

struct TableForAudit;

class CScriptBuilder : public project::DeclaredContainer<project::keys::CScriptBuilderKeys> {
 public:
  // The named value that tells whether the project has several languages.
  static constexpr const char16_t* kMultilanguage = u"Multilanguage";
  // The login form the value map reports while the application has no login.
  static constexpr int kNoLoginForm = 3;

  // What changed, as NotifyChange is told; each kind drops the parts of the
  // last build's record that no longer hold.
  enum ChangeKind : int {
    kOutputFolderChange = 0,
    kPageLayoutChange = 1,
    kStyleChange = 2,
    kLanguageModeChange = 3,
    kLanguageSettingsChange = 4,
    // A removal that leaves no table, or one where there were two.
    kSingleTableRemoval = 5,
    kLoginPageChange = 6,
    // Tables created, added, copied or removed.
    kTableListChange = 7,
  };

  // Over the project element: creates the children it hands to their classes
  // when missing, builds the language settings over the same element and
  // completes every missing key of its own with its default.
  CScriptBuilder(pugi::xml_node projectElement, project::IWorkspace* workspace);
  ~CScriptBuilder() override;
  // One common property of the page designer by name; "Multilanguage" is
  // answered from the project's languages, and kept on the way to the designer.
  nlohmann::json GetPropertyValue(const CString& name) override;
  void SetPropertyValue(const CString& name, const nlohmann::json& value) override;
  // The exported values and the login values (GetPropertyValues with a map).
  nlohmann::json GetPropertyValues() override;

  // Once the project is read and its tables exist: the tables take back the
  // modified states they kept, the main menu gets its element, the format
  // catalogues and plugins are read and the languages resolved. A new project
  // also takes the user's default style, colours and Bootstrap theme.
  void InitAfterLoad(bool newProject);
  // The format lists and icons: the built-in formats, then the plugins found
  // in the two folders (the user's plugin folders in InitAfterLoad).
  void LoadFormatCatalogues(const AbsolutePath& editPluginFolder, const AbsolutePath& viewPluginFolder);

  // The tables' modified states, carried through the project file as each
  // table's partial build state.
  void RestorePartialBuildState();
  void StorePartialBuildState();
  void SetAllTablesModifiedState(project::ModifiedState state);
  // Only the security tables ("admin_rights", "admin_users" and the others).
  void SetAdminTablesModifiedState(project::ModifiedState state);

  // Before a key is written: switching the login page on or off, and moving
  // the output folder, invalidate what earlier builds produced.
  void OnValueChanging(const PropertyName& name, const CString& newText) override;
  // The older name of PrepareForSave, kept for the workspace's callers.
  void Flush(int mode) { PrepareForSave(mode); }

  CString GetRTEType() const { return GetString(Key::m_strRTEType); }
  void SetRTEType(const CString& type) { SetString(Key::m_strRTEType, type); }
  CString GetAppUser() const { return GetString(Key::m_strAppUser); }
  bool IsAlreadyBuilt() const { return GetBool(Key::m_bAlreadyBuilt); }
  void SetAlreadyBuilt(bool built) { SetBool(Key::m_bAlreadyBuilt, built); }
  CString GetSecurityBusinessTemplate() const { return GetString(Key::m_securityBusinessTemplate); }

  // The output folder as stored: empty for the default folder.
  CString GetOutputDirValue() const { return GetString(Key::m_strOutputDir); }
  // The project folder joined with "output".
  AbsolutePath GetDefaultOutputDir() const;
  // The stored folder, or the default one when none is stored.
  AbsolutePath GetOutputDir() const;
  // The default folder (in exactly its letter case) is stored as an empty
  // text, so that the project keeps its default when it moves.
  void SetOutputDir(const AbsolutePath& folder);

  bool GetCreateLoginPage() const { return GetBool(Key::m_bCreateLoginPage); }
  int GetLoginForm() const { return GetInt(Key::m_nLoginForm); }
  bool GetDynamicPermissions() const { return GetBool(Key::m_bDynamicPermissions); }
  // The users table of the database, by its name there.
  CString GetLoginTableName() const { return GetString(Key::m_strLoginTable); }
  // The project table that serves as the users table (m_strLoginDataSource);
  // invalid when the project has no such table.
  CBuilderStorage::Tables::Iterator GetLoginTable() const;
  // The users table's connection; the project's default connection when none
  // is stored. A stored one is returned as it stands.
  CString GetLoginTableConnectionID() const;
  CString Get_m_strUserNameField() const { return GetString(Key::m_strUserNameField); }
  CString Get_m_strUserGroupField() const { return GetString(Key::m_strUserGroupField); }
  bool GetWebReports() const { return GetBool(Key::m_bWebReports); }
  CString GetLastDotNetLanguage() const { return GetString(Key::m_strLastDotNetLanguage); }
  void SetLastDotNetLanguage(const CString& v) { SetString(Key::m_strLastDotNetLanguage, v); }

  CString GetPasswordField() const { return GetString(Key::m_strPasswordField); }
  CString GetLoginDataSource() const { return GetString(Key::m_strLoginDataSource); }
  void SetLoginDataSource(const CString& v) { SetString(Key::m_strLoginDataSource, v); }
  // Derives the login data source again from the login settings (the older
  // name of RefreshLoginDataSource, kept for its callers).
  void UpdateLoginDataSource();
  CString GetUGPrefix() const { return GetString(Key::m_strUGPrefix); }
  // Sets the prefix and the three user-group table names made from it.
  void SetUserGroupPrefix(const CString& prefix);
  // The user-group connection, or the project's default connection when none
  // is stored.
  CString GetUGConnectionID() const;
  // Reads the three user-group tables from the database of the user-group
  // connection and stores the actual spelling of each column the generated
  // application queries ("GroupID", "Label", "UserName", ...). A table or a
  // column the database does not have leaves its settings as they are.
  void ReadUserGroupColumnNames();
  CString GetStoredUGConnectionID() const { return GetString(Key::m_strUGConnectionID); }
  void SetUGConnectionID(const CString& v) { SetString(Key::m_strUGConnectionID, v); }
  CString GetSavedSearchesTable() const { return GetString(Key::m_strSavedSearchesTable); }
  void SetSavedSearchesTable(const CString& v) { SetString(Key::m_strSavedSearchesTable, v); }
  void SetSavedSearchesConnectionID(const CString& v) { SetString(Key::m_strSavedSearchesConnectionID, v); }
  CString GetSavedSearchesConnectionID() const;
  CString GetStoredSavedSearchesConnectionID() const { return GetString(Key::m_strSavedSearchesConnectionID); }
  int GetLandingPageType() const { return GetInt(Key::m_nLandingPageType); }
  CString GetLandingTable() const { return GetString(Key::m_strLandingTable); }
  // The page the generated application opens first when it is one of the
  // project's (landing type 1): found by its key when its id is empty.
  project::PageDescriptor GetLandingPage() const;
  // Whether the page opens first: the welcome page when none is chosen.
  bool IsLandingPage(const project::PageDescriptor& page) const;
  // The kinds of page the application may open with.
  static bool IsLandingPageTypeAllowed(project::PageType type);
  // The program's name, the project format's version and the program's build
  // on the project file's root element.
  static void StampVersion(pugi::xml_node root);
  // The help topic that explains how to get an external tool; empty for none.
  static CString GetToolHelpTopic(const CString& tool);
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
  // The page files joined into one view for desktop and mobile, and the
  // audit dialog's table list: the records' own rules, on this project.
  void AddOverriddenFile(const CString& name, int type);
  void RemoveOverriddenFile(const CString& name);
  project::IndexedPropertyVector<COverridenFile, true>::Iterator FindOverriddenFile(const CString& name);
  void GetTablesForAudit(std::vector<TableForAudit>& rows);
  void SetTablesForAudit(const std::vector<TableForAudit>& rows);
  CCaptchaSettings GetCaptchaSettings() { return {OpenChildElement(Key::m_pCaptchaSettings), GetIWorkspace()}; }
  CCreateAppSettings GetCreateAppSettings() { return {OpenChildElement(Key::m_pCreateAppSettings), GetIWorkspace()}; }

  // The objects over the children of the project element; null only for a
  // builder over no element.
  project::LanguageInfo* GetLanguageSettings() { return m_pLanguageInfo.get(); }
  ::CustomLabels* GetCustomLabels() { return m_pCustomLabels.get(); }
  ::EmailTemplates* GetEmailTemplates() { return m_pEmailTemplates.get(); }
  layoutManager::LayoutSettings* GetLayoutSettings() { return m_pLayoutManager.get(); }
  // The layout manager over those settings, once the layouts library attached
  // one; null before.
  layoutManager::ILayoutManager* GetLayoutManager() { return m_pLayoutBehaviour.get(); }
  void SetLayoutManager(std::unique_ptr<layoutManager::ILayoutManager> manager) {
    m_pLayoutBehaviour = std::move(manager);
  }
  styleManager::StyleSettings* GetStyleSettings() { return m_pStyleManager.get(); }
  // The style manager over those settings, once the styles library attached
  // one; null before.
  styleManager::IStyleManager* GetStyleManager() { return m_pStyleBehaviour.get(); }
  void SetStyleManager(std::unique_ptr<styleManager::IStyleManager> manager) {
    m_pStyleBehaviour = std::move(manager);
  }
  // The build engine, once the builder library attached one; null before.
  IBuildEngine* GetBuildEngine() { return m_pBuildEngine.get(); }
  void SetBuildEngine(std::unique_ptr<IBuildEngine> engine) { m_pBuildEngine = std::move(engine); }
  // Runs a build through the attached engine; false without one.
  bool Build(int mode) { return m_pBuildEngine && m_pBuildEngine->Build(mode); }
  ::AuditTrailSettings* GetAuditTrailSettings() { return m_pAuditTrail.get(); }
  events::CHandlerArray* GetControlHandlers() { return m_pControlHandlers.get(); }
  events::CHandlerArray* GetEventHandlers() { return m_pEventHandlers.get(); }
  ::CookieBanner* GetCookieBanner() { return m_pCookieBanner.get(); }
  ::ProjectLogo* GetProjectLogo() { return m_pProjectLogo.get(); }
  CProjectLabels* GetProjectLabels() { return m_pProjectLabels.get(); }
  CUserGroupStorage* GetUserGroups() { return m_pUserGroups.get(); }
  CRegistration* GetRegistration() { return m_pRegistration.get(); }
  ::BuildInfo* GetBuildInfo() { return m_pBuildInfo.get(); }
  bricks::BrickManager* GetBrickManager() { return m_pBrickManager.get(); }

  // The menus' child nodes by parent number, for the templates.
  void PrepareMenu(const CString& menuName, bool rebuild) { m_menuIndex.PrepareMenu(menuName, rebuild); }
  menu::MenuIndex::NodeListPtr GetMenuChildren(const CString& menuName, int parent) const {
    return m_menuIndex.GetMenuChildren(menuName, parent);
  }
  void ClearMenuIndex() { m_menuIndex.Clear(); }

  // The template source folder: the installation folder's "source".
  const AbsolutePath& GetSourceFolder() const { return m_sourceFolder; }
  // The element of the main menu's tree; null before InitAfterLoad.
  pugi::xml_node GetMenuNodesElement() const { return m_menuNodes; }
  const EditPluginList& GetEditPlugins() const { return m_editPlugins; }
  const EditPluginList& GetViewPlugins() const { return m_viewPlugins; }
  const std::vector<CString>& GetViewFormats() const { return m_formats.GetViewFormats(); }
  const std::vector<CString>& GetEditFormats() const { return m_formats.GetEditFormats(); }
  CString GetViewFormatIcon(const CString& name) const { return m_formats.GetViewFormatIcon(name); }
  CString GetEditFormatIcon(const CString& name) const { return m_formats.GetEditFormatIcon(name); }
  CString GetFilterFormatIcon(const CString& name) const { return m_formats.GetFilterFormatIcon(name); }

  // A change of that kind (ChangeKind) happened: the tables it concerns are
  // marked modified and the last build's record forgets what no longer
  // holds. The kinds seen are also remembered until cleared.
  virtual void NotifyChange(int kind);
  bool HasNotifiedChange(int kind) const;
  void ClearNotifiedChanges() { m_notifiedChanges = 0; }
  // The multilanguage switch, set when the number of project languages
  // crosses one.
  bool IsMultilanguage() const { return m_bMultilanguage; }

  // ---- Control handlers and their links (ControlHandlers.cpp)
  using HandlerIterator = events::CHandlerArray::Handlers::Iterator;
  using ControlLinks = project::PropertyContainerVector<events::ControlHandlerDescriptor>;
  // Drops the AJAX handlers that no link, deleted link or dashboard element
  // names any more, then the links (not the deleted ones) whose handler is
  // gone; with checkEventKinds also those whose handler is no AJAX handler.
  void RemoveOrphanControlHandlers(bool checkEventKinds);
  static bool IsHandlerLinked(const ControlLinks& links, const CString& name);
  // Every link of the builder and of the tables, and every dashboard element,
  // that names the old handler names the new one.
  void RenameControlHandlerReferences(const CString& oldName, const CString& newName);
  // The control handlers of that event, by name; for field events only those
  // some field's formats link.
  void GetControlHandlersForEvent(const CString& eventId, std::vector<HandlerIterator>& result);
  // The order and the sameness of handlers when lists are sorted or freed of
  // doubles: by name.
  static bool IsHandlerBefore(const events::CEventHandler& a, const events::CEventHandler& b);
  static bool IsSameHandler(const events::CEventHandler& a, const events::CEventHandler& b);
  // Stores an edited control handler in place of the one of its name (or as
  // a new one) and returns its position; every code that changed gets a
  // revision in the events store, except stub code with keepStub. Without
  // a handler the position given comes back untouched.
  HandlerIterator UpdatePageEventHandlers(HandlerIterator result, const events::CEventHandler* handler,
                                          const project::PageDescriptor& page, bool keepStub);
  // Moves the field links of the desktop (false) or mobile (true) view, or
  // the links of one page, into the deleted links of their owner.
  void MoveFieldLinksToDeleted(bool mobile);
  void MovePageLinksToDeleted(const project::PageDescriptor& page);
  // Writes what the settings keep outside the document into it. Purpose 1
  // hands the document to template processing, purpose 2 produces the text
  // of a save: it also records the user name ALTUSERNAME gives, drops
  // orphaned handlers and links, and keeps the tables' modified states.
  void PrepareForSave(int purpose);

  // ---- Login settings shared with the page designer (BuilderDesignerLogin.cpp)
  // The designer keeps common properties of the whole application beside
  // each table's; most mirror the login settings below. Neither side notices
  // the other's changes: the setters push, the build preparation pulls.

  // All common properties as the designer holds them, and many set at once.
  nlohmann::json GetExtraValues() override;
  void SetExtraValues(const nlohmann::json& values) override;
  // The login values as common properties: "LoginForm" (3 without a login),
  // with a login "NewUserPage", "ChangePwdPage", "RemindPwdPage" and
  // "DynamicPermissions", then "Multilanguage", the three captcha switches,
  // "TwoFactorAuth" and "FacebookLogin". Reads the project only (the captcha
  // settings' element is added when missing).
  CommonPropertyMap& GetPropertyValues(CommonPropertyMap& result);
  // Sends what setters collected in one call; an empty map sends nothing.
  void SendCommonPropertyChanges(const CommonPropertyMap& changes);

  // Each pair stores a setting; the form with a map records the common
  // properties it changed there for the caller to send, the other sends them
  // itself. A value equal to the stored one changes and sends nothing.
  // Switching the login on records the login form, the registration pages and
  // the permission switch; switching it off records only the form 3.
  void SetCreateLoginPage(bool on, CommonPropertyMap& changes);
  void SetCreateLoginPage(bool on);
  void SetDynamicPermissions(bool on, CommonPropertyMap& changes);
  void SetDynamicPermissions(bool on);
  // Records the form as given, whatever the login switch holds.
  void SetLoginForm(int form, CommonPropertyMap& changes);
  void SetLoginForm(int form);
  // Compared exactly: a change of letter case is a change.
  void SetUserNameField(const CString& field, CommonPropertyMap& changes);
  void SetUserNameField(const CString& field);
  void SetPasswordField(const CString& field, CommonPropertyMap& changes);
  void SetPasswordField(const CString& field);
  // The designer owns these three switches; the project keeps a copy in plain
  // elements of its own, written without the change hook. With a map they are
  // always written and recorded; without one nothing goes to the designer.
  void SetTwoFactorAuth(bool on, CommonPropertyMap& changes);
  void SetTwoFactorAuth(bool on);
  void SetFacebookLogin(bool on, CommonPropertyMap& changes);
  void SetFacebookLogin(bool on);
  void SetGoogleLogin(bool on, CommonPropertyMap& changes);
  void SetGoogleLogin(bool on);
  // The designer's value; false unless it answers a JSON boolean.
  bool GetTwoFactorAuth();
  bool GetFacebookLogin();
  bool GetGoogleLogin();

  // The program's build that last prepared a build of the project.
  void SetBrenikBuild(int build);
  // The designer's welcome items, kept for the length of a build; an empty
  // array when the designer answers no array or nothing is kept.
  void CacheWelcomeItems();
  void ClearWelcomeItems();
  const nlohmann::json& GetWelcomeItems() const { return m_welcomeItems; }
  // What an interactive build needs first: the welcome items kept, the
  // landing page checked (the build engine's check, given by the caller),
  // the designer's two-factor, Facebook and Google switches copied into the
  // project and the program's build stamped. ClearWelcomeItems after the build.
  void PrepareDesignerSettingsForBuild(const std::function<void()>& validateLandingPage);

 private:
  // A plain element of the project's, past the change hook, and the change
  // recorded when there is a map.
  void WriteDesignerSwitch(const PropertyName& element, const CString& name, bool on, CommonPropertyMap* changes);
  nlohmann::json m_welcomeItems = nlohmann::json::array();

 public:
  // ---- Security settings upkeep and the add-user script (BuilderSecurityUpkeep.cpp)
  // With database login whose users table is gone (its connection deleted,
  // or the database says it has no such table or cannot tell): the login is
  // switched off, every login setting emptied, the user groups and the
  // registration pages switched off, and the page designer told of the
  // changed login settings in one call.
  void ResetLoginIfTableMissing();
  // With database login and dynamic permissions, unless "admin_rights" and
  // "admin_members" are both project tables whose databases still have their
  // source tables: the prefix emptied and dynamic permissions switched off
  // (the designer is not told).
  void ResetPermissionsIfTablesMissing();
  // The two resets, then the user-group columns read again while dynamic
  // permissions are on.
  void CheckSecurityTables();
  // The login data source: the project table over the users table on its
  // connection, or empty (always empty without database login).
  void RefreshLoginDataSource();
  // The statements that add one user to the users table, for the engine of
  // its connection: names quoted, every value an escaped literal or the
  // connection's encrypted form. Empty when the connection is missing, a
  // value cannot be encrypted or the script cannot be read; `error` then
  // says why (never with a value in it).
  CString GetAddUserScript(const CString& user, const CString& password, const CString& fullName,
                           const CString& email, CString* error = nullptr);
  // The security pseudo-tables brought in line after the login or permission
  // settings changed: when the prefix, the Active Directory state (login
  // method 2) or dynamic permissions changed, "admin_rights",
  // "admin_members", "admin_admembers" and "admin_users" go to the deleted
  // tables; true when any went. Adding them back while dynamic permissions
  // stay on is the wizard's.
  bool UpdateSecurityTables(const CString& oldPrefix, int oldLoginMethod, bool oldDynamicPermissions);
  // A connection's encryption settings as stored; the defaults (no
  // encryption) when it has none. Creates nothing.
  EncryptionParams ReadEncryptionParams(const CString& connectionId);

  // ---- Table cache and references kept in step (BuilderReferenceUpkeep.cpp)

  // The connection forgets the table's structure (every table's for an
  // empty name), and the table's per-table files count as out of date for
  // the next incremental build (all of them for an empty name).
  void SetTextSetting(project::IDatabaseInfo& database, const CString& table);
  // Writes the connection's remembered structures into the project.
  void SaveTableCache(project::IDatabaseInfo& database);
  // A database table of the connection has a new name: lookups, queries,
  // the login, saved-searches and audit tables follow it.
  void RenameTableReferences(const CString& connectionId, const CString& oldName, const CString& newName);
  // A database table of the connection went, or the whole connection (empty
  // table name): the settings that named it are emptied. True when the login
  // table itself was taken out of the project.
  bool RemoveTableReferences(const CString& connectionId, const CString& table);
  // Keeps the remembered database structure of every table but the
  // dashboards in the deleted-tables storage.
  void MoveTablesToDeleted();
  // Stores the code of every handler that is more than its event's stub as a
  // revision: project-wide handlers first, then each table's.
  void StoreEventCodeVersions();
  // Before a build gathers its files: every keyed list the workers read is
  // opened once, so that its element, index and defaults exist and the
  // workers only read. Running it again changes nothing.
  void PrepareProjectForBuild();
  // Makes a table's new source table (TableInfo::SetOriginalTable with
  // propagation) reach RenameTableReferences of its project's builder; the
  // program installs it once at start-up.
  static void FollowSourceTableRenames();

  // ---- Page renames and field event removal (BuilderPageRenames.cpp)
  // A page the designer gave a new id: its titles in every language, its
  // style overrides, its customised files and their versions, the landing
  // page and the user groups' permissions follow it. An id that could not
  // be a file name of the templates folder (separators, "..", anything but
  // letters, digits, "_" and "-") renames nothing: false then.
  bool RenamePage(const project::PageDescriptor& oldPage, const CString& newId);
  // Every rename of the set ({"list": {"old id": "new id"}, ...}) for the
  // pages of the table ("<global>": the pages of no table), and the
  // customised templates of sourceFolder's "source\templates" copied into
  // the project's own under their new names, replacing what is there.
  void ApplyPageRenames(const CString& table, const nlohmann::json& renames, const AbsolutePath& sourceFolder);
  // Drops every link to the field event (compared exactly) from the field's
  // view formats, then from its edit formats.
  void RemoveFieldEventFromField(CField& field, const CString& handlerId);
  // The same for every field of every table; with removeHandler the field
  // event's handler goes too.
  void RemoveFieldEvent(const CString& handlerId, bool removeHandler);

 private:
  template <class T>
  std::unique_ptr<T> BuildChild(const PropertyName& name);

  std::unique_ptr<::EmailTemplates> m_pEmailTemplates;
  std::unique_ptr<layoutManager::LayoutSettings> m_pLayoutManager;
  std::unique_ptr<styleManager::StyleSettings> m_pStyleManager;
  std::unique_ptr<bricks::BrickManager> m_pBrickManager;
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
  EditPluginList m_editPlugins{EditPluginList::Kind::Edit};
  EditPluginList m_viewPlugins{EditPluginList::Kind::View};
  FormatCatalogue m_formats;
  pugi::xml_node m_menuNodes;
  menu::MenuIndex m_menuIndex;
  AbsolutePath m_sourceFolder;
  unsigned m_notifiedChanges = 0;
  bool m_bMultilanguage = false;
  // Declared last, so that they are destroyed first: they read the settings
  // above.
  std::unique_ptr<layoutManager::ILayoutManager> m_pLayoutBehaviour;
  std::unique_ptr<styleManager::IStyleManager> m_pStyleBehaviour;
  // Declared last: the engine refers to the builder's other members.
  std::unique_ptr<IBuildEngine> m_pBuildEngine;
};

// A new handler name made from a text: letters and digits kept, everything
// else "_", never a leading digit, and a number appended while the name is an
// event's identifier or a handler's name already.
CString MakeGoodName(CScriptBuilder& builder, const CString& text);
