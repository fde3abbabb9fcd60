// The designer's project-wide answers: security, languages, code items,
// captions, default layouts, page templates and menus, read straight from
// the project document. Nothing here writes: the build reads the same
// answers while its workers share the document.
#include "builder/designer/ProjectFetcher.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "builder/designer/LangFetcher.h"
#include "foundation/text/IntegerText.h"
#include "db/description/DatabaseInfo.h"
#include "foundation/files/FileSystemHelpers.h"
#include "platform/FileSystem.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/builder/Menus.h"
#include "project/builder/SecuritySettings.h"
#include "project/builder/SubVersions.h"
#include "project/items/EventHandlers.h"
#include "project/items/ScriptBuilder.h"
#include "project/properties/MultilanguageString.h"
#include "project/properties/PropertyStringPair.h"

namespace {

using designerReading::BuilderOf;
using designerReading::ForEachItem;
using designerReading::Text;
using nlohmann::json;

// The menu item that opens the web reports carries this marker as its table.
constexpr const char16_t* kWebReportsTable = u"{C3EB01CF-3092-4F5F-85AB-6E9190B60D5C}";

CString ChildText(pugi::xml_node element, const char* name) { return FromUtf8String(element.child(name).child_value()); }

std::string Utf8(const CString& text) { return ToUtf8String(text); }

MultilanguageString ReadMultilanguage(pugi::xml_node element) {
  MultilanguageString value;
  if (element) value.ReadXml(element);
  return value;
}

// ---- Menus, in their stored form: "MenuNode" items numbered by "id" and
// linked by "parent" ----

enum MenuNodeType { kGroup = 0, kSeparator = 1, kLeaf = 2 };
enum MenuLinkType { kInternal = 0, kExternal = 1, kNone = 2 };

int EnumValue(const CString& text, std::initializer_list<const char16_t*> names) {
  int index = 0;
  for (const char16_t* name : names) {
    if (text == name) return index;
    ++index;
  }
  return 0;
}

struct MenuItem {
  int type = kGroup;
  int linkType = kNone;
  CString style, href, params, pageType, pageId, table, color, iconName;
  int iconType = 0;
  int showIcon = 1;
  MultilanguageString name, comments;
  std::vector<const MenuItem*> children;
};

MenuItem ReadMenuItem(pugi::xml_node element) {
  MenuItem item;
  item.type = EnumValue(ChildText(element, "type"), {u"Group", u"Separator", u"Leaf"});
  item.linkType = EnumValue(ChildText(element, "linkType"), {u"Internal", u"External", u"None"});
  item.style = ChildText(element, "style");
  item.href = ChildText(element, "href");
  item.params = ChildText(element, "params");
  const CString pageType = ChildText(element, "pageType");
  if (pageType == u"Report Print") {
    item.pageType = u"rprint";
  } else if (pageType == u"WebReports") {
    item.pageType = pageType;
  } else {
    item.pageType = pageType;
    item.pageType.MakeLower();
  }
  item.pageId = ChildText(element, "pageId");
  item.table = ChildText(element, "table");
  item.color = ChildText(element, "color");
  item.iconName = ChildText(element, "iconName");
  item.iconType = ReadLeadingInt(ChildText(element, "iconType").view());
  item.showIcon = ReadLeadingInt(ChildText(element, "nShowIcon").view());
  if (item.showIcon == 0) item.showIcon = 1;
  item.name = ReadMultilanguage(element.child("name"));
  item.comments = ReadMultilanguage(element.child("comments"));
  return item;
}

// A menu's items linked into a tree under the root (number 0). Items whose
// parent is missing, or that only reach each other in a cycle, are left out;
// so are items deeper than any menu shows, since the answer is written
// recursively and a project file could chain items without end.
class MenuTree {
 public:
  explicit MenuTree(pugi::xml_node menuNodes) {
    std::map<int, std::pair<MenuItem, int>> byNumber;
    for (pugi::xml_node element : menuNodes.children("MenuNode")) {
      byNumber[ReadLeadingInt(ChildText(element, "id").view())] = {ReadMenuItem(element),
                                                                    ReadLeadingInt(ChildText(element, "parent").view())};
    }
    if (!byNumber.count(0)) {
      MenuItem root;
      root.name = MultilanguageString(u"root", MultilanguageString::kLiteral);
      byNumber[0] = {root, -1};
    }
    for (auto& [number, entry] : byNumber) m_items[number] = std::make_unique<MenuItem>(std::move(entry.first));
    std::map<int, std::vector<int>> childrenOf;
    for (const auto& [number, entry] : byNumber) {
      if (number != 0 && entry.second != number) childrenOf[entry.second].push_back(number);
    }
    // From the root down, each item once: a cycle can never be reached.
    std::vector<std::pair<int, int>> pending{{0, 0}};
    while (!pending.empty()) {
      const auto [parent, depth] = pending.back();
      pending.pop_back();
      if (depth >= kMaxMenuDepth) continue;
      for (int child : childrenOf[parent]) {
        m_items[parent]->children.push_back(m_items[child].get());
        pending.emplace_back(child, depth + 1);
      }
    }
  }
  const MenuItem& Root() const { return *m_items.at(0); }

  static constexpr int kMaxMenuDepth = 64;

 private:
  std::map<int, std::unique_ptr<MenuItem>> m_items;
};

}  // namespace

// ---- The project object ----

json ProjectFetcher::ExportProject() {
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  if (!builder) return json::object();
  CRegistration* registration = builder->GetRegistration();
  auto registrationFlag = [&](const PropertyName& key) { return registration && registration->GetBool(key); };

  const int loginMethod = builder->GetLoginMethod();
  const bool newUserPage = registrationFlag(CRegistration::Key::m_bNewUserPage);
  const bool remindPassword = registrationFlag(CRegistration::Key::m_bRemindPwdPage);
  const CString emailField =
      registration ? registration->GetString(CRegistration::Key::m_strUserEmailField) : CString();
  json required = json::object();
  if (newUserPage) {
    required[Utf8(builder->Get_m_strUserNameField())] = true;
    required[Utf8(builder->GetPasswordField())] = true;
    if (remindPassword || registrationFlag(CRegistration::Key::m_bNotifyUser)) required[Utf8(emailField)] = true;
  }
  json security{
      {"type", builder->GetCreateLoginPage() ? loginMethod : -1},
      {"changePassword", registrationFlag(CRegistration::Key::m_bChangePwdPage)},
      {"remindPassword", remindPassword},
      {"registerPage", newUserPage},
      {"dynamicPermissions", builder->GetDynamicPermissions()},
      {"loginFormType", loginMethod == -1 ? CScriptBuilder::kNoLoginForm : builder->GetLoginForm()},
      {"requiredRegisterFields", std::move(required)},
      {"usersTable", Utf8(builder->GetLoginTableName())},
      {"usernameField", Utf8(builder->Get_m_strUserNameField())},
      {"passwordField", Utf8(builder->GetPasswordField())},
      {"activateUser", registrationFlag(CRegistration::Key::m_bSendActivationLink)},
      {"displaynameField", Utf8(builder->GetString(CScriptBuilder::Key::m_strDisplayNameField))},
      {"useremailField", Utf8(emailField)},
  };

  LangFetcher languages(m_pWorkspace);
  const std::vector<CString> names = languages.GetProjectLanguages();
  json languageNames = json::array();
  for (const CString& name : names) languageNames.push_back(Utf8(name));
  return json{
      {"security", std::move(security)},
      {"defaultLanguage", Utf8(languages.GetMainLanguage())},
      {"multilanguage", names.size() > 1},
      {"languages", std::move(languageNames)},
      {"customButtons", ExportCodeItems({u"EVENT_BUTTON"})},
      {"eventCaptions", ExportEventCaptions()},
      {"defaultLayouts", ExportDefaultLayouts()},
      {"settingsTable", Utf8(builder->GetSavedSearchesTable())},
      {"ext", "php"},
  };
}

// ---- Code items and captions ----

json ProjectFetcher::ExportCodeItems(const std::set<CString>& eventIds) {
  static const std::map<CString, std::string> kItemTypes{
      {u"EVENT_BUTTON", "custom_button"}, {u"EVENT_MAP", "map"}, {u"EVENT_ONSCREEN", "snippet"}};
  json items = json::array();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  events::CHandlerArray* handlers = builder ? builder->GetControlHandlers() : nullptr;
  if (!handlers) return items;
  ForEachItem(handlers->GetNodeAddress(), [&](pugi::xml_node handler) {
    const CString eventId = Text(handler, events::CEventHandler::Key::m_strEventID);
    if (!eventIds.count(eventId)) return;
    // A code item never carries a label reference: the designer gets the
    // label's text. Only the answer changes; the project keeps its label.
    MultilanguageString caption =
        ReadMultilanguage(project::FindChildElement(handler, events::CEventHandler::Key::m_caption));
    if (caption.IsCustomLabel()) {
      caption = MultilanguageString(caption.GetDisplayText(m_pWorkspace), MultilanguageString::kLiteral);
    }
    const auto type = kItemTypes.find(eventId);
    items.push_back(json{{"type", type == kItemTypes.end() ? std::string() : type->second},
                         {"label", caption.ToJson()},
                         {"eventId", Utf8(Text(handler, events::CEventHandler::Key::m_strName))}});
  });
  return items;
}

json ProjectFetcher::ExportEventCaptions() {
  json captions = json::object();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  events::CHandlerArray* handlers = builder ? builder->GetControlHandlers() : nullptr;
  if (!handlers) return captions;
  ForEachItem(handlers->GetNodeAddress(), [&](pugi::xml_node handler) {
    const MultilanguageString caption =
        ReadMultilanguage(project::FindChildElement(handler, events::CEventHandler::Key::m_caption));
    captions[Utf8(Text(handler, events::CEventHandler::Key::m_strName))] = Utf8(caption.GetDisplayText(m_pWorkspace));
  });
  return captions;
}

json ProjectFetcher::ExportDefaultLayouts() {
  json layouts = json::object();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  if (!builder) return layouts;
  ForEachItem(project::FindChildElement(builder->GetNodeAddress(), CScriptBuilder::Key::m_defaultLayouts),
              [&](pugi::xml_node pair) {
                layouts[Utf8(Text(pair, project::PropertyStringPair::Key::m_strKey))] =
                    Utf8(Text(pair, project::PropertyStringPair::Key::m_strValue));
              });
  return layouts;
}

// ---- Page templates ----

json ProjectFetcher::ExportPageTemplates(bool asFilePaths) {
  static const CString kPageTemplates[] = {u"headers.htm"};
  json templates = json::object();
  project::Workspace* open = m_pWorkspace ? m_pWorkspace->GetWorkspace() : nullptr;
  SubVersionManager* versions = open ? open->GetSubVersionManager() : nullptr;
  if (!versions) return templates;
  const pugi::xml_node records = project::FindChildElement(versions->GetNodeAddress(), SubVersionManager::Key::m_customFiles);
  for (const CString& name : kPageTemplates) {
    // A record whose copy went names nothing. The lookups of the sub-version
    // manager would add the list or drop such a record; this answer writes
    // nothing, so it reads the records and the disk itself.
    bool recorded = false;
    ForEachItem(records, [&](pugi::xml_node record) {
      recorded = recorded || Text(record, CCustomFile::Key::m_name).CompareNoCase(name) == 0;
    });
    if (!recorded) continue;
    const AbsolutePath path = versions->GetCustomPagePath(name, false, false);
    if (path.IsEmpty() || !FileExists(path.GetText())) continue;
    if (asFilePaths) {
      templates[Utf8(name)] = Utf8(path.GetText());
      continue;
    }
    // The tick count of the moment, as the designer's cache breaker: a
    // 32-bit millisecond counter written signed.
    const auto ticks = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    templates[Utf8(name)] =
        Utf8(FormatString(u"/pd/pagetemplates/%s?tc=%d", name.GetString(), static_cast<std::int32_t>(ticks)));
  }
  return templates;
}

// ---- Menus ----

namespace {

json MenuItemJson(const MenuItem& item, LangFetcher& labels, const CString& mainLanguage) {
  json result{
      {"group", item.type == kGroup},
      {"table", Utf8(item.table)},
      {"page", Utf8(item.pageType)},
      {"pageId", Utf8(item.pageId)},
      {"url", item.linkType == kInternal ? std::string() : Utf8(item.href)},
      {"linkParams", Utf8(item.params)},
      {"showIcon", item.showIcon},
      {"customCSS", Utf8(item.style)},
  };
  if (!item.color.IsEmpty()) result["color"] = "#" + Utf8(item.color);
  if (item.iconType == 1) {
    result["icon"] = json{{"file", Utf8(item.iconName)}};
  } else if (item.iconType == 2) {
    result["icon"] = json{{"glyph", Utf8(item.iconName.GetLength() > 10 ? item.iconName.Mid(10) : CString())}};
  } else {
    result["icon"] = nullptr;
  }
  if (item.table == kWebReportsTable) return result;
  MultilanguageString text = item.name;
  if (text.IsEmpty() && item.linkType == kInternal) {
    const json caption = labels.ExportTableLabels(item.table, mainLanguage)["caption"];
    text = MultilanguageString(FromUtf8String(caption.get<std::string>()), MultilanguageString::kLiteral);
  }
  result["comments"] = item.comments.ToJson();
  result["text"] = text.ToJson();
  return result;
}

json MenuTreeJson(const MenuItem& item, LangFetcher& labels, const CString& mainLanguage) {
  json result = MenuItemJson(item, labels, mainLanguage);
  json children = json::array();
  for (const MenuItem* child : item.children) {
    json childJson = MenuTreeJson(*child, labels, mainLanguage);
    if (!childJson.empty()) children.push_back(std::move(childJson));
  }
  result["items"] = std::move(children);
  return result;
}

}  // namespace

namespace {

// The element of a project menu of exactly that name; null when none.
pugi::xml_node FindProjectMenu(CScriptBuilder& builder, const CString& menuId) {
  pugi::xml_node found;
  ForEachItem(project::FindChildElement(builder.GetNodeAddress(), CScriptBuilder::Key::m_arrProjectMenus),
              [&](pugi::xml_node container) {
                if (!found && Text(container, menu::MenuContainer::Key::m_strMenuName) == menuId) found = container;
              });
  return found;
}

void CollectMenuItems(const MenuItem& parent, LangFetcher& labels, const CString& mainLanguage, json& list) {
  for (const MenuItem* child : parent.children) {
    list.push_back(MenuItemJson(*child, labels, mainLanguage));
    CollectMenuItems(*child, labels, mainLanguage, list);
  }
}

}  // namespace

json ProjectFetcher::ExportMenu(const CString& menuId) {
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  if (!builder) return nullptr;
  pugi::xml_node nodes;
  bool inlineMenu = true;
  if (menuId == menu::kMainMenuName) {
    nodes = builder->GetNodeAddress().child("MenuNodes");
    inlineMenu = builder->GetBool(CScriptBuilder::Key::InlineMenu);
  } else {
    const pugi::xml_node found = FindProjectMenu(*builder, menuId);
    if (!found) return nullptr;
    nodes = found.child("MenuNodes");
    // The flag's default is on: a menu stored without it is tree-like.
    const pugi::xml_node flag = project::FindChildElement(found, menu::MenuContainer::Key::InlineMenu);
    inlineMenu = !flag || ReadLeadingInt(FromUtf8String(flag.child_value()).view()) != 0;
  }
  LangFetcher labels(m_pWorkspace);
  const MenuTree tree(nodes);
  return json{{"inline", inlineMenu}, {"items", MenuTreeJson(tree.Root(), labels, labels.GetMainLanguage())}};
}

json ProjectFetcher::ExportMenus() {
  json menus = json::object();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  if (!builder) return menus;
  menus["main"] = ExportMenu(menu::kMainMenuName);
  ForEachItem(project::FindChildElement(builder->GetNodeAddress(), CScriptBuilder::Key::m_arrProjectMenus),
              [&](pugi::xml_node container) {
                const CString name = Text(container, menu::MenuContainer::Key::m_strMenuName);
                json one = ExportMenu(name);
                if (!one.is_null()) menus[Utf8(name)] = std::move(one);
              });
  return menus;
}

json ProjectFetcher::ExportMenuItemList() {
  json list = json::array();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  if (!builder) return list;
  LangFetcher labels(m_pWorkspace);
  const MenuTree tree(FindProjectMenu(*builder, u"welcome_page").child("MenuNodes"));
  CollectMenuItems(tree.Root(), labels, labels.GetMainLanguage(), list);
  return list;
}

// ---- Images ----

json ProjectFetcher::ListImages() {
  json pictures = json::array();
  project::Workspace* open = m_pWorkspace ? m_pWorkspace->GetWorkspace() : nullptr;
  if (!open) return pictures;
  const AbsolutePath folder = open->GetFilesFolder() + RelativePath(u"images");
  std::vector<platform::FileInfo> entries;
  if (folder.IsEmpty() || !platform::ListFolder(folder.GetText(), CString(), entries)) return pictures;
  std::set<CString> names;
  for (const platform::FileInfo& entry : entries) {
    if (!entry.isRegular) continue;
    const int dot = entry.name.ReverseFind(u'.');
    const CString extension = dot < 0 ? CString() : entry.name.Mid(dot + 1);
    for (const char16_t* wanted : {u"jpg", u"jpeg", u"png", u"bmp", u"gif"}) {
      if (extension.CompareNoCase(wanted) == 0) names.insert(entry.name);
    }
  }
  for (const CString& name : names) {
    pictures.push_back(json{{"name", Utf8(name)}, {"path", Utf8(CString(u"project\\files\\images\\") + name)}});
  }
  return pictures;
}

// ---- Settings tables ----

json ProjectFetcher::ListSettingsTables() {
  json names = json::array();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  if (!builder) return names;
  const CString current = builder->GetSavedSearchesTable();
  auto* database =
      dynamic_cast<DatabaseInfo*>(project::CWorkSpaceItem(m_pWorkspace).FindConnection(builder->GetSavedSearchesConnectionID()));
  std::vector<CString> tables;
  if (!database || !database->ListTableNames(tables, true)) return names;
  static const CString kSuffix = u"settings";
  for (const CString& table : tables) {
    const bool suffix = table.GetLength() >= kSuffix.GetLength() &&
                        table.Right(kSuffix.GetLength()).CompareNoCase(kSuffix) == 0;
    if (suffix || table == current) names.push_back(Utf8(table));
  }
  return names;
}

// ---- Requests ----

json ProjectFetcher::Get(const nlohmann::json& request) {
  CString name;
  if (request.is_object()) {
    const auto member = request.find("name");
    if (member != request.end() && member->is_string()) name = FromUtf8String(member->get<std::string>());
  }
  auto is = [&](const char16_t* candidate) { return name.CompareNoCase(candidate) == 0; };
  if (is(u"listsettingstables")) return ListSettingsTables();
  if (is(u"images")) return ListImages();
  if (is(u"custombuttons")) return ExportCodeItems({u"EVENT_BUTTON"});
  if (is(u"snippets")) return ExportCodeItems({u"EVENT_ONSCREEN"});
  if (is(u"maps")) return ExportCodeItems({u"EVENT_MAP"});
  if (is(u"codeitems")) return ExportCodeItems({u"EVENT_BUTTON", u"EVENT_ONSCREEN", u"EVENT_MAP"});
  if (is(u"eventcaptions")) return ExportEventCaptions();
  return ExportProject();
}
