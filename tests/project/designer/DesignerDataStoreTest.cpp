// The designer's data over a real project and its real page store: readers
// answering defaults, the first write storing them, the whole-project calls,
// the project-change calls, opening the project in the designer, building
// pages through the installed renderer and copying the page store.
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/NativePath.h"
#include "project/designer/DesignerPageRenderer.h"
#include "project/designer/DesignerSession.h"
#include "tests/project/designer/DesignerProjectFixture.h"

namespace {

using json = nlohmann::json;
using designertest::DesignerProjectTest;
namespace fs = std::filesystem;

const std::string kLines = "order lines \xC3\xBC";

bool IsError(const json& answer) { return answer.is_object() && answer.value("brenikError", false) == true; }

int CountDesignerRows(const fs::path& store) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM designer_tables", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
      count = sqlite3_column_int(query, 0);
    } else {
      count = 0;  // the table is made with the first write
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return count;
}

TEST_F(DesignerProjectTest, ReadersAnswerEveryRequestCase) {
  struct Case {
    const char* method;
    json args;
    json expected;  // null: an error object
  };
  const Case cases[] = {
      {"getPageTypes", {{"table", "orders"}}, {"add", "delete", "edit", "export", "import", "list", "print", "view"}},
      {"getPageTypes", {{"table", "nowhere"}}, json::array()},
      {"getPageTypes", {{"table", "<global>"}}, {"menu", "login", "register", "changepwd", "remind"}},
      {"getPageTypes", {{"table", 7}}, nullptr},
      {"getPageTypes", json::object(), nullptr},
      {"getPagesList", {{"table", kLines}, {"default", false}},
       {{"add", {"add"}}, {"export", {"export"}}, {"import", {"import"}}, {"print", {"print"}},
        {"print-pdf", {"print-pdf"}}, {"view-pdf", {"view-pdf"}}}},
      {"getPagesList", {{"table", kLines}, {"default", "yes"}}, nullptr},
      {"getPagesList", {{"table", "nowhere"}, {"default", true}}, json::object()},
      {"getDefaultPages", {{"table", "sales report"}},
       {{"export", "export"}, {"report", "report"}, {"rprint", "rprint"}}},
      {"getDefaultPages", {{"table", "<global>"}},
       {{"menu", "menu"}, {"login", "login"}, {"register", "register"}, {"changepwd", "changepwd"},
        {"remind", "remind"}}},
      {"getPageFields", {{"table", "orders"}, {"page", "edit"}}, {"customer", "scan"}},
      {"getPageFields", {{"table", kLines}, {"page", "list"}}, {"qty", "note"}},
      {"getPageFields", {{"table", "orders"}, {"page", "nothing"}}, json::array()},
      {"getPageFields", {{"table", "orders"}, {"page", 3}}, nullptr},
      {"getPageFields", {{"table", "<global>"}, {"page", "login"}}, json::array()},
      {"getFieldProp", {{"table", "orders"}, {"field", 1}, {"prop", "ListPage"}}, nullptr},
      {"getTableProp", {{"table", kLines}, {"prop", "ViewPagePDF"}}, true},
      {"getTableProp", {{"table", "board"}, {"prop", "List"}}, true},
      {"getTablePropsBulk", {{"table", kLines}, {"props", {"Add", "List", "MoveNext"}}},
       {{"Add", "1"}, {"List", "0"}}},
      {"getAllPageTypes", json::object(),
       {{"orders", {"add", "delete", "edit", "export", "import", "list", "print", "view"}},
        {kLines, {"add", "export", "import", "print", "print-pdf", "view-pdf"}},
        {"sales report", {"export", "report", "rprint"}},
        {"sales chart", {"chart"}},
        {"board", {"dashboard"}}}},
      {"getPageTypes", {{"table", "<global>"}}, {"menu", "login", "register", "changepwd", "remind"}},
      {"pdfused", json::object(), true},
      {"preparePagesForBT", {{"table", "<global>"}, {"btname", "shop"}}, json::object()},
      {"noSuchCall", {{"table", "orders"}}, nullptr},
  };
  for (const Case& c : cases) {
    json answer = Ask(c.method, c.args);
    if (c.expected.is_null()) {
      EXPECT_TRUE(IsError(answer)) << c.method << " " << c.args.dump() << " -> " << answer.dump();
    } else {
      EXPECT_EQ(answer, c.expected) << c.method << " " << c.args.dump();
    }
  }
  EXPECT_TRUE(Store().GetTableNames().empty()) << "readers store nothing";
  EXPECT_EQ(CountDesignerRows(folder / "tmp/subversion/PAGES.sqlite"), 0);
}

TEST_F(DesignerProjectTest, ActivePagesFollowTheProjectsOrderThenTheProjectWidePages) {
  json answer = Ask("createPage", {{"table", "orders"}, {"type", "list"}});
  ASSERT_EQ(answer, json("list1"));
  json active = Ask("getActivePages", json::object());
  ASSERT_TRUE(active.is_array());
  std::vector<std::string> seen;
  for (const json& entry : active) {
    seen.push_back(entry["table"].get<std::string>() + ":" + entry["page"].get<std::string>() + ":" +
                   entry["pageId"].get<std::string>());
  }
  // orders' type set was stored in ascending order with its first change.
  const std::vector<std::string> expected = {
      "orders:add:add", "orders:edit:edit", "orders:export:export", "orders:import:import", "orders:list:list",
      "orders:list:list1", "orders:print:print", "orders:view:view",
      kLines + ":add:add", kLines + ":export:export", kLines + ":import:import", kLines + ":print:print",
      "sales report:export:export", "sales report:report:report", "sales report:rprint:rprint",
      "sales chart:chart:chart", "board:dashboard:dashboard",
      "<global>:menu:menu", "<global>:login:login", "<global>:register:register", "<global>:changepwd:changepwd",
      "<global>:remind:remind"};
  EXPECT_EQ(seen, expected);
}

TEST_F(DesignerProjectTest, TheFirstChangeStoresTheDefaultsWithItAndSurvivesReopening) {
  Ask("setPageFields", {{"table", kLines}, {"page", "list"}, {"fields", {"note", "qty"}}});
  json stored = Store().GetTableData(kLines);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["pages"], designerDefaults::DefaultRecord(Tables(), kLines)["pages"]);
  EXPECT_EQ(stored["pageFields"]["list"], (json{"note", "qty"}));
  EXPECT_EQ(stored["pageFields"]["add"], (json{"note"})) << "the other lists are the defaults";
  EXPECT_EQ(Store().GetTableNames(), std::vector<std::string>{kLines});

  DesignerDataStore reopened;
  CString error;
  ASSERT_TRUE(reopened.Open(testing_support::ProgramPath(folder / "tmp/subversion/PAGES.sqlite"), error));
  reopened.SetWorkspace(workspace.get());
  for (const char* page : {"list", "add", "print"}) {
    json args{{"table", kLines}, {"page", page}};
    EXPECT_EQ(reopened.Handle("getPageFields", args), Ask("getPageFields", args)) << page;
  }
  EXPECT_EQ(reopened.Handle("getPageTypes", {{"table", kLines}}), Ask("getPageTypes", {{"table", kLines}}));
  reopened.SetWorkspace(nullptr);
}

TEST_F(DesignerProjectTest, SwitchesAndFieldFlagsWrittenChangeTheSetsAndLists) {
  struct Case {
    const char* method;
    json args;
    const char* readMethod;
    json readArgs;
    json expected;
  };
  const Case cases[] = {
      {"setTableProp", {{"table", "orders"}, {"prop", "View"}, {"value", "0"}}, "getPageTypes", {{"table", "orders"}},
       {"add", "delete", "edit", "export", "import", "list", "print"}},
      {"setTablePropsBulk", {{"table", "orders"}, {"props", {{"InlineEdit", true}, {"Delete", false}}}},
       "getPageTypes", {{"table", "orders"}}, {"add", "edit", "export", "import", "list", "print", "inline_edit"}},
      // A value that is no flag changes no set.
      {"setTableProp", {{"table", "orders"}, {"prop", "Add"}, {"value", nullptr}}, "getPageTypes",
       {{"table", "orders"}}, {"add", "edit", "export", "import", "list", "print", "inline_edit"}},
      {"setFieldProp", {{"table", "orders"}, {"field", "customer"}, {"prop", "ListPage"}, {"value", false}},
       "getPageFields", {{"table", "orders"}, {"page", "list"}}, {"id", "scan", "total"}},
      {"setFieldPropsBulk", {{"table", "orders"}, {"field", "customer"}, {"props", {{"ListPage", 1}}}},
       "getPageFields", {{"table", "orders"}, {"page", "list"}}, {"id", "scan", "total", "customer"}},
      {"setManyFieldsPropsBulk", {{"table", "orders"}, {"props", {{"total", {{"EditPage", true}}}}}},
       "getPageFields", {{"table", "orders"}, {"page", "edit"}}, {"customer", "scan", "total"}},
      {"setAllPropsBulk",
       {{"table", "sales chart"}, {"props", {{"allFields", {{"x", {{"ListPage", true}}}}}, {"table", {{"View", "1"}}}}}},
       "getPagesList", {{"table", "sales chart"}, {"default", true}}, {{"chart", {"chart"}}, {"view", {"view"}}}},
  };
  for (const Case& c : cases) {
    json written = Ask(c.method, c.args);
    EXPECT_EQ(written, json(true)) << c.method << " " << written.dump();
    EXPECT_EQ(Ask(c.readMethod, c.readArgs), c.expected) << c.method << " " << c.args.dump();
  }
}

TEST_F(DesignerProjectTest, WrongTypedStoredValuesReadAsTheReadersDefaults) {
  // As an older or damaged row might hold them.
  Ask("setAllPropsBulk", {{"table", "orders"},
                          {"props", {{"pages", json::array()}, {"pageFields", "broken"}, {"createdPages", {{"list", 3}}}}}});
  Ask("setAllPropsBulk", {{"table", "orders"}, {"props", {{"menuIds", 1}}}});
  Ask("setTableProp", {{"table", "orders"}, {"prop", "ViewPagePDF"}, {"value", "yes"}});
  Ask("setPageTypes", {{"table", "orders"}, {"pages", {"view"}}});
  EXPECT_EQ(Ask("getPagesList", {{"table", "orders"}, {"default", false}}), (json{{"view", {"view"}}}));
  EXPECT_EQ(Ask("getPageFields", {{"table", "orders"}, {"page", "view"}}), (json{"id", "customer", "scan", "total"}))
      << "a page-field map of another type reads as the defaults";
  Ask("setTableProp", {{"table", kLines}, {"prop", "PrinterPagePDF"}, {"value", false}});
  EXPECT_EQ(Ask("pdfused", json::object()), json(false)) << "a text is no PDF switch";
  Ask("setTableProp", {{"table", "orders"}, {"prop", "ViewPagePDF"}, {"value", true}});
  EXPECT_EQ(Ask("pdfused", json::object()), json(true));
  Ask("setPageTypes", {{"table", "orders"}, {"pages", {"list"}}});
  EXPECT_EQ(Ask("pdfused", json::object()), json(false)) << "the PDF view needs an active view page";
}

TEST_F(DesignerProjectTest, ProjectChangesAreFollowedOrAcknowledged) {
  Ask("setMenuID", {{"table", "orders"}, {"page", "list"}, {"pageId", "list"}, {"menuId", "main"}});
  Ask("setMenuID", {{"table", "board"}, {"page", "dashboard"}, {"pageId", "dashboard"}, {"menuId", "side"}});
  EXPECT_EQ(Ask("renameMenus", {{"table", "<global>"}, {"main", "top"}}), json(true));
  EXPECT_EQ(Store().GetTableData("orders")["menuIds"], (json{{"list", {{"list", "top"}}}}));
  EXPECT_EQ(Store().GetTableData("board")["menuIds"], (json{{"dashboard", {{"dashboard", "side"}}}}));
  EXPECT_TRUE(IsError(Ask("renameMenus", {{"table", "<global>"}, {"side", 2}})));

  Ask("addDetailsTable", {{"table", "orders"}, {"detailsTable", kLines}});
  Ask("setMasterDetailsProp", {{"table", "orders"}, {"details", kLines}, {"prop", "HideChild"}, {"value", true}});
  EXPECT_EQ(Ask("renameDetailsTable", {{"table", "orders"}, {"oldDetailsTable", kLines}, {"newDetailsTable", "lines"}}),
            json(true));
  EXPECT_EQ(Ask("getMasterPropsBulk", {{"table", "orders"}, {"details", "lines"}}), (json{{"HideChild", true}}));
  Ask("addMasterTable", {{"table", kLines}, {"masterTable", "orders"}});
  Ask("renameMasterTable", {{"table", kLines}, {"oldMasterTable", "orders"}, {"newMasterTable", "sales"}});
  EXPECT_EQ(Store().GetTableData(kLines)["details"], (json{{"sales", json::object()}}));

  Ask("setTableProp", {{"table", "sales report"}, {"prop", "MoveNext"}, {"value", true}});
  Ask("renameChartItemTable", {{"table", "graph"}, {"oldname", "sales report"}, {"newname", "graph"}});
  EXPECT_EQ(Ask("getTableProp", {{"table", "graph"}, {"prop", "MoveNext"}}), json(true));

  const std::vector<std::string> before = Store().GetTableNames();
  for (const char* call : {"freeAll", "addMenuTable", "removeMenuTable", "renameMenuTable", "addTemplateMenu",
                           "disableTemplateMenu"}) {
    EXPECT_EQ(Ask(call, {{"table", "<global>"}, {"menutable", "orders"}, {"bt", "shop"}}), json(true)) << call;
  }
  EXPECT_EQ(Store().GetTableNames(), before);
}

TEST_F(DesignerProjectTest, OnlyTheProjectsWorkingFolderOpensItInTheDesigner) {
  const fs::path tmp = folder / "tmp";
  struct Case {
    json config;
    bool opens;
  };
  const Case cases[] = {
      {{{"baseDir", ToUtf8String(testing_support::ProgramPath(tmp / "x" / ".."))}}, true},
      {{{"baseDir", ToUtf8String(testing_support::ProgramPath(tmp))}, {"newProject", "1"}}, true},
      {{{"baseDir", ToUtf8String(testing_support::ProgramPath(folder))}}, false},
      {{{"baseDir", ToUtf8String(testing_support::ProgramPath(temp.path() / "elsewhere/tmp"))}}, false},
      {{{"baseDir", 5}}, false},
      {json::object(), false},
      {json("tmp"), false},
  };
  for (const Case& c : cases) {
    DesignerSession::Close(&Store());
    json answer = Store().OpenProject(c.config);
    EXPECT_EQ(answer == json(true), c.opens) << c.config.dump() << " -> " << answer.dump();
    EXPECT_EQ(IsError(answer), !c.opens) << c.config.dump();
    EXPECT_EQ(DesignerSession::IsOpen(&Store()), c.opens) << c.config.dump();
  }
  Store().OpenProject({{"baseDir", ToUtf8String(testing_support::ProgramPath(tmp))}});
  {
    DesignerSession::Lease lease = DesignerSession::Acquire();
    ASSERT_TRUE(lease);
    EXPECT_EQ(lease.GetStore(), &Store());
    EXPECT_EQ(lease.GetWorkspace(), workspace.get());
  }
  Store().CloseProject(nullptr);
  EXPECT_FALSE(DesignerSession::Acquire());

  {
    DesignerDataStore passing;
    passing.SetWorkspace(workspace.get());
    ASSERT_EQ(passing.OpenProject({{"baseDir", ToUtf8String(testing_support::ProgramPath(tmp))}}), json(true));
    EXPECT_TRUE(DesignerSession::IsOpen(&passing));
  }
  EXPECT_FALSE(DesignerSession::Acquire()) << "a store that goes closes its project in the designer";
}

// Renders by reading the page's fields back through the store, as the
// in-process designer does.
class FieldListRenderer : public DesignerPageRenderer {
 public:
  json BuildPage(project::IWorkspace* workspace, const json& args) override {
    seenWorkspace = workspace;
    json fields = store->Handle("getPageFields", {{"table", args["table"]}, {"page", args["page"]}});
    std::string html = "<html><head></head><body>";
    for (const json& field : fields) html += "{$" + field.get<std::string>() + "_value}";
    return {{"html", html + "</body></html>"}};
  }
  DesignerDataStore* store = nullptr;
  project::IWorkspace* seenWorkspace = nullptr;
};

TEST_F(DesignerProjectTest, PagesAreBuiltByTheInstalledRenderer) {
  InstallDesignerPageRenderer(nullptr);
  json args{{"table", "orders"}, {"page", "list"}, {"id", "list"}, {"preview", false}};
  EXPECT_TRUE(IsError(Ask("buildPage", args))) << "no designer, no page";
  EXPECT_TRUE(IsError(Ask("buildPreview", args)));

  FieldListRenderer renderer;
  renderer.store = &Store();
  InstallDesignerPageRenderer(&renderer);
  json built = Ask("buildPage", args);
  EXPECT_EQ(built, (json{{"html", "<html><head></head><body>{$customer_value}{$id_value}{$scan_value}{$total_value}"
                                  "</body></html>"}}));
  EXPECT_EQ(renderer.seenWorkspace, workspace.get());
  EXPECT_EQ(Ask("buildPreview", args), built["html"]) << "a preview is the page's HTML";
  InstallDesignerPageRenderer(nullptr);
}

TEST_F(DesignerProjectTest, OnlyThePageStoreIsCopiedAndOnlyIntoANewTemporaryFile) {
  Ask("setTableProp", {{"table", "orders"}, {"prop", "MoveNext"}, {"value", true}});
  const fs::path workingStore = folder / "tmp/subversion/PAGES.sqlite";
  const fs::path projectStore = folder / "subversion/PAGES.sqlite";
  const fs::path elsewhere = temp.path() / "elsewhere.sqlite";
  struct Case {
    json args;
    bool copies;
  };
  const Case cases[] = {
      {{{"fileName", ToUtf8String(testing_support::ProgramPath(workingStore))}}, true},
      {{{"fileName", ToUtf8String(testing_support::ProgramPath(projectStore))}}, true},
      {{{"fileName", ToUtf8String(testing_support::ProgramPath(elsewhere))}}, false},
      {{{"fileName", ToUtf8String(testing_support::ProgramPath(folder / "subversion/../kinds.zavk"))}}, false},
      {{{"fileName", 1}}, false},
      {json::object(), false},
  };
  const std::string projectText = testing_support::ReadBytes(folder / "kinds.zavk");
  for (const Case& c : cases) {
    json answer = Store().CopyPagesDb(c.args);
    if (!c.copies) {
      EXPECT_EQ(answer, json(false)) << c.args.dump();
      continue;
    }
    ASSERT_TRUE(answer.is_object() && answer["tempFileName"].is_string()) << c.args.dump();
    std::optional<std::string> native = platform::ResolveNativePath(FromUtf8String(answer["tempFileName"].get<std::string>()));
    ASSERT_TRUE(native);
    fs::path copy = *native;
    EXPECT_NE(copy, workingStore);
    EXPECT_NE(copy, projectStore);
    EXPECT_EQ(CountDesignerRows(copy), 1);
    fs::remove(copy);
  }
  EXPECT_FALSE(fs::exists(elsewhere));
  EXPECT_EQ(testing_support::ReadBytes(folder / "kinds.zavk"), projectText);
}

TEST_F(DesignerProjectTest, ReadersAndWritersOnEightThreadsSeeWholeChanges) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 40;
  std::atomic<int> torn{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string table = designertest::kTables[(t / 2) % 2];
      for (int round = 0; round < kRounds; ++round) {
        if (t % 2 == 0) {
          // Writers swap two whole lists; readers must see one or the other.
          json fields = round % 2 ? json{"b", "a"} : json{"a", "b"};
          Ask("setPageFields", {{"table", table}, {"page", "list"}, {"fields", fields}});
          Ask("createPage", {{"table", table}, {"type", "print"}});
        } else {
          json list = Ask("getPageFields", {{"table", table}, {"page", "list"}});
          bool whole = list.size() == 2 || list.size() == 4;
          if (!whole) ++torn;
          json active = Ask("getActivePages", json::object());
          if (!active.is_array() || active.empty()) ++torn;
          Ask("pdfused", json::object());
          Ask("getAllPages", json::object());
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(torn.load(), 0);
  // Four writers made kRounds pages each, two per table, all with their own ids.
  for (const std::string& table : {designertest::kTables[0], designertest::kTables[1]}) {
    json views = Ask("getPagesList", {{"table", table}, {"default", false}})["print"];
    std::vector<std::string> ids = views.get<std::vector<std::string>>();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << table;
    EXPECT_EQ(ids.size(), 1u + 2 * kRounds) << table;
  }
}

}  // namespace
