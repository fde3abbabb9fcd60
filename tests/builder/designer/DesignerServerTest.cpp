// The in-process designer server over a real project and a real page store:
// a table of requests with golden answers, the table build's confinement to
// the output folder, and the page catalogue.
#include <atomic>
#include <filesystem>
#include <thread>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "builder/designer/DesignerRequests.h"
#include "builder/designer/PagesCatalogue.h"
#include "foundation/system/ErrorReports.h"
#include "net/HttpClient.h"
#include "platform/NativePath.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/designer/DesignerDataStore.h"
#include "project/designer/ServerProvider.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/support/TestSupport.h"
#include "tests/builder/designer/ServerInstallation.h"

namespace designerServer {
namespace {

using designerservertests::EnsureInstallation;

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing_support::ProgramPath;

const fs::path kFixtures = testing_support::TestDir() / "builder/designer/fixtures/server";

// The fixture project (orders, "My Café", and a table whose short name holds
// a slash) with designer data in a page store of its own and an output
// folder in a temporary folder.
class ServerProject : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInstallation();
    auto document = std::make_shared<project::ProjectDocument>();
    ASSERT_TRUE(document->LoadText(testing_support::ReadBytes(kFixtures / "server.zavk")));
    workspace.BuildObjectTree(document, false, false);
    fs::create_directories(Output());
    workspace.GetBuilder()->SetOutputDir(AbsolutePath(ProgramPath(Output())));
    CString error;
    ASSERT_TRUE(Store().Open(ProgramPath(temp / "PAGES.sqlite"), error)) << ToUtf8String(error);
    Call("setPageTypes", {{"table", "orders"}, {"pages", {"list", "add", "edit", "view"}}});
    Call("setPageFields", {{"table", "orders"}, {"page", "list"}, {"fields", {"Total", "Order Date"}}});
    Call("setPageFields", {{"table", "orders"}, {"page", "add"}, {"fields", {"Order Date"}}});
    Call("setPageFields", {{"table", "orders"}, {"page", "edit"}, {"fields", {"Order Date", "Total"}}});
    Call("setPageFields", {{"table", "orders"}, {"page", "view"}, {"fields", {"Total"}}});
    ASSERT_EQ(Call("createPage", {{"table", "orders"}, {"type", "list"}}), "list1");
    Call("setPageTypes", {{"table", "My Café"}, {"pages", {"list"}}});
    Call("setPageFields", {{"table", "My Café"}, {"page", "list"}, {"fields", {"Crème"}}});
    Call("setPageTypes", {{"table", "<global>"}, {"pages", {"login", "menu"}}});
  }

  DesignerDataStore& Store() { return workspace.GetDesignerStorage().GetDataStore(); }
  fs::path Output() const { return temp.path() / "out"; }
  std::string OutDir() const { return ToUtf8String(ProgramPath(Output())); }
  OpenProject Open() { return OpenProject{Store(), workspace}; }
  json Call(const std::string& name, const json& args) {
    json answer = Store().Handle(name, args);
    EXPECT_FALSE(HasBrenikError(answer)) << name << ": " << answer.dump();
    return answer;
  }
  json Build(const std::string& table, json body) {
    if (!body.contains("outDir")) body["outDir"] = OutDir();
    return BuildTablePages(Open(), table, body);
  }
  // The answer with the output folder's path put as "<out>".
  std::string Portable(const json& answer) {
    std::string text = answer.dump(1);
    const std::string out = json(OutDir()).dump();
    const std::string quoted = out.substr(1, out.size() - 2);
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted)) {
      text.replace(at, quoted.size(), "<out>");
    }
    return text;
  }

  testing_support::TempDir temp;
  project::Workspace workspace;
};

TEST_F(ServerProject, RequestsAnswerTheirGoldenAnswers) {
  struct Case {
    const char* name;
    int method;
    const char* path;
    const char* body;
  };
  const Case cases[] = {
      {"active", Http::kGet, "pages/active", ""},
      {"all", Http::kGet, "pages/all", ""},
      {"pagetypes", Http::kGet, "pagetypes", ""},
      {"defaultpages", Http::kGet, "defaultpages", ""},
      {"orders-pages", Http::kGet, "table/orders/active/1/pages", ""},
      {"cafe-pages", Http::kGet, "table/My%20Caf%C3%A9/active/1/pages", ""},
      {"global-pages", Http::kGet, "table/%3Cglobal%3E/active/1/pages", ""},
      {"orders-pageslist", Http::kGet, "table/orders/active/1/pageslist", ""},
      {"orders-default-list", Http::kGet, "table/orders/type/11/defaultpages", ""},
      {"orders-default-print", Http::kGet, "table/orders/type/17/defaultpages", ""},
      {"no-page-type", Http::kGet, "table/orders/type/x1/defaultpages", ""},
      {"unknown-table", Http::kGet, "table/nothing/active/1/pages", ""},
      {"undecodable-table", Http::kGet, "table/%ZZ/active/1/pages", ""},
      {"build-unknown-table", Http::kPut, "table/nothing/build", "{}"},
      {"build-wrong-body", Http::kPut, "table/orders/build", "[1]"},
      {"build-outdir-number", Http::kPut, "table/orders/build", R"({"outDir": 5})"},
      {"cafe-build", Http::kPut, "table/My%20Caf%C3%A9/build", "{}"},
      {"global-build", Http::kPut, "table/%3Cglobal%3E/build", R"({"customPages": ["menu"]})"},
      {"externalpages", Http::kPut, "externalpages", R"({"btname": "x"})"},
      {"changesecurity", Http::kPut, "changesecurity", R"({"from": "x"})"},
      {"unknown-name", Http::kGet, "nothing", ""},
      {"build-by-get", Http::kGet, "table/orders/build", ""},
      {"catalogue", Http::kPut, "build/table_pages", ""},
  };
  json answers = json::object();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json body = *c.body ? json::parse(c.body) : json(nullptr);
    // The build's own output folder, unless the case names another value.
    if (body.is_object() && std::string(c.path).find("/build") != std::string::npos && !body.contains("outDir")) {
      body["outDir"] = OutDir();
    }
    int status = 0;
    const json answer = AnswerRequest(Open(), c.method, c.path, body, status);
    answers[c.name] = {{"status", status}, {"answer", answer}};
  }
  EXPECT_TRUE(testing_support::MatchesGolden(Portable(answers) + "\n", "builder/designer/fixtures/server/golden/answers.json"));
}

TEST_F(ServerProject, ATableBuildAnswersEveryActivePageButTheCustomOnes) {
  // The output folder as the build names it may end in a separator.
  const json answer = Build("orders", {{"outDir", OutDir() + "\\"},
                                       {"customPages", {"edit"}},
                                       {"customCSS", {{"list1", "td{color:red}"}}}});
  ASSERT_FALSE(HasBrenikError(answer)) << answer.dump();
  EXPECT_EQ(answer["savedFiles"], json::array());
  std::map<std::string, std::string> types;
  for (const auto& [path, page] : answer["pages"].items()) {
    const AbsolutePath file(FromUtf8String(path));
    EXPECT_FALSE(file.MakeRelative(AbsolutePath(ProgramPath(Output()))).IsEmpty()) << path;
    types[ToUtf8String(file.GetFileName().GetText())] = page["type"];
  }
  const std::map<std::string, std::string> expected = {
      {"add.htm", "add"}, {"list.htm", "list"}, {"list1.htm", "list"}, {"view.htm", "view"}};
  EXPECT_EQ(types, expected);
  // "list1" has no fields of its own: it shows its key's, and its own CSS.
  const std::string list1 = answer["pages"][OutDir() + "\\templates\\orders\\list1.htm"]["html"];
  EXPECT_EQ(list1.rfind("\r\n<style id='customCSS'>\r\ntd{color:red}\r\n</style>\r\n", 0), 0u);
  EXPECT_LT(list1.find("{$Total_value}"), list1.find("{$Order_Date_value}"));
  // The server writes nothing itself: the builder writes the answer.
  EXPECT_TRUE(fs::is_empty(Output()));
}

TEST_F(ServerProject, BuildPageGivesTheTableBuildsHtml) {
  const json built = Build("orders", json::object());
  ASSERT_FALSE(HasBrenikError(built)) << built.dump();
  struct Case {
    const char* page;
    const char* id;
  };
  for (const Case c : {Case{"list", "list"}, Case{"list", "list1"}, Case{"edit", "edit"}}) {
    SCOPED_TRACE(c.id);
    const json page = BuildOnePage(Open(), {{"table", "orders"}, {"page", c.page}, {"pageId", c.id}});
    ASSERT_FALSE(HasBrenikError(page)) << page.dump();
    EXPECT_EQ(page["html"], built["pages"][OutDir() + "\\templates\\orders\\" + c.id + ".htm"]["html"]);
  }
  const json global = BuildOnePage(Open(), {{"table", "<global>"}, {"page", "login"}});
  ASSERT_TRUE(global.contains("html")) << global.dump();
  EXPECT_NE(global["html"].get<std::string>().find("{$login_block}"), std::string::npos);
  EXPECT_TRUE(HasBrenikError(BuildOnePage(Open(), {{"table", "orders"}, {"page", "list"}, {"pageId", "list7"}})));
  EXPECT_TRUE(HasBrenikError(BuildOnePage(Open(), {{"table", "nothing"}, {"page", "list"}})));
  EXPECT_TRUE(HasBrenikError(BuildOnePage(Open(), json::array())));
}

// Every way a name or the answer could lead out of the output folder is a
// build error naming the table, and nothing lands outside it.
TEST_F(ServerProject, TableBuildsStayInTheOutputFolder) {
  const fs::path outside = temp.path() / "elsewhere";
  fs::create_directories(outside);
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string table;
    json body;
  };
  // In this order: each case leaves the tables the later ones use as they were.
  const Case cases[] = {
      {"output folder elsewhere", [] {}, "orders", {{"outDir", ToUtf8String(ProgramPath(outside))}}},
      {"output folder climbing out", [] {}, "orders", {{"outDir", OutDir() + "\\..\\elsewhere"}}},
      {"output folder empty", [] {}, "orders", {{"outDir", ""}}},
      {"short name with a slash", [] {}, "slashed", json::object()},
      {"table folder linked outside",
       [&] {
         fs::create_directories(Output() / "templates");
         fs::create_directory_symlink(outside, Output() / "templates/My_Caf_");
       },
       "My Café", json::object()},
      {"page id climbing out",
       [&] { Call("createPage", {{"table", "orders"}, {"type", "view"}, {"page", "../x"}}); }, "orders",
       json::object()},
      {"page id with a slash",
       [&] { Call("createPage", {{"table", "<global>"}, {"type", "login"}, {"page", "a/b"}}); }, "<global>",
       json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    const json answer = Build(c.table, c.body);
    ASSERT_TRUE(HasBrenikError(answer)) << answer.dump();
    EXPECT_NE(answer["message"].get<std::string>().find("\"" + c.table + "\""), std::string::npos)
        << answer["message"];
    EXPECT_TRUE(fs::is_empty(outside));
  }
}

TEST_F(ServerProject, EmptyPagesAreErrors) {
  // A list without fields has nothing to show.
  Call("setPageFields", {{"table", "orders"}, {"page", "list"}, {"fields", json::array()}});
  json answer = Build("orders", json::object());
  ASSERT_TRUE(HasBrenikError(answer));
  EXPECT_NE(answer["message"].get<std::string>().find("\"list\""), std::string::npos);
  EXPECT_NE(answer["message"].get<std::string>().find("\"orders\""), std::string::npos);
  // ... unless the build takes it from elsewhere.
  answer = Build("orders", {{"customPages", {"list", "list1"}}});
  EXPECT_FALSE(HasBrenikError(answer)) << answer.dump();
}

// The build's workers ask at once, while the designer data is written to:
// every answer is whole and the same as one asked alone.
TEST_F(ServerProject, WorkersOnManyThreadsGetTheAnswersOfOne) {
  const std::vector<std::string> tables = {"orders", "My Café", "<global>"};
  std::map<std::string, std::string> alone;
  for (const std::string& table : tables) alone[table] = Build(table, json::object()).dump();
  int status = 0;
  const std::string catalogue = AnswerRequest(Open(), Http::kPut, "build/table_pages", nullptr, status).dump();
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([&, t] {
      for (int round = 0; round < 6; ++round) {
        const std::string& table = tables[(t + round) % tables.size()];
        if (Build(table, json::object()).dump() != alone[table]) ++wrong;
        int answered = 0;
        if (AnswerRequest(Open(), Http::kPut, "build/table_pages", nullptr, answered).dump() != catalogue) ++wrong;
      }
    });
  }
  // A writer to a table no worker reads.
  for (int i = 0; i < 50; ++i) Store().Handle("setTableProp", {{"table", "slashed"}, {"prop", "n"}, {"value", i}});
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(wrong, 0);
}

TEST_F(ServerProject, TheCatalogueComesFromTheStoreAndHoldsNoAbsolutePaths) {
  int status = 0;
  const json first = AnswerRequest(Open(), Http::kPut, "build/table_pages", nullptr, status);
  EXPECT_EQ(status, 200);
  // Builds in between change nothing of it.
  Build("My Café", json::object());
  Build("orders", json::object());
  const json second = AnswerRequest(Open(), Http::kPut, "build/table_pages", nullptr, status);
  EXPECT_EQ(first.dump(), second.dump());
  EXPECT_TRUE(testing_support::MatchesGolden(first.dump(2) + "\n", "builder/designer/fixtures/golden/pages.v1.json"));
  const std::string text = first.dump();
  EXPECT_EQ(text.find(ToUtf8String(ProgramPath(temp.path()))), std::string::npos);
  EXPECT_EQ(text.find(temp.path().string()), std::string::npos);
  for (const json& table : first["tables"]) {
    for (const json& page : table["pages"]) {
      const std::string file = page["file"];
      EXPECT_EQ(file.rfind("templates/", 0), 0u) << file;
      EXPECT_EQ(file.find(".."), std::string::npos) << file;
    }
  }
}

TEST_F(ServerProject, AddressesOfTheEmbeddedOriginAreAnsweredByTheirPath) {
  struct Case {
    const char* url;
    int method;
    const char* body;
    bool open;
    int status;
    const char* member;  // a member the answer holds
  };
  const Case cases[] = {
      {"http://127.0.0.1:1/pd/api/table/orders/active/1/pages?tc=123", Http::kGet, "", true, 200, "list"},
      {"http://127.0.0.1:1/pd/api/table/orders/active/1/pages#x", Http::kGet, "null", true, 200, "list"},
      {"http://localhost:1/pd/api/defaultpages?tc=1&tc=2", Http::kGet, "", true, 200, "orders"},
      {"http://127.0.0.1:1/pd/api/build/table_pages?tc=5", Http::kPut, "\"\"", true, 200, "tables"},
      {"http://127.0.0.1:1/pd/api/table/orders/build?tc=5", Http::kPut, "{\"outDir\": ", true, 400, "brenikError"},
      {"http://127.0.0.1:1/pd/api/nothing?tc=5", Http::kGet, "", true, 404, "brenikError"},
      {"http://127.0.0.1:1/pd/apinothing", Http::kGet, "", true, 404, "brenikError"},
      {"http://127.0.0.1:1/other/pd/api/pagetypes", Http::kGet, "", true, 404, "brenikError"},
      {"http://127.0.0.1:1/pd/api/pagetypes?tc=5", Http::kGet, "", false, 503, "brenikError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const Http::Request request(c.url, c.method, c.body);
    const OpenProject open = Open();
    const Http::Response response = AnswerHttp(c.open ? &open : nullptr, request);
    EXPECT_EQ(response.status, c.status);
    EXPECT_FALSE(response.statusText.empty());
    EXPECT_EQ(response.headers.at("content-type"), "application/json");
    const json answer = json::parse(response.body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << response.body;
    EXPECT_TRUE(answer.contains(c.member)) << response.body;
  }
}

// Names edit pages by their table, as the page editor's item does.
class EditPageItem : public project::IVisualEditorItem {
 public:
  project::PageType GetPageType() const override { return 10; }
  CString GetFileName(const CString& table, project::PageType, const CString&, const CString&,
                      project::IWorkspace*) const override {
    return table + u"_edit.htm";
  }
};

// A default page the project keeps a customised copy of is the build's own:
// the catalogue names its template file, a designed page its own file.
TEST(ProjectFolderCatalogueTest, ACustomisedDefaultPageIsNamedByItsTemplateFile) {
  EnsureInstallation();
  project::VisualEditorItems::Install({std::make_shared<EditPageItem>()});
  struct Uninstall {
    ~Uninstall() { project::VisualEditorItems::Install({}); }
  } uninstall;
  testing_support::TempDir temp;
  const fs::path folder = temp.path() / "shop";
  fs::create_directories(folder);
  std::string text = testing_support::ReadBytes(kFixtures / "server.zavk");
  text.replace(text.find("\t<tables>"), 0,
               "\t<m_customFiles>\n\t\t<v>\n\t\t\t<m_name>orders_edit.htm</m_name>\n\t\t\t<m_strTable>orders</m_strTable>\n"
               "\t\t\t<m_bCustom10>1</m_bCustom10>\n\t\t</v>\n\t</m_customFiles>\n");
  testing_support::WriteBytes(folder / "shop.zavk", text);
  std::shared_ptr<project::Workspace> workspace =
      project::Workspace::OpenProjectFile(AbsolutePath(ProgramPath(folder / "shop.zavk")), true, nullptr);
  ASSERT_TRUE(workspace);
  DesignerDataStore& store = workspace->GetDesignerStorage().GetDataStore();
  ASSERT_TRUE(store.IsOpen());
  for (const json& call : {json{{"table", "orders"}, {"pages", {"list", "edit"}}}}) store.Handle("setPageTypes", call);
  store.Handle("setPageFields", {{"table", "orders"}, {"page", "edit"}, {"fields", {"Total"}}});
  const std::string file = "templates/orders_edit.htm";
  auto pageOf = [&](const json& catalogue, const std::string& id) {
    for (const json& page : catalogue["tables"][0]["pages"]) {
      if (page["id"] == id) return page;
    }
    return json();
  };
  // Without its copy the record does not count.
  json catalogue = MakePagesCatalogue(store, *workspace);
  EXPECT_EQ(pageOf(catalogue, "edit")["file"], "templates/orders/edit.htm");
  const fs::path visual(platform::ProgramToNativePath(workspace->GetVisualFolder(false).GetText()).value_or(""));
  fs::create_directories(visual);
  testing_support::WriteBytes(visual / "orders_edit.htm", "<p>mine</p>");
  catalogue = MakePagesCatalogue(store, *workspace);
  EXPECT_EQ(pageOf(catalogue, "edit")["builtBy"], "template");
  EXPECT_EQ(pageOf(catalogue, "edit")["file"], file);
  EXPECT_EQ(pageOf(catalogue, "list")["builtBy"], "designer");
  EXPECT_EQ(pageOf(catalogue, "list")["file"], "templates/orders/list.htm");
  workspace->Close();
}

// Addresses as the designer server client makes them, table names encoded,
// reach the table they name.
TEST_F(ServerProject, TheClientsAddressesNameTheirTables) {
  struct Case {
    CString table;
    json expected;
  };
  const Case cases[] = {
      {u"My Café", json{{"list", {"list"}}}},
      {u"<global>", json{{"login", {"login"}}, {"menu", {"menu"}}}},
      {u"orders", json{{"add", {"add"}}, {"edit", {"edit"}}, {"list", {"list", "list1"}}, {"view", {"view"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.table));
    const Http::Request request(ServerProvider::MakeUrl("/table/" + EncodeUrlPathPart(c.table) + "/active/1/pages"),
                                Http::kGet);
    const OpenProject open = Open();
    const Http::Response response = AnswerHttp(&open, request);
    EXPECT_EQ(response.status, 200) << request.url;
    EXPECT_EQ(json::parse(response.body, nullptr, false), c.expected) << request.url;
  }
}

TEST(DesignerPathsTest, DecodingPathParts) {
  struct Case {
    const char* encoded;
    bool ok;
    const char* decoded;
  };
  const Case cases[] = {{"orders", true, "orders"},        {"My%20Caf%C3%A9", true, "My Café"},
                        {"%3cglobal%3E", true, "<global>"},  {"%2F", true, "/"},
                        {"%", false, ""},                    {"%4", false, ""},
                        {"%G0", false, ""},                  {"a%2", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoded);
    std::string decoded;
    EXPECT_EQ(DecodePathPart(c.encoded, decoded), c.ok);
    if (c.ok) {
      EXPECT_EQ(decoded, c.decoded);
    }
  }
}

TEST(DesignerPathsTest, SafeNames) {
  for (const char* good : {"list", "list1", "My_Caf_", "a-b", "X"}) EXPECT_TRUE(IsSafeName(good)) << good;
  for (const char* bad : {"", "..", "../x", "a/b", "a\\b", "a b", "Café", ".global", "a:b"}) {
    EXPECT_FALSE(IsSafeName(bad)) << bad;
  }
}

}  // namespace
}  // namespace designerServer
