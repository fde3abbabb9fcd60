// The designer proxies, their storage and the in-process designer data in a
// real SQLite page store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

#include "project/WIStorage.h"
#include "platform/NativePath.h"
#include "project/Workspace.h"
#include "project/designer/BusinessTemplateWIPStub.h"
#include "tests/support/TestSupport.h"

namespace {

using json = nlohmann::json;
using testing_support::ProgramPath;
using testing_support::TempDir;

// Passes every call on to the workspace's own designer data and remembers
// the storage's announcements.
class RecordingProvider : public WizardInterfaceProvider {
 public:
  explicit RecordingProvider(DesignerDataStore& store) : m_store(store) {}
  void SetWorkspace(project::IWorkspace*) override {}
  json Call(const std::string& name, const json& args) override {
    calls.push_back(name + " " + args.value("table", std::string()));
    return m_store.Call(name, args);
  }
  json CallAsync(const std::string& name, const json& args, Callback callback) override {
    return m_store.CallAsync(name, args, std::move(callback));
  }
  json CallAndWait(const std::string& name, const json& args) override {
    lastArgs = args;
    waited.push_back(name);
    return m_store.CallAndWait(name, args);
  }
  json CloseProject(const json& args) override { return m_store.CloseProject(args); }
  json OpenProject(const json& config) override {
    lastArgs = config;
    return true;
  }
  json ReloadDesigner(const json& args) override { return m_store.ReloadDesigner(args); }
  json CopyPagesDb(const json& args) override { return m_store.CopyPagesDb(args); }
  void* GetPendingReload() override { return nullptr; }

  std::vector<std::string> calls;
  std::vector<std::string> waited;
  json lastArgs;

 private:
  DesignerDataStore& m_store;
};

// Installs a recording provider for one test.
class StorageTest : public ::testing::Test {
 protected:
  StorageTest() : provider(workspace.GetDesignerStorage().GetDataStore()) {
    WIStorage::SetWizardProvider(&provider);
  }
  ~StorageTest() override { WIStorage::SetWizardProvider(nullptr); }

  project::Workspace workspace;
  RecordingProvider provider;
};

TEST_F(StorageTest, ATableIsAnnouncedOnceAndFreedAfterItsLastReference) {
  WIStorage& storage = workspace.GetDesignerStorage();
  {
    std::shared_ptr<WI> first = storage.GetWI(u"orders");
    std::shared_ptr<WI> second = storage.GetWI(u"orders");
    std::shared_ptr<WI> copy = first;
    storage.AddRef(u"orders");
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(storage.GetRefCount(u"orders"), 3);
  }
  EXPECT_EQ(provider.calls, std::vector<std::string>{"wz orders"});
  storage.Release(u"orders");
  storage.Release(u"orders");  // one too many: ignored
  EXPECT_EQ(provider.calls, (std::vector<std::string>{"wz orders", "free orders"}));
  EXPECT_EQ(storage.GetRefCount(u"orders"), 0);

  provider.calls.clear();
  storage.GetWI(u"<global>").reset();
  storage.GetWI(u"<global>").reset();
  EXPECT_EQ(provider.calls, (std::vector<std::string>{"wz <global>", "wz <global>"}));

  provider.calls.clear();
  std::shared_ptr<WI> dummy = storage.GetWI(u"");
  EXPECT_NE(dynamic_cast<DummyWI*>(dummy.get()), nullptr);
  EXPECT_NE(storage.GetWI(u"").get(), dummy.get());
  dummy.reset();
  EXPECT_TRUE(provider.calls.empty());
}

TEST_F(StorageTest, TheProxySendsItsOwnTableAndLeavesOutEmptyNameLists) {
  std::shared_ptr<WI> wi = workspace.GetDesignerStorage().GetWI(u"orders");
  json args{{"table", "customers"}, {"prop", "x"}};
  json result;
  wi->CallAndWait(result, "getTableProp", args);
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"}, {"prop", "x"}}));

  wi->setTablePropsBulk({{"MoveNext", true}, {"RecordsPerRowList", 3}});
  EXPECT_EQ(wi->getTablePropsBulk({}), (json{{"MoveNext", true}, {"RecordsPerRowList", 3}}));
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"}}));
  EXPECT_EQ(wi->getTablePropsBulk({u"MoveNext", u"Missing"}), (json{{"MoveNext", true}}));
  EXPECT_EQ(wi->getTableProp(u"Missing"), json(nullptr));

  wi->flush();
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"}}));
}

// The typed relation calls send the page's key and read only the reply
// types they promise; everything else gives their fall-back.
TEST_F(StorageTest, TypedRelationCallsKeepTheirValuePerPageAndFallBackOnOtherReplies) {
  std::shared_ptr<WI> wi = workspace.GetDesignerStorage().GetWI(u"orders");
  wi->setDisplayMaster(u"customers", 10, true);
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"},
                                     {"page", "edit"},
                                     {"master", "customers"},
                                     {"prop", "DisplayMaster"},
                                     {"value", true}}));
  EXPECT_TRUE(wi->getDisplayMaster(u"customers", 10));
  EXPECT_FALSE(wi->getDisplayMaster(u"customers", 9));  // kept per page
  wi->setDisplayDetails(u"lines", 12, 0);
  EXPECT_EQ(wi->getDisplayDetails(u"lines", 12), 0);
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"}, {"page", "view"}, {"details", "lines"}, {"prop", "DisplayDetails"}}));

  // Stored through the raw call, as another sender may have written them.
  const json replies[] = {json(1), json("true"), json(nullptr), json(false), json(1.0), json::object(),
                          json(5000000000LL)};
  for (const json& reply : replies) {
    json result;
    json master{{"page", "list"}, {"master", "customers"}, {"prop", "DisplayMaster"}, {"value", reply}};
    wi->CallAndWait(result, "setMasterDetailsProp", master);
    EXPECT_FALSE(wi->getDisplayMaster(u"customers", 11)) << reply.dump();
    json details{{"page", "list"}, {"details", "lines"}, {"prop", "DisplayDetails"}, {"value", reply}};
    wi->CallAndWait(result, "setMasterDetailsProp", details);
    bool one = reply.is_number_integer() && reply == json(1);  // 1.0 compares equal to 1
    EXPECT_EQ(wi->getDisplayDetails(u"lines", 11), one ? 1 : 2) << reply.dump();
  }
}

TEST_F(StorageTest, PageCallsSendTheirMembersAndReadTheirReplies) {
  WIStorage& storage = workspace.GetDesignerStorage();
  std::shared_ptr<WI> wi = storage.GetWI(u"orders");
  wi->setPageTypeValues({12, 9, 11});
  EXPECT_EQ(provider.lastArgs["pages"], (json{"add", "list", "view"}));
  wi->createPage(u"list", u"");
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"}, {"type", "list"}}));
  storage.GetWI(u"lines")->setPageTypes({u"list"});
  EXPECT_EQ(wi->getAllPageTypes(),
            (WI::PageTypeSets{{u"lines", {u"list"}}, {u"orders", {u"add", u"list", u"view"}}}));
  EXPECT_EQ(wi->getDefaultPages(), (std::map<CString, CString>{{u"add", u"add"}, {u"list", u"list"}, {u"view", u"view"}}));

  wi->setMenuID(12, u"view", u"secondary");
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"}, {"page", "view"}, {"pageId", "view"}, {"menuId", "secondary"}}));
  wi->setGroupFields({u"region", u"year"});
  json data = workspace.GetDesignerStorage().GetDataStore().GetTableData("orders");
  EXPECT_EQ(data["menuIds"], (json{{"view", {{"view", "secondary"}}}}));
  EXPECT_EQ(data["groupFields"], (json{"region", "year"}));

  // Empty page items are not sent at all.
  provider.waited.clear();
  wi->setWelcomeItems(json::array());
  wi->setCodeBasedItems(json::object());
  wi->setPageFieldsLayouts(json::object());
  EXPECT_TRUE(provider.waited.empty());
  EXPECT_EQ(wi->getWelcomeItems(), json::array());
  wi->setWelcomeItems({{{"type", "link"}, {"page", "orders_list"}}});
  EXPECT_EQ(wi->getWelcomeItems(), (json{{{"type", "link"}, {"page", "orders_list"}}}));
  wi->setCodeBasedItems({{"button1", {{"event", "click"}}}});
  wi->setPageFieldsLayouts({{"edit", {{"id", "wide"}}}});
  data = workspace.GetDesignerStorage().GetDataStore().GetTableData("orders");
  EXPECT_EQ(data["codeItems"], (json{{"button1", {{"event", "click"}}}}));
  EXPECT_EQ(data["fieldsLayouts"], (json{{"edit", {{"id", "wide"}}}}));

  EXPECT_EQ(wi->getUsedControlHandlers(true), json::object());
  EXPECT_EQ(provider.lastArgs["groupBy"], "page");
  wi->getUsedControlHandlers(false);
  EXPECT_EQ(provider.lastArgs["groupBy"], "type");
}

TEST(PageFieldMapTest, FlagsAndLookupsLeaveTheAskedPageInTheMap) {
  WI::PageFields fields{{u"list", {u"id", u"name", u"id"}}};
  EXPECT_FALSE(HasPageField(fields, u"edit", u"id"));
  EXPECT_EQ(fields.count(u"edit"), 1u);
  EXPECT_TRUE(fields[u"edit"].empty());
  SetPageFieldFlag(fields, u"list", u"id", false);  // the first occurrence goes
  EXPECT_EQ(fields[u"list"], (std::vector<CString>{u"name", u"id"}));
  SetPageFieldFlag(fields, u"list", u"name", true);  // already there
  SetPageFieldFlag(fields, u"add", u"name", true);
  SetPageFieldFlag(fields, u"view", u"name", false);
  EXPECT_EQ(fields[u"list"], (std::vector<CString>{u"name", u"id"}));
  EXPECT_EQ(ToPageFieldSets(fields), (WI::PageTypeSets{{u"add", {u"name"}},
                                                       {u"edit", {}},
                                                       {u"list", {u"id", u"name"}},
                                                       {u"view", {}}}));
}

// The designer application builds pages; the data kept in process answers
// with the designer's error, which the callers read as no page.
TEST_F(StorageTest, BuildCallsSendTheEffectivePageAndGetNoPageInProcess) {
  std::shared_ptr<WI> wi = workspace.GetDesignerStorage().GetWI(u"orders");
  WI::PageBuildData data{u"cerulean", u"large", {{"id", {{"edit", "Text field"}}}}, {{"main", json::array()}},
                         {{"wide", "/pd/pagetemplates/wide.htm?tc=1"}}, 2};
  json reply = wi->buildPage(project::PageDescriptor(u"orders", 12, u"tab1", u""), true, data);
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"},
                                     {"preview", true},
                                     {"page", "view"},
                                     {"id", ""},
                                     {"style", {{"theme", "cerulean"}, {"size", "large"}}},
                                     {"fieldsFormat", data.fieldsFormat},
                                     {"menus", data.menus},
                                     {"pageTemplates", data.pageTemplates},
                                     {"captchaType", 2}}));
  EXPECT_TRUE(HasBrenikError(reply));
  EXPECT_FALSE(reply.contains("html"));

  EXPECT_TRUE(wi->buildPreview(project::PageDescriptor(u"orders", 11, u"", u"list"), u"", data).IsEmpty());
  EXPECT_FALSE(provider.lastArgs.contains("source"));
  EXPECT_FALSE(provider.lastArgs.contains("preview"));
  wi->buildPreview(project::PageDescriptor(u"orders", 11, u"", u"list"), u"<p>x</p>", data);
  EXPECT_EQ(provider.lastArgs["source"], "<p>x</p>");
}

TEST_F(StorageTest, AFieldAddedAndRemovedLeavesNoTraceOnThePages) {
  std::shared_ptr<WI> wi = workspace.GetDesignerStorage().GetWI(u"orders");
  wi->addField({{"name", "total"}, {"type", 5}, {"searchOptions", {"Equals"}}});
  wi->setFieldProp(u"total", u"ListPage", true);
  wi->setAllPageFields({{u"list", {u"id", u"total"}}, {u"edit", {u"total"}}});
  EXPECT_EQ(wi->getFieldPropsBulk(u"total"), (json{{"ListPage", true}}));

  wi->removeField(u"total");
  EXPECT_EQ(provider.lastArgs, (json{{"table", "orders"}, {"field", "total"}}));
  EXPECT_EQ(wi->getFieldPropsBulk(u"total"), json::object());
  EXPECT_EQ(wi->getAllPageFields(), (WI::PageFields{{u"edit", {}}, {u"list", {u"id"}}}));
  EXPECT_EQ(workspace.GetDesignerStorage().GetDataStore().GetTableData("orders")["fieldInfo"], json::object());

  // What the exporter answers for a field it does not know.
  json before = workspace.GetDesignerStorage().GetDataStore().GetTableData("orders");
  json result;
  json args{{"field", false}};
  wi->CallAndWait(result, "addField", args);
  EXPECT_TRUE(HasBrenikError(result));
  EXPECT_EQ(workspace.GetDesignerStorage().GetDataStore().GetTableData("orders"), before);
}

// A business template's project reaches neither the installed designer nor
// its own designer data: every call answers null and no callback runs.
TEST_F(StorageTest, ABusinessTemplatesCallsGoToTheStub) {
  project::Workspace businessTemplate(true);
  WIStorage& storage = businessTemplate.GetDesignerStorage();
  EXPECT_EQ(WIStorage::GetProvider(&businessTemplate), &BusinessTemplateWIPStub::Instance());
  EXPECT_EQ(WIStorage::GetProvider(&workspace), &provider);
  std::shared_ptr<WI> wi = storage.GetWI(u"orders");
  wi->setTableProp(u"MoveNext", true);
  EXPECT_EQ(wi->getTableProp(u"MoveNext"), json(nullptr));
  EXPECT_EQ(wi->getTablePropsBulk({}), json::object());
  EXPECT_TRUE(wi->getPagesList(false).empty());
  EXPECT_TRUE(storage.GetTempFileName(u"PAGES.sqlite").IsEmpty());
  bool called = false;
  json result;
  json args = json::object();
  wi->CallAsync(result, "getTableProp", args, [&](json) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(result, json(nullptr));
  EXPECT_TRUE(provider.calls.empty());
  EXPECT_TRUE(provider.waited.empty());
  EXPECT_EQ(storage.GetDataStore().GetTableData("orders"), json(nullptr));
}

TEST_F(StorageTest, TheProjectIsOpenedWithItsConfigurationAndItsPageStoreCopied) {
  WIStorage& storage = workspace.GetDesignerStorage();
  json languages{{"English", "English"}, {"German", "Deutsch"}};
  storage.MakeProjectConfig(false, u"/projects/shop/tmp", languages);
  EXPECT_EQ(provider.lastArgs, (json{{"baseDir", "/projects/shop/tmp"}, {"nativeLangs", languages}}));
  storage.MakeProjectConfig(true, u"/projects/shop/tmp", languages);
  EXPECT_EQ(provider.lastArgs["newProject"], json("1"));

  // No page store open: the designer gives no copy.
  EXPECT_TRUE(storage.GetTempFileName(u"PAGES.sqlite").IsEmpty());
  TempDir dir;
  CString error;
  ASSERT_TRUE(storage.GetDataStore().Open(ProgramPath(dir / "PAGES.sqlite"), error)) << ToUtf8String(error);
  storage.GetWI(u"orders")->setTableProp(u"MoveNext", true);
  CString copy = storage.GetTempFileName(ProgramPath(dir / "PAGES.sqlite"));
  ASSERT_FALSE(copy.IsEmpty());
  DesignerDataStore fromCopy;
  ASSERT_TRUE(fromCopy.Open(copy, error)) << ToUtf8String(error);
  EXPECT_EQ(fromCopy.GetTableData("orders"), (json{{"table", {{"MoveNext", true}}}}));
  fromCopy.Close();
  std::optional<std::string> native = platform::ResolveNativePath(copy);
  ASSERT_TRUE(native);
  std::filesystem::remove(*native);
}

TEST(DummyWITest, AnswersEmptyObjectsAndNeverCallsBack) {
  DummyWI dummy;
  EXPECT_EQ(dummy.getTableProp(u"MoveNext"), json::object());
  EXPECT_EQ(dummy.getFieldPropsBulk(u"id"), json::object());
  EXPECT_TRUE(dummy.getPagesList(false).empty());
  bool called = false;
  json result;
  json args = json::object();
  dummy.CallAsync(result, "getTableProp", args, [&](json) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(result, json::object());
}

TEST(WIStorageTest, AHandleThatOutlivesItsProjectAnswersNothing) {
  std::shared_ptr<WI> kept;
  {
    project::Workspace workspace;
    kept = workspace.GetDesignerStorage().GetWI(u"orders");
    kept->setTableProp(u"MoveNext", true);
    EXPECT_EQ(kept->getTableProp(u"MoveNext"), json(true));
  }
  EXPECT_EQ(kept->getTableProp(u"MoveNext"), json(nullptr));
  kept->setTableProp(u"MoveNext", false);
  kept.reset();
}

// Designer data in a page store of its own.
class StoreTest : public ::testing::Test {
 protected:
  CString PagesPath() const { return ProgramPath(dir / "PAGES.sqlite"); }
  void Open(DesignerDataStore& store) {
    CString error;
    ASSERT_TRUE(store.Open(PagesPath(), error)) << ToUtf8String(error);
    EXPECT_TRUE(error.IsEmpty()) << ToUtf8String(error);
  }
  json Ask(DesignerDataStore& store, const std::string& method, json args) {
    args["table"] = args.value("table", std::string("orders"));
    return store.Handle(method, args);
  }

  TempDir dir;
};

TEST_F(StoreTest, EveryKindOfDataSurvivesReopeningThePageStore) {
  {
    DesignerDataStore store;
    Open(store);
    Ask(store, "setTableProp", {{"prop", "MoveNext"}, {"value", true}});
    Ask(store, "setFieldPropsBulk", {{"field", "id"}, {"props", {{"ListPage", true}, {"ListPageOrder", 2}}}});
    Ask(store, "setFieldProp", {{"field", "name"}, {"prop", "TotalsType"}, {"value", "COUNT"}});
    Ask(store, "setMasterDetailsProp", {{"details", ""}, {"prop", "LinksOnList"}, {"value", 2}});
    Ask(store, "setMasterDetailsProp", {{"details", "lines"}, {"prop", "DisplayChildCount"}, {"value", true}});
    Ask(store, "setMasterDetailsProp", {{"master", "customers"}, {"prop", "DisplayOnList"}, {"value", false}});
    Ask(store, "setPageTypes", {{"pages", {"list", "edit"}}});
    Ask(store, "setCommonProp", {{"table", "<global>"}, {"prop", "TwoFactorAuth"}, {"value", 1}});
    Ask(store, "setAllPropsBulk", {{"table", "lines"}, {"props", {{"gridTypes", {{"list", "simple-grid"}}}}}});
  }
  DesignerDataStore store;
  Open(store);
  EXPECT_EQ(Ask(store, "getTableProp", {{"prop", "MoveNext"}}), json(true));
  EXPECT_EQ(Ask(store, "getAllFieldsPropsBulk", {{"props", {"ListPage", "TotalsType"}}}),
            (json{{"id", {{"ListPage", true}}}, {"name", {{"TotalsType", "COUNT"}}}}));
  EXPECT_EQ(Ask(store, "getFieldProp", {{"field", "id"}, {"prop", "ListPageOrder"}}), json(2));
  EXPECT_EQ(Ask(store, "getMasterDetailsProp", {{"details", ""}, {"prop", "LinksOnList"}}), json(2));
  EXPECT_EQ(Ask(store, "getMasterPropsBulk", {{"details", "lines"}}), (json{{"DisplayChildCount", true}}));
  EXPECT_EQ(Ask(store, "getDetailsPropsBulk", {{"master", "customers"}}), (json{{"DisplayOnList", false}}));
  EXPECT_EQ(Ask(store, "getPageTypes", json::object()), (json{"list", "edit"}));
  EXPECT_EQ(Ask(store, "getPagesList", {{"active", true}, {"default", false}}),
            (json{{"list", {"list"}}, {"edit", {"edit"}}}));
  EXPECT_EQ(Ask(store, "getCommonProp", {{"table", "<global>"}, {"prop", "TwoFactorAuth"}}), json(1));
  EXPECT_EQ(store.GetTableData("lines").value("gridTypes", json()), (json{{"list", "simple-grid"}}));
}

TEST_F(StoreTest, RenamingATableMovesItsDataAndItsPartnersFollow) {
  DesignerDataStore store;
  Open(store);
  Ask(store, "setTableProp", {{"prop", "MoveNext"}, {"value", true}});
  Ask(store, "addDetailsTable", {{"table", "customers"}, {"detailsTable", "orders"}});
  Ask(store, "setMasterDetailsProp", {{"table", "customers"}, {"details", "orders"}, {"prop", "HideChild"}, {"value", true}});
  Ask(store, "renameTable", {{"newtable", "sales"}, {"deleted", false}});
  EXPECT_EQ(store.GetTableData("orders"), json(nullptr));
  EXPECT_EQ(Ask(store, "getTableProp", {{"table", "sales"}, {"prop", "MoveNext"}}), json(true));
  EXPECT_EQ(Ask(store, "getMasterPropsBulk", {{"table", "customers"}, {"details", "sales"}}),
            (json{{"HideChild", true}}));

  Ask(store, "removeDetailsTable", {{"table", "customers"}, {"detailsTable", "sales"}});
  EXPECT_EQ(Ask(store, "getMasterPropsBulk", {{"table", "customers"}, {"details", "sales"}}), json::object());
  Ask(store, "deleteTables", {{"table", "<global>"}, {"tables", {"sales"}}, {"deleteUnremoved", true}});

  DesignerDataStore reopened;
  Open(reopened);
  EXPECT_EQ(reopened.GetTableNames(), std::vector<std::string>{"customers"});
}

// Calls whose members have the wrong JSON type are refused with the
// designer's error answer and change nothing.
TEST_F(StoreTest, MalformedCallsAreRefusedWithAnErrorAnswer) {
  DesignerDataStore store;
  Open(store);
  Ask(store, "setFieldProp", {{"field", "id"}, {"prop", "ListPage"}, {"value", true}});
  json before = store.GetTableData("orders");
  struct Case {
    const char* method;
    json args;
  };
  const Case cases[] = {
      {"setFieldProp", {{"prop", "ListPage"}, {"value", false}}},
      {"setFieldProp", {{"field", 7}, {"prop", "ListPage"}, {"value", false}}},
      {"setFieldPropsBulk", {{"field", "id"}, {"props", {1, 2}}}},
      {"setManyFieldsPropsBulk", {{"props", {{"id", {{"ListPage", false}}}, {"name", 3}}}}},
      {"setAllPropsBulk", {{"props", {{"allFields", {{"id", {{"ListPage", false}}}, {"x", "y"}}}}}}},
      {"setAllPropsBulk", {{"props", {{"table", {{"MoveNext", true}}}, {"pages", {"list", 2}}}}}},
      {"setPageTypes", {{"pages", "list"}}},
      {"getTablePropsBulk", {{"props", {"MoveNext", 1}}}},
      {"getMasterDetailsProp", {{"prop", "LinksOnList"}}},
      {"getPagesList", {{"default", "yes"}}},
      {"setAllPageFields", {{"pageFields", {{"list", {"id", nullptr}}}}}},
      {"renameTable", {{"newtable", ""}}},
      {"setMenuID", {{"page", "view"}, {"menuId", "main"}}},
      {"setGroupFields", {{"groupFields", {"region", 1}}}},
      {"setWelcomeItems", {{"items", {{"type", "link"}}}}},
      {"setCodeBasedItems", {{"items", json::array()}}},
      {"addField", {{"field", {{"type", 3}}}}},
      {"removeField", {{"field", 3}}},
      {"noSuchCall", json::object()},
  };
  for (const Case& c : cases) {
    json answer = Ask(store, c.method, c.args);
    EXPECT_TRUE(HasBrenikError(answer)) << c.method << " " << c.args.dump();
    EXPECT_EQ(store.GetTableData("orders"), before) << c.method;
  }
  EXPECT_TRUE(HasBrenikError(store.Handle("getTableProp", json::array())));
  EXPECT_TRUE(HasBrenikError(store.Handle("getTableProp", {{"prop", "x"}})));  // no table
}

TEST_F(StoreTest, AProxyReportsRepliesOfTheWrongTypeInsteadOfThrowing) {
  project::Workspace workspace;
  std::shared_ptr<WI> wi = workspace.GetDesignerStorage().GetWI(u"orders");
  wi->setPageTypes({u"list", u"edit"});
  wi->setAllPropsBulk({{"createdPages", {{"list", {"list2", 5, "list3"}}}}});
  CString error;
  WI::PagesList pages = wi->getPagesList(false, &error);
  EXPECT_FALSE(error.IsEmpty());
  ASSERT_EQ(pages.count(u"list"), 1u);
  EXPECT_EQ(pages[u"list"], (std::vector<CString>{u"list", u"list2"}));

  error.Empty();
  wi->setAllPropsBulk({{"pageFields", {{"add", {"id"}}, {"list", {{"id", 1}}}}}});
  WI::PageFields fields = wi->getAllPageFields(&error);
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_EQ(fields[u"add"], std::vector<CString>{u"id"});
  EXPECT_TRUE(wi->getPageFields(u"list").empty());
}

TEST_F(StoreTest, UnreadableRowsAreNamedAndTheRestIsKept) {
  {
    DesignerDataStore store;
    Open(store);
    Ask(store, "setTableProp", {{"prop", "MoveNext"}, {"value", true}});
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "PAGES.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO designer_tables VALUES('broken', '{\"table\":');"
                         "INSERT INTO designer_tables VALUES('scalar', '42');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  DesignerDataStore store;
  CString error;
  ASSERT_TRUE(store.Open(PagesPath(), error));
  EXPECT_NE(error.Find(u"broken"), -1) << ToUtf8String(error);
  EXPECT_NE(error.Find(u"scalar"), -1) << ToUtf8String(error);
  EXPECT_EQ(Ask(store, "getTableProp", {{"prop", "MoveNext"}}), json(true));
  EXPECT_EQ(store.GetTableNames(), std::vector<std::string>{"orders"});
}

TEST_F(StoreTest, ACopyOfThePageStoreHoldsTheSameData) {
  DesignerDataStore store;
  Open(store);
  Ask(store, "setFieldProp", {{"field", "id"}, {"prop", "ListPage"}, {"value", true}});
  json reply = store.CopyPagesDb({{"fileName", ToUtf8String(PagesPath())}});
  ASSERT_TRUE(reply.is_object());
  CString copy = FromUtf8String(reply.value("tempFileName", std::string()));
  DesignerDataStore fromCopy;
  CString error;
  ASSERT_TRUE(fromCopy.Open(copy, error)) << ToUtf8String(error);
  EXPECT_EQ(fromCopy.GetTableData("orders"), store.GetTableData("orders"));
  fromCopy.Close();
  std::optional<std::string> native = platform::ResolveNativePath(copy);
  ASSERT_TRUE(native);
  std::filesystem::remove(*native);
}

TEST_F(StoreTest, ReadersOnManyThreadsSeeWholeWrites) {
  DesignerDataStore store;
  Open(store);
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!stop) {
        json props = Ask(store, "getFieldPropsBulk", {{"field", "id"}});
        // Both members are written by one call, so a reader sees both or neither.
        if (props.contains("ListPageOrder") != props.contains("ExportPageOrder") ||
            props.value("ListPageOrder", 0) != props.value("ExportPageOrder", 0)) {
          ++torn;
        }
      }
    });
  }
  for (int i = 1; i <= 100; ++i) {
    Ask(store, "setFieldPropsBulk", {{"field", "id"}, {"props", {{"ListPageOrder", i}, {"ExportPageOrder", i}}}});
  }
  stop = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(torn, 0);
  DesignerDataStore reopened;
  Open(reopened);
  EXPECT_EQ(Ask(reopened, "getFieldProp", {{"field", "id"}, {"prop", "ListPageOrder"}}), json(100));
}

}  // namespace
