// The designer's table exporter over a project of every kind of table: the
// descriptions, links and page data against golden answers, the requests it
// serves, and that exporting (also on several threads) leaves the project as
// it was.
#include <gtest/gtest.h>

#include <thread>

#include "builder/designer/FieldsFetcher.h"
#include "builder/designer/TableInfoFetcher.h"
#include "tests/builder/designer/FetcherProject.h"

namespace {

class TableInfoFetcherTest : public fetchertests::FetcherProjectTest {};
using fetchertests::GoldenText;
using nlohmann::json;

const std::vector<CString> kTables = {u"orders",      u"Order Détails", u"audit_log", u"Sales report",
                                      u"Sales chart", u"Overview",      u"users",     u"ghost"};
const std::vector<CString> kPageDataTables = {u"orders", u"Order Détails", u"audit_log", u"<global>", u"ghost"};

struct PageCase {
  const char* name;
  project::PageDescriptor page;
};
const std::vector<PageCase> kPages = {
    {"orders list", project::PageDescriptor(u"orders", 11, CString())},
    {"orders edit", project::PageDescriptor(u"orders", 10, CString())},
    {"orders edit tab", project::PageDescriptor(u"orders", 10, u"t1", CString())},
    {"orders add", project::PageDescriptor(u"orders", 9, CString())},
    {"orders view", project::PageDescriptor(u"orders", 12, CString())},
    {"register", project::PageDescriptor(3, CString())},
    {"login", project::PageDescriptor(2, CString())},
    {"dashboard", project::PageDescriptor(u"Overview", 38, CString())},
    {"unknown table", project::PageDescriptor(u"ghost", 11, CString())},
};

std::string Key(const CString& text) { return ToUtf8String(text); }

json AllTableInfo(project::IWorkspace* workspace) {
  TableInfoFetcher fetcher(workspace);
  json all = json::object();
  for (const CString& table : kTables) all[Key(table)] = fetcher.ExportTableInfo(table);
  all["<global>"] = fetcher.ExportGlobalTableInfo();
  return all;
}

json AllPageData(project::IWorkspace* workspace) {
  TableInfoFetcher fetcher(workspace);
  json all = json::object();
  for (const CString& table : kPageDataTables) {
    all[Key(table)] = {{"customPages", fetcher.ExportCustomPages(table)},
                       {"customCSS", fetcher.ExportCustomCss(table)},
                       {"styles", fetcher.ExportPageStyles(table)}};
  }
  return all;
}

json AllFieldFormats(project::IWorkspace* workspace) {
  TableInfoFetcher fetcher(workspace);
  json all = json::object();
  for (const PageCase& page : kPages) all[page.name] = fetcher.ExportFieldFormats(page.page);
  return all;
}

// Everything the exporters answer for the project, links and fields included.
json EveryExport(project::IWorkspace* workspace) {
  TableInfoFetcher tables(workspace);
  FieldsFetcher fields(workspace);
  json all = {{"tableinfo", AllTableInfo(workspace)},
              {"pagedata", AllPageData(workspace)},
              {"formats", AllFieldFormats(workspace)}};
  for (const CString& table : kTables) {
    all["links"][Key(table)] = {tables.ExportMasters(table), tables.ExportDetails(table)};
    all["fields"][Key(table)] = fields.ExportFields(table);
  }
  return all;
}

TEST_F(TableInfoFetcherTest, TableDescriptionsMatchTheGolden) {
  const json all = AllTableInfo(workspace.get());
  EXPECT_TRUE(testing_support::MatchesGolden(GoldenText(all), "builder/designer/fixtures/fetchers/golden/tableinfo.json"));

  const json& details = all["Order Détails"];
  EXPECT_EQ(details["goodTableName"], "Order_D_tails");
  EXPECT_EQ(details["shortName"], "order_details");
  EXPECT_EQ(details["keys"], json({"OrderID", "ProductID"}));
  EXPECT_EQ(all["ghost"], false);
  // The SQLite connection reports its kind; a table on a connection the
  // project does not have is described with the default connection's.
  EXPECT_NE(all["orders"]["databaseType"], -1);
  EXPECT_EQ(all["users"]["databaseType"], all["orders"]["databaseType"]);
  EXPECT_FALSE(all["Sales chart"].contains("reportSettings"));
  EXPECT_FALSE(all["Sales chart"].contains("dashboard"));
  EXPECT_FALSE(all["orders"].contains("reportSettings"));
  EXPECT_TRUE(all["Sales report"].contains("reportSettings"));
  const json& elements = all["Overview"]["dashboard"]["elements"];
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0], json({{"table", "orders"}, {"cellName", "c1"}, {"name", "ordersGrid"}, {"type", 0}}));
  EXPECT_EQ(elements[1]["width"], 400);
  EXPECT_EQ(all["<global>"]["name"], "<global>");
  EXPECT_EQ(all["<global>"]["type"], 5);
  EXPECT_EQ(all["<global>"]["shortName"], ".global");
  EXPECT_EQ(all["<global>"]["goodTableName"], "_global");
  EXPECT_EQ(all["<global>"]["keys"], json({"username"}));
  EXPECT_EQ(all["<global>"]["fields"], all["users"]["fields"]);
}

TEST_F(TableInfoFetcherTest, LinksAreListedOnBothSidesOnlyWithKeys) {
  struct Case {
    CString table;
    json masters;
    json details;
  };
  const json ordersLink = {{"table", "orders"}, {"masterKeys", {"OrderID"}}, {"detailsKeys", {"OrderID"}}};
  const std::vector<Case> cases = {
      // The link from "Sales report" has no keys and "ghost" is no table:
      // neither is listed.
      {u"orders", json::array(),
       json::array({{{"table", "Order Détails"}, {"masterKeys", {"OrderID"}}, {"detailsKeys", {"OrderID"}}}})},
      // A link with master keys only has no "detailsKeys".
      {u"Order Détails", json::array({ordersLink, {{"table", "products"}, {"masterKeys", {"ProductID"}}}}),
       json::array()},
      {u"ORDER DÉTAILS", json::array({ordersLink, {{"table", "products"}, {"masterKeys", {"ProductID"}}}}),
       json::array()},
      {u"Sales report", json::array(), json::array()},
      {u"ghost", json::array(), json::array()},
  };
  TableInfoFetcher fetcher(workspace.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(Key(c.table));
    EXPECT_EQ(fetcher.ExportMasters(c.table), c.masters);
    EXPECT_EQ(fetcher.ExportDetails(c.table), c.details);
  }
}

TEST(TableInfoFetcherGlobalTest, WithoutALoginTableTheGlobalTableHoldsItsFourMembersOnly) {
  for (const char* login : {"", "<m_strLoginDataSource>missing</m_strLoginDataSource>"}) {
    SCOPED_TRACE(login);
    auto document = testitems::LoadDocument(
        std::string("<project><tables><v><m_strDataSourceTable>t</m_strDataSourceTable></v></tables>") + login +
        "</project>");
    project::Workspace workspace;
    workspace.BuildObjectTree(document, false, false);
    EXPECT_EQ(TableInfoFetcher(&workspace).ExportGlobalTableInfo(),
              json({{"goodTableName", "_global"}, {"name", "<global>"}, {"shortName", ".global"}, {"type", 5}}));
  }
}

TEST_F(TableInfoFetcherTest, RequestsAreServedByNameInAnyCase) {
  TableInfoFetcher fetcher(workspace.get());
  const json orders = fetcher.ExportTableInfo(u"orders");
  struct Case {
    json request;
    json answer;
  };
  const std::vector<Case> cases = {
      {{{"name", "tableinfo"}, {"table", "orders"}, {"method", "GET"}}, orders},
      {{{"name", "TableInfo"}, {"table", "orders"}}, orders},
      {{{"name", "tableinfo"}, {"table", "<global>"}}, fetcher.ExportGlobalTableInfo()},
      {{{"name", "tableinfo"}, {"table", "ghost"}}, false},
      {{{"name", "master"}, {"table", "Order Détails"}}, fetcher.ExportMasters(u"Order Détails")},
      {{{"name", "details"}, {"table", "orders"}}, fetcher.ExportDetails(u"orders")},
      {{{"name", "details"}, {"table", "ghost"}}, json::array()},
      {{{"name", "fields"}, {"table", "orders"}}, json::object()},
      {{{"name", "other"}}, json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.dump());
    EXPECT_EQ(fetcher.Get(c.request), c.answer);
  }
  // A missing or wrong-typed member is the request's fault: the router
  // answers false for what throws here.
  for (const json& bad : {json{{"table", "orders"}}, json{{"name", 5}, {"table", "orders"}},
                          json{{"name", "tableinfo"}}, json{{"name", "master"}, {"table", json::array()}}}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_THROW(fetcher.Get(bad), json::exception);
  }
}

TEST_F(TableInfoFetcherTest, PageDataMatchesTheGolden) {
  const json all = AllPageData(workspace.get());
  EXPECT_TRUE(testing_support::MatchesGolden(GoldenText(all), "builder/designer/fixtures/fetchers/golden/pagedata.json"));

  // Pages whose file went and pages of a table spelt otherwise are left out.
  EXPECT_EQ(all["orders"]["customPages"], json({"list", "list1"}));
  EXPECT_EQ(all["<global>"]["customPages"], json({"login"}));
  EXPECT_EQ(all["ghost"]["customPages"], json::array());
  // The underscore ends the table part: orders2_list is no page of orders.
  EXPECT_EQ(all["orders"]["customCSS"], json({{"list", ".grid { border: 0 }"}, {"list1", "h1 { }"}}));
  EXPECT_EQ(all["<global>"]["customCSS"], json({{"login", ".login { color: red }"}}));
  // A table whose name holds "_" finds its overrides under the escaped key.
  EXPECT_EQ(all["audit_log"]["customCSS"], json({{"view", ".audit { }"}}));
  EXPECT_EQ(all["Order Détails"]["customCSS"], json::object());
  // No project theme stored: the first installed one.
  EXPECT_EQ(all["orders"]["styles"]["project"], json({{"theme", "cerulean"}, {"size", "small"}}));
  EXPECT_EQ(all["orders"]["styles"]["pages"]["list"], json({{"theme", "darkly"}, {"size", ""}}));
  EXPECT_EQ(all["ghost"]["styles"], json({{"project", {{"theme", "cerulean"}, {"size", "small"}}}}));
  EXPECT_EQ(all["ghost"]["customCSS"], json::object());
}

TEST_F(TableInfoFetcherTest, FieldFormatsFollowThePageType) {
  const json all = AllFieldFormats(workspace.get());
  EXPECT_TRUE(
      testing_support::MatchesGolden(GoldenText(all), "builder/designer/fixtures/fetchers/golden/fieldformats.json"));

  const json& list = all["orders list"]["Order Date"];
  EXPECT_EQ(list, json({{"editFormat", "Date"}, {"viewFormat", "Short Date"}, {"searchFormat", "Time"},
                        {"filterFormat", "Interval list"}}));
  EXPECT_EQ(all["orders add"]["Order Date"]["editFormat"], "Text field");
  EXPECT_EQ(all["orders view"]["Order Date"]["viewFormat"], "Long Date");
  // A tab is formatted as the page that holds it.
  EXPECT_EQ(all["orders edit tab"], all["orders edit"]);
  // No filter settings of its own: an empty filter format.
  EXPECT_EQ(all["orders list"]["OrderID"]["filterFormat"], "");
  EXPECT_EQ(all["login"], json::object());
  EXPECT_EQ(all["unknown table"], json::object());
  EXPECT_EQ(all["register"].size(), 2u);
  EXPECT_TRUE(all["register"].contains("password"));
  // The first reference names a table that went: the defaults.
  EXPECT_EQ(all["dashboard"]["Any date"], json({{"editFormat", "Text field"}, {"filterFormat", "Values list"},
                                                {"searchFormat", "Text field"}, {"viewFormat", ""}}));
  EXPECT_EQ(all["dashboard"]["Order Date"]["searchFormat"], "Time");
}

TEST_F(TableInfoFetcherTest, ExportsLeaveTheProjectAsItWas) {
  const std::string before = ProjectText();
  const json first = EveryExport(workspace.get());
  EXPECT_EQ(ProjectText(), before);
  EXPECT_FALSE(document->IsSharedReading());
  // Nothing was cached on the way that a second export would find.
  EXPECT_EQ(EveryExport(workspace.get()), first);
  EXPECT_EQ(ProjectText(), before);
}

TEST_F(TableInfoFetcherTest, ExportsOnEightThreadsAgreeWithOne) {
  const std::string before = ProjectText();
  const json expected = EveryExport(workspace.get());
  std::vector<json> results(8);
  {
    std::vector<std::jthread> threads;
    for (json& result : results) {
      threads.emplace_back([&result, this] { result = EveryExport(workspace.get()); });
    }
  }
  for (const json& result : results) EXPECT_EQ(result, expected);
  EXPECT_EQ(ProjectText(), before);
}

}  // namespace
