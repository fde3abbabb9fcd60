// The program's proxy of one table's data in the page designer: named calls
// packed into one JSON object each and answered by the current provider.
#pragma once

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "project/designer/WizardInterfaceProvider.h"
#include "project/tables/PageDescriptor.h"

class WIStorage;

class WI {
 public:
  // Page-type key -> the ids of that kind's pages.
  using PagesList = std::map<CString, std::vector<CString>>;
  // Page key -> the names of the fields on it.
  using PageFields = std::map<CString, std::vector<CString>>;
  // A key -> a set of texts.
  using PageTypeSets = std::map<CString, std::set<CString>>;
  // What the designer needs besides the page to build it, exported by the
  // caller from the project: the page's theme and Bootstrap size, the
  // formats of the table's fields on the page, every menu, the page-template
  // files by their addresses and the captcha kind.
  struct PageBuildData {
    CString theme;
    CString size;
    nlohmann::json fieldsFormat = nlohmann::json::object();
    nlohmann::json menus = nlohmann::json::object();
    nlohmann::json pageTemplates = nlohmann::json::object();
    int captchaType = 0;
  };

  WI(const CString& tableName, WizardInterfaceProvider* provider, WIStorage* storage);
  virtual ~WI() = default;
  WI(const WI&) = delete;
  WI& operator=(const WI&) = delete;

  const CString& GetTableName() const { return m_strTableName; }
  WIStorage* GetStorage() const { return m_pStorage; }
  // Cuts the proxy from its provider and storage: what a handle that outlives
  // its storage holds; every call then answers null.
  void Detach();

  // Each sets "table" to the proxy's table, replacing a caller's member.
  virtual void Call(nlohmann::json& result, const std::string& method, nlohmann::json& args);
  virtual void CallAsync(nlohmann::json& result, const std::string& method, nlohmann::json& args,
                         WizardInterfaceProvider::Callback callback);
  virtual void CallAndWait(nlohmann::json& result, const std::string& method, nlohmann::json& args);

  // Table properties.
  nlohmann::json getTablePropsBulk(const std::vector<CString>& names);
  void setTablePropsBulk(const nlohmann::json& props);
  nlohmann::json getTableProp(const CString& name);
  void setTableProp(const CString& name, const nlohmann::json& value);

  // Field properties.
  nlohmann::json getFieldPropsBulk(const CString& field);
  void setFieldPropsBulk(const CString& field, const nlohmann::json& props);
  nlohmann::json getFieldProp(const CString& field, const CString& name);
  void setFieldProp(const CString& field, const CString& name, const nlohmann::json& value);
  nlohmann::json getAllFieldsPropsBulk(const std::vector<CString>& names);
  void setManyFieldsPropsBulk(const nlohmann::json& props);
  void setAllFieldsPropsBulk(const nlohmann::json& props);

  // Master/details properties: the table as master of a details table (an
  // empty name for the table's own master settings), or as details of a master.
  nlohmann::json getMasterPropsBulk(const CString& details);
  nlohmann::json getDetailsPropsBulk(const CString& master);
  void setMasterPropsBulk(const CString& details, const nlohmann::json& props);
  void setDetailsPropsBulk(const CString& master, const nlohmann::json& props);
  nlohmann::json getMasterDetailsProp(const CString& details, const CString& name);
  void setMasterDetailsProp(const CString& details, const CString& name, const nlohmann::json& value);
  nlohmann::json getDetailsMasterProp(const CString& master, const CString& name);
  void setDetailsMasterProp(const CString& master, const CString& name, const nlohmann::json& value);
  // Whether the master's record is shown on a page of this table: only the
  // answer true counts.
  bool getDisplayMaster(const CString& master, int pageType);
  void setDisplayMaster(const CString& master, int pageType, bool display);
  // How the details table shows on a page of this table; 2 when the
  // designer answers no integer.
  int getDisplayDetails(const CString& details, int pageType);
  void setDisplayDetails(const CString& details, int pageType, int display);
  void setDetailsList(const nlohmann::json& details);

  // Project-wide properties (the "<global>" proxy).
  nlohmann::json getCommonPropsBulk(const std::vector<CString>& names);
  void setCommonPropsBulk(const nlohmann::json& props);
  nlohmann::json getCommonProp(const CString& name);
  void setCommonProp(const CString& name, const nlohmann::json& value);

  void setAllPropsBulk(const nlohmann::json& props);
  void applyPropsToAllTables(const nlohmann::json& props);

  // Pages. A reply whose members or elements have the wrong JSON type gives
  // what was read before it and, when asked for, the reason in `error`.
  PagesList getPagesList(bool defaultPages, CString* error = nullptr);
  std::map<CString, PagesList> getAllPages(CString* error = nullptr);
  std::set<CString> getPageTypes();
  void setPageTypes(const std::set<CString>& keys);
  // The same call from page types, each sent as its key in the order of the
  // set (a name of its own: a brace list of two texts would fit both forms).
  void setPageTypeValues(const std::set<int>& types);
  PageTypeSets getAllPageTypes();
  // Page-type key -> the id of its default page.
  std::map<CString, CString> getDefaultPages(CString* error = nullptr);
  void setMenuID(int pageType, const CString& pageId, const CString& menuId);
  void setGroupFields(const std::vector<CString>& fields);
  PageFields getAllPageFields(CString* error = nullptr);
  void setAllPageFields(const PageFields& fields);
  void setPageFields(const CString& page, const std::vector<CString>& fields);
  std::vector<CString> getPageFields(const CString& page, CString* error = nullptr);
  CString createPage(const CString& typeKey, const CString& page);

  // Page items; an empty object or array sends nothing.
  void setPageFieldsLayouts(const nlohmann::json& layouts);
  void setCodeBasedItems(const nlohmann::json& items);
  void setWelcomeItems(const nlohmann::json& items);
  nlohmann::json getWelcomeItems();
  // The designer's description of the event handlers its page controls use.
  nlohmann::json getUsedControlHandlers(bool groupByPage);

  // Building and previewing a page (a tab page as its parent page).
  nlohmann::json buildPage(const project::PageDescriptor& page, bool preview, const PageBuildData& data);
  // Empty unless the designer answers a text.
  CString buildPreview(const project::PageDescriptor& page, const CString& source, const PageBuildData& data);
  // `description` is the field's description as the project exports it.
  void addField(const nlohmann::json& description);
  void removeField(const CString& fieldName);

  // Notifications.
  void refresh(bool refreshLabels, bool refreshFields);
  void renameTable(const CString& newName, bool deleted);
  void copyTable(const CString& newName);
  void addDetailsTable(const CString& details);
  void removeDetailsTable(const CString& details);
  void addMasterTable(const CString& master);
  void removeMasterTable(const CString& master);
  void flush();
  void flushAll();
  void removeTables(const std::vector<CString>& tables);
  void deleteTables(const std::vector<CString>& tables, bool deleteUnremoved);
  void restoreTables(const std::vector<CString>& tables);
  // The table's end in the designer as a call of its own; the storage's own
  // "free" is what ends a table when its last reference goes.
  void free();
  void freeAll();
  void refreshAllLabels();
  void refreshTableLabels();
  void refreshCommonData();
  // A chart table added under a new name: the chart's table before and after.
  void renameChartItemTable(const CString& oldName, const CString& newName);
  void renameDetailsTable(const CString& oldDetails, const CString& newDetails);
  void renameMasterTable(const CString& oldMaster, const CString& newMaster);

  // Menus ("<global>" proxy).
  void addMenuTable(const CString& table);
  void removeMenuTable(const CString& table);
  void renameMenuTable(const CString& oldName, const CString& newName);
  // Old menu name -> new name. Unchanged names are left out, and nothing is
  // sent when no name changed.
  void renameMenus(const nlohmann::json& renamed);
  void addTemplateMenu(const CString& businessTemplate);
  void disableTemplateMenu(const CString& businessTemplate);

  // {"btname": ...} -> the "<global>" pages of a project made from that
  // business template. A reply that is not an object throws the JSON
  // library's type error: the caller must not go on with no pages.
  nlohmann::json preparePagesForBT(const nlohmann::json& args);

 private:
  nlohmann::json Send(const char* method, nlohmann::json args);
  nlohmann::json SendForObject(const char* method, nlohmann::json args);

  CString m_strTableName;
  std::atomic<WizardInterfaceProvider*> m_pProvider;
  std::atomic<WIStorage*> m_pStorage;
};

// What a table with an empty name gets: every call answers an empty object.
class DummyWI : public WI {
 public:
  DummyWI() : WI(CString(), nullptr, nullptr) {}
  void Call(nlohmann::json& result, const std::string& method, nlohmann::json& args) override;
  void CallAsync(nlohmann::json& result, const std::string& method, nlohmann::json& args,
                 WizardInterfaceProvider::Callback callback) override;
  void CallAndWait(nlohmann::json& result, const std::string& method, nlohmann::json& args) override;
};

// Page-field maps as the wizard's pages change them. Both add the page with
// an empty list when the map lacks it, so that writing the map back sends it.
void SetPageFieldFlag(WI::PageFields& fields, const CString& page, const CString& field, bool add);
bool HasPageField(WI::PageFields& fields, const CString& page, const CString& field);
WI::PageTypeSets ToPageFieldSets(const WI::PageFields& fields);

// The JSON form of a text and a list of texts.
std::string ToJsonText(const CString& text);
nlohmann::json ToJsonTexts(const std::vector<CString>& texts);
