// The layouts shipped in the template library: both catalogues load, every
// file they name is there and reads without error in its layout family, the
// project layouts give every page type of the sample project a file, and the
// three families each use the language as they should.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "foundation/files/TextFiles.h"
#include "layouts/model/Layout.h"
#include "layouts/sets/PageLayouts.h"
#include "layouts/sets/ProjectLayouts.h"
#include "tests/layouts/sets/SetsTestSupport.h"

namespace {

using namespace sets_test;
using layoutBuilder::Brick;
using layoutBuilder::Container;
using layoutBuilder::Layout;
using layoutManager::BuiltinPageLayouts;
using layoutManager::LayoutEntry;
using layoutManager::ProjectLayoutLoader;
using layoutManager::ProjectLayouts;

fs::path LibraryFolder() { return testing_support::TestDir().parent_path() / "library/templates/layouts"; }

// The page types of the sample project's pages.
const char* const kSamplePages[] = {"list",  "add",    "edit",  "view",       "search",        "print",
                                    "export", "import", "login", "masterlist", "detailspreview", "menu"};

Layout Load(const AbsolutePath& file) {
  Layout layout;
  EXPECT_TRUE(layout.LoadFromFile(u"page", file)) << ToUtf8String(file.GetText());
  // Read again with the line of a failure reported.
  CString text;
  EXPECT_TRUE(ReadTextFile(file, text, 65001)) << ToUtf8String(file.GetText());
  Layout check;
  int errorLine = -1;
  EXPECT_TRUE(check.Parse(u"page", text, true, &errorLine, 1)) << ToUtf8String(file.GetText()) << " line " << errorLine;
  return layout;
}

void VisitContainers(const Container& container, int depth, const std::function<void(const Container&, int)>& visit) {
  visit(container, depth);
  for (const Brick& brick : container.bricks) {
    if (brick.IsWrapper()) VisitContainers(brick.container, depth + 1, visit);
  }
}

void VisitLayout(const Layout& layout, const std::function<void(const Container&, int)>& visit) {
  for (const auto& [name, block] : layout.blocks) {
    for (const Container& container : block.containers) VisitContainers(container, 0, visit);
  }
}

TEST(ShippedLayoutsTest, EveryCataloguedPageLayoutReadsInItsFamily) {
  BuiltinPageLayouts set(Program(LibraryFolder() / "pages.xml"), nullptr);
  std::set<std::string> seen;
  for (int pageType = 1; pageType <= 38; ++pageType) {
    for (const LayoutEntry& entry : set.GetLayoutsOfPageType(pageType)) {
      const Layout layout = Load(entry.m_file);
      EXPECT_FALSE(layout.IsEmpty()) << ToUtf8String(entry.m_file.GetText());
      const std::string family = ToUtf8String(entry.m_file.GetFolder().GetTitle());
      const int expected = family == "classic" ? 1 : family == "div" ? 2 : 3;
      EXPECT_EQ(layout.GetVersion(), expected) << ToUtf8String(entry.m_file.GetText());
      seen.insert(ToUtf8String(entry.m_file.GetText()));
    }
  }
  // Every ".ly" of the library is catalogued, and nothing else is.
  size_t files = 0;
  for (const auto& item : fs::recursive_directory_iterator(LibraryFolder())) {
    if (item.path().extension() == ".ly") ++files;
  }
  EXPECT_EQ(seen.size(), files);
  EXPECT_EQ(files, 17u);
  // Nothing beside the catalogue becomes a layout of its own.
  EXPECT_TRUE(set.GetLayoutsOfPageType(0).empty());
}

TEST(ShippedLayoutsTest, ProjectLayoutsGiveEverySamplePageAFile) {
  ProjectLayouts layouts(u"Default");
  layouts.AddLoader(std::make_unique<ProjectLayoutLoader>(Program(LibraryFolder() / "layouts.xml")));
  std::vector<CString> names;
  for (const auto& layout : layouts.GetLayouts()) names.push_back(layout.GetName());
  EXPECT_EQ(names, (std::vector<CString>{u"Bootstrap", u"Classic", u"Default", u"Div"}));
  for (const char16_t* name : {u"Bootstrap", u"Classic", u"Div", u"Default"}) {
    for (const char* key : kSamplePages) {
      const AbsolutePath file = layouts.ResolvePageFile(project::PageKeyToPageType(FromUtf8String(key)), name);
      EXPECT_TRUE(PathExists(file)) << ToUtf8String(name) << " " << key;
    }
  }
  EXPECT_EQ(layouts.ResolvePageFile(11, u"Div"), Program(LibraryFolder() / "div/list.ly"));
  EXPECT_EQ(layouts.ResolvePageFile(12, u"Div"), Program(LibraryFolder() / "bootstrap/view.ly"));
  EXPECT_EQ(layouts.ResolvePageFile(12, u"Classic"), Program(LibraryFolder() / "classic/view.ly"));
}

TEST(ShippedLayoutsTest, EachFamilyUsesItsPartOfTheLanguage) {
  // Bootstrap: navigation bar with a collapsible form, rows of columns.
  std::set<int> types;
  VisitLayout(Load(Program(LibraryFolder() / "bootstrap/list.ly")),
              [&](const Container& container, int) { types.insert(container.type); });
  for (int type : {layoutBuilder::kNavbar, layoutBuilder::kNavbarForm, layoutBuilder::kRow, layoutBuilder::kColumn,
                   layoutBuilder::kBsGrid, layoutBuilder::kBsContainer}) {
    EXPECT_TRUE(types.count(type)) << type;
  }

  // Div: wrappers nested two deep, a screen-bound block, a quoted value with
  // blanks.
  int deepest = 0;
  const Layout divList = Load(Program(LibraryFolder() / "div/list.ly"));
  VisitLayout(divList, [&](const Container&, int depth) { deepest = std::max(deepest, depth); });
  EXPECT_EQ(deepest, 2);
  EXPECT_TRUE(divList.blocks.at(u"top").screenbound);
  bool quoted = false;
  VisitLayout(Load(Program(LibraryFolder() / "div/edit.ly")), [&](const Container& container, int) {
    for (const Brick& brick : container.bricks) {
      auto label = brick.parameters.find(u"label");
      if (label != brick.parameters.end() && label->second == u"back to list") quoted = true;
    }
  });
  EXPECT_TRUE(quoted);

  // Classic: table containers with a header brick.
  const Layout classic = Load(Program(LibraryFolder() / "classic/list.ly"));
  const Container& main = classic.blocks.at(u"center").containers.at(0);
  EXPECT_EQ(main.type, layoutBuilder::kTableVertical);
  ASSERT_TRUE(main.header);
  EXPECT_EQ(main.header->name, u"caption");
}

}  // namespace
