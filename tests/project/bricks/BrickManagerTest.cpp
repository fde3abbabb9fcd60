// The brick catalogue over a small template library and two business
// templates of a project: the format of "bricks.xml", the fallback order of a
// lookup, the business templates' precedence, reloading after a change, and
// lookups from several threads while the catalogue reloads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "project/Workspace.h"
#include "project/bricks/BrickManager.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using bricks::BrickCatalogue;
using bricks::BrickDescriptor;
using bricks::BrickInfo;
using bricks::BrickKey;
using bricks::BrickManager;
using bricks::BrickMap;
using project::PageDescriptor;

constexpr int kList = 11;
constexpr int kPrint = 17;
constexpr int kEdit = 10;

// A project whose folder is given, without a project file.
class FolderWorkspace : public project::Workspace {
 public:
  explicit FolderWorkspace(const AbsolutePath& folder) : m_folder(folder) {}
  AbsolutePath GetProjectFolder() const override { return m_folder; }
  void SetFolder(const AbsolutePath& folder) { m_folder = folder; }

 private:
  AbsolutePath m_folder;
};

// A copy of the fixture library and project, which the tests may change.
class BrickManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(testing_support::TestDir() / "project/bricks/fixtures", dir.path(), fs::copy_options::recursive);
    workspace = std::make_unique<FolderWorkspace>(testing_support::ProgramPath(dir / "project"));
    manager = std::make_unique<BrickManager>(workspace.get(), testing_support::ProgramPath(dir / "install"));
  }

  fs::path LibraryBricks() const { return dir / "install/templates/bricks"; }
  CString Program(const fs::path& path) const { return testing_support::ProgramPath(path); }
  BrickDescriptor Get(const CString& name, const PageDescriptor& page = PageDescriptor(), const CString& business = {},
                      int orientation = bricks::kAnyOrientation, int version = 2) {
    return manager->GetBrick(BrickKey(name, version, orientation, page, business));
  }
  // Rewrites a file and moves its time a step forward, as an editor's save
  // would in a later second.
  static void Rewrite(const fs::path& path, const std::string& text, int step) {
    const fs::file_time_type before = fs::exists(path) ? fs::last_write_time(path) : fs::file_time_type::clock::now();
    testing_support::WriteBytes(path, text);
    fs::last_write_time(path, before + std::chrono::seconds(step));
  }

  testing_support::TempDir dir;
  std::unique_ptr<FolderWorkspace> workspace;
  std::unique_ptr<BrickManager> manager;
};

TEST(BrickCatalogueFormatTest, FieldsFollowTheirElementsWithTheirDefaults) {
  BrickMap bricks;
  ASSERT_TRUE(BrickCatalogue::ParseBricks(
      u"<anything>"
      u"<brick attribute='ignored'><name>full</name><orientation>h</orientation><version>1</version>"
      u"<noWrapper>0</noWrapper><wordWrap>false</wordWrap><requiresTable>1</requiresTable><noStyle/>"
      u"<function>fn</function><file>sub/full_file</file><plexpr>p</plexpr><xtname>x</xtname>"
      u"<alternativeColor>yes</alternativeColor><defaultScale>150</defaultScale>"
      u"<parameters><p><name>row</name><default>row_file.htm</default></p><p><name>cell</name></p>"
      u"<q><name>row</name><default>later.htm</default></q></parameters>"
      u"<variables><color>blue</color><empty/><nested><x>1</x></nested><color>red</color></variables>"
      u"<zones><zone>top</zone><zone></zone><area>left</area><zone>bottom</zone></zones></brick>"
      u"<other><name>plain</name><orientation>V</orientation><version>3</version><defaultScale>abc</defaultScale>"
      u"</other>"
      u"</anything>",
      bricks));
  ASSERT_EQ(bricks.size(), 2u);
  const BrickInfo& full = bricks.at(BrickKey(u"full", 1, bricks::kHorizontal, PageDescriptor()));
  EXPECT_EQ(full.orientation, bricks::kHorizontal);
  EXPECT_EQ(full.version, 1);
  EXPECT_TRUE(full.noWrapper) << "any text sets a flag, \"0\" too";
  EXPECT_TRUE(full.wordWrap);
  EXPECT_TRUE(full.requiresTable);
  EXPECT_FALSE(full.noStyle) << "an empty element leaves a flag unset";
  EXPECT_TRUE(full.alternativeColor);
  EXPECT_EQ(full.function, CString(u"fn"));
  EXPECT_EQ(full.file, CString(u"sub/full_file"));
  EXPECT_EQ(full.plexpr, CString(u"p"));
  EXPECT_EQ(full.xtname, CString(u"x"));
  EXPECT_EQ(full.defaultScale, 150);
  ASSERT_EQ(full.parameters.size(), 2u);
  EXPECT_EQ(full.parameters.at(u"row").defaultFile, CString(u"later.htm")) << "a later parameter replaces";
  EXPECT_EQ(full.parameters.at(u"cell").defaultFile, CString(u"cell.htm"));
  const std::map<CString, CString> variables{{u"color", u"red"}, {u"empty", u""}, {u"nested", u""}};
  EXPECT_EQ(full.variables, variables);
  EXPECT_EQ(full.zones, (std::set<CString>{u"bottom", u"top"}));

  const BrickInfo& plain = bricks.at(BrickKey(u"plain", 2, bricks::kAnyOrientation, PageDescriptor()));
  EXPECT_EQ(plain.orientation, bricks::kAnyOrientation) << "only \"v\" and \"h\" orient a brick";
  EXPECT_EQ(plain.version, 2);
  EXPECT_EQ(plain.defaultScale, 100);
  EXPECT_EQ(plain.file, CString(u"plain"));
  EXPECT_EQ(plain.function, CString(u"plain"));
  EXPECT_FALSE(plain.noWrapper);

  BrickMap none;
  EXPECT_FALSE(BrickCatalogue::ParseBricks(u"<bricks><brick>", none));
  EXPECT_TRUE(none.empty());
}

TEST(BrickCatalogueFormatTest, BricksAreFiledUnderTheirNormalisedPage) {
  BrickMap bricks;
  ASSERT_TRUE(BrickCatalogue::ParseBricks(
      u"<bricks>"
      u"<b><name>a</name><page>list</page><table>dbo.orders</table><file>first</file></b>"
      u"<b><name>a</name><page>list</page><table>orders</table><file>second</file></b>"
      u"<b><name>c</name><page>nosuch</page></b>"
      u"</bricks>",
      bricks));
  ASSERT_EQ(bricks.size(), 2u) << "a later brick of an equal key replaces the earlier";
  EXPECT_EQ(bricks.begin()->second.file, CString(u"second"));
  EXPECT_EQ(bricks.begin()->first.page, PageDescriptor::ForTable(u"orders", kList, CString()));
  EXPECT_EQ(std::next(bricks.begin())->first.page, PageDescriptor()) << "an unknown page key gives no page type";

  const BrickKey asked(u"x", 2, 0, PageDescriptor(u"sales.orders", kEdit, u"t1", u"edit2"));
  EXPECT_EQ(asked.page, PageDescriptor(u"orders", 25, CString(), CString()))
      << "a key keeps the table without its schema and the type only";
}

TEST_F(BrickManagerTest, LookupsFallBackFromPageToOrientationToVersion) {
  struct Case {
    const char16_t* name;
    PageDescriptor page;
    int orientation;
    int version;
    const char16_t* file;
  } cases[] = {
      {u"header", PageDescriptor(), bricks::kHorizontal, 2, u"header_any"},
      {u"header", PageDescriptor(), bricks::kVertical, 2, u"header_any"},
      {u"menu", PageDescriptor(), bricks::kHorizontal, 2, u"menu_v"},
      {u"menu", PageDescriptor(), 3, 2, u"menu_v"},
      {u"details", PageDescriptor(), bricks::kVertical, 1, u"details_v1"},
      {u"details", PageDescriptor(), bricks::kVertical, 2, u"details_v2"},
      {u"grid", PageDescriptor(), bricks::kVertical, 1, u"grid"},
      {u"search", PageDescriptor(u"orders", kList, CString(), CString()), 0, 2, u"search_orders"},
      {u"search", PageDescriptor(u"dbo.orders", kList, CString(), u"list2"), 0, 2, u"search_orders"},
      {u"search", PageDescriptor(u"Orders", kList, CString(), CString()), 0, 2, u"search_any"},
      {u"search", PageDescriptor(u"customers", kList, CString(), CString()), 0, 2, u"search_any"},
      {u"search", PageDescriptor(u"orders", kEdit, CString(), CString()), 0, 2, u"search_any"},
      {u"search", PageDescriptor(), 0, 2, u"search_any"},
  };
  for (const Case& c : cases) {
    const BrickDescriptor found = Get(c.name, c.page, CString(), c.orientation, c.version);
    EXPECT_EQ(found.file, CString(c.file)) << ToUtf8String(c.name) << " " << ToUtf8String(c.page.ToKeyText());
  }
  const BrickDescriptor none = Get(u"nosuch", PageDescriptor(kList, CString()));
  EXPECT_TRUE(none.name.IsEmpty());
  EXPECT_TRUE(none.path.IsEmpty());
  EXPECT_EQ(static_cast<const BrickInfo&>(none), BrickInfo());
}

TEST_F(BrickManagerTest, BusinessTemplatesOverrideTheLibraryInTheirOrder) {
  const PageDescriptor list(u"orders", kList, CString(), CString());
  struct Case {
    const char16_t* name;
    PageDescriptor page;
    const char16_t* business;
    const char16_t* foundIn;
    fs::path path;
  } cases[] = {
      // A page with a type asks every business template before the library
      // (the folder "NotATemplate", which sorts before "Shop", has no template
      // project file and is none).
      {u"grid", list, u"", u"Shop", dir / "project/business/Shop/bricks/shop_grid.htm"},
      // An empty page asks the library alone, unless the key names a template.
      {u"grid", PageDescriptor(), u"", u"", LibraryBricks() / "grid.htm"},
      {u"grid", PageDescriptor(), u"Shop", u"Shop", dir / "project/business/Shop/bricks/shop_grid.htm"},
      {u"grid", PageDescriptor(), u"shop", u"shop", dir / "project/business/shop/bricks/shop_grid.htm"},
      // The first template by name without regard to case wins...
      {u"banner", list, u"", u"alpha", dir / "project/business/alpha/bricks/alpha_banner.htm"},
      // ...but a key naming a template never asks another.
      {u"banner", list, u"Shop", u"Shop", dir / "project/business/Shop/bricks/shop_banner.htm"},
      {u"banner", PageDescriptor(), u"alpha", u"alpha", dir / "project/business/alpha/bricks/alpha_banner.htm"},
      // A template that lacks the brick leaves it to the library.
      {u"header", list, u"alpha", u"", LibraryBricks() / "header_any.htm"},
      // A template's brick without its file is asked again without the
      // template: with a page the walk finds the same brick, its file taken
      // from the library's folder.
      {u"cart", list, u"Shop", u"Shop", LibraryBricks() / "cart.htm"},
      {u"cart", PageDescriptor(), u"Shop", u"", LibraryBricks() / "cart.htm"},
  };
  for (const Case& c : cases) {
    const BrickDescriptor found = Get(c.name, c.page, c.business);
    EXPECT_EQ(found.businessTemplate, CString(c.foundIn)) << ToUtf8String(c.name) << " " << ToUtf8String(c.business);
    EXPECT_EQ(found.path, AbsolutePath(Program(c.path))) << ToUtf8String(c.name) << " " << ToUtf8String(c.business);
  }
}

TEST_F(BrickManagerTest, BrickFilesComeFromTheBusinessTemplateThenTheLibrary) {
  EXPECT_EQ(manager->FindBrickFile(u"extra.htm", u"Shop"),
            AbsolutePath(Program(dir / "project/business/Shop/bricks/extra.htm")));
  EXPECT_EQ(manager->FindBrickFile(u"extra.htm", u""), AbsolutePath(Program(LibraryBricks() / "extra.htm")));
  EXPECT_EQ(manager->FindBrickFile(u"extra.htm", u"alpha"), AbsolutePath(Program(LibraryBricks() / "extra.htm")));
  EXPECT_EQ(manager->FindBrickFile(u"alpha_banner.htm", u"alpha"),
            AbsolutePath(Program(dir / "project/business/alpha/bricks/alpha_banner.htm")));
  EXPECT_TRUE(manager->FindBrickFile(u"alpha_banner.htm", u"").IsEmpty());
  EXPECT_TRUE(manager->FindBrickFile(u"nothing.htm", u"Shop").IsEmpty());
  EXPECT_EQ(manager->GetBusinessBricksFolder(u"Shop"), AbsolutePath(Program(dir / "project/business/Shop/bricks")));
}

TEST_F(BrickManagerTest, PageTypeListsAndTheMappingOfBrickNamesBetweenThem) {
  EXPECT_EQ(manager->GetPageTypeBricks(kList), (std::set<CString>{u"LISTsearch", u"grid", u"pagination", u"search"}))
      << "entries of one page type add up";
  EXPECT_EQ(manager->GetPageTypeBricks(0), std::set<CString>{u"orphan"}) << "an unknown key files under 0";
  EXPECT_TRUE(manager->GetPageTypeBricks(kEdit).empty());

  EXPECT_EQ(manager->MapBrickToPageType(u"LISTsearch", kList, kPrint), CString(u"PRINTsearch"));
  EXPECT_EQ(manager->MapBrickToPageType(u"grid", kList, kPrint), CString(u"grid")) << "no key to replace";
  EXPECT_EQ(manager->MapBrickToPageType(u"search", kList, kPrint), CString()) << "not listed for print pages";
  EXPECT_EQ(manager->MapBrickToPageType(u"listsearch", kList, kPrint), CString()) << "only the upper-case key maps";
  EXPECT_EQ(manager->MapBrickToPageType(u"LISTsearch", kList, kEdit), CString());
  EXPECT_EQ(manager->MapBrickToPageType(u"grid", 0, kList), CString(u"grid")) << "an empty key replaces nothing";
}

// The layouts name their bricks with the page keys in lower case: only those
// are replaced, and only a name the target page type lists is an answer.
TEST_F(BrickManagerTest, ConvertBrickNameReplacesTheLowerCaseKeyAndAsksTheTargetList) {
  struct Case {
    const char16_t* brick;
    int from;
    int to;
    const char16_t* expected;
    const char* why;
  };
  const Case cases[] = {
      {u"listsearch", kList, kPrint, u"printsearch", "lower-case key replaced, result listed"},
      {u"LISTsearch", kList, kPrint, u"", "the upper-case key is not a lower-case one"},
      {u"grid", kList, kPrint, u"grid", "nothing to replace, the name itself is listed"},
      {u"search", kList, kPrint, u"", "not listed for print pages"},
      {u"printsearch", kPrint, kList, u"", "listsearch is not in the list of list pages"},
      {u"grid", kList, kEdit, u"", "a page type without a list"},
      {u"grid", 0, kList, u"grid", "an empty key replaces nothing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager->ConvertBrickName(c.brick, c.from, c.to), CString(c.expected)) << c.why;
  }
  EXPECT_TRUE(manager->GetPageTypeBricks(kEdit).empty());
}

TEST_F(BrickManagerTest, ACatalogueIsReadAgainWhenItsFileTimeMovesForward) {
  const fs::path library = LibraryBricks() / "bricks.xml";
  EXPECT_EQ(Get(u"grid").file, CString(u"grid"));
  Rewrite(library, "<bricks><brick><name>grid</name><file>grid_new</file></brick></bricks>", 10);
  EXPECT_EQ(Get(u"grid").file, CString(u"grid_new"));
  EXPECT_TRUE(Get(u"header").name.IsEmpty()) << "the old content is gone";

  // A business template's catalogue too, and the library answers a brick it
  // no longer has.
  const PageDescriptor list(u"orders", kList, CString(), CString());
  EXPECT_EQ(Get(u"grid", list).businessTemplate, CString(u"Shop"));
  Rewrite(dir / "project/business/Shop/bricks/bricks.xml", "<bricks/>", 10);
  EXPECT_EQ(Get(u"grid", list).businessTemplate, CString());

  fs::remove(library);
  EXPECT_TRUE(Get(u"grid").name.IsEmpty()) << "a catalogue whose file went away is empty";
  Rewrite(library, "<bricks><brick><name>grid</name><file>back</file></brick></bricks>", 20);
  EXPECT_EQ(Get(u"grid").file, CString(u"back"));
  Rewrite(library, "<bricks><brick><name>grid", 30);
  EXPECT_TRUE(Get(u"grid").name.IsEmpty()) << "a file that does not parse leaves the catalogue empty";
}

TEST_F(BrickManagerTest, BusinessCataloguesFollowTheProjectFolder) {
  const PageDescriptor list(u"orders", kList, CString(), CString());
  // A template merged after the catalogue was built is added by name.
  fs::create_directories(dir / "project/business/Late/bricks");
  testing_support::WriteBytes(dir / "project/business/Late/bricks/bricks.xml",
                              "<bricks><brick><name>late</name></brick></bricks>");
  testing_support::WriteBytes(dir / "project/business/Late/bricks/late.htm", "late");
  EXPECT_TRUE(Get(u"late", list).name.IsEmpty());
  manager->AddBusinessTemplate(u"Late");
  EXPECT_EQ(Get(u"late", list).businessTemplate, CString(u"Late"));

  // Saved elsewhere: the catalogues keep their files until they are pointed
  // at the new folder.
  fs::copy(dir / "project", dir / "moved", fs::copy_options::recursive);
  testing_support::WriteBytes(dir / "moved/business/Shop/bricks/bricks.xml",
                              "<bricks><brick><name>grid</name><file>moved_grid</file></brick></bricks>");
  testing_support::WriteBytes(dir / "moved/business/Shop/bricks/moved_grid.htm", "moved");
  workspace->SetFolder(Program(dir / "moved"));
  EXPECT_EQ(Get(u"grid", list).file, CString(u"shop_grid"));
  manager->UpdateBusinessTemplatePaths();
  const BrickDescriptor moved = Get(u"grid", list);
  EXPECT_EQ(moved.file, CString(u"moved_grid"));
  EXPECT_EQ(moved.path, AbsolutePath(Program(dir / "moved/business/Shop/bricks/moved_grid.htm")));
  EXPECT_EQ(Get(u"late", list).businessTemplate, CString(u"Late")) << "every business catalogue follows";
}

// Build workers look bricks up while the catalogue's file changes under them:
// every lookup sees one whole catalogue or the other, never a half-read one.
TEST_F(BrickManagerTest, LookupsFromSeveralThreadsWhileTheCatalogueReloads) {
  const fs::path library = LibraryBricks() / "bricks.xml";
  const std::string texts[2] = {"<bricks><brick><name>grid</name><file>grid_a</file></brick>"
                                "<brick><name>menu</name><file>menu_a</file></brick></bricks>",
                                "<bricks><brick><name>grid</name><file>grid_b</file></brick>"
                                "<brick><name>menu</name><file>menu_b</file></brick></bricks>"};
  testing_support::WriteBytes(library, texts[0]);
  const fs::file_time_type start = fs::last_write_time(library);

  std::atomic<bool> done{false};
  std::atomic<int> wrong{0};
  std::atomic<int> lookups{0};
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) {
    workers.emplace_back([&, worker]() {
      const PageDescriptor page =
          worker % 2 ? PageDescriptor(u"orders", kList, CString(), CString()) : PageDescriptor();
      while (!done.load() || lookups.load() < 400) {
        const BrickDescriptor grid = manager->GetBrick(BrickKey(u"grid", 2, 0, page, u""));
        const BrickDescriptor menu = manager->GetBrick(BrickKey(u"menu", 1, 1, PageDescriptor(), u""));
        const bool gridOk = grid.file == u"grid_a" || grid.file == u"grid_b" || grid.businessTemplate == u"Shop";
        if (!gridOk || (menu.file != u"menu_a" && menu.file != u"menu_b")) ++wrong;
        ++lookups;
      }
    });
  }
  // Each text is written beside the catalogue and renamed over it, so a
  // reader never meets a half-written file; the time moves on each time.
  for (int round = 1; round <= 60; ++round) {
    const fs::path next = LibraryBricks() / "bricks.next";
    testing_support::WriteBytes(next, texts[round % 2]);
    fs::last_write_time(next, start + std::chrono::seconds(round));
    fs::rename(next, library);
  }
  done = true;
  for (std::thread& thread : workers) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(Get(u"grid").file, CString(u"grid_a")) << "the last text written is the one read";
}

}  // namespace
