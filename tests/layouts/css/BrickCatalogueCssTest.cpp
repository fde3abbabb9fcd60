// The brick rules and colour queries that follow the brick catalogue: word
// wrapping, default scales, bricks without colour style and the alternative
// colour of a container's first and last brick.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "foundation/css/CssSheet.h"
#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutContext.h"
#include "platform/NativePath.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "tests/layouts/LayoutTestInstallation.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using layoutBuilder::Brick;
using layoutBuilder::Container;
using layoutBuilder::LayoutContext;

// The brick catalogue is read from the installation, which a process chooses
// once: the first test here names the fixture's.
bool ChooseInstallation() {
  static const bool chosen =
      layouttests::ChooseInstallation(testing_support::TestDir() / "layouts/css/fixtures/install", "css");
  return chosen;
}

using layouttests::FolderWorkspace;

class BrickCatalogueCssTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ChooseInstallation()) GTEST_SKIP() << "another installation was chosen first in this process";
    workspace = std::make_unique<FolderWorkspace>(testing_support::ProgramPath(dir.path()));
    auto document = std::make_shared<project::ProjectDocument>();
    ASSERT_TRUE(document->LoadText("<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\"/>"));
    workspace->BuildObjectTree(document, false, false);
  }

  Brick MakeBrick(const char16_t* name) {
    Brick brick(workspace.get());
    brick.name = name;
    return brick;
  }

  testing_support::TempDir dir;
  std::unique_ptr<FolderWorkspace> workspace;
};

std::string Utf8(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

TEST_F(BrickCatalogueCssTest, BrickStylesFollowTheCatalogue) {
  struct Case {
    const char16_t* brick;
    const char16_t* scale;  // null: no parameter
    const char* whiteSpace;
    const char* scaleStyle;
    const char* styleClass;
  };
  const Case cases[] = {
      {u"grid", nullptr, "white-space: nowrap;", "", "style2"},
      {u"notes", nullptr, "white-space: normal;", "", "style2"},
      {u"logo", nullptr, "white-space: nowrap;", "", ""},
      {u"shrunk", nullptr, "white-space: nowrap;", "font-size: 80%;", "style2"},
      {u"shrunk", u"100", "white-space: nowrap;", "", "style2"},
      {u"unscaled", nullptr, "white-space: nowrap;", "", "style2"},
      {u"unscaled", u"110", "white-space: nowrap;", "font-size: 110%;", "style2"},
      // Not in the catalogue: the defaults of an empty entry.
      {u"unknown", nullptr, "white-space: nowrap;", "", "style2"},
  };
  const LayoutContext context(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.brick));
    Brick brick = MakeBrick(c.brick);
    brick.color = 2;
    if (c.scale) brick.parameters[u"scale"] = c.scale;
    EXPECT_EQ(Utf8(brick.GetWhiteSpaceStyle(context)), c.whiteSpace);
    EXPECT_EQ(Utf8(brick.GetScaleStyle(context)), c.scaleStyle);
    EXPECT_EQ(Utf8(brick.GetStyleClass(context)), c.styleClass);

    // The sheet gets the same texts.
    CssSheet sheet(0, CString(), CString());
    LayoutContext writing(2, &sheet, &sheet);
    writing.pageClass = u"p";
    brick.WriteCss(writing);
    ASSERT_EQ(sheet.GetRules().size(), 4u);
    EXPECT_EQ(Utf8(sheet.GetRules()[0].properties), c.whiteSpace);
    EXPECT_EQ(Utf8(sheet.GetRules()[3].properties), c.scaleStyle);
  }
}

TEST_F(BrickCatalogueCssTest, FirstAndLastBrickAlternativeColour) {
  struct Case {
    const char* what;
    int columns;
    const char16_t* header;  // null: none
    std::vector<const char16_t*> bricks;
    bool first;
    bool last;
  };
  const Case cases[] = {
      {"one column", 1, u"alt", {u"alt"}, false, false},
      {"alternative at both ends", 2, nullptr, {u"alt", u"grid", u"alt"}, true, true},
      {"the header decides the first", 2, u"grid", {u"alt"}, false, true},
      {"an alternative header", 3, u"alt", {u"grid"}, true, false},
      {"only a header", 2, u"alt", {}, true, true},
      {"empty", 2, nullptr, {}, false, false},
      {"unknown bricks", 2, nullptr, {u"unknown"}, false, false},
  };
  const LayoutContext context(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Container container;
    container.columns = c.columns;
    if (c.header) container.SetHeader(MakeBrick(c.header));
    for (const char16_t* name : c.bricks) container.bricks.push_back(MakeBrick(name));
    EXPECT_EQ(container.IsFirstBrickAlternative(context), c.first);
    EXPECT_EQ(container.IsLastBrickAlternative(context), c.last);
  }
}

}  // namespace
