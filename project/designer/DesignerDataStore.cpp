// The in-process page designer data and its named calls.
#include "project/designer/DesignerDataStore.h"

#include <algorithm>

#include "platform/FileSystem.h"

using json = nlohmann::json;

namespace {

const std::string kGlobal = "<global>";

// Members of a table's data.
const std::string kTable = "table";
const std::string kFields = "fields";
const std::string kMaster = "master";
const std::string kDetails = "details";
const std::string kPages = "pages";
const std::string kCreatedPages = "createdPages";
const std::string kPageFields = "pageFields";
const std::string kCommon = "common";
// Under the names the upgrader's "setAllPropsBulk" uses for the same data.
const std::string kGroupFields = "groupFields";
const std::string kFieldsLayouts = "fieldsLayouts";
const std::string kCodeItems = "codeItems";
const std::string kWelcomeItems = "welcome_page";
// Page-type key -> page id -> the id of the page's menu.
const std::string kMenuIds = "menuIds";
const std::string kDetailsList = "detailsList";
// Field name -> the field's description as the project last exported it.
const std::string kFieldInfo = "fieldInfo";

// A call whose arguments cannot be used; answered, never thrown.
struct BadCall {
  std::string message;
};

const std::string& TextArg(const json& args, const char* name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_string()) {
    throw BadCall{std::string("the member \"") + name + "\" must be a text"};
  }
  return it->get_ref<const std::string&>();
}

const json& ObjectArg(const json& args, const char* name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_object()) {
    throw BadCall{std::string("the member \"") + name + "\" must be an object"};
  }
  return *it;
}

const json& ArrayOfTextsArg(const json& args, const char* name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_array()) throw BadCall{std::string("the member \"") + name + "\" must be an array"};
  for (const json& element : *it) {
    if (!element.is_string()) throw BadCall{std::string("the member \"") + name + "\" must hold texts only"};
  }
  return *it;
}

bool FlagArg(const json& args, const char* name) {
  auto it = args.find(name);
  if (it == args.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number_integer()) return it->get<long long>() != 0;
  throw BadCall{std::string("the member \"") + name + "\" must be a flag"};
}

// The object under a member; null when absent or of another type.
const json* FindObject(const json& parent, const std::string& name) {
  if (!parent.is_object()) return nullptr;
  auto it = parent.find(name);
  return it != parent.end() && it->is_object() ? &*it : nullptr;
}

// The object under a member, made one when absent or of another type.
json& ObjectMember(json& parent, const std::string& name) {
  if (!parent.is_object()) parent = json::object();
  json& member = parent[name];
  if (!member.is_object()) member = json::object();
  return member;
}

void Merge(json& target, const json& props) {
  for (const auto& [name, value] : props.items()) target[name] = value;
}

// The members named in args' "props" (all when it is absent).
json Pick(const json* source, const json& args) {
  auto names = args.find("props");
  if (names == args.end()) return source ? *source : json::object();
  const json& wanted = ArrayOfTextsArg(args, "props");
  json picked = json::object();
  if (!source) return picked;
  for (const json& name : wanted) {
    auto it = source->find(name.get_ref<const std::string&>());
    if (it != source->end()) picked[it.key()] = *it;
  }
  return picked;
}

json ValueOrNull(const json* object, const std::string& name) {
  if (!object) return nullptr;
  auto it = object->find(name);
  return it == object->end() ? json(nullptr) : *it;
}

// The master/details address of a call: the table as master of "details",
// or as details of "master"; with "page" the property is kept per page.
struct Relation {
  const std::string& section;
  std::string partner;
  std::string prop;
};

Relation RelationOf(const json& args, bool withProp) {
  std::string prop = withProp ? TextArg(args, "prop") : std::string();
  auto page = args.find("page");
  if (withProp && page != args.end() && page->is_string()) prop += "@" + page->get<std::string>();
  if (args.contains("details")) return {kMaster, TextArg(args, "details"), prop};
  if (args.contains("master")) return {kDetails, TextArg(args, "master"), prop};
  throw BadCall{"the member \"details\" or \"master\" must name the other table"};
}

// The page-type keys held for a table and the page ids of each key: the
// default page of a key has the key as its id.
json PagesListOf(const json& record, bool defaultOnly) {
  json list = json::object();
  auto pages = record.find(kPages);
  if (pages == record.end() || !pages->is_array()) return list;
  const json* created = FindObject(record, kCreatedPages);
  for (const json& key : *pages) {
    if (!key.is_string()) continue;
    const std::string& name = key.get_ref<const std::string&>();
    json ids = json::array({name});
    if (!defaultOnly && created) {
      auto more = created->find(name);
      if (more != created->end() && more->is_array()) {
        for (const json& id : *more) ids.push_back(id);
      }
    }
    list[name] = std::move(ids);
  }
  return list;
}

// Renames the key of a relation partner in every table's relations.
void RenamePartner(json& record, const std::string& oldName, const std::string& newName) {
  for (const std::string* section : {&kMaster, &kDetails}) {
    if (!record.is_object()) return;
    auto it = record.find(*section);
    if (it == record.end() || !it->is_object()) continue;
    auto partner = it->find(oldName);
    if (partner == it->end()) continue;
    json moved = std::move(*partner);
    it->erase(partner);
    (*it)[newName] = std::move(moved);
  }
}

}  // namespace

bool DesignerDataStore::Open(const CString& pagesDbPath, CString& error) {
  std::lock_guard storeLock(m_storeMutex);
  auto db = std::make_unique<PagesDatabase>();
  if (!db->Open(pagesDbPath, error)) return false;
  std::vector<std::pair<std::string, std::string>> rows;
  if (!db->LoadAll(rows, error)) return false;
  Tables tables;
  CString skipped;
  for (auto& [name, text] : rows) {
    json data = json::parse(text, nullptr, false);
    if (!data.is_object()) {
      if (!skipped.IsEmpty()) skipped += u", ";
      skipped += FromUtf8String(name);
      continue;
    }
    tables[name] = std::move(data);
  }
  if (!skipped.IsEmpty()) {
    error = FormatString(u"The page store \"%s\" holds unreadable designer data of %s; it was left out.",
                         pagesDbPath.GetString(), skipped.GetString());
  }
  std::unique_lock lock(m_mutex);
  m_tables = std::move(tables);
  m_db = std::move(db);
  m_strLastStoreError.Empty();
  return true;
}

void DesignerDataStore::Close() {
  std::lock_guard storeLock(m_storeMutex);
  m_db.reset();
}

bool DesignerDataStore::IsOpen() const {
  std::lock_guard storeLock(m_storeMutex);
  return m_db != nullptr;
}

CString DesignerDataStore::GetLastStoreError() const {
  std::lock_guard storeLock(m_storeMutex);
  return m_strLastStoreError;
}

void DesignerDataStore::SetWorkspace(project::IWorkspace* workspace) {
  std::unique_lock lock(m_mutex);
  m_pWorkspace = workspace;
}

json DesignerDataStore::Call(const std::string& name, const json& args) { return Handle(name, args); }

json DesignerDataStore::CallAsync(const std::string& name, const json& args, Callback callback) {
  json answer = Handle(name, args);
  if (callback) callback(std::move(answer));
  return true;
}

json DesignerDataStore::CallAndWait(const std::string& name, const json& args) { return Handle(name, args); }

json DesignerDataStore::CloseProject(const json&) { return true; }
json DesignerDataStore::OpenProject(const json&) { return true; }
json DesignerDataStore::ReloadDesigner(const json&) { return true; }

json DesignerDataStore::CopyPagesDb(const json& args) {
  if (!args.is_object() || !args.contains("fileName")) return false;
  std::lock_guard storeLock(m_storeMutex);
  if (!m_db) return false;
  CString copy;
  if (!platform::CreateUniqueTempFile(platform::GetTempFolder(), u"pages", copy)) return false;
  CString error;
  if (!m_db->CopyTo(copy, error)) {
    m_strLastStoreError = error;
    return false;
  }
  return json{{"tempFileName", ToUtf8String(copy)}};
}

json DesignerDataStore::GetTableData(const std::string& table) const {
  std::shared_lock lock(m_mutex);
  auto it = m_tables.find(table);
  return it == m_tables.end() ? json(nullptr) : it->second;
}

std::vector<std::string> DesignerDataStore::GetTableNames() const {
  std::shared_lock lock(m_mutex);
  std::vector<std::string> names;
  for (const auto& [name, data] : m_tables) names.push_back(name);
  return names;
}

json DesignerDataStore::Handle(const std::string& method, const json& args) {
  if (!args.is_object()) return MakeBrenikError("The designer call \"" + method + "\" needs an object of arguments.");
  // Calls that announce, refresh or write out: the data is always current, so
  // they answer at once, without a lock (every table item announces itself).
  for (const char* notice : {"wz", "free", "flush", "flushAll", "freeAll", "refreshTableInfo", "refreshAllLabels",
                             "refreshTableLabels", "refreshCommonData", "removeTables", "restoreTables"}) {
    if (method == notice) return true;
  }
  try {
    json answer = Read(method, args);
    if (!answer.is_discarded()) return answer;
    Touched touched;
    {
      std::unique_lock lock(m_mutex);
      answer = Write(method, args, touched);
    }
    Persist(touched);
    return answer;
  } catch (const BadCall& bad) {
    return MakeBrenikError("The designer call \"" + method + "\" was refused: " + bad.message + ".");
  } catch (const json::exception& e) {
    return MakeBrenikError("The designer call \"" + method + "\" was refused: " + e.what());
  }
}

// The calls that only read; a discarded value for every other call.
json DesignerDataStore::Read(const std::string& method, const json& args) const {
  std::shared_lock lock(m_mutex);
  const std::string& tableName = TextArg(args, "table");
  auto found = m_tables.find(tableName);
  const json empty = json::object();
  const json& record = found == m_tables.end() ? empty : found->second;

  if (method == "getTablePropsBulk") return Pick(FindObject(record, kTable), args);
  if (method == "getTableProp") return ValueOrNull(FindObject(record, kTable), TextArg(args, "prop"));
  if (method == "getFieldPropsBulk") {
    const json* fields = FindObject(record, kFields);
    const json* field = fields ? FindObject(*fields, TextArg(args, "field")) : nullptr;
    return field ? *field : json::object();
  }
  if (method == "getFieldProp") {
    const json* fields = FindObject(record, kFields);
    const json* field = fields ? FindObject(*fields, TextArg(args, "field")) : nullptr;
    return ValueOrNull(field, TextArg(args, "prop"));
  }
  if (method == "getAllFieldsPropsBulk") {
    json all = json::object();
    if (const json* fields = FindObject(record, kFields)) {
      for (const auto& [name, props] : fields->items()) {
        if (props.is_object()) all[name] = Pick(&props, args);
      }
    }
    return all;
  }
  if (method == "getMasterPropsBulk" || method == "getDetailsPropsBulk") {
    Relation relation = RelationOf(args, false);
    const json* section = FindObject(record, relation.section);
    const json* props = section ? FindObject(*section, relation.partner) : nullptr;
    return props ? *props : json::object();
  }
  if (method == "getMasterDetailsProp") {
    Relation relation = RelationOf(args, true);
    const json* section = FindObject(record, relation.section);
    return ValueOrNull(section ? FindObject(*section, relation.partner) : nullptr, relation.prop);
  }
  if (method == "getCommonPropsBulk" || method == "getCommonProp") {
    auto global = m_tables.find(kGlobal);
    const json* common = global == m_tables.end() ? nullptr : FindObject(global->second, kCommon);
    if (method == "getCommonProp") return ValueOrNull(common, TextArg(args, "prop"));
    return Pick(common, args);
  }
  if (method == "getPageTypes") {
    auto pages = record.find(kPages);
    return pages != record.end() && pages->is_array() ? *pages : json::array();
  }
  if (method == "getPagesList") return PagesListOf(record, FlagArg(args, "default"));
  if (method == "getAllPages") {
    json all = json::object();
    for (const auto& [name, data] : m_tables) {
      if (name != kGlobal) all[name] = PagesListOf(data, false);
    }
    return all;
  }
  if (method == "getDefaultPages") {
    json pages = json::object();
    json defaults = PagesListOf(record, true);
    for (const auto& [key, ids] : defaults.items()) pages[key] = ids.front();
    return pages;
  }
  if (method == "getAllPageTypes") {
    json all = json::object();
    for (const auto& [name, data] : m_tables) {
      auto pages = data.find(kPages);
      if (name != kGlobal && pages != data.end() && pages->is_array()) all[name] = *pages;
    }
    return all;
  }
  if (method == "getWelcomeItems") {
    auto items = record.find(kWelcomeItems);
    return items != record.end() && items->is_array() ? *items : json::array();
  }
  // The handlers belong to the controls of designed pages, which only the
  // designer application lays out: the data kept here holds none.
  if (method == "getUsedControlHandlers") return json::object();
  if (method == "buildPage" || method == "buildPreview") {
    return MakeBrenikError("The page \"" + args.value("page", std::string()) +
                           "\" can only be built by the page designer, which is not running.");
  }
  if (method == "getAllPageFields") {
    const json* fields = FindObject(record, kPageFields);
    return fields ? *fields : json::object();
  }
  if (method == "getPageFields") {
    const json* fields = FindObject(record, kPageFields);
    json list = ValueOrNull(fields, TextArg(args, "page"));
    return list.is_array() ? list : json::array();
  }
  return json(json::value_t::discarded);
}

json DesignerDataStore::Write(const std::string& method, const json& args, Touched& touched) {
  const std::string& tableName = TextArg(args, "table");
  auto record = [&](const std::string& name) -> json& {
    touched.insert(name);
    json& data = m_tables[name];
    if (!data.is_object()) data = json::object();
    return data;
  };

  if (method == "setTablePropsBulk") {
    const json& props = ObjectArg(args, "props");
    Merge(ObjectMember(record(tableName), kTable), props);
  } else if (method == "setTableProp") {
    const std::string& prop = TextArg(args, "prop");
    ObjectMember(record(tableName), kTable)[prop] = args.value("value", json());
  } else if (method == "setFieldPropsBulk") {
    const std::string& field = TextArg(args, "field");
    const json& props = ObjectArg(args, "props");
    Merge(ObjectMember(ObjectMember(record(tableName), kFields), field), props);
  } else if (method == "setFieldProp") {
    const std::string& field = TextArg(args, "field");
    const std::string& prop = TextArg(args, "prop");
    ObjectMember(ObjectMember(record(tableName), kFields), field)[prop] = args.value("value", json());
  } else if (method == "setManyFieldsPropsBulk") {
    const json& props = ObjectArg(args, "props");
    for (const auto& [field, values] : props.items()) {
      if (!values.is_object()) throw BadCall{"the properties of the field \"" + field + "\" must be an object"};
    }
    json& fields = ObjectMember(record(tableName), kFields);
    for (const auto& [field, values] : props.items()) Merge(ObjectMember(fields, field), values);
  } else if (method == "setAllFieldsPropsBulk") {
    // The same properties for every field the table holds.
    const json& props = ObjectArg(args, "props");
    json& fields = ObjectMember(record(tableName), kFields);
    for (auto& [field, values] : fields.items()) {
      if (!values.is_object()) values = json::object();
      Merge(values, props);
    }
  } else if (method == "setMasterDetailsPropsBulk") {
    Relation relation = RelationOf(args, false);
    const json& props = ObjectArg(args, "props");
    Merge(ObjectMember(ObjectMember(record(tableName), relation.section), relation.partner), props);
  } else if (method == "setMasterDetailsProp") {
    Relation relation = RelationOf(args, true);
    ObjectMember(ObjectMember(record(tableName), relation.section), relation.partner)[relation.prop] =
        args.value("value", json());
  } else if (method == "setCommonPropsBulk") {
    const json& props = ObjectArg(args, "props");
    Merge(ObjectMember(record(kGlobal), kCommon), props);
  } else if (method == "setCommonProp") {
    const std::string& prop = TextArg(args, "prop");
    ObjectMember(record(kGlobal), kCommon)[prop] = args.value("value", json());
  } else if (method == "setAllPropsBulk") {
    const json& props = ObjectArg(args, "props");
    for (const auto& [name, value] : props.items()) {
      bool fieldSet = name == "allFields" || name == kFields;
      bool objectSet = fieldSet || name == kTable || name == kMaster || name == kDetails;
      if (objectSet && !value.is_object()) throw BadCall{"the member \"" + name + "\" must be an object"};
      if (fieldSet || name == kMaster || name == kDetails) {
        for (const auto& [key, values] : value.items()) {
          if (!values.is_object()) throw BadCall{"the entry \"" + key + "\" of \"" + name + "\" must be an object"};
        }
      }
      if (name == kPages) ArrayOfTextsArg(props, "pages");
    }
    json& data = record(tableName);
    for (const auto& [name, value] : props.items()) {
      if (name == "allFields" || name == kFields) {
        json& fields = ObjectMember(data, kFields);
        for (const auto& [field, values] : value.items()) Merge(ObjectMember(fields, field), values);
      } else if (name == kMaster || name == kDetails) {
        json& section = ObjectMember(data, name);
        for (const auto& [partner, values] : value.items()) Merge(ObjectMember(section, partner), values);
      } else if (name == kTable) {
        Merge(ObjectMember(data, kTable), value);
      } else {
        data[name] = value;
      }
    }
  } else if (method == "applyPropsToAllTables") {
    const json& props = ObjectArg(args, "props");
    for (auto& [name, data] : m_tables) {
      if (name == kGlobal) continue;
      touched.insert(name);
      Merge(ObjectMember(data, kTable), props);
    }
  } else if (method == "setPageTypes") {
    record(tableName)[kPages] = ArrayOfTextsArg(args, "pages");
  } else if (method == "createPage") {
    const std::string& type = TextArg(args, "type");
    json& data = record(tableName);
    json& created = ObjectMember(data, kCreatedPages)[type];
    if (!created.is_array()) created = json::array();
    json taken = PagesListOf(data, false).value(type, json::array());
    std::string id = args.contains("page") ? TextArg(args, "page") : std::string();
    auto isTaken = [&](const std::string& candidate) {
      for (const json& existing : taken) {
        if (existing == candidate) return true;
      }
      return false;
    };
    for (int n = 1; id.empty() || isTaken(id); ++n) id = type + std::to_string(n);
    created.push_back(id);
    return id;
  } else if (method == "setAllPageFields") {
    const json& fields = ObjectArg(args, "pageFields");
    for (const auto& [page, names] : fields.items()) {
      if (!names.is_array()) throw BadCall{"the fields of the page \"" + page + "\" must be an array"};
      for (const json& name : names) {
        if (!name.is_string()) throw BadCall{"the fields of the page \"" + page + "\" must be texts"};
      }
    }
    record(tableName)[kPageFields] = fields;
  } else if (method == "setPageFields") {
    const std::string& page = TextArg(args, "page");
    ObjectMember(record(tableName), kPageFields)[page] = ArrayOfTextsArg(args, "fields");
  } else if (method == "setMenuID") {
    const std::string& page = TextArg(args, "page");
    const std::string& id = TextArg(args, "pageId");
    ObjectMember(ObjectMember(record(tableName), kMenuIds), page)[id] = TextArg(args, "menuId");
  } else if (method == "setGroupFields") {
    record(tableName)[kGroupFields] = ArrayOfTextsArg(args, "groupFields");
  } else if (method == "setPageFieldsLayouts") {
    Merge(ObjectMember(record(tableName), kFieldsLayouts), ObjectArg(args, "fieldsLayouts"));
  } else if (method == "setCodeBasedItems") {
    Merge(ObjectMember(record(tableName), kCodeItems), ObjectArg(args, "items"));
  } else if (method == "setWelcomeItems") {
    auto items = args.find("items");
    if (items == args.end() || !items->is_array()) throw BadCall{"the member \"items\" must be an array"};
    record(tableName)[kWelcomeItems] = *items;
  } else if (method == "setDetailsList") {
    record(tableName)[kDetailsList] = args.value("details", json());
  } else if (method == "addField") {
    const json& description = ObjectArg(args, "field");
    const std::string& field = TextArg(description, "name");
    json& data = record(tableName);
    ObjectMember(ObjectMember(data, kFields), field);
    ObjectMember(data, kFieldInfo)[field] = description;
  } else if (method == "removeField") {
    const std::string& field = TextArg(args, "field");
    json& data = record(tableName);
    ObjectMember(data, kFields).erase(field);
    ObjectMember(data, kFieldInfo).erase(field);
    for (auto& [page, names] : ObjectMember(data, kPageFields).items()) {
      if (!names.is_array()) continue;
      names.erase(std::remove(names.begin(), names.end(), json(field)), names.end());
    }
  } else if (method == "addDetailsTable" || method == "addMasterTable") {
    bool details = method == "addDetailsTable";
    const std::string& partner = TextArg(args, details ? "detailsTable" : "masterTable");
    ObjectMember(ObjectMember(record(tableName), details ? kMaster : kDetails), partner);
  } else if (method == "removeDetailsTable" || method == "removeMasterTable") {
    bool details = method == "removeDetailsTable";
    const std::string& partner = TextArg(args, details ? "detailsTable" : "masterTable");
    ObjectMember(record(tableName), details ? kMaster : kDetails).erase(partner);
  } else if (method == "renameTable" || method == "copyTable") {
    const std::string& newName = TextArg(args, "newtable");
    if (newName.empty()) throw BadCall{"the new name must not be empty"};
    if (newName == tableName) return true;
    json data = record(tableName);
    record(newName) = data;
    if (method == "renameTable") {
      m_tables.erase(tableName);
      for (auto& [name, other] : m_tables) {
        touched.insert(name);
        RenamePartner(other, tableName, newName);
      }
    }
  } else if (method == "deleteTables") {
    for (const json& name : ArrayOfTextsArg(args, "tables")) {
      touched.insert(name.get<std::string>());
      m_tables.erase(name.get<std::string>());
    }
  } else {
    throw BadCall{"the page designer has no such call"};
  }
  return true;
}

void DesignerDataStore::Persist(const Touched& touched) {
  if (touched.empty()) return;
  std::lock_guard storeLock(m_storeMutex);
  if (!m_db) return;
  for (const std::string& name : touched) {
    std::string text;
    bool present = false;
    {
      std::shared_lock lock(m_mutex);
      auto it = m_tables.find(name);
      if (it != m_tables.end()) {
        present = true;
        text = it->second.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      }
    }
    CString error;
    bool ok = present ? m_db->Save(name, text, error) : m_db->Remove(name, error);
    if (!ok) m_strLastStoreError = error;
  }
}
