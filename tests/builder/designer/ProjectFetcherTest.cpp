// The designer's project-wide answers over a two-language project: the
// project object, code items, captions, menus and images against golden
// answers, the security settings case by case, the page templates, and the
// project left exactly as it was.
#include "builder/designer/ProjectFetcher.h"

#include <regex>

#include "builder/designer/LangFetcher.h"
#include "db/description/DatabaseInfo.h"
#include "project/items/Connections.h"
#include "project/store/SqliteDatabase.h"
#include "tests/builder/designer/fixtures/lang/LangProject.h"

namespace {

using nlohmann::json;
using langtests::LangProject;
namespace fs = std::filesystem;

TEST_F(LangProject, ProjectRequestsAnswerTheirGoldenAndLeaveTheProjectAsItWas) {
  fs::create_directories(folder.path() / "tmp/files/images/sub.png");
  for (const char* name : {"b.png", "A.GIF", "photo.JPeg", "icon.bmp", "readme.txt", "noextension"}) {
    testing_support::WriteBytes(folder.path() / "tmp/files/images" / name, "picture");
  }
  const std::string before = ProjectText();
  ProjectFetcher fetcher(Project());
  json answers = json::object();
  const std::pair<const char*, json> requests[] = {
      {"no name: the project object", json::object()},
      {"project", {{"name", "project"}}},
      {"name not a text: the project object", {{"name", false}}},
      {"code items, name in capitals", {{"name", "CODEITEMS"}}},
      {"custom buttons", {{"name", "custombuttons"}}},
      {"snippets", {{"name", "snippets"}}},
      {"maps", {{"name", "maps"}}},
      {"event captions", {{"name", "eventcaptions"}}},
      {"images: pictures directly in the folder, by name", {{"name", "images"}}},
  };
  for (const auto& [name, request] : requests) answers[name] = fetcher.Get(request);
  answers["all menus"] = fetcher.ExportMenus();
  answers["menu of an unknown id"] = fetcher.ExportMenu(u"Main");
  answers["default layouts"] = fetcher.ExportDefaultLayouts();
  answers["welcome page items, parents first"] = fetcher.ExportMenuItemList();
  EXPECT_TRUE(langtests::MatchesGoldenCases(answers, "project_requests.json"));
  EXPECT_EQ(ProjectText(), before);
  EXPECT_EQ(answers["project"].dump().find("never-shown"), std::string::npos) << "no secret of the project";
}

// A code item whose caption is a custom label gets the label's text as a
// literal; the project keeps its label, so a second listing answers the same.
TEST_F(LangProject, CodeItemsCarryLiteralCaptionsWithoutChangingTheProject) {
  const std::string before = ProjectText();
  ProjectFetcher fetcher(Project());
  const json first = fetcher.ExportCodeItems({u"EVENT_BUTTON"});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["label"], (json{{"type", 0}, {"text", "Appuyer"}}));
  EXPECT_EQ(fetcher.ExportCodeItems({u"EVENT_BUTTON"}), first);
  EXPECT_EQ(ProjectText(), before) << "the handler keeps its custom label";
  EXPECT_EQ(fetcher.ExportEventCaptions()["btnSave"], "Appuyer");
}

TEST_F(LangProject, SecurityFollowsTheLoginAndRegistrationSettings) {
  struct Case {
    const char* what;
    std::function<void(CScriptBuilder&)> change;
    json expected;  // the members of "security" that must read so
  };
  auto registration = [](CScriptBuilder& builder, const PropertyName& key, bool on) {
    builder.GetRegistration()->SetBool(key, on);
  };
  const std::vector<Case> cases{
      {"as stored", [](CScriptBuilder&) {},
       {{"type", 1}, {"loginFormType", 1}, {"requiredRegisterFields", {{"login", true}, {"pass", true}, {"email", true}}}}},
      {"no login page: type -1, form still from the method",
       [](CScriptBuilder& b) { b.SetBool(CScriptBuilder::Key::m_bCreateLoginPage, false); },
       {{"type", -1}, {"loginFormType", 1}}},
      {"login method -1: form 3", [](CScriptBuilder& b) { b.SetLoginMethod(-1); }, {{"type", -1}, {"loginFormType", 3}}},
      {"no registration page: nothing required",
       [&](CScriptBuilder& b) { registration(b, CRegistration::Key::m_bNewUserPage, false); },
       {{"registerPage", false}, {"requiredRegisterFields", json::object()}}},
      {"no reminder and no notice: no e-mail required",
       [&](CScriptBuilder& b) { registration(b, CRegistration::Key::m_bRemindPwdPage, false); },
       {{"remindPassword", false}, {"requiredRegisterFields", {{"login", true}, {"pass", true}}}}},
      {"notice without reminder: e-mail required",
       [&](CScriptBuilder& b) {
         registration(b, CRegistration::Key::m_bRemindPwdPage, false);
         registration(b, CRegistration::Key::m_bNotifyUser, true);
       },
       {{"requiredRegisterFields", {{"login", true}, {"pass", true}, {"email", true}}}}},
      {"equal field names give one member",
       [](CScriptBuilder& b) { b.SetString(CScriptBuilder::Key::m_strPasswordField, u"login"); },
       {{"requiredRegisterFields", {{"login", true}, {"email", true}}}}},
  };
  for (const Case& c : cases) {
    Reload();
    c.change(Builder());
    const json security = ProjectFetcher(Project()).ExportProject()["security"];
    for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(security[key], value) << c.what << ": " << key;
  }
}

TEST_F(LangProject, OneLanguageIsNoMultilanguageProject) {
  Builder().GetLanguageSettings()->SetStringArray(project::LanguageInfo::Key::m_arrLanguages, {u"French"});
  const json project = ProjectFetcher(Project()).ExportProject();
  EXPECT_EQ(project["multilanguage"], false);
  EXPECT_EQ(project["languages"], json::array({"French"}));
  EXPECT_EQ(project["defaultLanguage"], "French");
}

// headers.htm is recorded as customised in the fixture; its copy decides.
TEST_F(LangProject, PageTemplatesNameTheCustomisedHeadersOnly) {
  ProjectFetcher fetcher(Project());
  const std::string before = ProjectText();
  EXPECT_EQ(fetcher.ExportPageTemplates(true), json::object()) << "a record whose copy is gone names nothing";
  EXPECT_EQ(fetcher.ExportPageTemplates(false), json::object());
  EXPECT_EQ(ProjectText(), before) << "the stale record stays: a read never writes";

  const fs::path copy = folder.path() / "tmp/visual/headers.htm";
  fs::create_directories(copy.parent_path());
  testing_support::WriteBytes(copy, "<div>headers</div>");
  const json paths = fetcher.ExportPageTemplates(true);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(FromUtf8String(paths["headers.htm"].get<std::string>()), testing_support::ProgramPath(copy));
  const json addresses = fetcher.ExportPageTemplates(false);
  ASSERT_EQ(addresses.size(), 1u);
  EXPECT_TRUE(std::regex_match(addresses["headers.htm"].get<std::string>(),
                               std::regex(R"(/pd/pagetemplates/headers\.htm\?tc=-?[0-9]+)")))
      << addresses.dump();

  Reload();
  Builder().GetNodeAddress().remove_child("m_customFiles");
  const std::string withoutRecords = ProjectText();
  EXPECT_EQ(ProjectFetcher(Project()).ExportPageTemplates(true), json::object())
      << "a copy the project has no record of is no customisation";
  EXPECT_EQ(ProjectText(), withoutRecords) << "no list of records is added";
}

TEST_F(LangProject, AWelcomeMenuOfItsRootAloneListsNoItems) {
  pugi::xml_node container = Builder().GetNodeAddress().child("m_arrProjectMenus").find_child([](pugi::xml_node menu) {
    return std::string(menu.child_value("m_strMenuName")) == "welcome_page";
  });
  ASSERT_TRUE(container);
  container.child("MenuNodes").remove_children();
  EXPECT_EQ(ProjectFetcher(Project()).ExportMenuItemList(), json::array());
  container.parent().remove_child(container);
  EXPECT_EQ(ProjectFetcher(Project()).ExportMenuItemList(), json::array()) << "no welcome menu at all";
}

// A project file may chain menu items as deep as it likes; the answer stops
// at a depth no menu shows instead of running out of stack.
TEST_F(LangProject, AnEndlessChainOfMenuItemsIsCutOff) {
  pugi::xml_node nodes = Builder().GetNodeAddress().child("MenuNodes");
  nodes.remove_children();
  for (int id = 1; id <= 2000; ++id) {
    pugi::xml_node item = nodes.append_child("MenuNode");
    item.append_child("id").text().set(id);
    item.append_child("parent").text().set(id - 1);
    item.append_child("type").text().set("Group");
  }
  const json main = ProjectFetcher(Project()).ExportMenu(u"main");
  int depth = 0;
  for (const json* item = &main["items"]; !(*item)["items"].empty(); item = &(*item)["items"][0]) ++depth;
  EXPECT_EQ(depth, 64);
}

TEST_F(LangProject, MenuItemsTakeTheTableCaptionOfTheMainLanguageWhenEmpty) {
  ProjectFetcher fetcher(Project());
  const json main = fetcher.ExportMenu(u"main");
  const json& linked = main["items"]["items"][0]["items"][0];
  EXPECT_EQ(linked["text"], (json{{"type", 0}, {"text", "Lignes de commande"}}));
  Builder().GetLanguageSettings()->SetDefaultLanguage(u"English");
  EXPECT_EQ(fetcher.ExportMenu(u"main")["items"]["items"][0]["items"][0]["text"],
            (json{{"type", 0}, {"text", "Order lines"}}));
}

// The tables that may keep saved searches: those whose names end in
// "settings" in any letter case, and the one chosen now, in the database's
// order.
TEST_F(LangProject, SettingsTablesAreListedFromTheConnectionsDatabase) {
  ConnectionManager::SetDatabaseInfoFactory(MakeConnectionDatabaseInfo);
  {
    SqliteDatabase database;
    ASSERT_TRUE(database.Open((folder.path() / "shop.sqlite").string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    ASSERT_TRUE(database.Exec("CREATE TABLE AppSettings (id INTEGER); CREATE TABLE customers (id INTEGER);"
                              "CREATE TABLE orders (id INTEGER); CREATE TABLE settings_old (id INTEGER);"
                              "CREATE TABLE user_SETTINGS (id INTEGER);"));
  }
  Reload();
  Builder().SetSavedSearchesTable(u"orders");
  const std::string before = ProjectText();
  EXPECT_EQ(ProjectFetcher(Project()).Get(json{{"name", "listsettingstables"}}),
            json::array({"AppSettings", "orders", "user_SETTINGS"}));
  EXPECT_EQ(ProjectText(), before);

  Builder().SetSavedSearchesTable(u"Orders");
  EXPECT_EQ(ProjectFetcher(Project()).ListSettingsTables(), json::array({"AppSettings", "user_SETTINGS"}))
      << "the chosen table counts only as it is spelt";
  fs::remove(folder.path() / "shop.sqlite");
  Reload();
  EXPECT_EQ(ProjectFetcher(Project()).ListSettingsTables(), json::array()) << "no database, no tables";
}

}  // namespace
