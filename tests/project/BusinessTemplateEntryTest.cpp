// Business template entries, their folders and display names, and the listing
// of a fixture installation and a fixture documents folder (in a child run,
// where the installation folder can be set from the start).
#include "project/BusinessTemplateEntry.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ProgramPath;

namespace fs = std::filesystem;

fs::path Fixtures() { return testing_support::TestDir() / "project/fixtures"; }

TEST(BusinessTemplateEntryTest, EntriesAndTheirFolders) {
  BusinessTemplateEntry empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.IsBuiltIn());
  EXPECT_TRUE(empty.GetBaseFolder().IsEmpty());

  BusinessTemplateEntry user(u"Cars");
  EXPECT_FALSE(user.IsBuiltIn());
  EXPECT_EQ(user.GetBaseFolder(), AbsolutePath(GetMyDocumentsFolder()) + RelativePath(u"QuarnelleTemplates"));
  EXPECT_EQ(user.GetTemplateFolder(), user.GetBaseFolder() + RelativePath(u"Cars"));
  EXPECT_EQ(user.GetTemplateFileName(), u"Cars.zavkt10");
  EXPECT_EQ(user.GetDisplayName(), u"Cars");

  BusinessTemplateEntry builtIn(u"KnowledgeBase", true);
  EXPECT_EQ(builtIn.GetBaseFolder(), AbsolutePath(GetInstallationPath()) + RelativePath(u"templates\\business"));
  EXPECT_EQ(builtIn.GetDisplayName(), u"Knowledge Base");

  BusinessTemplateEntry copy = builtIn;  // a plain value
  builtIn.Clear();
  EXPECT_TRUE(builtIn.IsEmpty());
  EXPECT_TRUE(builtIn.IsBuiltIn());
  EXPECT_TRUE(builtIn.GetBaseFolder().IsEmpty());
  EXPECT_EQ(copy.GetName(), u"KnowledgeBase");

  builtIn.Set(u"Jobs", false);
  EXPECT_FALSE(builtIn.IsBuiltIn());
  EXPECT_EQ(builtIn.GetBaseFolder(), user.GetBaseFolder());
}

TEST(BusinessTemplateEntryTest, LocalizedNames) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"Calendar", u"Calendar"},   {u"Events", u"Events"},     {u"KnowledgeBase", u"Knowledge Base"},
      {u"Vacation", u"Vacation"},   {u"cars", u"cars"},         {u"knowledgebase", u"knowledgebase"},
      {u"Mine", u"Mine"},           {u"", u""},
  };
  for (const auto& [name, display] : cases) {
    EXPECT_EQ(LocalizedTemplateName(name), display) << ToUtf8String(CString(name));
  }
}

// Run as a child: lists the templates as "kind:name:display" items.
TEST(DISABLED_BusinessTemplatesChild, List) {
  if (!std::getenv("QUARNELLE_TEMPLATES_CHILD")) GTEST_SKIP();
  std::vector<BusinessTemplateEntry> list{BusinessTemplateEntry(u"Earlier")};
  ListBusinessTemplates(list);
  std::string text;
  for (const auto& e : list) {
    text += std::string(e.IsBuiltIn() ? "builtin" : "user") + ":" + ToUtf8String(e.GetName()) + ":" +
            ToUtf8String(e.GetDisplayName()) + ";";
  }
  std::printf("LIST=%s\nUSERFOLDER=%s\n", text.c_str(), ToUtf8String(GetUserTemplatesFolder().GetText()).c_str());
}

class BusinessTemplatesListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The built-in templates are those of the test installation
    // (fixtures/install/templates/business).
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir / "config").string());
  }
  void SetDocuments(const fs::path& documents) {
    testing_support::WriteBytes(m_dir / "config" / "user-dirs.dirs",
                                "XDG_DOCUMENTS_DIR=\"" + documents.string() + "\"\n");
  }
  std::string List() {
    auto run = testing_support::RunTestProgram("DISABLED_BusinessTemplatesChild.List",
                                               {{"QUARNELLE_TEMPLATES_CHILD", "1"}});
    return testing_support::ChildValue(run.output, "LIST");
  }

  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

TEST_F(BusinessTemplatesListTest, BuiltInTemplatesThenTheUsersOwn) {
  SetDocuments(Fixtures() / "documents");
  // "Old" has no main file and ".svn" is never listed; the list is appended to.
  EXPECT_EQ(List(),
            "user:Earlier:Earlier;builtin:Cars:Cars;builtin:KnowledgeBase:Knowledge Base;"
            "user:Cars:Cars;user:Mine:Mine;");
}

TEST_F(BusinessTemplatesListTest, WithoutAUserFolderOnlyTheBuiltInOnes) {
  SetDocuments(m_dir / "no-documents-here");
  EXPECT_EQ(List(), "user:Earlier:Earlier;builtin:Cars:Cars;builtin:KnowledgeBase:Knowledge Base;");
}

}  // namespace
