// The template language's page-style question: a page's merged description
// as XML, for the desktop and the mobile version, one document per pair.
#include "layouts/manager/LayoutManager.h"
#include "styles/manager/StyleTemplateServices.h"
#include "tests/styles/manager/StyleManagerFixture.h"

namespace styletests {
namespace {

using project::PageDescriptor;

std::string TextAt(pugi::xml_node node, const char* path) {
  pugi::xml_node found = node.first_element_by_path(path, '/');
  return found ? found.child_value() : "(missing)";
}

class StyleTemplateServicesTest : public StyleManagerTest {
 protected:
  void SetUp() override {
    StyleManagerTest::SetUp();
    fs::create_directories(temp.path() / "docs");
    layouts = &layoutManager::LayoutManager::Attach(*builder, workspace.get(),
                                                    {ProgramPathOf(temp.path() / "install"),
                                                     ProgramPathOf(temp.path() / "docs")});
    services = std::make_unique<styleManager::StyleTemplateServices>(*manager, *layouts, workspace.get(),
                                                                     ProgramPathOf(ProjectFolder()).GetText());
  }

  layoutManager::LayoutManager* layouts = nullptr;
  std::unique_ptr<styleManager::StyleTemplateServices> services;
};

TEST_F(StyleTemplateServicesTest, APageGetsItsStyleWithItsColourSchemeLaidOver) {
  struct Case {
    const char* what;
    PageDescriptor page;
    bool mobile;
    const char* style;
    const char* colors;
    const char* scale;
    const char* background;
  } cases[] = {
      {"list page: Office with Blue", PageDescriptor(u"orders", 11, CString()), false, "Office", "Blue", "100",
       "0000FF"},
      {"its mobile version: Mobile with Blue", PageDescriptor(u"orders", 11, CString()), true, "Mobile", "Blue",
       "120", "0000FF"},
      {"page without override: House with Sea", PageDescriptor(u"customers", 10, CString()), false, "House", "Sea",
       "110", "2080C0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const styleManager::StringPair pair = services->GetPageStylePair(c.page, c.mobile);
    EXPECT_EQ(ToUtf8String(pair.GetStyle()), c.style);
    EXPECT_EQ(ToUtf8String(pair.GetColors()), c.colors);
    pugi::xml_node style = services->GetPageStyleElement(c.page, c.mobile);
    EXPECT_EQ(TextAt(style, "globals/font/scale"), c.scale);
    EXPECT_EQ(TextAt(style, "globals/background/color/color"), c.background);
  }
  // Office's own skin comes along, as an array's "item".
  EXPECT_EQ(TextAt(services->GetPageStyleElement(PageDescriptor(u"orders", 11, CString()), false),
                   "skins/item/name"),
            "plain");
}

TEST_F(StyleTemplateServicesTest, PagesOfOnePairShareOneDocument) {
  // Two pages without overrides are one pair; the list page of orders has a
  // pair of its own.
  pugi::xml_node first = services->GetPageStyleElement(PageDescriptor(u"customers", 11, CString()), false);
  pugi::xml_node second = services->GetPageStyleElement(PageDescriptor(u"customers", 10, CString()), false);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, services->GetPageStyleElement(PageDescriptor(u"orders", 11, CString()), false));
}

}  // namespace
}  // namespace styletests
