// The menu index the templates walk: children by parent number in document
// order, the main menu apart from the project's named menus, and the shared
// empty list for everything not found.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "project/builder/MenuIndex.h"

namespace {

using menu::MenuIndex;

constexpr const char* kProject = R"(<project>
  <MenuNodes>
    <v><parent>0</parent><m_strTitle>Home</m_strTitle></v>
    <v><parent>abc</parent><m_strTitle>Letters</m_strTitle></v>
    <v><m_strTitle>NoParent</m_strTitle></v>
    <v><parent>12abc</parent><m_strTitle>Twelve</m_strTitle></v>
    <v><parent> +1</parent><m_strTitle>One</m_strTitle></v>
    <v><parent>0</parent><m_strTitle>Last</m_strTitle></v>
  </MenuNodes>
  <m_arrProjectMenus>
    <v><m_strMenuName>Main</m_strMenuName><MenuNodes><v><parent>0</parent><m_strTitle>Capital</m_strTitle></v></MenuNodes></v>
    <v><m_strMenuName>side</m_strMenuName><MenuNodes/></v>
  </m_arrProjectMenus>
</project>)";

std::vector<std::string> Titles(const MenuIndex::NodeListPtr& nodes) {
  std::vector<std::string> titles;
  for (pugi::xml_node node : *nodes) titles.push_back(node.child_value("m_strTitle"));
  return titles;
}

class MenuIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(document.load_string(kProject)); }
  pugi::xml_document document;
};

TEST_F(MenuIndexTest, ChildrenByParentNumberInDocumentOrder) {
  MenuIndex index(document.child("project"));
  index.PrepareMenu(u"main", false);
  EXPECT_EQ(Titles(index.GetMenuChildren(u"main", 0)), (std::vector<std::string>{"Home", "Letters", "NoParent", "Last"}))
      << "a parent without digits, or none, is 0";
  EXPECT_EQ(Titles(index.GetMenuChildren(u"main", 12)), std::vector<std::string>{"Twelve"}) << "the leading digits count";
  EXPECT_EQ(Titles(index.GetMenuChildren(u"main", 1)), std::vector<std::string>{"One"});
  EXPECT_EQ(index.GetMenuChildren(u"main", 2), MenuIndex::EmptyList());

  // "Main" is a named menu of the list, not the project's own.
  EXPECT_EQ(index.GetMenuChildren(u"Main", 0), MenuIndex::EmptyList()) << "not prepared yet";
  index.PrepareMenu(u"Main", false);
  EXPECT_EQ(Titles(index.GetMenuChildren(u"Main", 0)), std::vector<std::string>{"Capital"});
  EXPECT_EQ(Titles(index.GetMenuChildren(u"main", 0)).size(), 4u);

  // The lists are the document's nodes, not copies.
  pugi::xml_node twelve = document.select_node("/project/MenuNodes/v[m_strTitle='Twelve']").node();
  EXPECT_EQ(index.GetMenuChildren(u"main", 12)->front(), twelve);
}

TEST_F(MenuIndexTest, AMenuIsIndexedOnceUntilItIsRebuiltOrTheIndexEmptied) {
  MenuIndex index(document.child("project"));
  pugi::xml_node menus = document.child("project").child("m_arrProjectMenus");
  index.PrepareMenu(u"late", false);
  EXPECT_TRUE(index.IsPrepared(u"late")) << "a menu the project lacks is indexed empty";
  EXPECT_EQ(index.GetMenuChildren(u"late", 0), MenuIndex::EmptyList());

  pugi::xml_node late = menus.append_child("v");
  late.append_child("m_strMenuName").text().set("late");
  late.append_child("MenuNodes").append_child("v").append_child("m_strTitle").text().set("New");
  index.PrepareMenu(u"late", false);
  EXPECT_EQ(index.GetMenuChildren(u"late", 0), MenuIndex::EmptyList()) << "prepared menus are not looked at again";
  index.PrepareMenu(u"late", true);
  EXPECT_EQ(Titles(index.GetMenuChildren(u"late", 0)), std::vector<std::string>{"New"});

  index.PrepareMenu(u"side", false);
  EXPECT_TRUE(index.IsPrepared(u"side"));
  EXPECT_EQ(index.GetMenuChildren(u"side", 0), MenuIndex::EmptyList());
  index.Clear();
  EXPECT_FALSE(index.IsPrepared(u"late"));
  EXPECT_EQ(index.GetMenuChildren(u"late", 0), MenuIndex::EmptyList()) << "lookups never prepare";
}

TEST_F(MenuIndexTest, ListsOutliveARebuildOfTheirMenu) {
  MenuIndex index(document.child("project"));
  index.PrepareMenu(u"main", false);
  const MenuIndex::NodeListPtr held = index.GetMenuChildren(u"main", 0);
  index.PrepareMenu(u"main", true);
  EXPECT_EQ(held->size(), 4u);
  EXPECT_NE(index.GetMenuChildren(u"main", 0), held) << "a rebuild makes new lists";
  EXPECT_EQ(*index.GetMenuChildren(u"main", 0), *held);
}

}  // namespace
