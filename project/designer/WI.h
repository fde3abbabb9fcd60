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

class WIStorage;

class WI {
 public:
  // Page-type key -> the ids of that kind's pages.
  using PagesList = std::map<CString, std::vector<CString>>;
  // Page key -> the names of the fields on it.
  using PageFields = std::map<CString, std::vector<CString>>;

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
  PageFields getAllPageFields(CString* error = nullptr);
  void setAllPageFields(const PageFields& fields);
  void setPageFields(const CString& page, const std::vector<CString>& fields);
  std::vector<CString> getPageFields(const CString& page, CString* error = nullptr);
  CString createPage(const CString& typeKey, const CString& page);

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

// The JSON form of a text and a list of texts.
std::string ToJsonText(const CString& text);
nlohmann::json ToJsonTexts(const std::vector<CString>& texts);
