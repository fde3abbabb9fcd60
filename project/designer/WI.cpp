// The designer proxy: packing of named calls and reading of their replies.
#include "project/designer/WI.h"

#include <algorithm>
#include <climits>

std::string ToJsonText(const CString& text) { return ToUtf8String(text); }

nlohmann::json ToJsonTexts(const std::vector<CString>& texts) {
  nlohmann::json array = nlohmann::json::array();
  for (const CString& text : texts) array.push_back(ToUtf8String(text));
  return array;
}

namespace {

nlohmann::json AsObject(nlohmann::json value) {
  return value.is_object() ? std::move(value) : nlohmann::json::object();
}

void SetError(CString* error, const CString& text) {
  if (error && error->IsEmpty()) *error = text;
}

// The strings of an array; stops at the first element of another type.
bool ReadTexts(const nlohmann::json& array, std::vector<CString>& out, const CString& where, CString* error) {
  for (const nlohmann::json& element : array) {
    if (!element.is_string()) {
      SetError(error, FormatString(u"The page designer answered a %s where a text was expected in \"%s\".",
                                   FromUtf8String(element.type_name()).GetString(), where.GetString()));
      return false;
    }
    out.push_back(FromUtf8String(element.get_ref<const std::string&>()));
  }
  return true;
}

// Members whose value is an array of texts; other members are skipped.
WI::PagesList ReadPagesList(const nlohmann::json& object, CString* error) {
  WI::PagesList pages;
  for (const auto& [key, value] : object.items()) {
    if (!value.is_array()) continue;
    CString name = FromUtf8String(key);
    if (!ReadTexts(value, pages[name], name, error)) break;
  }
  return pages;
}

}  // namespace

WI::WI(const CString& tableName, WizardInterfaceProvider* provider, WIStorage* storage)
    : m_strTableName(tableName), m_pProvider(provider), m_pStorage(storage) {}

void WI::Detach() {
  m_pProvider = nullptr;
  m_pStorage = nullptr;
}

void WI::Call(nlohmann::json& result, const std::string& method, nlohmann::json& args) {
  if (!args.is_object()) args = nlohmann::json::object();
  args["table"] = ToUtf8String(m_strTableName);
  WizardInterfaceProvider* provider = m_pProvider;
  result = provider ? provider->Call(method, args) : nlohmann::json();
}

void WI::CallAsync(nlohmann::json& result, const std::string& method, nlohmann::json& args,
                   WizardInterfaceProvider::Callback callback) {
  if (!args.is_object()) args = nlohmann::json::object();
  args["table"] = ToUtf8String(m_strTableName);
  WizardInterfaceProvider* provider = m_pProvider;
  result = provider ? provider->CallAsync(method, args, std::move(callback)) : nlohmann::json(false);
}

void WI::CallAndWait(nlohmann::json& result, const std::string& method, nlohmann::json& args) {
  if (!args.is_object()) args = nlohmann::json::object();
  args["table"] = ToUtf8String(m_strTableName);
  WizardInterfaceProvider* provider = m_pProvider;
  result = provider ? provider->CallAndWait(method, args) : nlohmann::json();
}

nlohmann::json WI::Send(const char* method, nlohmann::json args) {
  nlohmann::json result;
  CallAndWait(result, method, args);
  return result;
}

nlohmann::json WI::SendForObject(const char* method, nlohmann::json args) {
  return AsObject(Send(method, std::move(args)));
}

nlohmann::json WI::getTablePropsBulk(const std::vector<CString>& names) {
  nlohmann::json args = nlohmann::json::object();
  if (!names.empty()) args["props"] = ToJsonTexts(names);
  return SendForObject("getTablePropsBulk", std::move(args));
}

void WI::setTablePropsBulk(const nlohmann::json& props) { Send("setTablePropsBulk", {{"props", props}}); }

nlohmann::json WI::getTableProp(const CString& name) { return Send("getTableProp", {{"prop", ToJsonText(name)}}); }

void WI::setTableProp(const CString& name, const nlohmann::json& value) {
  Send("setTableProp", {{"prop", ToJsonText(name)}, {"value", value}});
}

nlohmann::json WI::getFieldPropsBulk(const CString& field) {
  return SendForObject("getFieldPropsBulk", {{"field", ToJsonText(field)}});
}

void WI::setFieldPropsBulk(const CString& field, const nlohmann::json& props) {
  Send("setFieldPropsBulk", {{"field", ToJsonText(field)}, {"props", props}});
}

nlohmann::json WI::getFieldProp(const CString& field, const CString& name) {
  return Send("getFieldProp", {{"field", ToJsonText(field)}, {"prop", ToJsonText(name)}});
}

void WI::setFieldProp(const CString& field, const CString& name, const nlohmann::json& value) {
  Send("setFieldProp", {{"field", ToJsonText(field)}, {"prop", ToJsonText(name)}, {"value", value}});
}

nlohmann::json WI::getAllFieldsPropsBulk(const std::vector<CString>& names) {
  nlohmann::json args = nlohmann::json::object();
  if (!names.empty()) args["props"] = ToJsonTexts(names);
  return SendForObject("getAllFieldsPropsBulk", std::move(args));
}

void WI::setManyFieldsPropsBulk(const nlohmann::json& props) { Send("setManyFieldsPropsBulk", {{"props", props}}); }

void WI::setAllFieldsPropsBulk(const nlohmann::json& props) { Send("setAllFieldsPropsBulk", {{"props", props}}); }

nlohmann::json WI::getMasterPropsBulk(const CString& details) {
  return SendForObject("getMasterPropsBulk", {{"details", ToJsonText(details)}});
}

nlohmann::json WI::getDetailsPropsBulk(const CString& master) {
  return SendForObject("getDetailsPropsBulk", {{"master", ToJsonText(master)}});
}

void WI::setMasterPropsBulk(const CString& details, const nlohmann::json& props) {
  Send("setMasterDetailsPropsBulk", {{"details", ToJsonText(details)}, {"props", props}});
}

void WI::setDetailsPropsBulk(const CString& master, const nlohmann::json& props) {
  Send("setMasterDetailsPropsBulk", {{"master", ToJsonText(master)}, {"props", props}});
}

nlohmann::json WI::getMasterDetailsProp(const CString& details, const CString& name) {
  return Send("getMasterDetailsProp", {{"details", ToJsonText(details)}, {"prop", ToJsonText(name)}});
}

void WI::setMasterDetailsProp(const CString& details, const CString& name, const nlohmann::json& value) {
  Send("setMasterDetailsProp", {{"details", ToJsonText(details)}, {"prop", ToJsonText(name)}, {"value", value}});
}

nlohmann::json WI::getDetailsMasterProp(const CString& master, const CString& name) {
  return Send("getMasterDetailsProp", {{"master", ToJsonText(master)}, {"prop", ToJsonText(name)}});
}

void WI::setDetailsMasterProp(const CString& master, const CString& name, const nlohmann::json& value) {
  Send("setMasterDetailsProp", {{"master", ToJsonText(master)}, {"prop", ToJsonText(name)}, {"value", value}});
}

bool WI::getDisplayMaster(const CString& master, int pageType) {
  nlohmann::json reply = Send("getMasterDetailsProp", {{"page", ToJsonText(project::PageTypeToKey(pageType))},
                                                       {"master", ToJsonText(master)},
                                                       {"prop", "DisplayMaster"}});
  return reply.is_boolean() && reply.get<bool>();
}

void WI::setDisplayMaster(const CString& master, int pageType, bool display) {
  Send("setMasterDetailsProp", {{"page", ToJsonText(project::PageTypeToKey(pageType))},
                                {"master", ToJsonText(master)},
                                {"prop", "DisplayMaster"},
                                {"value", display}});
}

int WI::getDisplayDetails(const CString& details, int pageType) {
  nlohmann::json reply = Send("getMasterDetailsProp", {{"page", ToJsonText(project::PageTypeToKey(pageType))},
                                                       {"details", ToJsonText(details)},
                                                       {"prop", "DisplayDetails"}});
  if (!reply.is_number_integer()) return 2;
  long long value = reply.get<long long>();
  return value < INT_MIN || value > INT_MAX ? 2 : static_cast<int>(value);
}

void WI::setDisplayDetails(const CString& details, int pageType, int display) {
  Send("setMasterDetailsProp", {{"page", ToJsonText(project::PageTypeToKey(pageType))},
                                {"details", ToJsonText(details)},
                                {"prop", "DisplayDetails"},
                                {"value", display}});
}

void WI::setDetailsList(const nlohmann::json& details) { Send("setDetailsList", {{"details", details}}); }

nlohmann::json WI::getCommonPropsBulk(const std::vector<CString>& names) {
  nlohmann::json args = nlohmann::json::object();
  if (!names.empty()) args["props"] = ToJsonTexts(names);
  return SendForObject("getCommonPropsBulk", std::move(args));
}

void WI::setCommonPropsBulk(const nlohmann::json& props) { Send("setCommonPropsBulk", {{"props", props}}); }

nlohmann::json WI::getCommonProp(const CString& name) { return Send("getCommonProp", {{"prop", ToJsonText(name)}}); }

void WI::setCommonProp(const CString& name, const nlohmann::json& value) {
  Send("setCommonProp", {{"prop", ToJsonText(name)}, {"value", value}});
}

void WI::setAllPropsBulk(const nlohmann::json& props) { Send("setAllPropsBulk", {{"props", props}}); }

void WI::applyPropsToAllTables(const nlohmann::json& props) { Send("applyPropsToAllTables", {{"props", props}}); }

WI::PagesList WI::getPagesList(bool defaultPages, CString* error) {
  nlohmann::json reply = Send("getPagesList", {{"active", true}, {"default", defaultPages}});
  if (!reply.is_object()) return {};
  return ReadPagesList(reply, error);
}

std::map<CString, WI::PagesList> WI::getAllPages(CString* error) {
  std::map<CString, PagesList> all;
  nlohmann::json reply = Send("getAllPages", nlohmann::json::object());
  if (!reply.is_object()) return all;
  for (const auto& [table, pages] : reply.items()) {
    if (pages.is_object()) all[FromUtf8String(table)] = ReadPagesList(pages, error);
  }
  return all;
}

std::set<CString> WI::getPageTypes() {
  std::set<CString> keys;
  nlohmann::json reply = Send("getPageTypes", nlohmann::json::object());
  if (!reply.is_array()) return keys;
  for (const nlohmann::json& key : reply) {
    if (!key.is_string()) break;
    keys.insert(FromUtf8String(key.get_ref<const std::string&>()));
  }
  return keys;
}

void WI::setPageTypes(const std::set<CString>& keys) {
  Send("setPageTypes", {{"pages", ToJsonTexts(std::vector<CString>(keys.begin(), keys.end()))}});
}

void WI::setPageTypeValues(const std::set<int>& types) {
  nlohmann::json keys = nlohmann::json::array();
  for (int type : types) keys.push_back(ToJsonText(project::PageTypeToKey(type)));
  Send("setPageTypes", {{"pages", std::move(keys)}});
}

WI::PageTypeSets WI::getAllPageTypes() {
  PageTypeSets sets;
  nlohmann::json reply = Send("getAllPageTypes", nlohmann::json::object());
  if (!reply.is_object()) return sets;
  for (const auto& [key, texts] : reply.items()) {
    if (!texts.is_array()) continue;
    std::set<CString>& set = sets[FromUtf8String(key)];
    for (const nlohmann::json& text : texts) {
      if (text.is_string()) set.insert(FromUtf8String(text.get_ref<const std::string&>()));
    }
  }
  return sets;
}

std::map<CString, CString> WI::getDefaultPages(CString* error) {
  std::map<CString, CString> pages;
  nlohmann::json reply = Send("getDefaultPages", nlohmann::json::object());
  if (!reply.is_object()) return pages;
  for (const auto& [key, id] : reply.items()) {
    if (!id.is_string()) {
      SetError(error, FormatString(u"The page designer answered a %s where the default page of \"%s\" was expected.",
                                   FromUtf8String(id.type_name()).GetString(), FromUtf8String(key).GetString()));
      break;
    }
    pages[FromUtf8String(key)] = FromUtf8String(id.get_ref<const std::string&>());
  }
  return pages;
}

void WI::setMenuID(int pageType, const CString& pageId, const CString& menuId) {
  Send("setMenuID", {{"page", ToJsonText(project::PageTypeToKey(pageType))},
                     {"pageId", ToJsonText(pageId)},
                     {"menuId", ToJsonText(menuId)}});
}

void WI::setGroupFields(const std::vector<CString>& fields) { Send("setGroupFields", {{"groupFields", ToJsonTexts(fields)}}); }

WI::PageFields WI::getAllPageFields(CString* error) {
  PageFields fields;
  nlohmann::json reply = Send("getAllPageFields", nlohmann::json::object());
  if (!reply.is_object()) return fields;
  for (const auto& [page, names] : reply.items()) {
    CString key = FromUtf8String(page);
    if (!names.is_array()) {
      SetError(error, FormatString(u"The page designer answered a %s where the fields of \"%s\" were expected.",
                                   FromUtf8String(names.type_name()).GetString(), key.GetString()));
      break;
    }
    if (!ReadTexts(names, fields[key], key, error)) break;
  }
  return fields;
}

void WI::setAllPageFields(const PageFields& fields) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [page, names] : fields) object[ToUtf8String(page)] = ToJsonTexts(names);
  Send("setAllPageFields", {{"pageFields", std::move(object)}});
}

void WI::setPageFields(const CString& page, const std::vector<CString>& fields) {
  Send("setPageFields", {{"page", ToJsonText(page)}, {"fields", ToJsonTexts(fields)}});
}

std::vector<CString> WI::getPageFields(const CString& page, CString* error) {
  std::vector<CString> fields;
  nlohmann::json reply = Send("getPageFields", {{"page", ToJsonText(page)}});
  if (reply.is_array()) ReadTexts(reply, fields, page, error);
  return fields;
}

CString WI::createPage(const CString& typeKey, const CString& page) {
  nlohmann::json args{{"type", ToJsonText(typeKey)}};
  if (!page.IsEmpty()) args["page"] = ToJsonText(page);
  nlohmann::json reply = Send("createPage", std::move(args));
  return reply.is_string() ? FromUtf8String(reply.get_ref<const std::string&>()) : CString();
}

void WI::setPageFieldsLayouts(const nlohmann::json& layouts) {
  if (layouts.empty()) return;
  Send("setPageFieldsLayouts", {{"fieldsLayouts", layouts}});
}

void WI::setCodeBasedItems(const nlohmann::json& items) {
  if (items.empty()) return;
  Send("setCodeBasedItems", {{"items", items}});
}

void WI::setWelcomeItems(const nlohmann::json& items) {
  if (items.empty()) return;
  Send("setWelcomeItems", {{"items", items}});
}

nlohmann::json WI::getWelcomeItems() {
  nlohmann::json reply = Send("getWelcomeItems", nlohmann::json::object());
  return reply.is_array() ? reply : nlohmann::json::array();
}

nlohmann::json WI::getUsedControlHandlers(bool groupByPage) {
  return Send("getUsedControlHandlers", {{"groupBy", groupByPage ? "page" : "type"}});
}

namespace {

// The members that building and previewing a page share.
nlohmann::json PageBuildArgs(const project::PageDescriptor& page, const WI::PageBuildData& data) {
  return {{"page", ToJsonText(project::PageTypeToKey(page.GetEffectiveType()))},
          {"id", ToJsonText(page.pageId)},
          {"style", {{"theme", ToJsonText(data.theme)}, {"size", ToJsonText(data.size)}}},
          {"fieldsFormat", data.fieldsFormat},
          {"menus", data.menus},
          {"pageTemplates", data.pageTemplates},
          {"captchaType", data.captchaType}};
}

}  // namespace

nlohmann::json WI::buildPage(const project::PageDescriptor& page, bool preview, const PageBuildData& data) {
  nlohmann::json args = PageBuildArgs(page, data);
  args["preview"] = preview;
  return Send("buildPage", std::move(args));
}

CString WI::buildPreview(const project::PageDescriptor& page, const CString& source, const PageBuildData& data) {
  nlohmann::json args = PageBuildArgs(page, data);
  if (!source.IsEmpty()) args["source"] = ToJsonText(source);
  nlohmann::json reply = Send("buildPreview", std::move(args));
  return reply.is_string() ? FromUtf8String(reply.get_ref<const std::string&>()) : CString();
}

void WI::addField(const nlohmann::json& description) { Send("addField", {{"field", description}}); }

void WI::removeField(const CString& fieldName) { Send("removeField", {{"field", ToJsonText(fieldName)}}); }

void WI::refresh(bool refreshLabels, bool refreshFields) {
  Send("refreshTableInfo", {{"refreshLabels", refreshLabels}, {"refreshFields", refreshFields}});
}

void WI::renameTable(const CString& newName, bool deleted) {
  Send("renameTable", {{"newtable", ToJsonText(newName)}, {"deleted", deleted}});
}

void WI::copyTable(const CString& newName) { Send("copyTable", {{"newtable", ToJsonText(newName)}}); }

void WI::addDetailsTable(const CString& details) { Send("addDetailsTable", {{"detailsTable", ToJsonText(details)}}); }

void WI::removeDetailsTable(const CString& details) {
  Send("removeDetailsTable", {{"detailsTable", ToJsonText(details)}});
}

void WI::addMasterTable(const CString& master) { Send("addMasterTable", {{"masterTable", ToJsonText(master)}}); }

void WI::removeMasterTable(const CString& master) {
  Send("removeMasterTable", {{"masterTable", ToJsonText(master)}});
}

void WI::flush() { Send("flush", {{"table", ToJsonText(m_strTableName)}}); }

void WI::flushAll() { Send("flushAll", nlohmann::json::object()); }

void WI::removeTables(const std::vector<CString>& tables) { Send("removeTables", {{"tables", ToJsonTexts(tables)}}); }

void WI::deleteTables(const std::vector<CString>& tables, bool deleteUnremoved) {
  Send("deleteTables", {{"tables", ToJsonTexts(tables)}, {"deleteUnremoved", deleteUnremoved}});
}

void WI::restoreTables(const std::vector<CString>& tables) {
  Send("restoreTables", {{"tables", ToJsonTexts(tables)}});
}

void WI::free() { Send("free", {{"table", ToJsonText(m_strTableName)}}); }

void WI::freeAll() { Send("freeAll", nlohmann::json::object()); }

void WI::refreshAllLabels() { Send("refreshAllLabels", nlohmann::json::object()); }

void WI::refreshTableLabels() { Send("refreshTableLabels", {{"table", ToJsonText(m_strTableName)}}); }

void WI::refreshCommonData() { Send("refreshCommonData", nlohmann::json::object()); }

void WI::renameChartItemTable(const CString& oldName, const CString& newName) {
  Send("renameChartItemTable", {{"oldname", ToJsonText(oldName)}, {"newname", ToJsonText(newName)}});
}

void WI::renameDetailsTable(const CString& oldDetails, const CString& newDetails) {
  Send("renameDetailsTable",
       {{"oldDetailsTable", ToJsonText(oldDetails)}, {"newDetailsTable", ToJsonText(newDetails)}});
}

void WI::renameMasterTable(const CString& oldMaster, const CString& newMaster) {
  Send("renameMasterTable", {{"oldMasterTable", ToJsonText(oldMaster)}, {"newMasterTable", ToJsonText(newMaster)}});
}

void WI::addMenuTable(const CString& table) { Send("addMenuTable", {{"menutable", ToJsonText(table)}}); }

void WI::removeMenuTable(const CString& table) { Send("removeMenuTable", {{"menutable", ToJsonText(table)}}); }

void WI::renameMenuTable(const CString& oldName, const CString& newName) {
  Send("renameMenuTable", {{"oldname", ToJsonText(oldName)}, {"newname", ToJsonText(newName)}});
}

void WI::renameMenus(const nlohmann::json& renamed) {
  if (!renamed.is_object()) return;
  nlohmann::json changed = nlohmann::json::object();
  for (const auto& [oldName, newName] : renamed.items()) {
    if (!(newName.is_string() && newName.get_ref<const std::string&>() == oldName)) changed[oldName] = newName;
  }
  if (changed.empty()) return;
  Send("renameMenus", std::move(changed));
}

void WI::addTemplateMenu(const CString& businessTemplate) {
  Send("addTemplateMenu", {{"bt", ToJsonText(businessTemplate)}});
}

void WI::disableTemplateMenu(const CString& businessTemplate) {
  Send("disableTemplateMenu", {{"bt", ToJsonText(businessTemplate)}});
}

nlohmann::json WI::preparePagesForBT(const nlohmann::json& args) {
  nlohmann::json reply = Send("preparePagesForBT", args.is_object() ? args : nlohmann::json::object());
  return nlohmann::json(reply.get<nlohmann::json::object_t>());
}

void SetPageFieldFlag(WI::PageFields& fields, const CString& page, const CString& field, bool add) {
  std::vector<CString>& names = fields[page];
  auto found = std::find(names.begin(), names.end(), field);
  if (add && found == names.end()) names.push_back(field);
  if (!add && found != names.end()) names.erase(found);
}

bool HasPageField(WI::PageFields& fields, const CString& page, const CString& field) {
  const std::vector<CString>& names = fields[page];
  return std::find(names.begin(), names.end(), field) != names.end();
}

WI::PageTypeSets ToPageFieldSets(const WI::PageFields& fields) {
  WI::PageTypeSets sets;
  for (const auto& [page, names] : fields) sets[page].insert(names.begin(), names.end());
  return sets;
}

void DummyWI::Call(nlohmann::json& result, const std::string&, nlohmann::json&) { result = nlohmann::json::object(); }

void DummyWI::CallAsync(nlohmann::json& result, const std::string&, nlohmann::json&,
                        WizardInterfaceProvider::Callback) {
  result = nlohmann::json::object();
}

void DummyWI::CallAndWait(nlohmann::json& result, const std::string&, nlohmann::json&) {
  result = nlohmann::json::object();
}
