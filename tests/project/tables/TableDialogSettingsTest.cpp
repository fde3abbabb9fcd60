// The data side of the table dialogs: the sort and click action settings of
// the list page, the print settings, and the actions after a record is added
// or updated, over a fixture project with links, detail tables and reports.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/tables/ClickActionSettings.h"
#include "project/tables/PageActionSettings.h"
#include "project/tables/PrintSettings.h"
#include "project/tables/SortControlSettings.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

using nlohmann::json;

class TableDialogSettingsTest : public tabletest::FixtureProjectTest {
 protected:
  void SetUp() override { LoadFixture("list_settings.zavk"); }
  void Switch(const char16_t* table, const char* page, json value) {
    designer.store->store.Handle("setTableProp", {{"table", ToUtf8String(table)}, {"prop", page}, {"value", std::move(value)}});
  }
  struct Link {
    std::string field, id, page, pageId;
    friend bool operator==(const Link&, const Link&) = default;
  };
  static std::vector<Link> Links(project::PropertyContainerVector<events::ControlHandlerDescriptor> links) {
    std::vector<Link> result;
    for (auto it = links.Begin(); it.IsValid(); it.Next()) {
      result.push_back({ToUtf8String(it.Get()->GetField()), ToUtf8String(it.Get()->GetId()),
                        ToUtf8String(it.Get()->GetPage()), ToUtf8String(it.Get()->GetPageId())});
    }
    return result;
  }

  tabletest::ScopedMemoryDesigner designer;
};

TEST_F(TableDialogSettingsTest, SortSettingsReachThePageOnlyAsAnObjectAndAreStoredFromTheAnswersParams) {
  TableInfo orders = Table(u"orders");
  SortControlSettings sort(orders);
  EXPECT_EQ(sort.GetFieldNames(), (std::vector<CString>{u"OrderID", u"OrderDate", u"Amount"}));
  EXPECT_EQ(sort.BuildDataWizard(), (json{{"params", {{"fields", {"OrderDate"}}, {"desc", true}}}}));

  struct Stored {
    const char16_t* text;
    json expected;
  };
  const Stored opened[] = {{u"", nullptr},       {u"not json", nullptr}, {u"[1,2]", nullptr},
                           {u"\"text\"", nullptr}, {u"{\"a\":", nullptr},  {u"{}", {{"params", json::object()}}}};
  for (const Stored& s : opened) {
    orders.SetSortControlSettingsJSON(s.text);
    EXPECT_EQ(sort.BuildDataWizard(), s.expected) << ToUtf8String(CString(s.text));
  }

  struct Answer {
    json answer;
    const char16_t* stored;
  };
  const Answer answers[] = {
      {{{"params", {{"a", 1}}}}, u"{\"a\":1}"},
      {{{"params", {{"name", "Größe"}}}, {"other", 2}}, u"{\"name\":\"Größe\"}"},
      {{{"params", "x"}}, u"\"x\""},
      {nullptr, u""},
      {{{"other", 1}}, u""},
      {"params", u""},
      {json::array({1}), u""},
  };
  for (const Answer& a : answers) {
    orders.SetSortControlSettingsJSON(u"before");
    sort.Store(a.answer);
    EXPECT_EQ(orders.GetSortControlSettingsJSON(), CString(a.stored)) << a.answer.dump();
  }
}

TEST_F(TableDialogSettingsTest, TheClickActionModelTakesItsSnippetsFromTheLinksAndDropsCodeWithoutOne) {
  TableInfo orders = Table(u"orders");
  ClickActionSettings settings(orders);
  json model = settings.BuildModel();
  const json noCode = json::object();
  // The first link of a field names its snippet, whatever the stored text says.
  EXPECT_EQ(model["fields"]["Amount"]["action"], "code");
  EXPECT_EQ(model["fields"]["Amount"]["codeData"]["snippet"], "amount_ajax");
  EXPECT_EQ(model["fields"]["OrderDate"]["action"], "noaction");
  EXPECT_EQ(model["fields"]["OrderDate"]["codeData"]["snippet"], "");
  EXPECT_EQ(model["fields"]["OrderID"]["action"], "open");
  EXPECT_EQ(model["fields"]["OrderID"]["openData"], (json{{"page", "view"}}));
  EXPECT_EQ(model["row"]["action"], "code");
  EXPECT_EQ(model["row"]["codeData"]["snippet"], "row_ajax");
  EXPECT_EQ(model["custom"], 1) << "the page's own members are kept";
  EXPECT_FALSE(model["fields"].contains("##AJAX_ROW_FIELD##"));
  EXPECT_EQ(orders.GetClickActionSettingsJSON().Find(u"stale") >= 0, true) << "opening stores nothing";

  // Stored texts that are not a model of the right shape open the default.
  TableInfo items = Table(u"order_items");
  ClickActionSettings itemSettings(items);
  json defaultAction = {{"action", "noaction"}, {"openData", json::object()}, {"gridData", json::object()},
                        {"codeData", {{"snippet", ""}}}};
  json expectedDefault = {{"row", defaultAction}, {"fields", {{"ItemID", defaultAction}}}};
  for (const char16_t* text : {u"[1,2]", u"", u"{", u"{\"row\":1,\"fields\":{}}", u"{\"row\":{},\"fields\":[]}"}) {
    items.SetClickActionSettingsJSON(text);
    EXPECT_EQ(itemSettings.BuildModel(), expectedDefault) << ToUtf8String(CString(text));
  }
  // Entries of the wrong shape are repaired one by one.
  items.SetClickActionSettingsJSON(u"{\"row\":{\"action\":\"code\"},\"fields\":{\"ItemID\":7}}");
  json repaired = itemSettings.BuildModel();
  EXPECT_EQ(repaired["fields"]["ItemID"], defaultAction);
  EXPECT_EQ(repaired["row"], (json{{"action", "noaction"}, {"codeData", {{"snippet", ""}}}}));
}

TEST_F(TableDialogSettingsTest, StoringTheModelRelinksEveryNamedFieldAndLeavesOtherLinksAlone) {
  TableInfo orders = Table(u"orders");
  ClickActionSettings settings(orders);
  json model = settings.BuildModel();
  model["fields"]["Amount"]["action"] = "noaction";                  // loses both its links
  model["fields"]["OrderDate"]["action"] = "code";                   // gets a link, its removed one goes
  model["fields"]["OrderDate"]["codeData"]["snippet"] = "date_ajax";  //
  model["fields"]["OrderID"]["action"] = "code";                     // code without a snippet: no link
  settings.Store(model);

  EXPECT_EQ(Links(orders.GetControlLinks()), (std::vector<Link>{
                                                 {"Customer", "customer_button", "Edit page", "edit"},
                                                 {"##AJAX_ROW_FIELD##", "row_ajax", "List page", "list"},
                                                 {"OrderDate", "date_ajax", "List page", "list"},
                                             }));
  EXPECT_TRUE(Links(orders.GetDeletedLinks()).empty());
  json stored = json::parse(ToUtf8String(orders.GetClickActionSettingsJSON()));
  EXPECT_EQ(stored, model);
  EXPECT_FALSE(stored["fields"].contains("##AJAX_ROW_FIELD##"));

  // Reopened, the model shows what was stored, with the new snippet and the
  // code action without one gone back to no action.
  json reopened = settings.BuildModel();
  EXPECT_EQ(reopened["fields"]["OrderDate"]["codeData"]["snippet"], "date_ajax");
  EXPECT_EQ(reopened["fields"]["OrderID"]["action"], "noaction");
  EXPECT_EQ(reopened["fields"]["Amount"]["codeData"]["snippet"], "");

  // A model that is not an object is stored as an empty text, links kept.
  settings.Store("broken");
  EXPECT_EQ(orders.GetClickActionSettingsJSON(), CString());
  EXPECT_EQ(Links(orders.GetControlLinks()).size(), 3u);
}

TEST_F(TableDialogSettingsTest, PrintSettingsShowAndStoreTheControlsOfTheTablesKind) {
  struct Case {
    const char16_t* table;
    json loaded;
    json answer;
    bool printAll;
    int records, groups, orientation;
    bool fit;
    int scale;
  };
  const json answer = {{"printCheck", true},    {"recordsSpinner", 40}, {"groupsSpinner", 3},
                       {"printOrientation", 0}, {"scalePage", false},   {"scaleSpinner", 120}};
  const Case cases[] = {
      {u"orders",
       {{"printCheck", false}, {"recordsSpinner", 25}, {"printOrientation", 1}, {"scalePage", true}, {"scaleSpinner", 80}},
       answer, true, 40, 7, 0, true, 120},
      {u"orders_report",
       {{"groupsSpinner", 7}, {"printOrientation", 0}, {"scalePage", false}, {"scaleSpinner", 100}},
       answer, false, 25, 3, 0, true, 120},
      {u"flat_report",
       {{"recordsSpinner", 25}, {"printOrientation", 0}, {"scalePage", false}, {"scaleSpinner", 100}},
       answer, false, 40, 7, 0, true, 120},
      // Members of the wrong type or size change nothing.
      {u"orders",
       {{"printCheck", false}, {"recordsSpinner", 25}, {"printOrientation", 1}, {"scalePage", true}, {"scaleSpinner", 80}},
       {{"printCheck", 1}, {"recordsSpinner", "12"}, {"printOrientation", 4294967296LL}, {"scalePage", "no"},
        {"scaleSpinner", 1.5}},
       false, 25, 7, 1, false, 80},
  };
  for (const Case& c : cases) {
    // Each case starts from the fixture's values.
    SetUp();
    SCOPED_TRACE(ToUtf8String(CString(c.table)));
    TableInfo table = Table(c.table);
    PrintSettings print(table);
    EXPECT_EQ(print.Load(), c.loaded);
    print.Store(c.answer);
    EXPECT_EQ(table.GetPrintAll(), c.printAll);
    EXPECT_EQ(table.GetPrintRecordsPerPage(), c.records);
    EXPECT_EQ(table.GetReportPrintGroupsPerPage(), c.groups);
    EXPECT_EQ(table.GetPrinterPageOrientation(), c.orientation);
    EXPECT_EQ(table.GetPrinterPageFitToPage(), c.fit);
    EXPECT_EQ(table.GetPrinterPageScale(), c.scale);
  }
}

std::vector<int> Actions(const PageActionSettings& settings) {
  std::vector<int> actions;
  for (const auto& entry : settings.GetEntries()) actions.push_back(entry.action);
  return actions;
}

TEST_F(TableDialogSettingsTest, TheActionsOfferedFollowThePagesAndDetailTablesAndUnofferedOnesBecomeZero) {
  Switch(u"orders", "View", true);
  Switch(u"orders", "List", false);
  TableInfo orders = Table(u"orders");

  PageActionSettings add(orders, PageActionSettings::kAdd);
  EXPECT_EQ(Actions(add), (std::vector<int>{0, 1, 2, 4, 5})) << "no Edit page: no action 3";
  EXPECT_EQ(add.GetEntries()[0].text, CString(u"Return to the menu page"));
  EXPECT_EQ(add.GetEntries()[2].text, CString(u"Open the new record View page"));
  EXPECT_EQ(add.GetAction(), 4);
  EXPECT_EQ(add.GetDetailChoices(), (std::vector<CString>{u"archive", u"Invoices", u"order_items"}));
  EXPECT_EQ(add.GetDetailTable(), CString(u"Invoices")) << "the first that begins with the stored text";
  EXPECT_TRUE(add.ShowsDetailChoice());
  EXPECT_FALSE(add.CanApplyToAllTables());
  EXPECT_FALSE(add.ApplyToAllTables());
  EXPECT_FALSE(add.GetClosePopup());
  EXPECT_TRUE(add.ShowsClosePopup());

  Switch(u"orders", "View", false);
  PageActionSettings edit(orders, PageActionSettings::kEdit);
  EXPECT_EQ(Actions(edit), (std::vector<int>{0, 1, 3, 4, 5}));
  EXPECT_EQ(edit.GetEntries()[1].text, CString(u"Stay on Edit page"));
  EXPECT_EQ(edit.GetEntries()[3].text, CString(u"Edit previous record"));
  EXPECT_EQ(edit.GetAction(), 0) << "a stored 2 without a View page";
  EXPECT_EQ(edit.GetDetailTable(), CString(u"archive")) << "a stored name no detail table has";
  EXPECT_FALSE(edit.ShowsDetailChoice());
  EXPECT_FALSE(edit.ShowsClosePopup());
  edit.SelectAction(4);
  EXPECT_FALSE(edit.ShowsDetailChoice()) << "4 is no detail action of the edit page";
  edit.SelectAction(2);
  EXPECT_EQ(edit.GetAction(), 0);
  edit.SelectAction(5);
  EXPECT_TRUE(edit.ShowsDetailChoice());
  edit.SelectDetailTable(u"ORDER");
  EXPECT_EQ(edit.GetDetailTable(), CString(u"order_items"));
  edit.SetCaptcha(true);
  edit.Store();
  EXPECT_EQ(orders.GetAfterEditAction(), 5);
  EXPECT_EQ(orders.GetAfterEditDetail(), CString(u"order_items"));
  EXPECT_TRUE(orders.GetClosePopupAfterEdit());
  EXPECT_TRUE(orders.GetBool(TableInfo::Key::m_bCaptchaEnabledOnEdit));
  EXPECT_EQ(designer.store->Peek(u"orders", "table")["CaptchaEnabledOnEdit"], true);
  EXPECT_TRUE(PageActionSettings(orders, PageActionSettings::kEdit).GetCaptcha()) << "read from the named setting";

  // Without detail tables the list holds its message, which is never stored.
  TableInfo items = Table(u"order_items");
  items.SetAfterAddDetail(u"kept");
  PageActionSettings itemsAdd(items, PageActionSettings::kAdd);
  EXPECT_EQ(Actions(itemsAdd), (std::vector<int>{0, 1}));
  EXPECT_EQ(itemsAdd.GetEntries()[0].text, CString(u"Return to the list page"));
  EXPECT_EQ(itemsAdd.GetDetailChoices(), (std::vector<CString>{u"Detail tables not found!"}));
  itemsAdd.SelectAction(5);
  EXPECT_EQ(itemsAdd.GetAction(), 0);
  itemsAdd.SetClosePopup(true);
  itemsAdd.Store();
  EXPECT_EQ(items.GetAfterAddAction(), 0);
  EXPECT_EQ(items.GetAfterAddDetail(), CString(u"kept"));
  EXPECT_TRUE(items.GetClosePopupAfterAdd());
}

TEST_F(TableDialogSettingsTest, ApplyingAnActionToAllTablesGivesZeroWhereThePageIsMissingAndWritesNothingElse) {
  Switch(u"orders", "Edit", true);
  Switch(u"orders", "View", true);
  Switch(u"order_items", "View", true);
  TableInfo orders = Table(u"orders");
  struct Case {
    PageActionSettings::Page page;
    int action;
    std::vector<int> expected;  // orders, order_items, orders_report, flat_report
  };
  const Case cases[] = {
      {PageActionSettings::kAdd, 3, {3, 0, 0, 0}},
      {PageActionSettings::kAdd, 2, {2, 2, 0, 0}},
      {PageActionSettings::kAdd, 1, {1, 1, 1, 1}},
      {PageActionSettings::kEdit, 3, {3, 3, 3, 3}},  // the edit page's 3 needs no page
      {PageActionSettings::kEdit, 2, {2, 2, 0, 0}},
  };
  const char16_t* names[] = {u"orders", u"order_items", u"orders_report", u"flat_report"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const int otherBefore = c.page == PageActionSettings::kAdd ? Table(u"order_items").GetAfterEditAction()
                                                                : Table(u"order_items").GetAfterAddAction();
    PageActionSettings settings(orders, c.page);
    settings.SelectAction(c.action);
    ASSERT_EQ(settings.GetAction(), c.action);
    EXPECT_TRUE(settings.ApplyToAllTables());
    for (int i = 0; i < 4; ++i) {
      TableInfo table = Table(names[i]);
      EXPECT_EQ(c.page == PageActionSettings::kAdd ? table.GetAfterAddAction() : table.GetAfterEditAction(),
                c.expected[i])
          << ToUtf8String(CString(names[i]));
    }
    EXPECT_EQ(c.page == PageActionSettings::kAdd ? Table(u"order_items").GetAfterEditAction()
                                                  : Table(u"order_items").GetAfterAddAction(),
              otherBefore);
  }
  EXPECT_EQ(orders.GetAfterAddDetail(), CString(u"inv")) << "only the actions are written";
}

}  // namespace
