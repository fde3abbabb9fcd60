// The designer's page descriptions rendered over the library's makeups: the
// templates of the main page types against golden files, the tags each page
// type shows its fields with, and the custom CSS block.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builder/designer/PageDescriptions.h"
#include "tests/support/TestSupport.h"
#include "tests/builder/designer/ServerInstallation.h"

namespace designerServer {
namespace {

using designerservertests::EnsureInstallation;

// A blank, a non-ASCII letter and a stored order that is not alphabetical.
const std::vector<std::string> kFields = {"Total", "Customer Name", "Café"};

TEST(PageDescriptionsTest, MainPageTypesMatchTheirGoldenTemplates) {
  EnsureInstallation();
  for (const char* type : {"list", "add", "edit", "view", "login"}) {
    SCOPED_TRACE(type);
    const CString html = RenderPageDescription(MakePageDescription(type, type, kFields));
    ASSERT_FALSE(html.IsEmpty());
    EXPECT_TRUE(testing_support::MatchesGolden(ToUtf8String(html),
                                               std::string("builder/designer/fixtures/server/golden/") + type + ".htm"));
  }
}

TEST(PageDescriptionsTest, FieldsShowWithTheirTypesTagInStoredOrder) {
  EnsureInstallation();
  struct Case {
    const char* type;
    const char* suffix;
  };
  const Case cases[] = {{"list", "_value"},         {"view", "_value"},      {"print", "_value"},
                        {"masterlist", "_value"},   {"add", "_editcontrol"}, {"edit", "_editcontrol"},
                        {"search", "_editcontrol"}, {"register", "_editcontrol"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string html = ToUtf8String(RenderPageDescription(MakePageDescription(c.type, c.type, kFields)));
    const size_t total = html.find(std::string("{$Total") + c.suffix + "}");
    const size_t name = html.find(std::string("{$Customer_Name") + c.suffix + "}");
    const size_t cafe = html.find(std::string("{$Caf_") + c.suffix + "}");
    ASSERT_NE(total, std::string::npos);
    ASSERT_NE(name, std::string::npos);
    ASSERT_NE(cafe, std::string::npos);
    EXPECT_LT(total, name);
    EXPECT_LT(name, cafe);
    // No name reaches the template unless as an identifier.
    EXPECT_EQ(html.find("Customer Name"), std::string::npos);
    EXPECT_EQ(html.find("Café"), std::string::npos);
  }
}

TEST(PageDescriptionsTest, ShapesAndWhichTypesNeedFields) {
  struct Case {
    const char* type;
    bool needsFields;
    PageShape withFields;
    PageShape withoutFields;
  };
  const Case cases[] = {
      {"list", true, PageShape::Grid, PageShape::Grid},       {"print", true, PageShape::Grid, PageShape::Grid},
      {"add", true, PageShape::Record, PageShape::Block},     {"view", true, PageShape::Record, PageShape::Block},
      {"register", false, PageShape::Record, PageShape::Block}, {"login", false, PageShape::Block, PageShape::Block},
      {"chart", false, PageShape::Block, PageShape::Block},   {"menu", false, PageShape::Block, PageShape::Block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const project::PageType type = project::PageKeyToPageType(FromUtf8String(c.type));
    EXPECT_EQ(NeedsFields(type), c.needsFields);
    EXPECT_EQ(ShapeOf(type, true), c.withFields);
    EXPECT_EQ(ShapeOf(type, false), c.withoutFields);
  }
}

TEST(PageDescriptionsTest, FieldlessPagesShowTheirBlock) {
  EnsureInstallation();
  const std::string html = ToUtf8String(RenderPageDescription(MakePageDescription("login", "login", {})));
  EXPECT_NE(html.find("{$login_block}"), std::string::npos);
  EXPECT_NE(html.find("{$page_title}"), std::string::npos);
  // Every location of the makeup was filled.
  EXPECT_EQ(html.find("<!--%%"), std::string::npos);
}

TEST(PageDescriptionsTest, CustomCssGoesBeforeTheHeadsEndOrAtTheStart) {
  struct Case {
    const char16_t* html;
    const char16_t* css;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"<html><head></head><body/></html>", u"b{}",
       u"<html><head>\r\n<style id='customCSS'>\r\nb{}\r\n</style>\r\n</head><body/></html>"},
      {u"<div>x</div>", u"b{}", u"\r\n<style id='customCSS'>\r\nb{}\r\n</style>\r\n<div>x</div>"},
      {u"<head></head><head></head>", u"i{}", u"<head>\r\n<style id='customCSS'>\r\ni{}\r\n</style>\r\n</head><head></head>"},
      {u"<div>x</div>", u"", u"<div>x</div>"},
  };
  for (const Case& c : cases) EXPECT_EQ(InsertCustomCss(c.html, c.css), CString(c.expected));
}

TEST(PageDescriptionsTest, AMissingMakeupGivesAnEmptyTemplate) {
  EnsureInstallation();
  nlohmann::json description = MakePageDescription("list", "list", kFields);
  description["layoutId"] = "no-such-layout";
  EXPECT_TRUE(RenderPageDescription(description).IsEmpty());
  description["forms"] = nlohmann::json::array();
  EXPECT_TRUE(RenderPageDescription(description).IsEmpty());
}

}  // namespace
}  // namespace designerServer
