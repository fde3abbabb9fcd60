// The build's page layout stores over the gathering steps' project: the
// layout documents with one line per page, the style documents per pair, the
// header bricks, the gathering's order of filling, and the templates reading
// the stores while a build runs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "builder/layouts/PageLayoutStore.h"
#include "layouts/manager/PageLayoutInfo.h"
#include "layouts/model/Layout.h"
#include "platform/NativePath.h"
#include "project/builder/SubVersions.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/builder/engine/EngineFixture.h"
#include "tests/builder/engine/StepsSupport.h"

namespace steptests {
namespace {

using buildEngine::PageLayoutStore;
using project::PageDescriptor;

constexpr int kEdit = 10;
constexpr int kList = 11;
constexpr int kView = 12;
constexpr int kAdminMembers = 29;

using PageLayoutStoreTest = GatheringStepsTest;

// Names the pages of one type by their table and a suffix, as the page
// editor's items do.
class PageItem : public project::IVisualEditorItem {
 public:
  PageItem(int type, const CString& suffix) : m_type(type), m_suffix(suffix) {}
  project::PageType GetPageType() const override { return m_type; }
  CString GetFileName(const CString& table, project::PageType, const CString&, const CString&,
                      project::IWorkspace*) const override {
    return table + m_suffix;
  }

 private:
  int m_type;
  CString m_suffix;
};

// The edit pages' and the admin members page's items, while it lives.
struct InstalledPageItems {
  InstalledPageItems() {
    project::VisualEditorItems::Install({std::make_shared<PageItem>(kEdit, u"_edit.htm"),
                                         std::make_shared<PageItem>(kAdminMembers, u"admin_members_list.htm")});
  }
  ~InstalledPageItems() { project::VisualEditorItems::Install({}); }
};

// The eight texts of a page's line, "child=text" in document order.
std::vector<std::string> LineOf(pugi::xml_node v) {
  std::vector<std::string> texts;
  for (pugi::xml_node child : v.children()) texts.push_back(std::string(child.name()) + "=" + child.text().get());
  return texts;
}

// The line of the page's table, type key and tab under the layout document.
pugi::xml_node FindLine(pugi::xml_node layout, const char* table, const char* page, const char* tab) {
  for (pugi::xml_node v : layout.child("pageInfo").children("v")) {
    if (std::string(v.child("table").text().get()) == table && std::string(v.child("page").text().get()) == page &&
        std::string(v.child("tab").text().get()) == tab) {
      return v;
    }
  }
  return pugi::xml_node();
}

TEST_F(PageLayoutStoreTest, PagesOfOneLayoutAddOneLineEachUnderOnePageInfoInGatheringOrder) {
  InstalledPageItems items;
  PageLayoutStore store;
  const PageDescriptor customersEdit(u"customers", kEdit, CString());
  const PageDescriptor ordersEdit(u"orders", kEdit, CString());
  store.AddPage(customersEdit, *layouts, styles, false);
  store.AddPage(ordersEdit, *layouts, styles, false);
  // Gathered again: recorded once per store.
  store.AddPage(customersEdit, *layouts, styles, false);

  pugi::xml_node layout = store.GetLayoutXml(ordersEdit, *layouts, styles);
  ASSERT_TRUE(layout);
  EXPECT_EQ(store.GetLayoutXml(customersEdit, *layouts, styles), layout) << "one document per layout file";
  EXPECT_EQ(store.GetLayoutDocumentCount(), 1u);
  // The layout's own description first, the page lines last.
  std::vector<std::string> children;
  for (pugi::xml_node child : layout.children()) children.push_back(child.name());
  EXPECT_EQ(children, (std::vector<std::string>{"version", "name", "srcFile", "blocks", "pageInfo"}));
  EXPECT_EQ(layout.child("version").text().as_int(), 2);

  std::vector<std::vector<std::string>> lines;
  for (pugi::xml_node v : layout.child("pageInfo").children()) lines.push_back(LineOf(v));
  const std::vector<std::vector<std::string>> expected{
      {"templateName=customers_edit", "scriptLayoutName=edit", "styleName=ModernOffice", "mobileStyleName=MobileOffice",
       "bootstrapTheme=", "page=edit", "table=customers", "tab="},
      {"templateName=orders_edit", "scriptLayoutName=edit", "styleName=ModernBlue", "mobileStyleName=MobileBlue",
       "bootstrapTheme=", "page=edit", "table=orders", "tab="},
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(PageLayoutStoreTest, EachLineNamesItsPageAndItsLayoutsSheetAndTheThemeOnlyOnBootstrap) {
  const struct {
    const char* what;
    PageDescriptor page;
    const char* pageKey;
    const char* tab;
    const char* theme;
    const char* sheet;
  } cases[] = {
      {"a page on a classic layout", PageDescriptor(u"orders", kView, CString()), "view", "", "", "view"},
      {"a page on a Bootstrap layout", PageDescriptor(u"orders", kList, CString()), "list", "", "paper", "list"},
      {"an edit page", PageDescriptor(u"orders", kEdit, CString()), "edit", "", "", "edit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PageLayoutStore store;
    store.AddPage(c.page, *layouts, styles, false);
    pugi::xml_node layout = store.GetLayoutXml(c.page, *layouts, styles);
    ASSERT_TRUE(layout);
    pugi::xml_node line = FindLine(layout, "orders", c.pageKey, c.tab);
    ASSERT_TRUE(line) << "the page's line names its table, page key and tab";
    EXPECT_STREQ(line.child("bootstrapTheme").text().get(), c.theme);
    EXPECT_STREQ(line.child("scriptLayoutName").text().get(), c.sheet);
    EXPECT_EQ(FromUtf8String(line.child("templateName").text().get()),
              c.page.GetTemplateFile(workspace.get()).GetTitle());
  }
}

TEST_F(PageLayoutStoreTest, PagesOfOnePairShareOneStyleDocumentAndUnrecordedPagesHaveNone) {
  PageLayoutStore store;
  const PageDescriptor ordersEdit(u"orders", kEdit, CString());
  const PageDescriptor ordersView(u"orders", kView, CString());
  const PageDescriptor customersEdit(u"customers", kEdit, CString());
  const PageDescriptor customersView(u"customers", kView, CString());
  for (const PageDescriptor& page : {ordersEdit, ordersView, customersEdit, ordersEdit}) store.AddPageStyle(page, *styles);

  // orders' edit page is drawn in "Modern" with "Blue"; the others in the
  // project's "Modern" with "Office".
  EXPECT_EQ(store.GetStyleDocumentCount(), 2u);
  pugi::xml_node blue = store.GetStyleXml(ordersEdit, *styles);
  pugi::xml_node office = store.GetStyleXml(ordersView, *styles);
  ASSERT_TRUE(blue);
  ASSERT_TRUE(office);
  EXPECT_NE(blue, office);
  EXPECT_EQ(store.GetStyleXml(customersEdit, *styles), office);
  EXPECT_TRUE(blue.child("globals")) << "the style manager's merged description";
  EXPECT_FALSE(store.GetStyleXml(customersView, *styles)) << "a page whose style was never recorded";
  EXPECT_EQ(store.GetPageStylePairs(false),
            (std::set<styleManager::StringPair>{{u"Modern", u"Blue"}, {u"Modern", u"Office"}}));
  // A style alone records no layout.
  EXPECT_FALSE(store.GetLayoutXml(ordersEdit, *layouts, styles));
  EXPECT_FALSE(store.HasPage(ordersEdit));
}

TEST_F(PageLayoutStoreTest, AnAdminPageWithItsOwnFileHasNoLayoutDocument) {
  InstalledPageItems items;
  const PageDescriptor admin(kAdminMembers, CString());
  PageLayoutStore store;
  EXPECT_FALSE(PageLayoutStore::HasAdminPageFile(*layouts, admin)) << "no file of its own yet";

  SubVersionManager* versions = workspace->GetSubVersionManager();
  ASSERT_NE(versions, nullptr);
  const CString name = admin.GetTemplateFile(workspace.get()).GetFileName().GetText();
  ASSERT_FALSE(name.IsEmpty());
  auto added = versions->GetCustomFiles().Add();
  added.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, name);
  const fs::path copy(
      platform::ProgramToNativePath(versions->GetCustomPagePath(name, false, false).GetText()).value_or(""));
  ASSERT_FALSE(copy.empty());
  fs::create_directories(copy.parent_path());
  testing_support::WriteBytes(copy, "<p>members</p>");

  EXPECT_TRUE(PageLayoutStore::HasAdminPageFile(*layouts, admin));
  store.AddPage(admin, *layouts, styles, false);
  EXPECT_FALSE(store.GetLayoutXml(admin, *layouts, styles));
  // Only admin pages are built from a file in place of their layout.
  const PageDescriptor ordersEdit(u"orders", kEdit, CString());
  EXPECT_FALSE(PageLayoutStore::HasAdminPageFile(*layouts, ordersEdit));
}

TEST_F(PageLayoutStoreTest, HeaderBricksAreLookedUpAndRefreshedOnlyOutsideABuild) {
  // The edit layout with a header over its fields.
  const fs::path edit = temp.path() / "install/templates/layouts/edit.ly";
  const auto before = fs::last_write_time(edit);
  testing_support::WriteBytes(edit, "@version=1\n@template=page\nbeginblock top\n\tbegincontainer vertical fields\n"
                                    "\t\theader edittitle\n\t\tbrick editfields\n\tendcontainer\nendblock\n");
  fs::last_write_time(edit, before + std::chrono::seconds(5));
  const PageDescriptor ordersEdit(u"orders", kEdit, CString());
  PageLayoutStore store;
  store.AddPage(ordersEdit, *layouts, styles, false);
  EXPECT_EQ(store.GetPageBricks(ordersEdit), (buildEngine::PageBrickMap{{u"edittitle", true}}));
  EXPECT_TRUE(store.GetPageBrick(ordersEdit, u"edittitle"));
  EXPECT_FALSE(store.GetPageBrick(ordersEdit, u"editfields")) << "placed, but no header";
  EXPECT_EQ(store.GetPageBricks(ordersEdit),
            (buildEngine::PageBrickMap{{u"edittitle", true}, {u"editfields", false}}))
      << "a name looked up is entered";
  const PageDescriptor unknown(u"nobody", kEdit, CString());
  EXPECT_FALSE(store.GetPageBrick(unknown, u"edittitle"));
  EXPECT_EQ(store.GetPageBricks(unknown), (buildEngine::PageBrickMap{{u"edittitle", false}}));

  layoutBuilder::Layout other;
  ASSERT_TRUE(other.Parse(u"other",
                          u"beginblock b\nbegincontainer vertical c\nheader othertitle\nbrick x\nendcontainer\nendblock\n",
                          false, nullptr, 1));
  store.SetBuilding(true);
  store.RefreshPageBricks(ordersEdit, other);
  EXPECT_TRUE(store.GetPageBricks(ordersEdit).contains(u"edittitle")) << "a build's record stays as gathered";
  store.SetBuilding(false);
  store.RefreshPageBricks(ordersEdit, other);
  EXPECT_EQ(store.GetPageBricks(ordersEdit), (buildEngine::PageBrickMap{{u"othertitle", true}}));
}

TEST_F(PageLayoutStoreTest, ClearEmptiesEveryMapAndKeepsTheBuildingFlag) {
  PageLayoutStore store;
  const PageDescriptor ordersEdit(u"orders", kEdit, CString());
  store.AddPage(ordersEdit, *layouts, styles, false);
  store.AddPageStyle(ordersEdit, *styles);
  store.SetBuilding(true);
  store.Clear();
  EXPECT_TRUE(store.IsBuilding());
  EXPECT_FALSE(store.HasPage(ordersEdit));
  EXPECT_FALSE(store.HasPageStyle(ordersEdit));
  EXPECT_EQ(store.GetLayoutDocumentCount(), 0u);
  EXPECT_EQ(store.GetStyleDocumentCount(), 0u);
  EXPECT_EQ(store.LayoutStylesBegin(), store.LayoutStylesEnd());
  EXPECT_TRUE(store.GetPageBricks(ordersEdit).empty());
  // Recorded anew after a clear, with a fresh document.
  store.AddPage(ordersEdit, *layouts, styles, false);
  EXPECT_EQ(std::distance(store.GetLayoutXml(ordersEdit, *layouts, styles).child("pageInfo").children("v").begin(),
                          store.GetLayoutXml(ordersEdit, *layouts, styles).child("pageInfo").children("v").end()),
            1);
}

TEST_F(PageLayoutStoreTest, TheGatheringFillsTheMobileStoreWithLayoutsOnlyWhenTheMobileVersionIsBuilt) {
  const PageDescriptor pages[] = {PageDescriptor(u"orders", kList, CString()),
                                  PageDescriptor(u"orders", kEdit, CString())};
  for (const bool mobileBuild : {false, true}) {
    SCOPED_TRACE(mobileBuild ? "mobile version built" : "no mobile version");
    engine = std::make_unique<buildEngine::BuildEngine>(*builder, workspace.get());
    for (const PageDescriptor& page : pages) engine->RecordPageLayouts(page, mobileBuild, false);
    const PageLayoutStore& desktop = engine->GetPageLayoutStore(false);
    const PageLayoutStore& mobile = engine->GetPageLayoutStore(true);
    for (const PageDescriptor& page : pages) {
      EXPECT_TRUE(desktop.HasPage(page));
      EXPECT_TRUE(desktop.HasPageStyle(page));
      EXPECT_EQ(mobile.HasPage(page), mobileBuild);
      EXPECT_FALSE(mobile.HasPageStyle(page)) << "the mobile store records no style";
      EXPECT_FALSE(engine->GetPageLayoutStore(true).GetStyleXml(page, *styles));
    }
    EXPECT_EQ(mobile.GetStyleDocumentCount(), 0u);
    EXPECT_EQ(mobile.GetLayoutDocumentCount(), mobileBuild ? 2u : 0u);
    if (mobileBuild) {
      // The mobile list is drawn by the Mobile layout's own file.
      pugi::xml_node list = engine->GetPageLayoutStore(true).GetLayoutXml(pages[0], *layouts, styles);
      ASSERT_TRUE(list);
      EXPECT_STREQ(list.child("srcFile").text().get(),
                   ToUtf8String(Install("templates/layouts/list_mobile.ly").GetText()).c_str());
    }
  }
}

// Expands a text for the page on a worker's processor.
CString ExpandFor(buildEngine::BuildEngine& engine, const PageDescriptor& page, bool mobile, const CString& text) {
  std::unique_ptr<CScriptProc> processor = engine.MakeProcessor();
  ScriptContext request(PageLayoutHandle(), u"t.htm", 2,
                        filesTxt::Context::FromPage(page, engine.GetIWorkspace(), CString()), page, mobile);
  request.SetText(text);
  try {
    processor->Run(request);
  } catch (const CScriptProcException& e) {
    return u"error: " + e.GetMessage();
  }
  return request.GetResult();
}

TEST_F(PageLayoutStoreTest, TemplatesReadTheStoresWhileABuildRunsAndTheProjectOutsideIt) {
  builder->SetBool(CScriptBuilder::Key::m_bBuildMobile, true);
  const PageDescriptor ordersEdit(u"orders", kEdit, CString());
  engine->RecordPageLayouts(ordersEdit, true, false);
  const CString versionOf = u"##get_layout(\"edit\",\"orders\").version##";
  const CString mobileVersionOf = u"##get_layout(\"edit\",\"orders\",\"\",\"1\").version##";
  const CString lineOf = u"##get_layout(\"edit\",\"orders\").pageInfo.v.styleName##";

  // The layout changes after the gathering: a build goes on with what the
  // gathering recorded, the editors see the change at once.
  const fs::path edit = temp.path() / "install/templates/layouts/edit.ly";
  const auto before = fs::last_write_time(edit);
  testing_support::WriteBytes(edit, "@version=1\n@template=page\nbeginblock top\n\tbegincontainer vertical fields\n"
                                    "\t\tbrick editfields\n\tendcontainer\nendblock\n");
  fs::last_write_time(edit, before + std::chrono::seconds(5));

  for (const bool mobile : {false, true}) engine->GetPageLayoutStore(mobile).SetBuilding(true);
  EXPECT_EQ(ExpandFor(*engine, ordersEdit, false, versionOf), CString(u"2"));
  EXPECT_EQ(ExpandFor(*engine, ordersEdit, true, mobileVersionOf), CString(u"2"));
  EXPECT_EQ(ExpandFor(*engine, ordersEdit, false, lineOf), CString(u"ModernBlue"));
  // The mobile store holds no style: get_style answers nothing for the
  // mobile variant, the desktop page's style for the page itself.
  EXPECT_TRUE(engine->GetPageLayoutStore(false).GetStyleXml(ordersEdit, *styles));
  EXPECT_FALSE(engine->GetPageLayoutStore(true).GetStyleXml(ordersEdit, *styles));
  // A page the gathering did not record has no layout while the build runs.
  const PageDescriptor customersView(u"customers", kView, CString());
  const CString customersVersion = u"##get_layout(\"view\",\"customers\").version##";
  EXPECT_NE(ExpandFor(*engine, customersView, false, customersVersion).Find(u"Couldn't find element version"), -1);
  EXPECT_FALSE(engine->GetPageLayoutStore(false).HasPage(customersView)) << "the workers only look up";

  for (const bool mobile : {false, true}) engine->GetPageLayoutStore(mobile).SetBuilding(false);
  EXPECT_EQ(ExpandFor(*engine, ordersEdit, false, versionOf), CString(u"1"));
  EXPECT_EQ(ExpandFor(*engine, customersView, false, customersVersion), CString(u"1")) << "view.ly";
}

// A whole build of the engine project whose list template reads its page's
// layout: every list page sees the line of every table's list page, which
// only the build's store, filled by the gathering, holds.
TEST(PageLayoutStoreBuildTest, AFullBuildsTemplatesReadTheLayoutDocumentsTheGatheringFilled) {
  enginetests::InstallationOverlay overlay;
  platform::ScriptedMessageBoxDriver boxes;
  enginetests::EngineProject project([](const fs::path& folder) {
    fs::create_directories(folder / "source/templates");
    testing_support::WriteBytes(folder / "source/templates/list.htm",
                                "<p>##foreach get_layout(\"list\",@TABLE).pageInfo as @p##"
                                "##@p.table##/##@p.page##;##endfor##</p>");
  });
  ASSERT_TRUE(project.IsOpen());
  std::string error;
  ASSERT_TRUE(project.Build(buildEngine::BuildEngine::kFullBuild, 2, &error)) << error;
  for (const CString& line : project.Engine().GetProgress().GetErrors()) ADD_FAILURE() << ToUtf8String(line);

  const std::map<std::string, std::string> files = project.OutputFiles();
  for (const char* name : {"templates/orders_list.htm", "templates/products_list.htm"}) {
    SCOPED_TRACE(name);
    auto found = files.find(name);
    ASSERT_NE(found, files.end());
    EXPECT_EQ(found->second, "<p>customers/list;orders/list;products/list;</p>");
  }
  // After the build the stores stay filled, no longer building.
  const PageLayoutStore& desktop = project.Engine().GetPageLayoutStore(false);
  EXPECT_FALSE(desktop.IsBuilding());
  EXPECT_TRUE(desktop.HasPage(PageDescriptor(u"orders", kList, CString())));
}

}  // namespace
}  // namespace steptests
