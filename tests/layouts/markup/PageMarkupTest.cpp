// The page template of a layout: the fixture layouts of the three families
// against golden files over a fixture skeleton, and the pieces of container
// and brick markup that decide it, case by case.
#include "layouts/markup/PageMarkup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

#include "layouts/model/Layout.h"
#include "tests/layouts/markup/MarkupProject.h"
#include "tests/support/TestSupport.h"

namespace layoutBuilder {
namespace {

using markuptests::FixtureText;
using markuptests::MarkupProject;
using project::PageDescriptor;

constexpr project::PageType kListPage = 11;
constexpr project::PageType kEditPage = 10;

class PageMarkupTest : public ::testing::Test {
 protected:
  CString Page(const Layout& layout, const CString& business = CString(),
               const PageDescriptor& page = PageDescriptor(u"orders", kListPage, CString())) {
    return FillPageSkeleton(layout, FromUtf8String(FixtureText("skeleton.htm")), business, page);
  }
  // The markup of the first container of a block.
  CString ContainerHtml(const Layout& layout, const CString& block, const CString& business = CString()) {
    LayoutContext context(layout.version, business);
    context.page = PageDescriptor(u"orders", kListPage, CString());
    return layout.blocks.at(block).containers.at(0).GetHtml(context);
  }

  MarkupProject project;
};

// The layouts of this folder and the shared ones of the layout tests, for a
// list page of the table orders.
TEST_F(PageMarkupTest, FixtureLayoutsOfEveryFamilyGiveTheirGoldenPages) {
  const std::pair<const char*, const char*> fixtures[] = {
      {"layouts/markup/fixtures/v1.ly", "v1"},
      {"layouts/markup/fixtures/v2.ly", "v2"},
      {"layouts/markup/fixtures/v3.ly", "v3"},
      {"layouts/fixtures/classic-v1.ly", "classic-v1"},
      {"layouts/fixtures/div-v2.ly", "div-v2"},
      {"layouts/fixtures/bootstrap-v3.ly", "bootstrap-v3"},
      {"layouts/fixtures/bare-v2.ly", "bare-v2"},
  };
  for (const auto& [file, golden] : fixtures) {
    SCOPED_TRACE(file);
    const Layout layout = project.Parse(testing_support::ReadBytes(testing_support::TestDir() / file), u"fixture");
    EXPECT_TRUE(testing_support::MatchesGolden(ToUtf8String(Page(layout)),
                                               std::string("layouts/markup/fixtures/golden/") + golden + ".htm"));
  }
}

TEST_F(PageMarkupTest, ALayoutOfOneBareBlockIsThePageWhateverTheSkeleton) {
  const Layout layout = project.Parse(
      "beginblock bare\n"
      "begincontainer bare plain\n"
      "brick logo\n"
      "endcontainer\n"
      "endblock\n");
  const CString expected = u"<div {$pageattrs}>\n\n{BEGIN container_plain}\n\n\n##brick logo 2 ANY  ##\n\n\n\n"
                           u"{END container_plain}\n\n</div>";
  EXPECT_EQ(Page(layout), expected);
  EXPECT_EQ(FillPageSkeleton(layout, CString(), CString(), PageDescriptor()), expected);
}

TEST_F(PageMarkupTest, StandardPlaceholdersAreFilledAndOthersLeftAlone) {
  const Layout layout = project.Parse(
      "@version=2\n"
      "beginblock top\nbegincontainer bare t\nbrick logo\nendcontainer\nendblock\n"
      "beginblock footer\nbegincontainer bare f\nbrick logo\nendcontainer\nendblock\n");
  const CString html = FillPageSkeleton(
      layout, u"[<!--%%top%%-->|<!--%%top%%-->|<!--%%left%%-->|<!--%%footer%%-->|<!--%top%-->]", CString(),
      PageDescriptor());
  const CString top = u"\n\n{BEGIN container_t}\n\n\n##brick logo 2 ANY  ##\n\n\n\n{END container_t}\n\n";
  EXPECT_EQ(html, u"[" + top + u"|" + top + u"||<!--%%footer%%-->|<!--%top%-->]");
}

TEST_F(PageMarkupTest, OnlyTheExactMiddleAlignCentreGivesTheCentredClass) {
  struct Case {
    const char* parameter;
    const char16_t* expected;
  };
  for (const Case& c : {Case{"@middle-align=center\n", u"<bs-centered|bs-centered>"},
                        Case{"@middle-align=Center\n", u"<|>"}, Case{"", u"<|>"}}) {
    SCOPED_TRACE(c.parameter);
    const Layout layout = project.Parse(std::string(c.parameter) + "beginblock top\nendblock\n");
    EXPECT_EQ(FillPageSkeleton(layout, u"<%%middle_class%%|%%middle_class%%>", CString(), PageDescriptor()),
              CString(c.expected));
  }
}

TEST_F(PageMarkupTest, ContainerPiecesFollowTheirFields) {
  Container container;
  struct AlignCase {
    int align;
    const char16_t* expected;
  };
  for (const AlignCase& c : {AlignCase{0, u"align=right"}, AlignCase{1, u""}, AlignCase{2, u"align=center"},
                             AlignCase{3, u"align=right"}}) {
    container.align = c.align;
    EXPECT_EQ(container.GetAlignAttribute(), CString(c.expected)) << "align " << c.align;
  }

  struct FillerCase {
    int columns;
    bool alt;
    const char16_t* expected;
  };
  for (const FillerCase& c :
       {FillerCase{1, true, u"<td class=\"brenik-cc\"></td>"},
        FillerCase{3, false, u"<td class=\"brenik-cc\"></td><td class=\"brenik-cc\"></td><td class=\"brenik-cc\"></td>"},
        FillerCase{3, true,
                   u"<td class=\"brenik-cc\"></td><td class=\"brenik-cc alt\"></td><td class=\"brenik-cc alt\"></td>"},
        FillerCase{0, true, u""}}) {
    container.columns = c.columns;
    EXPECT_EQ(container.GetFillerCells(c.alt), CString(c.expected)) << c.columns << " columns, alt " << c.alt;
  }
}

// The first filling of each container type: the container's own classes in
// place, seven placeholders left for the second.
TEST_F(PageMarkupTest, EachContainerTypeHasItsTemplate) {
  struct Case {
    int type;
    int align;
    bool mixed;
    const char16_t* expected;
  };
  const Case cases[] = {
      {0, 2, false, u"\n%s\n%s\n<table class=\"brenik-c brenik-c-box\" cellpadding=\"0\" align=center>\n%s%s\n%s</table>\n%s\n%s\n"},
      {1, 1, false,
       u"\n%s\n%s\n<table class=\"brenik-c brenik-c-box\" cellpadding=\"0\" >\n%s<tr class=\"brenik-row style1\">\n"
       u"<td class=\"brenik-cl\"></td>\n<td class=\"brenik-cc\">\n<table border=\"0\" cellpadding=\"0\" "
       u"class=\"brenik-hc\">\n<tr>\n%s\n</tr>\n</table></td>\n<td class=\"brenik-cr\"></td>\n</tr>\n\n%s</table>\n%s\n%s\n"},
      {2, 0, false, u"\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n"},
      {3, 0, false, u"\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n"},
      {7, 0, false, u"\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n"},
      {4, 0, false,
       u"\n%s\n%s\n<div class=\"brenik-c brenik-c-box\" ><div class=\"brenik-tbody\">\n%s%s\n%s</div></div>\n%s\n%s\n"},
      {5, 0, false, u"\n%s\n%s\n%s<div class=\"bnk-c bnk-cv bnk-c-box\">\n%s\n</div>%s\n%s\n%s\n"},
      {6, 0, false, u"\n%s\n%s\n%s<div class=\"bnk-c bnk-ch bnk-c-box\">\n%s\n</div>%s\n%s\n%s\n"},
      {6, 0, true, u"\n%s\n%s\n%s<div class=\"bnk-c bnk-ch bnk-multialign bnk-c-box\">\n%s\n</div>%s\n%s\n%s\n"},
      {8, 0, false,
       u"%s%s<nav {$box_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"box\" class=\"navbar navbar-default "
       u"top\">\t\t\t\t\t%s%s%s\t\t\t\t\t\t\t\t\t</nav>%s%s"},
      {9, 0, false,
       u"%s%s<div {$box_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"box\" class=\"bs-navform "
       u"navbar-collapse top\" aria-expanded=\"false\" >\t\t\t\t\t\t\t\t\t\t\t\t   %s%s%s\t\t\t\t\t\t\t\t\t\t\t\t</div>"
       u"\t\t\t\t\t\t%s%s"},
      {10, 0, false,
       u"\n%s\n%s\n<div {$box_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"box\" class=\"row "
       u"bnk-rowcontainer top\">%s\n%s\n%s\n</div>%s\n%s\n"},
      {11, 3, false,
       u"\n%s\n%s\n<div {$box_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"box\" class=\" top text-right "
       u"col-md-6 \"> %s\n%s\n%s\n</div>\n%s\n%s\n"},
      {12, 2, false,
       u"\n%s\n%s\n<div {$box_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"box\" class=\"bs-grid top "
       u"text-center col-md-6 \"> %s\n%s\n%s\n</div>\n%s\n%s\n"},
      {13, 1, false,
       u"\n%s\n%s\n<div {$box_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"box\" class=\"container top  "
       u"col-md-6 \"> %s\n%s\n%s\n</div>\n%s\n%s\n"},
      {14, 0, false, u""},
      {-1, 0, false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.mixed ? " mixed" : ""));
    Container container;
    container.type = c.type;
    container.align = c.align;
    container.name = u"box";
    container.parameters = {{u"class", u"top"}, {u"col-md", u"6"}};
    EXPECT_EQ(container.GetFormat(c.mixed), CString(c.expected));
  }
}

TEST_F(PageMarkupTest, BootstrapColumnClassesComeFromItsParameters) {
  Container column;
  column.type = 11;
  column.name = u"c";
  EXPECT_EQ(column.GetFormat(false),
            u"\n%s\n%s\n<div {$c_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"c\" class=\"    \"> "
            u"%s\n%s\n%s\n</div>\n%s\n%s\n")
      << "the blanks between the classes stay when every class is empty";
  column.parameters = {{u"md-offset", u"2"}, {u"class", u"a b"}};
  EXPECT_EQ(column.GetFormat(false),
            u"\n%s\n%s\n<div {$c_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"c\" class=\" a b   "
            u"col-md-offset-2\"> %s\n%s\n%s\n</div>\n%s\n%s\n");
}

// Side by side, a filler separates the left bricks from the right ones; the
// sequences are the bricks' alignments, the expected texts the order in which
// bricks (L, R) and fillers (F) come out.
TEST_F(PageMarkupTest, FillersStandBetweenLeftAndRightBricks) {
  struct Case {
    const char* bricks;
    const char* expected;
  };
  const Case cases[] = {
      {"left right", "L F R"},      {"left left", "L L F"},   {"right right", "F R R"},
      {"right left", "F R L F"},    {"left right left", "L F R L F"},
      {"right left right", "F R L F R"},
  };
  for (const std::string version : {"1", "2"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "version " << version << ": " << c.bricks);
      std::string text = "@version=" + version + "\nbeginblock top\nbegincontainer horizontal h\n";
      std::istringstream words(c.bricks);
      std::string align;
      while (words >> align) text += "brick " + align + (align == "left" ? " logo\n" : " details\n");
      text += "endcontainer\nendblock\n";
      const Layout layout = project.Parse(text);
      const CString html = ContainerHtml(layout, u"top");
      const CString filler = version == "1" ? u"<td class=\"brenik-cc filler\"></td>" : u"<div class=\"bnk-hfiller\"></div>";
      // Reduce the markup to the order of its pieces.
      std::string order;
      for (int at = 0; at < html.GetLength();) {
        const int nextFiller = html.Find(filler, at);
        const int nextLogo = html.Find(u"##brick logo", at);
        const int nextDetails = html.Find(u"##brick details", at);
        int next = -1;
        char piece = 0;
        for (auto [position, name] : {std::pair{nextFiller, 'F'}, std::pair{nextLogo, 'L'}, std::pair{nextDetails, 'R'}}) {
          if (position >= 0 && (next < 0 || position < next)) {
            next = position;
            piece = name;
          }
        }
        if (next < 0) break;
        if (!order.empty()) order += ' ';
        order += piece;
        at = next + 1;
      }
      EXPECT_EQ(order, c.expected) << ToUtf8String(html);
    }
  }
}

TEST_F(PageMarkupTest, AMixedContainerGroupsItsBricksByAlignment) {
  const Layout layout = project.Parse(
      "@version=2\nbeginblock top\nbegincontainer horizontal h\n"
      "brick left logo\nbrick center message\nbrick right details\nbrick left search\n"
      "endcontainer\nendblock\n");
  const CString html = ContainerHtml(layout, u"top");
  EXPECT_EQ(html,
            u"\n\n{BEGIN container_h}\n<div class=\"bnk-c bnk-ch bnk-multialign bnk-c-h\">\n"
            u"\n\n<div  class=\"style1 bnk-bc bnk-b-listmessage {$brickclass_listmessage}\">##brick message 2 HORIZONTAL  ##</div>\n\n\n"
            u"<div class=\"bnk-leftbricks\">"
            u"\n\n<div  class=\"style1 bnk-bl bnk-b-logo {$brickclass_logo}\">##brick logo 2 HORIZONTAL  ##</div>\n\n\n"
            u"\n\n<div  class=\"style1 bnk-bl bnk-b-search {$brickclass_search}\">##brick search 2 HORIZONTAL  ##</div>\n\n\n"
            u"</div>"
            u"<div class=\"bnk-rightbricks\">\n\n##brick details 2 HORIZONTAL  ##\n\n</div>"
            u"\n</div>\n{END container_h}\n\n");
}

TEST_F(PageMarkupTest, TableContainersGetHeaderAndFooterRows) {
  const Layout layout = project.Parse(
      "@version=1\nbeginblock left\n"
      "begincontainer vertical columns=3 plain\nbrick menu\nbrick logo\nendcontainer\n"
      "begincontainer vertical columns=3 headed\nheader menuheader\nbrick logo\nbrick menu\nendcontainer\n"
      "begincontainer vertical single\nbrick menu\nendcontainer\n"
      "endblock\n");
  const std::vector<Container>& containers = layout.blocks.at(u"left").containers;
  LayoutContext context(1, CString());
  const CString plainCells = u"<td class=\"brenik-cc\"></td><td class=\"brenik-cc\"></td><td class=\"brenik-cc\"></td>";
  const CString altCells = u"<td class=\"brenik-cc\"></td><td class=\"brenik-cc alt\"></td><td class=\"brenik-cc alt\"></td>";
  const auto row = [](const char16_t* variable, const CString& name, const CString& cells, bool alt) {
    return CString(u"<tr class=\"{$") + variable + name + u"}\">\n<td class=\"brenik-cl\"><img src=\"images/spacer.gif\"></td>\n" +
           cells + u"<td class=\"brenik-cr" + (alt ? u" alt" : u"") + u"\"><img src=\"images/spacer.gif\"></td>\n</tr>\n";
  };
  // The first brick (menu) has the alternative colour, the last (logo) not.
  EXPECT_EQ(containers[0].GetHeaderRow(context), row(u"cheaderclass_", u"plain", altCells, true));
  EXPECT_EQ(containers[0].GetFooterRow(context), row(u"cfooterclass_", u"plain", plainCells, false));
  // A header brick is the first row; the footer is generated all the same.
  EXPECT_EQ(containers[1].GetHeaderRow(context),
            u"\n\n<tr class=\"brenik-toprow style1 header\"><td class=\"brenik-cl\"><img src=\"images/spacer.gif\"></td>"
            u"<td class=\"brenik-cc\" colspan=3><div  class=\"brenik-b-menuheader {$brickclass_menuheader}\">"
            u"##brick menuheader 2 VERTICAL  ##</div></td><td class=\"brenik-cr\"><img src=\"images/spacer.gif\"></td>"
            u"</tr>\n\n");
  EXPECT_EQ(containers[1].GetFooterRow(context), row(u"cfooterclass_", u"headed", altCells, true));
  // One column: no alternative cells whatever the catalogue says.
  EXPECT_EQ(containers[2].GetHeaderRow(context), row(u"cheaderclass_", u"single", u"<td class=\"brenik-cc\"></td>", false));
  // Other families have neither row.
  Container div = containers[0];
  for (int type : {4, 5, 6, 10}) {
    div.type = type;
    EXPECT_EQ(div.GetHeaderRow(context), CString()) << type;
    EXPECT_EQ(div.GetFooterRow(context), CString()) << type;
  }
}

TEST_F(PageMarkupTest, TheBrickDirectiveCarriesCatalogueEntryParametersAndTable) {
  struct Case {
    const char* line;
    const char16_t* expected;
  };
  const Case cases[] = {
      {"brick logo", u"##brick logo 2 VERTICAL  ##"},
      {"brick scale=120 logo", u"<span>##brick logo 2 VERTICAL  scale=120 ##</span>"},
      {"brick scale=100 logo", u"##brick logo 2 VERTICAL  scale=100 ##"},
      // grid's own scale is 90 in version 1 and 100 in version 2.
      {"brick grid", u"##brick grid 2 VERTICAL  ##"},
      {"brick table=orders zeta=1 alpha=\"x\" logo", u"##brick logo 2 VERTICAL  alpha=x zeta=1 table=\"orders\"##"},
      {"brick unknownbrick", u""},
      {"brick message", u"##brick message 2 VERTICAL  ##"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Layout layout =
        project.Parse(std::string("@version=2\nbeginblock top\nbegincontainer vertical v\n") + c.line + "\nendcontainer\nendblock\n");
    LayoutContext context(2, CString());
    EXPECT_EQ(layout.blocks.at(u"top").containers.at(0).bricks.at(0).GetMarker(context), CString(c.expected));
  }
  const Layout classic = project.Parse("@version=1\nbeginblock top\nbegincontainer horizontal h\nbrick grid\nendcontainer\nendblock\n");
  EXPECT_EQ(classic.blocks.at(u"top").containers.at(0).bricks.at(0).GetMarker(LayoutContext(1, CString())),
            u"<span>##brick grid 1 HORIZONTAL  ##</span>");
}

TEST_F(PageMarkupTest, AWrapperBrickIsItsNestedContainerInPlace) {
  const Layout layout = project.Parse(
      "@version=2\nbeginblock left\nbegincontainer vertical outer\n"
      "begincontainer horizontal inner\nbrick logo\nendcontainer\n"
      "endcontainer\nendblock\n");
  const Container& outer = layout.blocks.at(u"left").containers.at(0);
  ASSERT_EQ(outer.bricks.size(), 1u);
  const Brick& wrapper = outer.bricks[0];
  ASSERT_TRUE(wrapper.IsWrapper());
  LayoutContext context(2, CString());
  const CString inner = wrapper.container.GetHtml(context);
  EXPECT_EQ(wrapper.GetMarker(context), inner);
  EXPECT_EQ(outer.GetHtml(context),
            u"\n\n{BEGIN container_outer}\n<div class=\"bnk-c bnk-cv bnk-c-outer\">\n\n\n"
            u"<div  class=\"bnk-brickcontents style1 bnk-b- {$wrapperclass_inner} bnk-wrapper bnk-cbw-inner\">" +
                inner + u"</div>\n\n\n</div>\n{END container_outer}\n\n");
}

TEST_F(PageMarkupTest, BricksOfABusinessTemplateCarryTheirWhiteSpaceStyle) {
  const Layout layout = project.Parse(
      "@version=2\nbeginblock top\nbegincontainer vertical v\nbrick cart\nbrick basket\nbrick logo\nendcontainer\nendblock\n");
  const CString html = ContainerHtml(layout, u"top", u"shop");
  EXPECT_NE(html.Find(u"<div style=\"white-space: normal;\" class=\"bnk-brickcontents style1 bnk-b-cart {$brickclass_cart}\">"
                      u"##brick cart 2 VERTICAL  ##</div>"),
            -1)
      << ToUtf8String(html);
  EXPECT_NE(html.Find(u"<div style=\"white-space: nowrap;\" class=\"bnk-brickcontents style1 bnk-b-basket"), -1)
      << ToUtf8String(html);
  EXPECT_NE(html.Find(u"<div  class=\"bnk-brickcontents style1 bnk-b-logo {$brickclass_logo}\">"), -1)
      << "a library brick has no style attribute: " << ToUtf8String(html);
  // Asked without the business template and without a page, its bricks are
  // unknown: markup without directive, function or style.
  const CString plain = layout.blocks.at(u"top").containers.at(0).GetHtml(LayoutContext(2, CString()));
  EXPECT_NE(plain.Find(u"<div  class=\"bnk-brickcontents style1 bnk-b- {$brickclass_}\"></div>"), -1)
      << ToUtf8String(plain);
}

TEST_F(PageMarkupTest, NoContainerOrBrickIsWrappedInACondition) {
  const Layout layout = project.ParseFixture("v2.ly");
  LayoutContext context(2, CString());
  for (const auto& [name, block] : layout.blocks) {
    for (const Container& container : block.containers) {
      EXPECT_EQ(container.GetCondition(context), CString()) << ToUtf8String(container.name);
      for (const Brick& brick : container.bricks) EXPECT_EQ(brick.GetCondition(context), CString());
    }
  }
  EXPECT_EQ(Page(layout).Find(u"##if"), -1);
}

// A description may name containers and classes with percent signs; the
// template of a container is filled twice, and such a name must not become a
// placeholder of the second filling.
TEST_F(PageMarkupTest, PercentSignsInNamesAndClassesAreWrittenAsGiven) {
  const Layout layout = project.Parse(
      "@version=2\nbeginblock top\nbegincontainer vertical a%sb%d\nbrick logo\nendcontainer\nendblock\n"
      "beginblock center\nbegincontainer row class=w%s%% r%s\nbrick logo\nendcontainer\nendblock\n");
  EXPECT_EQ(ContainerHtml(layout, u"top"),
            u"\n\n{BEGIN container_a%sb%d}\n<div class=\"bnk-c bnk-cv bnk-c-a%sb%d\">\n"
            u"\n\n<div  class=\"bnk-brickcontents style1 bnk-b-logo {$brickclass_logo}\">##brick logo 2 VERTICAL  ##</div>\n\n"
            u"\n</div>\n{END container_a%sb%d}\n\n");
  EXPECT_EQ(ContainerHtml(layout, u"center"),
            u"\n\n{BEGIN container_r%s}\n<div {$r%s_chiddenattr} data-pageid=\"{$pageid}\" data-container=\"r%s\" "
            u"class=\"row bnk-rowcontainer w%s%%\">\n\n\n##brick logo 2 ANY  ##\n\n\n\n\n</div>{END container_r%s}\n\n");
}

// Build workers write the pages of one shared layout at once, each with its
// own context; every page must come out as it does alone.
TEST_F(PageMarkupTest, WorkersWritingPagesOfOneLayoutAtOnceGetWholePages) {
  const Layout layout = project.ParseFixture("v2.ly");
  const CString skeleton = FromUtf8String(FixtureText("skeleton.htm"));
  const PageDescriptor list(u"orders", kListPage, CString());
  const PageDescriptor edit(u"orders", kEditPage, CString());
  const CString listPage = FillPageSkeleton(layout, skeleton, CString(), list);
  const CString editPage = FillPageSkeleton(layout, skeleton, CString(), edit);
  ASSERT_NE(listPage, editPage) << "the message brick has an entry of its own for the list page";
  constexpr int kWorkers = 4;
  std::vector<int> wrong(kWorkers, 0);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < 20; ++i) {
        const bool isList = (i + w) % 2 == 0;
        if (FillPageSkeleton(layout, skeleton, CString(), isList ? list : edit) != (isList ? listPage : editPage))
          ++wrong[w];
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (int w = 0; w < kWorkers; ++w) EXPECT_EQ(wrong[w], 0) << "worker " << w;
}

// Names and values of any length reach the markup whole: every template is
// filled into a text that grows with its arguments.
TEST_F(PageMarkupTest, LongNamesAndValuesAreWrittenWhole) {
  std::string container(1500, 'c');
  std::string value(4000, 'v');
  value.back() = 'z';
  const Layout layout = project.Parse("@version=1\nbeginblock top\nbegincontainer vertical " + container +
                                      "\nbrick note=" + value + " logo\nendcontainer\nendblock\n");
  const CString html = ContainerHtml(layout, u"top");
  EXPECT_NE(html.Find(u"{BEGIN container_" + FromUtf8String(container) + u"}"), -1);
  EXPECT_NE(html.Find(u"{END container_" + FromUtf8String(container) + u"}"), -1);
  EXPECT_NE(html.Find(u"<tr class=\"{$cfooterclass_" + FromUtf8String(container) + u"}\">"), -1);
  EXPECT_NE(html.Find(u"##brick logo 2 VERTICAL  note=" + FromUtf8String(value) + u" ##"), -1);
}

}  // namespace
}  // namespace layoutBuilder
