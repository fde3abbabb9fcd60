// The small queries of the layout model that the markup, the style sheets and
// the layout manager share: names, template, widths, selectors, alignment,
// containers found by name, and a brick's catalogue entry without a project.
#include <gtest/gtest.h>

#include "layouts/model/Layout.h"
#include "layouts/model/LayoutParameters.h"

namespace layoutBuilder {
namespace {

Brick MakeBrick(const CString& name, int align = kBrickLeft) {
  Brick brick;
  brick.name = name;
  brick.align = align;
  return brick;
}

TEST(LayoutModelTest, NewObjectsHaveTheirDefaults) {
  const Container container;
  EXPECT_EQ(container.type, kHorizontal);
  EXPECT_EQ(container.align, kAlignNone);
  EXPECT_EQ(container.color, 1);
  EXPECT_EQ(container.columns, 1);
  EXPECT_FALSE(container.HasHeader());
  const Container typed(kRow, u"main");
  EXPECT_EQ(typed.type, kRow);
  EXPECT_EQ(typed.GetName(), CString(u"main"));
  EXPECT_EQ(typed.color, 1);

  const Brick brick;
  EXPECT_EQ(brick.color, 1);
  EXPECT_EQ(brick.align, kBrickLeft);
  EXPECT_EQ(brick.orientation, kOrientAny);
  EXPECT_EQ(brick.container.type, kHorizontal);

  const Layout layout;
  EXPECT_TRUE(layout.IsEmpty());
  EXPECT_EQ(layout.GetName(), CString());
  EXPECT_EQ(layout.GetSrcFile(), CString());
}

TEST(LayoutModelTest, TemplateNameFromParameterOrVersion) {
  struct Case {
    const char16_t* text;
    const char16_t* templateName;
  };
  for (const Case& c : {Case{u"@version=1\n", u"page_tables"}, Case{u"@version=2\n", u"page"},
                        Case{u"@version=3\n", u"bspage"}, Case{u"@version=7\n", u"page"},
                        Case{u"@version=3\n@template=\n", u"bspage"}, Case{u"@template=mine\n", u"mine"}}) {
    Layout layout;
    ASSERT_TRUE(layout.Parse(u"p", c.text, false, nullptr, 2));
    EXPECT_EQ(layout.GetTemplateName(), CString(c.templateName)) << CStringA(CString(c.text)).GetString();
  }
}

TEST(LayoutModelTest, UniqueNamesCountOnFromTheFirstFree) {
  std::set<CString> names;
  EXPECT_EQ(MakeUniqueName(names, u"grid"), CString(u"grid"));
  EXPECT_EQ(MakeUniqueName(names, u"grid"), CString(u"grid_1"));
  names.insert(u"grid_2");
  EXPECT_EQ(MakeUniqueName(names, u"grid"), CString(u"grid_3"));
  EXPECT_EQ(MakeUniqueName(names, u"Grid"), CString(u"Grid"));
  EXPECT_EQ(names, (std::set<CString>{u"Grid", u"grid", u"grid_1", u"grid_2", u"grid_3"}));
}

TEST(LayoutModelTest, StandardBlockNamesInOrder) {
  const std::set<CString>& names = GetStandardBlockNames();
  EXPECT_EQ(std::vector<CString>(names.begin(), names.end()),
            (std::vector<CString>{u"bottom", u"center", u"left", u"right", u"top", u"topmiddle"}));
  EXPECT_EQ(&names, &GetStandardBlockNames());
}

TEST(LayoutModelTest, OrientationTexts) {
  EXPECT_EQ(ParseOrientation(u"VERTICAL"), 0);
  EXPECT_EQ(ParseOrientation(u"HORIZONTAL"), 1);
  EXPECT_EQ(ParseOrientation(u"vertical"), 3);
  EXPECT_EQ(ParseOrientation(u""), 3);
  EXPECT_EQ(OrientationToText(0), CString(u"VERTICAL"));
  EXPECT_EQ(OrientationToText(1), CString(u"HORIZONTAL"));
  EXPECT_EQ(OrientationToText(2), CString(u"ANY"));
  EXPECT_EQ(OrientationToText(3), CString(u"ANY"));
}

TEST(LayoutModelTest, WidthStyles) {
  struct Case {
    int width;
    bool percent;
    const char16_t* container;
    const char16_t* block;
    const char16_t* scaled;
  };
  const Case cases[] = {
      {0, false, u"", u"", u""},
      {0, true, u"", u"", u""},
      {200, false, u"width: 200px;", u"min-width:200px;", u"width: 25%;"},
      {204, false, u"width: 204px;", u"min-width:204px;", u"width: 25%;"},
      {80, true, u"width: 80%;", u"width:80%;", u""},
      {-16, false, u"width: -16px;", u"min-width:-16px;", u"width: -2%;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Container container;
    container.width = c.width;
    container.widthInPercent = c.percent;
    Block block;
    block.width = c.width;
    block.widthInPercent = c.percent;
    EXPECT_EQ(container.GetWidthStyle(), CString(c.container));
    EXPECT_EQ(block.GetWidthStyle(), CString(c.block));
    EXPECT_EQ(block.GetScaledWidthStyle(), CString(c.scaled));
  }
}

TEST(LayoutModelTest, ContainerSelectorFollowsTheVersion) {
  const Container container(kVertical, u"main");
  LayoutContext classic(1);
  classic.pageClass = u"list";
  EXPECT_EQ(container.GetSelector(classic, u"brenik-center"), CString(u".page-list .brenik-center .brenik-c-main"));
  LayoutContext div(3);
  div.pageClass = u"edit";
  EXPECT_EQ(container.GetSelector(div, u"bnk-top"), CString(u".page-edit .bnk-top .bnk-c-main"));
}

TEST(LayoutModelTest, MixedAlignmentOnlyInHorizontalDivContainers) {
  struct Case {
    int type;
    std::vector<int> aligns;
    bool mixed;
  };
  const Case cases[] = {
      {kHorizontal, {kBrickCenter, kBrickLeft}, true},
      {kHorizontal, {kBrickRight, kBrickCenter}, true},
      {kHorizontal, {kBrickCenter, kBrickCenter}, false},
      {kHorizontal, {kBrickLeft, kBrickRight}, false},
      {kHorizontal, {}, false},
      {kTableHorizontal, {kBrickCenter, kBrickLeft}, false},
      {kVertical, {kBrickCenter, kBrickLeft}, false},
  };
  for (const Case& c : cases) {
    Container container(c.type, u"c");
    for (int align : c.aligns) container.bricks.push_back(MakeBrick(u"b", align));
    EXPECT_EQ(container.HasMixedAlignment(), c.mixed) << c.type << " with " << c.aligns.size() << " bricks";
  }
}

TEST(LayoutModelTest, FindContainerSearchesBlocksInOrderAndWrappersDepthFirst) {
  Layout layout;
  ASSERT_TRUE(layout.Parse(u"p",
                           u"beginblock b\n"
                           u"begincontainer vertical style=2 outer\n"
                           u"begincontainer vertical style=3 mid\n"
                           u"begincontainer vertical style=4 deep\nbrick x\nendcontainer\n"
                           u"endcontainer\n"
                           u"endcontainer\n"
                           u"endblock\n"
                           u"beginblock a\nbegincontainer vertical style=5 first\nendcontainer\nendblock\n",
                           false, nullptr, 2));
  Container found;
  ASSERT_TRUE(layout.FindContainer(u"deep", found));
  EXPECT_EQ(found.style, CString(u"4"));
  EXPECT_EQ(found.bricks.size(), 1u);
  EXPECT_EQ(layout.GetContainerStyle(u"mid"), CString(u"3"));
  EXPECT_EQ(layout.GetContainerStyle(u"first"), CString(u"5"));
  EXPECT_EQ(layout.GetContainerStyle(u"Deep"), CString(u"1"));
  Container untouched(kRow, u"kept");
  EXPECT_FALSE(layout.FindContainer(u"none", untouched));
  EXPECT_EQ(untouched.name, CString(u"kept"));
}

TEST(LayoutModelTest, HeaderBricksAreCollectedFromNestedContainersToo) {
  Layout layout;
  std::map<CString, bool> headers{{u"kept", false}};
  layout.CollectHeaderBricks(headers);
  EXPECT_EQ(headers, (std::map<CString, bool>{{u"kept", false}}));

  ASSERT_TRUE(layout.Parse(u"p",
                           u"beginblock b\nbegincontainer vertical outer\nheader top_header\nbrick x\n"
                           u"begincontainer vertical inner\nheader kept\nendcontainer\n"
                           u"endcontainer\nendblock\n",
                           false, nullptr, 1));
  layout.CollectHeaderBricks(headers);
  EXPECT_EQ(headers, (std::map<CString, bool>{{u"kept", true}, {u"top_header", true}}));
}

TEST(LayoutModelTest, HeaderIsACopyThatCopiesShare) {
  Container container;
  Brick brick = MakeBrick(u"first");
  container.SetHeader(brick);
  brick.name = u"changed";
  EXPECT_EQ(container.header->name, CString(u"first"));
  container.SetHeader(MakeBrick(u"second"));
  EXPECT_EQ(container.header->name, CString(u"second"));
}

TEST(LayoutModelTest, WrapperTakesTheNestedContainer) {
  Container nested(kVertical, u"inner");
  nested.color = 3;
  nested.bricks.push_back(MakeBrick(u"x"));
  const Brick wrapper = Brick::MakeWrapper(nested, nullptr);
  EXPECT_TRUE(wrapper.IsWrapper());
  EXPECT_EQ(wrapper.color, 3);
  EXPECT_EQ(wrapper.orientation, kOrientAny);
  EXPECT_EQ(wrapper.container.name, CString(u"inner"));
  EXPECT_EQ(wrapper.container.bricks.size(), 1u);
  EXPECT_FALSE(MakeBrick(u"Wrapper").IsWrapper());
}

TEST(LayoutModelTest, BrickWithoutProjectHasNoCatalogueEntry) {
  const BrickDescriptor entry = MakeBrick(u"grid").GetDescriptor(LayoutContext(2, u"business"));
  EXPECT_TRUE(entry.name.IsEmpty());
  EXPECT_EQ(entry.defaultScale, 100);
  EXPECT_EQ(entry.version, 2);
  EXPECT_FALSE(entry.noWrapper);
}

TEST(LayoutModelTest, ContextsStartEmptyWithTheirVersion) {
  const LayoutContext plain(3);
  EXPECT_EQ(plain.version, 3);
  EXPECT_TRUE(plain.businessTemplate.IsEmpty());
  EXPECT_TRUE(plain.page.IsEmpty());
  EXPECT_TRUE(plain.pageClass.IsEmpty());
  EXPECT_EQ(plain.mainSheet, nullptr);
  EXPECT_NE(plain.buffer, nullptr);
  EXPECT_EQ(LayoutContext(1, u"biz").businessTemplate, CString(u"biz"));
}

TEST(LayoutModelTest, IntegerParametersReadTheirLeadingNumber) {
  const ParameterMap parameters{{u"a", u"  42px"}, {u"b", u"-7"}, {u"c", u"+3"}, {u"d", u"x1"},
                                {u"e", u""},       {u"f", u"99999999999999999999"}};
  struct Case {
    const char16_t* name;
    int value;
  };
  for (const Case& c : {Case{u"a", 42}, Case{u"b", -7}, Case{u"c", 3}, Case{u"d", 0}, Case{u"e", 0},
                        Case{u"f", 2147483647}, Case{u"absent", 5}}) {
    EXPECT_EQ(GetIntParameter(parameters, c.name, 5), c.value) << CStringA(CString(c.name)).GetString();
  }
  EXPECT_EQ(GetStringParameter(parameters, u"e", u"default"), CString());
  EXPECT_EQ(GetStringParameter(parameters, u"absent", u"default"), CString(u"default"));
}

}  // namespace
}  // namespace layoutBuilder
