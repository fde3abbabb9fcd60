// Page descriptors: the construction rules for tabs and table pages, order
// and equality, the key string both ways, the designer's JSON form, the
// template file and the page's address.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/PageDescriptor.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/project/TestItems.h"

namespace {

using project::PageDescriptor;

struct Members {
  const char16_t* table;
  int type;
  int parentType;
  const char16_t* tabId;
  const char16_t* pageId;
};

void ExpectMembers(const PageDescriptor& page, const Members& m, const std::string& what) {
  EXPECT_EQ(page.GetTableName(), CString(m.table)) << what;
  EXPECT_EQ(page.GetType(), m.type) << what;
  EXPECT_EQ(page.GetParentType(), m.parentType) << what;
  EXPECT_EQ(page.GetTabId(), CString(m.tabId)) << what;
  EXPECT_EQ(page.GetPageId(), CString(m.pageId)) << what;
}

TEST(PageDescriptorTest, ConstructorsPlaceTabsUnderTheirPageAndDropTablesOfPagesOfNoTable) {
  ExpectMembers(PageDescriptor(), {u"", 0, 0, u"", u""}, "default");
  ExpectMembers(PageDescriptor(21, u"welcome"), {u"", 21, 0, u"", u"welcome"}, "type and id");
  struct Case {
    const char* what;
    PageDescriptor page;
    Members expected;
  };
  const Case cases[] = {
      {"tab of a view", PageDescriptor(u"orders", 12, u"t1", u""), {u"orders", 26, 12, u"t1", u""}},
      {"tab of a list", PageDescriptor(u"orders", 11, u"t1", u"list2"), {u"orders", 25, 11, u"t1", u"list2"}},
      {"tab of the register page", PageDescriptor(u"", 3, u"t1", u""), {u"", 25, 3, u"t1", u""}},
      {"no tab", PageDescriptor(u"orders", 11, u"", u""), {u"orders", 11, 0, u"", u""}},
      {"login with a table, four arguments", PageDescriptor(u"orders", 2, u"", u""), {u"orders", 2, 0, u"", u""}},
      {"table page", PageDescriptor(u"orders", 11, u"list1"), {u"orders", 11, 0, u"", u"list1"}},
      {"login", PageDescriptor(u"orders", 2, u""), {u"", 2, 0, u"", u""}},
      {"menu", PageDescriptor(u"orders", 21, u""), {u"", 21, 0, u"", u""}},
      {"admin page", PageDescriptor(u"orders", 29, u""), {u"", 29, 0, u"", u""}},
      {"dashboard", PageDescriptor(u"dash", 38, u""), {u"dash", 38, 0, u"", u""}},
      {"the tab as a page id", PageDescriptor(u"orders", 12, u"t1", u"v2").WithTabIdAsPageId(),
       {u"orders", 12, 0, u"", u"t1"}},
  };
  for (const Case& c : cases) ExpectMembers(c.page, c.expected, c.what);

  PageDescriptor page(u"orders", 11, u"");
  page.SetType(25);
  page.SetTableName(u"x");
  page.SetPageId(u"p");
  ExpectMembers(page, {u"x", 25, 0, u"", u"p"}, "setters apply no rule");
}

TEST(PageDescriptorTest, DerivedValuesAndPredicates) {
  const PageDescriptor viewTab(u"orders", 12, u"t1", u"");
  EXPECT_EQ(viewTab.GetEffectiveType(), 12);
  EXPECT_EQ(viewTab.GetPageName(), CString(u"view"));
  EXPECT_EQ(PageDescriptor(u"orders", 12, u"t1", u"view2").GetPageName(), CString(u"view2"));
  EXPECT_EQ(PageDescriptor(u"orders", 11, u"").GetPageName(), CString(u"list"));
  EXPECT_EQ(PageDescriptor(21, u"").GetPageName(), CString(u"menu"));

  EXPECT_TRUE(PageDescriptor().IsEmpty());
  PageDescriptor noType(u"orders", 0, u"", u"");
  EXPECT_TRUE(noType.IsEmpty()) << "a table without a type is no page";
  EXPECT_FALSE(viewTab.IsEmpty());
  EXPECT_TRUE(viewTab.IsPageIdEmpty());
  for (int type = 0; type <= 39; ++type) {
    const PageDescriptor page(type, u"");
    EXPECT_EQ(page.IsTab(), type == 25 || type == 26) << type;
    EXPECT_EQ(page.IsHeaderFooter(), type == 27 || type == 28) << type;
    EXPECT_EQ(page.IsLoginOrAdminPage(), (type >= 2 && type <= 8) || (type >= 29 && type <= 31)) << type;
    const std::set<int> sub{22, 23, 24, 25, 26, 35, 36, 37};
    EXPECT_EQ(page.IsSubPage(), sub.count(type) == 1) << type;
  }
}

TEST(PageDescriptorTest, EqualityTakesEveryMemberAndTheOrderIsTypeFirst) {
  const PageDescriptor base(u"orders", 11, u"", u"p");
  EXPECT_EQ(base, PageDescriptor(u"orders", 11, u"", u"p"));
  EXPECT_NE(base, PageDescriptor(u"Orders", 11, u"", u"p"));
  EXPECT_NE(base, PageDescriptor(u"orders", 11, u"", u"P"));
  EXPECT_NE(base, PageDescriptor(u"orders", 12, u"", u"p"));
  EXPECT_NE(PageDescriptor(u"orders", 11, u"t", u""), PageDescriptor(u"orders", 12, u"t", u""));

  // Sorted as an ordered map sorts its keys.
  const std::vector<PageDescriptor> ordered = {
      PageDescriptor(u"zeta", 9, u""),             // type first
      PageDescriptor(u"Orders", 11, u""),          // upper case before lower case
      PageDescriptor(u"orders", 11, u""),
      PageDescriptor(u"orders", 11, u"list2"),     // a page id after none
      PageDescriptor(u"orders", 9, u"b", u""),     // tabs (25) by parent type, then tab id
      PageDescriptor(u"orders", 11, u"a", u""),
      PageDescriptor(u"orders", 11, u"b", u""),
      PageDescriptor(u"orders", 12, u"a", u""),    // a view tab is 26
  };
  std::map<PageDescriptor, size_t> map;
  for (size_t i = ordered.size(); i-- > 0;) map[ordered[i]] = i;
  std::vector<size_t> order;
  for (const auto& [page, index] : map) order.push_back(index);
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(PageDescriptor(u"a", 9, u"t", u"") < PageDescriptor(u"a", 11, u"t", u"")) << "parent types decide";
  EXPECT_TRUE(PageDescriptor(u"Orders", 11, u"") < PageDescriptor(u"orders", 11, u""));
  EXPECT_FALSE(PageDescriptor(u"orders", 11, u"") < PageDescriptor(u"Orders", 11, u""));
  EXPECT_TRUE(PageDescriptor(u"zeta", 9, u"") < PageDescriptor(u"alpha", 11, u""));
  EXPECT_TRUE(PageDescriptor(u"a", 11, u"") < PageDescriptor(u"a", 11, u"p"));
  EXPECT_FALSE(base < base);
}

TEST(PageDescriptorTest, KeyStringsReadBackAsTheyWereWritten) {
  EXPECT_EQ(PageDescriptor(u"orders", 11, u"").ToKeyString(), CString(u"orders'list''"));
  EXPECT_EQ(PageDescriptor(u"orders", 11, u"list1").ToKeyString(), CString(u"orders'list'''list1"));
  EXPECT_EQ(PageDescriptor(u"orders", 12, u"t1", u"").ToKeyString(), CString(u"orders'viewtab'view't1"));
  EXPECT_EQ(PageDescriptor(2, u"").ToKeyString(), CString(u"'login''"));
  EXPECT_EQ(PageDescriptor().ToKeyString(), CString(u"'''"));

  const PageDescriptor pages[] = {
      PageDescriptor(u"orders", 11, u""), PageDescriptor(u"orders", 11, u"list1"),
      PageDescriptor(u"orders", 12, u"t1", u""), PageDescriptor(u"orders", 9, u"t2", u"add2"),
      PageDescriptor(21, u""), PageDescriptor(u"<global>", 27, u"", u"h'1"),
      PageDescriptor(u"dbo.Order Details", 38, u""),
  };
  for (const PageDescriptor& page : pages) {
    EXPECT_EQ(PageDescriptor::FromKeyString(page.ToKeyString()), page) << ToUtf8String(page.ToKeyString());
  }

  struct Case {
    const char16_t* text;
    Members expected;
  };
  const Case cases[] = {
      {u"orders'list''", {u"orders", 11, 0, u"", u""}},
      {u"orders'tab'view't1'a'b", {u"orders", 25, 12, u"t1", u"a'b"}},  // tab rule not applied
      {u"orders'list''tabonly", {u"orders", 11, 0, u"tabonly", u""}},
      {u"orders'list'nosuch'", {u"orders", 11, 0, u"", u""}},
      {u"orders'list'''", {u"orders", 11, 0, u"", u""}},
      {u"orders", {u"", 0, 0, u"", u""}},
      {u"orders'list", {u"", 0, 0, u"", u""}},
      {u"orders'list'", {u"", 0, 0, u"", u""}},
      {u"orders'nosuchkey''", {u"", 0, 0, u"", u""}},
      {u"orders'List''", {u"", 0, 0, u"", u""}},
      {u"", {u"", 0, 0, u"", u""}},
  };
  for (const Case& c : cases) {
    ExpectMembers(PageDescriptor::FromKeyString(c.text), c.expected, ToUtf8String(CString(c.text)));
  }
}

TEST(PageDescriptorTest, TheDesignersJsonFormNamesTabsByTheirPage) {
  using nlohmann::json;
  struct Case {
    json object;
    Members expected;
  };
  const Case cases[] = {
      {{{"table", "orders"}, {"page", "list"}, {"pageId", "list2"}}, {u"orders", 11, 0, u"", u"list2"}},
      {{{"table", "orders"}, {"page", "view"}, {"tab", "t1"}}, {u"orders", 26, 12, u"t1", u""}},
      {{{"table", "orders"}, {"page", "edit"}, {"tab", "t1"}}, {u"orders", 25, 10, u"t1", u""}},
      {{{"table", 5}, {"page", "list"}, {"tab", nullptr}, {"pageId", {1}}}, {u"", 11, 0, u"", u""}},
      {{{"table", "orders"}, {"page", "LIST"}}, {u"orders", 0, 0, u"", u""}},
      {{{"tab", "t"}}, {u"", 25, 0, u"t", u""}},
      {json::object(), {u"", 0, 0, u"", u""}},
      {json::array({"orders", "list"}), {u"", 0, 0, u"", u""}},
      {json("orders"), {u"", 0, 0, u"", u""}},
      {{{"table", "Straße"}, {"page", "login"}}, {u"Straße", 2, 0, u"", u""}},
  };
  for (const Case& c : cases) ExpectMembers(PageDescriptor::FromJson(c.object), c.expected, c.object.dump());
}

// An editor item that names files as the list and view items do: the table's
// short name, the page and ".htm".
class TestItem : public project::IVisualEditorItem {
 public:
  explicit TestItem(int type) : m_type(type) {}
  project::PageType GetPageType() const override { return m_type; }
  CString GetFileName(const CString& table, project::PageType parentType, const CString& tabId,
                      const CString& pageId, project::IWorkspace*) const override {
    return FormatString(u"%s_%s_%d_%s.htm", table, pageId.IsEmpty() ? project::PageTypeToKey(m_type) : pageId,
                        parentType.GetId(), tabId);
  }

 private:
  int m_type;
};

class ScopedEditorItems {
 public:
  explicit ScopedEditorItems(std::vector<std::shared_ptr<const project::IVisualEditorItem>> items) {
    project::VisualEditorItems::Install(std::move(items));
  }
  ~ScopedEditorItems() { project::VisualEditorItems::Install({}); }
};

TEST(PageDescriptorTest, TheTemplateFileComesFromTheEditorItemOfTheType) {
  EXPECT_TRUE(PageDescriptor(u"orders", 11, u"").GetTemplateFile().IsEmpty()) << "no items installed";
  ScopedEditorItems items({std::make_shared<TestItem>(11), std::make_shared<TestItem>(25),
                           std::make_shared<TestItem>(11)});
  EXPECT_EQ(PageDescriptor(u"orders", 11, u"").GetTemplateFile().GetText(),
            CString(u"templates\\orders_list_0_.htm"));
  EXPECT_EQ(PageDescriptor(u"orders", 9, u"t1", u"add2").GetTemplateFile().GetText(),
            CString(u"templates\\orders_add2_9_t1.htm"))
      << "the item of the tab's own type, given the parent type";
  EXPECT_TRUE(PageDescriptor(u"orders", 12, u"").GetTemplateFile().IsEmpty()) << "no item for the view page";
}

TEST(PageDescriptorTest, ThePageUrlUsesTheTablesShortName) {
  auto document = testitems::LoadDocument(
      "<project><tables>"
      "<v><m_strDataSourceTable>Orders</m_strDataSourceTable><m_strShortTableName>ORD</m_strShortTableName></v>"
      "</tables></project>");
  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  struct Case {
    PageDescriptor page;
    const char16_t* url;
  };
  const Case cases[] = {
      {PageDescriptor(u"Orders", 11, u""), u"ORD_list.php?page=list"},
      {PageDescriptor(u"orders", 11, u"list2"), u"ORD_list.php?page=list2"},  // any letter case
      {PageDescriptor(u"Orders", 12, u"t1", u""), u"ORD_viewtab.php?page=view"},
      {PageDescriptor(u"dbo.Order Details", 9, u""), u"dbo_Order_Details_add.php?page=add"},  // no such table
      {PageDescriptor(2, u""), u"login.php?page=login"},
      {PageDescriptor(u"<global>", 21, u"", u""), u"menu.php?page=menu"},
      {PageDescriptor(u"<Global>", 21, u"", u""), u"_Global__menu.php?page=menu"},  // exactly "<global>" only
  };
  for (const Case& c : cases) EXPECT_EQ(c.page.GetPageUrl(&workspace), CString(c.url)) << ToUtf8String(c.url);
  // Without a project the open one is asked; none is open here.
  EXPECT_EQ(PageDescriptor(u"Orders", 11, u"").GetPageUrl(), CString(u"Orders_list.php?page=list"));
}

}  // namespace
