// The language-names object over the fixture installation's language list.
#include <gtest/gtest.h>

#include "project/Workspace.h"
#include "project/designer/LanguageNames.h"
#include "project/languages/LanguageList.h"
#include "tests/project/TestItems.h"

namespace {

using json = nlohmann::json;

// Only the languages the program knows are named (German has no texts,
// Hebrew's file does not read); the first entry of a name gives its native
// name, non-ASCII names included.
TEST(LanguageNamesTest, EveryKnownLanguageIsNamedByItsNativeName) {
  const json expected{{"English", "English"}, {"French", "Français"}, {"Russian", "Русский"}};
  LanguageSet catalogue;
  ASSERT_TRUE(LoadLanguageList(catalogue));
  EXPECT_EQ(MakeLanguageNames(catalogue), expected);

  project::Workspace workspace;
  workspace.BuildObjectTree(testitems::LoadDocument("<project><m_strDefaultLanguage>French</m_strDefaultLanguage>"
                                                    "<m_arrLanguages><v>French</v></m_arrLanguages></project>"),
                            false, false);
  EXPECT_EQ(MakeLanguageNames(&workspace), expected) << "the catalogue, not the project's languages";
}

TEST(LanguageNamesTest, NothingToNameGivesAnEmptyObject) {
  EXPECT_EQ(MakeLanguageNames(LanguageSet()), json::object());
  EXPECT_EQ(MakeLanguageNames(static_cast<project::IWorkspace*>(nullptr)), json::object());
  project::Workspace unread;
  EXPECT_EQ(MakeLanguageNames(&unread), json::object());
}

}  // namespace
