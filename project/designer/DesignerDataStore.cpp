// The in-process page designer data and its named calls.
#include "project/designer/DesignerDataStore.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "project/Workspace.h"
#include "project/designer/DesignerDefaults.h"
#include "project/designer/DesignerPageRenderer.h"
#include "project/designer/DesignerSession.h"
#include "project/tables/PageTypes.h"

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

// The texts of an array; the elements of another type are left out.
json TextsOf(const json& array) {
  json texts = json::array();
  if (!array.is_array()) return texts;
  for (const json& element : array) {
    if (element.is_string()) texts.push_back(element);
  }
  return texts;
}

// The page-type keys of a record, in the order they are stored.
json PageTypesOf(const json& record) {
  auto pages = record.find(kPages);
  return pages == record.end() ? json::array() : TextsOf(*pages);
}

// The stored array under a member, elements as they are (the caller's
// reading reports elements of another type); an empty one when the member
// holds no array.
json ArrayOrEmpty(const json* object, const std::string& name) {
  json value = ValueOrNull(object, name);
  return value.is_array() ? value : json::array();
}

// The page-type keys held for a table and the page ids of each key: the
// default page of a key has the key as its id.
json PagesListOf(const json& record, bool defaultOnly) {
  json list = json::object();
  const json* created = FindObject(record, kCreatedPages);
  for (const json& key : PageTypesOf(record)) {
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

// The page types that have pages of their own to build: the keys of the
// type set such as "delete", "copy" or "view-pdf" switch a feature of
// another page.
bool IsBuiltPageKey(const std::string& key) {
  project::PageType type = project::PageKeyToPageType(FromUtf8String(key));
  if (type == 0 || type == 13 || project::IsTabPageType(type)) return false;
  return project::IsValidPageType(type) || (type >= 2 && type <= 5) || type == 21;
}

// A flag among a table's settings: a boolean, or an integer read as non-zero;
// any other value is the reader's default, false.
bool SettingFlag(const json* props, const char* name) {
  if (!props) return false;
  auto it = props->find(name);
  if (it == props->end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number_integer()) return it->get<long long>() != 0;
  return false;
}

// A field's page flags written follow onto the page-field lists: on appends
// the field to the page's list when missing, off removes it.
void FollowFieldFlags(json& record, const std::string& field, const json& props) {
  if (!props.is_object()) return;
  for (const auto& [name, value] : props.items()) {
    const char* page = designerDefaults::PageOfFieldFlag(name);
    std::optional<bool> on = designerDefaults::ReadFlag(value);
    if (!page || !on) continue;
    json& list = ObjectMember(record, kPageFields)[page];
    if (!list.is_array()) list = json::array();
    auto at = std::find(list.begin(), list.end(), json(field));
    if (*on && at == list.end()) list.push_back(field);
    if (!*on && at != list.end()) list.erase(at);
  }
}

// The table switches written follow onto the page-type set, the same way.
void FollowSwitches(json& record, const json& props) {
  if (!props.is_object()) return;
  for (const auto& [name, value] : props.items()) {
    const char* key = designerDefaults::PageTypeOfSwitch(name);
    std::optional<bool> on = designerDefaults::ReadFlag(value);
    if (!key || !on) continue;
    json& pages = record[kPages];
    if (!pages.is_array()) pages = json::array();
    auto at = std::find(pages.begin(), pages.end(), json(key));
    if (*on && at == pages.end()) pages.push_back(key);
    if (!*on && at != pages.end()) pages.erase(at);
  }
}

// Whether two names of files or folders are the same place: both as this
// system finds them, made absolute and normal, without a trailing separator.
bool SameFile(const CString& a, const CString& b) {
  auto place = [](const CString& name) -> std::optional<std::filesystem::path> {
    std::optional<std::string> native = platform::ResolveNativePath(name);
    if (!native || native->empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(*native, error);
    if (error) return std::nullopt;
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();
    return path;
  };
  std::optional<std::filesystem::path> first = place(a);
  std::optional<std::filesystem::path> second = place(b);
  return first && second && *first == *second;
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

DesignerDataStore::~DesignerDataStore() { DesignerSession::Close(this); }

project::IWorkspace* DesignerDataStore::GetWorkspace() const {
  std::shared_lock lock(m_mutex);
  return m_pWorkspace;
}

json DesignerDataStore::OpenProject(const json& config) {
  project::IWorkspace* workspace = GetWorkspace();
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  if (!open) return MakeBrenikError("The page designer was asked to open a project, but none is open.");
  auto baseDir = config.is_object() ? config.find("baseDir") : config.end();
  if (!config.is_object() || baseDir == config.end() || !baseDir->is_string()) {
    return MakeBrenikError("The page designer needs the project's working folder as \"baseDir\".");
  }
  // The designer writes below its base folder: only the project's own will do.
  if (!SameFile(FromUtf8String(baseDir->get<std::string>()), open->GetTmpFolder().GetText())) {
    return MakeBrenikError("The folder \"" + baseDir->get<std::string>() +
                           "\" is not the working folder of the open project.");
  }
  DesignerSession::Open(this, workspace);
  return true;
}

json DesignerDataStore::CloseProject(const json&) {
  DesignerSession::Close(this);
  return true;
}

json DesignerDataStore::ReloadDesigner(const json&) { return true; }

json DesignerDataStore::CopyPagesDb(const json& args) {
  auto fileName = args.is_object() ? args.find("fileName") : args.end();
  if (!args.is_object() || fileName == args.end() || !fileName->is_string()) return false;
  const CString asked = FromUtf8String(fileName->get<std::string>());
  project::IWorkspace* workspace = GetWorkspace();
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  std::lock_guard storeLock(m_storeMutex);
  if (!m_db) return false;
  // Only the page store itself is copied, and only into a new temporary file.
  bool known = SameFile(asked, m_db->GetPath());
  if (!known && open) {
    known = SameFile(asked, (open->GetProjectFolder() + RelativePath(u"subversion/PAGES.sqlite")).GetText());
  }
  if (!known) return false;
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
  // The menus themselves live in the project file; the store keeps only the
  // menu id of each page, which "renameMenus" follows.
  for (const char* notice : {"wz", "free", "flush", "flushAll", "freeAll", "refreshTableInfo", "refreshAllLabels",
                             "refreshTableLabels", "refreshCommonData", "removeTables", "restoreTables",
                             "addMenuTable", "removeMenuTable", "renameMenuTable", "addTemplateMenu",
                             "disableTemplateMenu"}) {
    if (method == notice) return true;
  }
  // Business templates keep no pages of their own here.
  if (method == "preparePagesForBT") return json::object();
  if (method == "buildPage" || method == "buildPreview") return BuildPage(method, args);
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
  // Writes pass by without the work of a reader's record.
  static const std::set<std::string> kReads = {
      "getActivePages", "pdfused", "getAllPages", "getAllPageTypes", "getTablePropsBulk", "getTableProp",
      "getFieldPropsBulk", "getFieldProp", "getAllFieldsPropsBulk", "getMasterPropsBulk", "getDetailsPropsBulk",
      "getMasterDetailsProp", "getCommonPropsBulk", "getCommonProp", "getPageTypes", "getPagesList",
      "getDefaultPages", "getWelcomeItems", "getUsedControlHandlers", "getAllPageFields", "getPageFields"};
  if (!kReads.count(method)) return json(json::value_t::discarded);
  std::shared_lock lock(m_mutex);
  const pugi::xml_node tables = designerDefaults::TablesElement(m_pWorkspace);
  // The calls about the whole project name no table.
  if (method == "getActivePages") {
    json active = json::array();
    std::vector<std::string> names = DesignerTables(tables);
    names.push_back(kGlobal);
    for (const std::string& name : names) {
      json scratch;
      const json& record = RecordOf(name, tables, designerDefaults::kPageTypes, scratch);
      json list = PagesListOf(record, false);
      for (const json& key : PageTypesOf(record)) {
        const std::string& page = key.get_ref<const std::string&>();
        if (!IsBuiltPageKey(page)) continue;
        for (const json& id : list[page]) active.push_back({{"table", name}, {"page", page}, {"pageId", id}});
      }
    }
    return active;
  }
  if (method == "pdfused") {
    for (const std::string& name : DesignerTables(tables)) {
      json scratch;
      const json& record = RecordOf(name, tables, designerDefaults::kSettings | designerDefaults::kPageTypes, scratch);
      json types = PageTypesOf(record);
      auto has = [&](const char* key) { return std::find(types.begin(), types.end(), json(key)) != types.end(); };
      const json* props = FindObject(record, kTable);
      if ((has("view") && SettingFlag(props, "ViewPagePDF")) || (has("print") && SettingFlag(props, "PrinterPagePDF"))) {
        return true;
      }
    }
    return false;
  }
  if (method == "getAllPages" || method == "getAllPageTypes") {
    bool lists = method == "getAllPages";
    json all = json::object();
    // The tables' pages: the project-wide ones are asked of "<global>" itself.
    std::vector<std::string> names = designerDefaults::ProjectTableNames(tables);
    for (const auto& [name, data] : m_tables) names.push_back(name);
    for (const std::string& name : names) {
      if (all.contains(name) || name == kGlobal) continue;
      json scratch;
      const json& record = RecordOf(name, tables, designerDefaults::kPageTypes, scratch);
      all[name] = lists ? PagesListOf(record, false) : PageTypesOf(record);
    }
    return all;
  }

  const std::string& tableName = TextArg(args, "table");
  // Only the part of the defaults the call reads is made.
  unsigned parts = 0;
  if (method == "getTablePropsBulk" || method == "getTableProp") parts = designerDefaults::kSettings;
  if (method == "getPageTypes" || method == "getPagesList" || method == "getDefaultPages") {
    parts = designerDefaults::kPageTypes;
  }
  if (method == "getAllPageFields" || method == "getPageFields") parts = designerDefaults::kPageFields;
  json scratch;
  const json& record = RecordOf(tableName, tables, parts, scratch);

  if (method == "getTablePropsBulk") return Pick(FindObject(record, kTable), args);
  if (method == "getTableProp") return ValueOrNull(FindObject(record, kTable), TextArg(args, "prop"));
  if (method == "getFieldPropsBulk") {
    const json* fields = FindObject(record, kFields);
    const json* field = fields ? FindObject(*fields, TextArg(args, "field")) : nullptr;
    return field ? *field : json::object();
  }
  if (method == "getFieldProp") {
    const std::string& name = TextArg(args, "field");
    const std::string& prop = TextArg(args, "prop");
    const json* fields = FindObject(record, kFields);
    return ValueOrNull(fields ? FindObject(*fields, name) : nullptr, prop);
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
  if (method == "getPageTypes") return PageTypesOf(record);
  if (method == "getPagesList") return PagesListOf(record, FlagArg(args, "default"));
  if (method == "getDefaultPages") {
    json pages = json::object();
    json defaults = PagesListOf(record, true);
    for (const auto& [key, ids] : defaults.items()) pages[key] = ids.front();
    return pages;
  }
  if (method == "getWelcomeItems") {
    auto items = record.find(kWelcomeItems);
    return items != record.end() && items->is_array() ? *items : json::array();
  }
  // The handlers belong to the controls of designed pages, which only the
  // designer application lays out: the data kept here holds none.
  if (method == "getUsedControlHandlers") return json::object();
  if (method == "getAllPageFields") {
    // Entries as stored: the proxy reads them and reports one of another type.
    const json* fields = FindObject(record, kPageFields);
    return fields ? *fields : json::object();
  }
  if (method == "getPageFields") return ArrayOrEmpty(FindObject(record, kPageFields), TextArg(args, "page"));
  return json(json::value_t::discarded);
}

json DesignerDataStore::BuildPage(const std::string& method, const json& args) {
  auto page = args.is_object() ? args.find("page") : args.end();
  std::string name = page != args.end() && page->is_string() ? page->get<std::string>() : std::string();
  DesignerPageRenderer* renderer = GetDesignerPageRenderer();
  if (!renderer) {
    return MakeBrenikError("The page \"" + name + "\" can only be built by the page designer, which is not running.");
  }
  if (!args.is_object()) return MakeBrenikError("The designer call \"" + method + "\" needs an object of arguments.");
  // Without the store's lock: the renderer reads the pages through the store.
  json answer;
  try {
    answer = renderer->BuildPage(GetWorkspace(), args);
  } catch (const std::exception& e) {
    return MakeBrenikError("The page \"" + name + "\" could not be built: " + e.what());
  }
  if (method == "buildPreview") {
    auto html = answer.is_object() ? answer.find("html") : answer.end();
    if (answer.is_object() && html != answer.end() && html->is_string()) return *html;
  }
  return answer;
}

const json& DesignerDataStore::RecordOf(const std::string& name, pugi::xml_node tables, unsigned parts,
                                       json& scratch) const {
  static const json empty = json::object();
  auto found = m_tables.find(name);
  const json& stored = found != m_tables.end() && found->second.is_object() ? found->second : empty;
  unsigned missing = 0;
  for (designerDefaults::Part part : {designerDefaults::kSettings, designerDefaults::kPageTypes,
                                      designerDefaults::kPageFields}) {
    if (!(parts & part)) continue;
    auto member = stored.find(designerDefaults::PartMember(part));
    bool usable = member != stored.end() && (part == designerDefaults::kPageTypes ? member->is_array()
                                                                                   : member->is_object());
    if (!usable) missing |= part;
  }
  if (!missing) return stored;
  json defaults = designerDefaults::DefaultRecord(tables, name, missing);
  if (!defaults.is_object()) return stored;
  scratch = stored;
  for (auto& [member, value] : defaults.items()) scratch[member] = std::move(value);
  return scratch;
}

std::vector<std::string> DesignerDataStore::DesignerTables(pugi::xml_node tables) const {
  if (tables) return designerDefaults::ProjectTableNames(tables);
  std::vector<std::string> names;
  for (const auto& [name, data] : m_tables) {
    if (name != kGlobal) names.push_back(name);
  }
  return names;
}

json DesignerDataStore::Write(const std::string& method, const json& args, Touched& touched) {
  const std::string& tableName = TextArg(args, "table");
  const pugi::xml_node tables = designerDefaults::TablesElement(m_pWorkspace);
  // A table's defaults become its stored data with the first change.
  auto record = [&](const std::string& name) -> json& {
    touched.insert(name);
    auto found = m_tables.find(name);
    if (found == m_tables.end()) {
      json seeded = designerDefaults::DefaultRecord(tables, name);
      found = m_tables.emplace(name, seeded.is_object() ? std::move(seeded) : json::object()).first;
    }
    if (!found->second.is_object()) found->second = json::object();
    return found->second;
  };

  if (method == "setTablePropsBulk") {
    const json& props = ObjectArg(args, "props");
    json& data = record(tableName);
    Merge(ObjectMember(data, kTable), props);
    FollowSwitches(data, props);
  } else if (method == "setTableProp") {
    const std::string& prop = TextArg(args, "prop");
    json& data = record(tableName);
    ObjectMember(data, kTable)[prop] = args.value("value", json());
    FollowSwitches(data, json{{prop, args.value("value", json())}});
  } else if (method == "setFieldPropsBulk") {
    const std::string& field = TextArg(args, "field");
    const json& props = ObjectArg(args, "props");
    json& data = record(tableName);
    Merge(ObjectMember(ObjectMember(data, kFields), field), props);
    FollowFieldFlags(data, field, props);
  } else if (method == "setFieldProp") {
    const std::string& field = TextArg(args, "field");
    const std::string& prop = TextArg(args, "prop");
    json& data = record(tableName);
    ObjectMember(ObjectMember(data, kFields), field)[prop] = args.value("value", json());
    FollowFieldFlags(data, field, json{{prop, args.value("value", json())}});
  } else if (method == "setManyFieldsPropsBulk") {
    const json& props = ObjectArg(args, "props");
    for (const auto& [field, values] : props.items()) {
      if (!values.is_object()) throw BadCall{"the properties of the field \"" + field + "\" must be an object"};
    }
    json& data = record(tableName);
    json& fields = ObjectMember(data, kFields);
    for (const auto& [field, values] : props.items()) {
      Merge(ObjectMember(fields, field), values);
      FollowFieldFlags(data, field, values);
    }
  } else if (method == "setAllFieldsPropsBulk") {
    // The same properties for every field the table holds.
    const json& props = ObjectArg(args, "props");
    json& data = record(tableName);
    json& fields = ObjectMember(data, kFields);
    for (auto& [field, values] : fields.items()) {
      if (!values.is_object()) values = json::object();
      Merge(values, props);
      FollowFieldFlags(data, field, props);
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
        for (const auto& [field, values] : value.items()) {
          Merge(ObjectMember(fields, field), values);
          FollowFieldFlags(data, field, values);
        }
      } else if (name == kMaster || name == kDetails) {
        json& section = ObjectMember(data, name);
        for (const auto& [partner, values] : value.items()) Merge(ObjectMember(section, partner), values);
      } else if (name == kTable) {
        Merge(ObjectMember(data, kTable), value);
        FollowSwitches(data, value);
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
  } else if (method == "renameDetailsTable" || method == "renameMasterTable") {
    bool details = method == "renameDetailsTable";
    const std::string& oldName = TextArg(args, details ? "oldDetailsTable" : "oldMasterTable");
    const std::string& newName = TextArg(args, details ? "newDetailsTable" : "newMasterTable");
    if (newName.empty()) throw BadCall{"the new name must not be empty"};
    json& section = ObjectMember(record(tableName), details ? kMaster : kDetails);
    auto partner = section.find(oldName);
    if (partner != section.end() && oldName != newName) {
      json moved = std::move(*partner);
      section.erase(partner);
      section[newName] = std::move(moved);
    }
  } else if (method == "renameChartItemTable") {
    // A chart table added in place of another takes over that table's data.
    const std::string& oldName = TextArg(args, "oldname");
    const std::string& newName = TextArg(args, "newname");
    if (newName.empty()) throw BadCall{"the new name must not be empty"};
    auto old = m_tables.find(oldName);
    if (old != m_tables.end() && oldName != newName && !m_tables.count(newName)) {
      touched.insert(newName);
      m_tables[newName] = old->second;
    }
  } else if (method == "renameMenus") {
    // Every member but "table" maps an old menu name to its new one.
    std::map<std::string, std::string> renamed;
    for (const auto& [oldName, newName] : args.items()) {
      if (oldName == "table") continue;
      if (!newName.is_string()) throw BadCall{"the new name of the menu \"" + oldName + "\" must be a text"};
      renamed[oldName] = newName.get<std::string>();
    }
    for (auto& [name, data] : m_tables) {
      auto menuIds = data.is_object() ? data.find(kMenuIds) : data.end();
      if (menuIds == data.end() || !menuIds->is_object()) continue;
      for (auto& [page, ids] : menuIds->items()) {
        if (!ids.is_object()) continue;
        for (auto& [id, menu] : ids.items()) {
          if (!menu.is_string()) continue;
          auto to = renamed.find(menu.get<std::string>());
          if (to == renamed.end()) continue;
          menu = to->second;
          touched.insert(name);
        }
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
