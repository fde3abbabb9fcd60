// Choosing the layout of pages of the sample project from a library of our
// own: the table of pages, the overrides and the project's own layouts
// through save and reopen, refused renames and deletes, names of new layouts,
// the upgrader's names and the cache of parsed layouts.
#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "layouts/model/Layout.h"
#include "tests/layouts/manager/LayoutManagerFixture.h"

namespace layouttests {
namespace {


using layoutManager::LayoutRef;
using project::PageDescriptor;

constexpr int kLogin = 2;
constexpr int kEdit = 10;
constexpr int kList = 11;
constexpr int kView = 12;
constexpr int kAdminRights = 30;

TEST_F(LayoutManagerTest, EachKindOfPageGetsItsLayoutNameFileIdAndTemplate) {
  const PageDescriptor custom(u"customers", kList, CString());
  FollowOverrides(custom);
  manager->SetPageOverride(custom, LayoutRef(u"compact", false));
  struct Case {
    const char* what;
    PageDescriptor page;
    const char16_t* name;
    fs::path file;
    const char16_t* id;
    const char16_t* business;
    const char16_t* pageTemplate;
  } cases[] = {
      {"list", PageDescriptor(u"orders", kList, CString()), u"list", Library() / "list.ly", u"list", u"", u"bspage"},
      {"edit", PageDescriptor(u"orders", kEdit, CString()), u"edit", Library() / "edit.ly", u"edit", u"", u"page"},
      {"login", PageDescriptor(CString(), kLogin, CString()), u"login", Library() / "login.ly", u"login", u"",
       u"page_tables"},
      {"admin", PageDescriptor(u"admin_rights", kAdminRights, CString()), u"admin", Library() / "admin.ly", u"admin",
       u"", u"bspage"},
      {"tab", PageDescriptor(u"orders", kEdit, u"T1", CString()), u"tab", Library() / "tab.ly", u"tab", u"",
       u"tabpage"},
      {"business template page", PageDescriptor(u"products", kEdit, CString()), u"salesedit",
       folder / "business/Sales/layouts/edit.ly", u"Salesedit", u"Sales", u"salespage"},
      {"customised page", custom, u"compact", Library() / "list_compact.ly", u"list_compact", u"", u"page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layoutManager::PageLayoutInfo info = manager->GetPageLayoutInfo(c.page, false);
    EXPECT_EQ(info.m_strName, CString(c.name));
    EXPECT_EQ(info.m_file, In(c.file));
    EXPECT_EQ(info.GetLayoutId(), CString(c.id));
    EXPECT_EQ(info.m_strBusinessTemplate, CString(c.business));
    EXPECT_TRUE(info.m_bPreview);
    EXPECT_EQ(manager->GetPageTemplateName(c.page, false), CString(c.pageTemplate));
    // Outside a build the preview's layout is loaded, under the preview name.
    ASSERT_NE(info.GetLoadedLayout(), nullptr);
    EXPECT_EQ(info.GetLoadedLayout()->GetName(), CString(u"preview"));
    EXPECT_FALSE(info.GetLoadedLayout()->IsEmpty());
  }
  EXPECT_TRUE(manager->IsVersion3Layout(PageDescriptor(u"orders", kList, CString()), false));
  EXPECT_FALSE(manager->IsVersion3Layout(PageDescriptor(u"orders", kEdit, CString()), false));
  EXPECT_TRUE(manager->GetPageLayoutInfo(PageDescriptor(), false).IsEmpty());
  EXPECT_EQ(manager->GetPageTemplateName(PageDescriptor(), false), CString(u"page"));

  // The mobile version takes the layout the project layout Mobile names.
  layoutManager::PageLayoutInfo mobile = manager->GetPageLayoutInfo(PageDescriptor(u"orders", kList, CString()), true);
  EXPECT_EQ(mobile.m_strName, CString(u"list_mobile"));
  EXPECT_FALSE(mobile.m_bPreview);
  EXPECT_TRUE(manager->HasMobileProjectLayout());
}

TEST_F(LayoutManagerTest, AnOrdinaryPageIgnoresOverridesThatACustomisedPageFollows) {
  const PageDescriptor ordinary(u"orders", kList, CString());
  const PageDescriptor custom(u"customers", kList, CString());
  FollowOverrides(custom);
  EXPECT_TRUE(manager->UsesStandardLayout(ordinary));
  EXPECT_FALSE(manager->UsesStandardLayout(custom));
  EXPECT_FALSE(manager->UsesStandardLayout(PageDescriptor(u"admin_rights", kList, CString())));

  manager->SetPageTypeOverride(custom, LayoutRef(u"bootstrap2", false));
  EXPECT_EQ(manager->GetOverrideKey(ordinary), CString(u"orders_list"));
  EXPECT_EQ(manager->GetOverrideKey(PageDescriptor(u"orders", kView, u"T1", CString())), CString(u"orders_view_T1"));
  EXPECT_EQ(manager->GetOverrideKey(PageDescriptor(u"admin_rights", kAdminRights, CString())),
            CString(u"_admin_rights_list"));
  EXPECT_EQ(manager->GetPageLayoutRef(ordinary).m_strName, CString(u"list"));
  EXPECT_EQ(manager->GetPageLayoutRef(custom).m_strName, CString(u"bootstrap2"));
  EXPECT_EQ(manager->GetOverrideLevel(custom), 1);

  // The project layout Wide names its own list layout for pages that follow
  // the overrides, once the page-type override is gone.
  manager->SetProjectLayout(u"Wide");
  EXPECT_EQ(manager->GetProjectLayout(), LayoutRef(u"Wide", false, 7));
  manager->SetPageTypeOverride(custom, LayoutRef(manager->GetStandardLayout(custom).m_strName, false));
  EXPECT_FALSE(manager->HasPageTypeOverride(kList));
  EXPECT_EQ(manager->GetPageLayoutRef(custom).m_strName, CString(u"compact"));
  EXPECT_EQ(manager->GetPageLayoutRef(ordinary).m_strName, CString(u"list"));
  manager->SetProjectLayout(u"Default");
  EXPECT_EQ(manager->GetProjectLayout(), LayoutRef(u"Bootstrap", false, 0));
}

TEST_F(LayoutManagerTest, ChoiceListsDropHiddenNamesAndFollowTheRefOrder) {
  std::vector<CString> names;
  for (const LayoutRef& ref : manager->GetPageLayoutChoices(PageDescriptor(u"orders", kList, CString()))) {
    names.push_back(ref.m_strName);
    EXPECT_FALSE(ref.m_bModified);
  }
  EXPECT_EQ(names, (std::vector<CString>{u"bootstrap2", u"compact", u"list"}));

  fs::create_directories(temp.path() / "docs/QuarnelleLayouts/Mine");
  testing_support::WriteBytes(temp.path() / "docs/QuarnelleLayouts/Mine/list.ly", "beginblock a\r\nendblock\r\n");
  // Folder layouts are read with the catalogue: touch it.
  std::filesystem::last_write_time(Library() / "layouts.xml",
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  std::vector<LayoutRef> projectLayouts;
  layoutManager::LayoutManager fresh(*workspace->GetBuilder()->GetLayoutSettings(), workspace,
                                     {In(temp.path() / "install"), In(temp.path() / "docs")});
  EXPECT_EQ(fresh.GetProjectLayoutChoices(),
            (std::vector<LayoutRef>{{u"Wide", false, 7}, {u"Bootstrap", false, 5}, {u"Mine", false, -1}}));
}

TEST_F(LayoutManagerTest, SetRenameAndDeleteKeepFilesAndOverridesInStepThroughSaveAndReopen) {
  const PageDescriptor custom(u"customers", kList, CString());
  FollowOverrides(custom);
  LayoutRef mine = manager->NewLayout(u"@version=3\r\nbeginblock main\r\nendblock\r\n", custom, u"Mine");
  ASSERT_EQ(mine, LayoutRef(u"Mine", true, 0)) << ToUtf8String(manager->GetLastError());
  EXPECT_TRUE(fs::exists(folder / "tmp/layouts/list~Mine.ly"));
  manager->SetPageLayout(custom, mine);
  EXPECT_TRUE(manager->HasPageTypeOverride(kList));
  EXPECT_EQ(manager->GetPageLayoutRef(custom), LayoutRef(u"Mine", true, 0));

  // A page override of a tab names the same layout.
  const PageDescriptor tab(u"customers", kEdit, u"T1", CString());
  manager->SetPageOverride(tab, LayoutRef(u"Mine", true));
  ASSERT_TRUE(manager->HasPageOverride(tab));

  EXPECT_EQ(manager->RenameLayout(u"Mine", u"Yours"), LayoutRef(u"Yours", true, 0));
  EXPECT_FALSE(fs::exists(folder / "tmp/layouts/list~Mine.ly"));
  EXPECT_TRUE(fs::exists(folder / "tmp/layouts/list~Yours.ly"));
  EXPECT_EQ(manager->GetPageLayoutRef(custom).m_strName, CString(u"Yours"));

  SaveAndReopen();
  const PageDescriptor reopened(u"customers", kList, CString());
  EXPECT_TRUE(fs::exists(folder / "layouts/list~Yours.ly"));
  EXPECT_TRUE(manager->HasPageTypeOverride(kList));
  EXPECT_TRUE(manager->HasPageOverride(tab));
  EXPECT_EQ(manager->GetPageLayoutRef(reopened), LayoutRef(u"Yours", true, 0));
  layoutManager::PageLayoutInfo info = manager->GetPageLayoutInfo(reopened, false);
  EXPECT_EQ(info.m_file, In(folder / "tmp/layouts/list~Yours.ly"));
  EXPECT_EQ(info.GetLayoutId(), CString(u"Yours"));
  EXPECT_EQ(info.GetScriptFileName().GetText(), CString(u"Yours_list.php"));

  EXPECT_TRUE(manager->DeleteLayout(u"Yours"));
  EXPECT_FALSE(fs::exists(folder / "tmp/layouts/list~Yours.ly"));
  EXPECT_FALSE(manager->HasPageTypeOverride(kList));
  EXPECT_FALSE(manager->HasPageOverride(tab));
  EXPECT_EQ(manager->GetPageLayoutRef(reopened).m_strName, CString(u"list"));
  SaveAndReopen();
  EXPECT_FALSE(fs::exists(folder / "layouts/list~Yours.ly"));
  EXPECT_FALSE(manager->HasPageOverride(tab));
}

TEST_F(LayoutManagerTest, RefusedRenamesAndDeletesChangeNoOverride) {
  const PageDescriptor custom(u"customers", kList, CString());
  FollowOverrides(custom);
  ASSERT_FALSE(manager->NewLayout(u"beginblock a\r\nendblock\r\n", custom, u"A").IsEmpty());
  ASSERT_FALSE(manager->NewLayout(u"beginblock b\r\nendblock\r\n", custom, u"B").IsEmpty());
  manager->SetPageOverride(custom, LayoutRef(u"A", true));
  struct Case {
    const char16_t* newName;
  } cases[] = {{u"B"}, {u"..\\..\\escape"}, {u"sub/dir"}, {u"..\\A"}, {u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.newName));
    EXPECT_TRUE(manager->RenameLayout(u"A", c.newName).IsEmpty());
    EXPECT_FALSE(manager->GetLastError().IsEmpty());
    EXPECT_EQ(manager->GetPageLayoutRef(custom).m_strName, CString(u"A"));
    EXPECT_TRUE(fs::exists(folder / "tmp/layouts/list~A.ly"));
    EXPECT_TRUE(fs::exists(folder / "tmp/layouts/list~B.ly"));
  }
  EXPECT_FALSE(fs::exists(temp.path() / "escape.ly"));
  EXPECT_FALSE(manager->DeleteLayout(u"list")) << "a library layout is not the project's to delete";
  EXPECT_FALSE(manager->DeleteLayout(u"Nobody"));
  EXPECT_TRUE(manager->HasPageOverride(custom));
  EXPECT_TRUE(fs::exists(Library() / "list.ly"));
}

TEST_F(LayoutManagerTest, NewLayoutNamesAreSafeUniqueAndRefusedWhenAllAreTaken) {
  const PageDescriptor list(u"customers", kList, CString());
  struct Case {
    const char16_t* base;
    const char16_t* name;
  } cases[] = {{u"my layout", u"my_layout"}, {u"a-b", u"a-b"}, {u"list", u"list1"}, {u"../up", u"___up"},
               {u"Wide", u"Wide1"},          {u"salesedit", u"salesedit1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(manager->GetUniqueLayoutName(c.base).value_or(u"<none>"), CString(c.name)) << ToUtf8String(c.base);
  }
  EXPECT_EQ(manager->NewLayout(u"x", list, CString()).m_strName, CString(u"layout"));
  EXPECT_EQ(manager->NewLayout(u"x", list, CString()).m_strName, CString(u"layout1"));
  EXPECT_EQ(manager->NewLayout(u"x", list, u"my layout").m_strName, CString(u"my_layout"));
  EXPECT_EQ(manager->NewLayout(u"x", list, u"my layout").m_strName, CString(u"my_layout1"));
  EXPECT_EQ(manager->GetUniqueLayoutName(u"my layout").value_or(u"<none>"), CString(u"my_layout2"));

  // Every candidate of the base is used: no name, no file.
  business->taken.push_back(u"full");
  EXPECT_FALSE(manager->GetUniqueLayoutName(u"full").has_value());
  EXPECT_TRUE(manager->NewLayout(u"x", list, u"full").IsEmpty());
  EXPECT_NE(manager->GetLastError().Find(u"full"), -1);
  EXPECT_FALSE(fs::exists(folder / "tmp/layouts/list~.ly"));
  for (const auto& file : fs::directory_iterator(folder / "tmp/layouts")) {
    EXPECT_EQ(file.path().filename().string().find("full"), std::string::npos) << file.path();
  }
}

TEST_F(LayoutManagerTest, EditingALibraryLayoutMakesTheProjectsOwnCopyAndNeverWritesTheLibrary) {
  const PageDescriptor list(u"customers", kList, CString());
  FollowOverrides(list);
  const std::string original = testing_support::ReadBytes(Library() / "list.ly");
  EXPECT_FALSE(manager->WriteLayoutText(list, u"list", u"beginblock x\r\nendblock\r\n"));
  EXPECT_EQ(testing_support::ReadBytes(Library() / "list.ly"), original);

  LayoutRef editable = manager->GetEditablePageLayout(list);
  EXPECT_EQ(editable, LayoutRef(u"list1", true, 0));
  EXPECT_EQ(testing_support::ReadBytes(folder / "tmp/layouts/list~list1.ly"), original);
  manager->SetPageLayout(list, editable);
  EXPECT_EQ(manager->GetEditablePageLayout(list), editable) << "the page's own layout is edited in place";
  EXPECT_FALSE(manager->WriteLayoutText(list, u"list", u"beginblock x\r\nendblock\r\n"))
      << "the page no longer uses that layout";
  EXPECT_TRUE(manager->WriteLayoutText(list, u"list1", u"beginblock x\r\nendblock\r\n"));
  EXPECT_EQ(testing_support::ReadBytes(folder / "tmp/layouts/list~list1.ly"), "beginblock x\r\nendblock\r\n");
  EXPECT_EQ(testing_support::ReadBytes(Library() / "list.ly"), original);
}

TEST(PageLayoutNamesTest, TheUpgradersTableAnswersOnlyItsOwnPairs) {
  struct Case {
    const char16_t* page;
    const char16_t* layout;
    const char16_t* variant;
  } cases[] = {
      {u"list", u"bootstrap2", u"leftbar"}, {u"list", u"bootstrap", u"topbar"},
      {u"list", u"bootstrap3", u"leftbar"}, {u"login", u"bootstrap", u"first"},
      {u"login", u"bootstrap1", u"second"}, {u"login", u"bootstrap2", u""},
      {u"add", u"bootstrap", u""},          {u"edit", u"bootstrap_menu", u"topbar"},
      {u"search", u"bootstrap_menu", u"topbar"}, {u"dashboard", u"bootstrap1", u"topbar"},
      {u"report", u"bootstrap3", u"leftbar"}, {u"chart", u"bootstrap2", u"leftbar"},
      {u"print", u"bootstrap", u""},        {u"list", u"Bootstrap", u""},
      {u"list", u"bootstrap", u"topbar"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layoutManager::GetPageLayoutOfLayout(c.page, c.layout), CString(c.variant))
        << ToUtf8String(c.page) << " " << ToUtf8String(c.layout);
  }
}

TEST_F(LayoutManagerTest, TheUpgradersMapGivesTheVariantOfEachPagesLayout) {
  const PageDescriptor list(u"customers", kList, CString());
  FollowOverrides(list);
  manager->SetPageTypeOverride(list, LayoutRef(u"bootstrap2", false));
  nlohmann::json map = manager->GetPageLayoutsMap(u"customers");
  ASSERT_TRUE(map.contains("list")) << map.dump();
  EXPECT_EQ(map["list"], "leftbar");
  // A page of the table without a layout of its own (the sample's tables
  // name no key fields, so print rather than edit).
  ASSERT_TRUE(map.contains("print")) << map.dump();
  EXPECT_EQ(map["print"], "");
  EXPECT_TRUE(manager->GetPageLayoutsMap(u"no_such_table").empty());
}

TEST_F(LayoutManagerTest, LayoutIdsAndStyleFilesFollowWhereTheFileLies) {
  struct Case {
    fs::path file;
    const char16_t* id;
    const char16_t* css;
    const char16_t* rtl;
  } cases[] = {
      {Library() / "topbar.ly", u"topbar", u"topbar.css", u"topbarRTL.css"},
      {folder / "tmp/layouts/list~Wide.ly", u"Wide", u"Wide.css", u"WideRTL.css"},
      {folder / "business/My Shop/layouts/list.ly", u"My_Shoplist", u"My_Shoplist.css", u"My_ShoplistRTL.css"},
      {temp.path() / "docs/QuarnelleLayouts/Wide/list.ly", u"list", u"list.css", u"listRTL.css"},
      {Library() / "a.b.ly", u"a.b", u"a.css", u"aRTL.css"},
  };
  for (const Case& c : cases) {
    layoutManager::PageLayoutInfo info(manager);
    info.m_file = In(c.file);
    EXPECT_EQ(info.GetLayoutId(), CString(c.id)) << c.file;
    EXPECT_EQ(info.GetStyleFile(false).GetText(), CString(c.css)) << c.file;
    EXPECT_EQ(info.GetStyleFile(true).GetText(), CString(c.rtl)) << c.file;
  }
  // The built-in folder in other letter case is still the built-in folder.
  layoutManager::PageLayoutInfo upper(manager);
  CString upperFolder = In(Library()).GetText();
  upperFolder.MakeUpper();
  upper.m_file = AbsolutePath(upperFolder + u"\\topbar.ly");
  EXPECT_EQ(upper.GetLayoutId(), CString(u"topbar"));
  layoutManager::PageLayoutInfo sales(manager);
  sales.m_strName = u"Wide";
  sales.m_nPageType = kList;
  sales.m_strBusinessTemplate = u"Sales";
  EXPECT_EQ(sales.GetScriptFileName().GetText(), CString(u"Sales_Wide_list.php"));
}

TEST_F(LayoutManagerTest, ReadingLayoutTemplatesPrefersTheProjectsCopy) {
  EXPECT_NE(manager->ReadLayoutTemplate(u"list", CString()).Find(u"library list"), -1);
  EXPECT_NE(manager->ReadLayoutTemplate(u"nothing", CString()).Find(u"library page"), -1);
  testing_support::WriteBytes(folder / "tmp/pagetemplates/list.htm", "project list");
  testing_support::WriteBytes(folder / "pagetemplates/list.htm", "project list");
  EXPECT_EQ(manager->ReadLayoutTemplate(u"list", CString()), CString(u"project list"));
}

}  // namespace
}  // namespace layouttests

namespace layouttests {
namespace {

TEST_F(LayoutManagerTest, PreviewsWriteTheLayoutsStyleSheetsAndBuildsDoNot) {
  const project::PageDescriptor edit(u"orders", kEdit, CString());
  const fs::path cache = folder / "tmp/styleCache";
  fs::create_directories(cache);
  manager->SetBuilding(true);
  manager->GetPageLayoutInfo(edit, false);
  EXPECT_FALSE(fs::exists(cache / "edit.css"));
  EXPECT_FALSE(fs::exists(cache / "editRTL.css"));

  manager->SetBuilding(false);
  layoutManager::PageLayoutInfo info = manager->GetPageLayoutInfo(edit, false);
  CString rtl;
  CString common;
  const CString ltr = info.LoadLayout()->GenerateCss(CString(), rtl, common);
  if (ltr.IsEmpty() && common.IsEmpty()) {
    EXPECT_FALSE(fs::exists(cache / "edit.css"));
  } else {
    EXPECT_EQ(FromUtf8String(testing_support::ReadBytes(cache / "edit.css")), ltr + common);
  }
  if (rtl.IsEmpty() && common.IsEmpty()) {
    EXPECT_FALSE(fs::exists(cache / "editRTL.css"));
  } else {
    EXPECT_EQ(FromUtf8String(testing_support::ReadBytes(cache / "editRTL.css")), rtl + common);
  }
}

TEST_F(LayoutManagerTest, CopyingOverridesReplacesThemKeyByKeyAndKeepsTheRest) {
  const project::PageDescriptor orders(u"orders", kList, CString());
  const project::PageDescriptor customers(u"customers", kList, CString());
  manager->SetPageOverride(orders, LayoutRef(u"mine", true));
  manager->SetPageOverride(customers, LayoutRef(u"kept", true));

  auto document = std::make_unique<pugi::xml_document>();
  layoutManager::LayoutSettings other(document->append_child("m_layoutManager"), nullptr);
  {
    auto added = other.GetPageOverrides().Add();
    added.Get()->SetKeyString(layoutManager::LayoutOverride::Key::page, u"orders_list");
    added.Get()->SetString(layoutManager::LayoutOverride::Key::layout, u"theirs");
  }
  {
    auto added = other.GetPageTypeOverrides().Add();
    added.Get()->SetKeyString(layoutManager::LayoutOverride::Key::page, u"edit");
    added.Get()->SetString(layoutManager::LayoutOverride::Key::layout, u"theirs");
  }
  manager->CopyOverridesFrom(other);
  EXPECT_EQ(manager->GetSettings().GetPageOverrides().Find(u"orders_list").Get()->GetLayout(), CString(u"theirs"));
  EXPECT_EQ(manager->GetSettings().GetPageOverrides().Find(u"customers_list").Get()->GetLayout(), CString(u"kept"));
  EXPECT_EQ(manager->GetSettings().GetPageOverrides().Count(), 2);
  EXPECT_TRUE(manager->HasPageTypeOverride(kEdit));
}

}  // namespace
}  // namespace layouttests
