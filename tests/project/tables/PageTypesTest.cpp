// Page types: every row of the table read through each conversion, texts
// that name no type, the captions from the string table, and the groupings.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "project/tables/PageTypes.h"

namespace {

using namespace project;

struct Row {
  int id;
  const char16_t* key;
  const char16_t* displayName;
  const char16_t* caption;
  const char16_t* shortCaption;
  int category;
};

// Written out here once more, so that a slip in the data file shows.
const Row kRows[] = {
    {1, u"ALLPAGES", u"ALLPAGES", u"", u"", 5},
    {2, u"login", u"Login page", u"Login page", u"Login", 5},
    {3, u"register", u"Register page", u"Register page", u"Register", 2},
    {4, u"changepwd", u"Change password page", u"Change password page", u"Change password", 5},
    {5, u"remind", u"Remind password page", u"Remind password page", u"Remind password", 5},
    {6, u"register_success", u"Register successful page", u"Register successful page", u"Register:Success", 5},
    {7, u"changepwd_success", u"Change password successful page", u"Change password successful page",
     u"Change:Success", 5},
    {8, u"remind_success", u"Remind password successful page", u"Remind password successful page",
     u"Remind:Success", 5},
    {9, u"add", u"Add page", u"Add page", u"Add", 0},
    {10, u"edit", u"Edit page", u"Edit page", u"Edit", 0},
    {11, u"list", u"List page", u"List page", u"List", 1},
    {12, u"view", u"View page", u"View page", u"View", 1},
    {13, u"copy", u"Copy page", u"", u"", 5},
    {14, u"export", u"Export page", u"Export page", u"Export", 1},
    {15, u"import", u"Import page", u"Import page", u"Import", 5},
    {16, u"search", u"Search page", u"Search page", u"Search", 0},
    {17, u"print", u"Printer-friendly page", u"Printer-friendly page", u"Print", 1},
    {18, u"report", u"Report page", u"Report page", u"Report", 1},
    {19, u"rprint", u"Report Print page", u"Print report page", u"Print", 1},
    {20, u"chart", u"Chart page", u"Chart page", u"Chart", 1},
    {21, u"menu", u"Welcome page", u"Welcome page", u"Menu", 5},
    {22, u"masterlist", u"Master table info (list)", u"Master table info (list)", u"Master:List", 1},
    {23, u"masterprint", u"Master table info (print)", u"Master table info (print)", u"Master:Print", 1},
    {24, u"detailspreview", u"Details preview", u"Details preview", u"Details", 5},
    {25, u"tab", u"Tab", u"Tab", u"Tab", 5},
    {26, u"viewtab", u"ViewTab", u"ViewTab", u"Tab", 5},
    {27, u"header", u"Header", u"Header", u"Header", 5},
    {28, u"footer", u"Footer", u"Footer", u"Footer", 5},
    {29, u"admin_members_list", u"Admin:Manage group members", u"Admin:Manage group members", u"Admin:Members", 5},
    {30, u"admin_rights_list", u"Admin:Manage group rights", u"Admin:Manage group rights", u"Admin:Rights", 5},
    {31, u"admin_admembers_list", u"Admin:AD users and groups", u"Admin:AD users and groups", u"", 5},
    {32, u"inlineadd", u"Inline Add", u"Inline Add", u"Inline Add", 5},
    {33, u"inlineedit", u"InlineEdit", u"Inline Edit", u"Inline Edit", 5},
    {34, u"filter", u"Filter", u"Filter", u"Filter", 4},
    {35, u"masterreport", u"Master report (list)", u"Master report (list)", u"Master report (list)", 1},
    {36, u"masterrprint", u"Master report (print)", u"Master report (print)", u"Master report (print)", 1},
    {37, u"masterchart", u"Master chart", u"Master chart", u"Master chart", 1},
    {38, u"dashboard", u"Dashboard", u"Dashboard", u"Dashboard", 5},
};

TEST(PageTypesTest, EveryRowConvertsBothWays) {
  static_assert(std::size(kRows) == 38);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(PageTypeToKey(row.id), CString(row.key));
    EXPECT_EQ(PageTypeToDisplayName(row.id), CString(row.displayName));
    EXPECT_EQ(PageKeyToPageType(row.key), row.id);
    EXPECT_EQ(DisplayNameToPageType(row.displayName), row.id);
    EXPECT_EQ(PageTypeToCaption(row.id), CString(row.caption));
    EXPECT_EQ(PageTypeToShortCaption(row.id), CString(row.shortCaption));
    EXPECT_EQ(GetPageTypeCategory(row.id), row.category);
    EXPECT_EQ(IsEditPageCategory(row.id), row.category == 0 || row.category == 2);
  }
}

TEST(PageTypesTest, TextsAndIdsOutsideTheTableGiveNothingAndChangeNothing) {
  for (int id : {0, 39, -1, 1000}) {
    EXPECT_TRUE(PageTypeToKey(id).IsEmpty()) << id;
    EXPECT_TRUE(PageTypeToDisplayName(id).IsEmpty()) << id;
    EXPECT_TRUE(PageTypeToCaption(id).IsEmpty()) << id;
    EXPECT_TRUE(PageTypeToShortCaption(id).IsEmpty()) << id;
    EXPECT_EQ(GetPageTypeCategory(id), 5) << id;
  }
  for (const char16_t* text : {u"", u"List", u"LIST", u" list", u"list page", u"List Page", u"Welcome"}) {
    EXPECT_EQ(PageKeyToPageType(text), 0) << ToUtf8String(CString(text));
    EXPECT_EQ(DisplayNameToPageType(text), 0) << ToUtf8String(CString(text));
  }
  // Keys are not display names, except for type 1.
  EXPECT_EQ(DisplayNameToPageType(u"menu"), 0);
  EXPECT_EQ(PageKeyToPageType(u"Welcome page"), 0);
  EXPECT_EQ(DisplayNameToPageType(u"ALLPAGES"), 1);
  // The misses above left the tables as they were.
  EXPECT_EQ(PageTypeToKey(39), CString());
  EXPECT_EQ(PageKeyToPageType(u"list"), 11);
  EXPECT_EQ(PageTypeToKey(21), CString(u"menu"));
}

TEST(PageTypesTest, GroupingsHoldExactlyTheirTypes) {
  struct Grouping {
    const char* name;
    bool (*test)(PageType);
    std::set<int> members;
  };
  const Grouping groupings[] = {
      {"IsValidPageType", IsValidPageType, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 35, 36, 37, 38}},
      {"IsAdminPageType", IsAdminPageType, {29, 30, 31}},
      {"IsLoginOrAdminPageType", IsLoginOrAdminPageType, {2, 3, 4, 5, 6, 7, 8, 29, 30, 31}},
      {"IsTabPageType", IsTabPageType, {25, 26}},
      {"IsListViewOrPrintPageType", IsListViewOrPrintPageType, {11, 12, 17, 19}},
      {"HasSuccessPage", HasSuccessPage, {3, 4, 5}},
      {"IsEditPageCategory", IsEditPageCategory, {3, 9, 10, 16}},
  };
  for (const Grouping& g : groupings) {
    for (int id = -1; id <= 40; ++id) EXPECT_EQ(g.test(id), g.members.count(id) == 1) << g.name << " " << id;
  }
}

TEST(PageTypesTest, FormAndSuccessPagesMapBothWaysAndAdminPagesNameTheirTables) {
  const std::pair<int, int> pairs[] = {{3, 6}, {4, 7}, {5, 8}};
  for (auto [form, success] : pairs) {
    EXPECT_EQ(FormPageToSuccessPage(form), success);
    EXPECT_EQ(SuccessPageToFormPage(success), form);
    EXPECT_EQ(SuccessPageToFormPage(FormPageToSuccessPage(form)), form);
  }
  for (int id : {0, 2, 6, 11, 39}) EXPECT_EQ(FormPageToSuccessPage(id), id);
  for (int id : {0, 3, 9, 11, 39}) EXPECT_EQ(SuccessPageToFormPage(id), id);
  EXPECT_EQ(AdminPageTypeToTableName(29), CString(u"admin_members"));
  EXPECT_EQ(AdminPageTypeToTableName(30), CString(u"admin_rights"));
  EXPECT_EQ(AdminPageTypeToTableName(31), CString(u"admin_admembers"));
  for (int id : {0, 2, 28, 32}) EXPECT_TRUE(AdminPageTypeToTableName(id).IsEmpty()) << id;
}

// Build workers look types up while the interface thread does; the first
// lookups may come from several threads at once.
TEST(PageTypesTest, LookupsFromManyThreadsAgree) {
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&wrong, t] {
      for (int round = 0; round < 200; ++round) {
        for (const Row& row : kRows) {
          if (PageKeyToPageType(row.key) != row.id || DisplayNameToPageType(row.displayName) != row.id) ++wrong[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int count : wrong) EXPECT_EQ(count, 0);
}

}  // namespace
