// The styles, colour scheme, font set and Bootstrap sources the installation
// ships (library/styles): every style enters the catalogue, merges with the
// shipped colour scheme and builds a complete set of sheets that read as CSS,
// and every shipped theme compiles in both sizes.
#include <filesystem>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/system/LessCompiler.h"
#include "styles/manager/Bootstrap.h"
#include "styles/manager/StyleSheets.h"
#include "tests/styles/manager/StyleManagerFixture.h"
#include "tests/styles/support/CssCheck.h"

namespace styletests {
namespace {

using styleManager::StringPair;

fs::path Library() { return testing_support::TestDir().parent_path() / "library"; }

class ShippedStylesTest : public StyleManagerTest {
 protected:
  void SetUp() override {
    fs::copy(Fixtures() / "project", temp.path() / "project", fs::copy_options::recursive);
    // The project's own and its templates' styles aside: only the shipped ones.
    fs::remove_all(temp.path() / "project/tmp/styles");
    fs::remove_all(temp.path() / "project/business");
    fs::create_directories(temp.path() / "shipped");
    fs::copy(Library() / "styles", temp.path() / "shipped/styles", fs::copy_options::recursive);
    Open("project/styled.zavk");
  }
  styleManager::StyleFolders Folders() const { return {ProgramPathOf(temp.path() / "shipped")}; }
  void Open(const std::string& relative) {
    document = testitems::LoadDocument(testing_support::ReadBytes(temp.path() / relative));
    workspace = std::make_unique<FolderWorkspace>(ProgramPathOf(temp.path() / "project"));
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    manager = &styleManager::StyleManager::Attach(*builder, workspace.get(), Folders());
  }
};

TEST_F(ShippedStylesTest, EveryShippedStyleBuildsSixSheetsThatReadAsCss) {
  EXPECT_EQ(manager->GetStyleNames(), (std::vector<CString>{u"Mobile", u"Office", u"Pdf"}));
  EXPECT_EQ(manager->GetColorSchemeNames(), (std::vector<CString>{u"Office"}));
  EXPECT_EQ(manager->FindStyle(u"Office")->GetOrder(), 1);
  EXPECT_EQ(manager->FindStyle(u"Pdf")->GetOrder(), 3);
  EXPECT_FALSE(manager->GetFontSets().Get(u"Arial").IsEmpty());

  for (const char16_t* style : {u"Office", u"Mobile", u"Pdf"}) {
    SCOPED_TRACE(ToUtf8String(CString(style)));
    StringPair pair(style, u"Office");
    const nlohmann::json description = styleManager::GetMergedDescription(*manager, pair);
    ASSERT_TRUE(description.is_object());
    // The scheme's colours win over the style's; its recent colours come along.
    EXPECT_EQ(description["recentColors"], manager->FindColorScheme(u"Office")->GetDescription()->at("recentColors"));
    const fs::path folder = temp.path() / "output/styles" / ToUtf8String(pair.GetPreviewSubfolderName());
    styleManager::StyleSheetSetResult result = styleManager::WriteStyleSheetSet(
        description, pair, ProgramPathOf(folder), workspace.get(), manager->GetFontSets());
    EXPECT_TRUE(result.problems.empty()) << ToUtf8String(result.problems.front());
    ASSERT_EQ(result.written.size(), 6u);
    for (const char16_t* file : styleManager::kStyleSheetFiles) {
      const std::string css = testing_support::ReadBytes(folder / ToUtf8String(CString(file)));
      // The IE sheets may rightly hold nothing; the others never do.
      if (CString(file).Find(u"IE") < 0) {
        EXPECT_FALSE(css.empty()) << ToUtf8String(CString(file));
      }
      EXPECT_EQ(csscheck::CheckCss(std::string_view(css)), "") << ToUtf8String(CString(file));
    }
  }
  styleManager::ClearBuiltStyleFiles();
}

// Every file below the folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).generic_string()] = testing_support::ReadBytes(entry.path());
    }
  }
  return files;
}

TEST_F(ShippedStylesTest, PairsBuiltOneAfterAnotherOrAllAtOnceGiveTheSameFiles) {
  std::vector<std::pair<StringPair, nlohmann::json>> pairs;
  for (const char16_t* style : {u"Office", u"Mobile", u"Pdf"}) {
    StringPair pair(style, u"Office");
    nlohmann::json description = styleManager::GetMergedDescription(*manager, pair);
    pairs.emplace_back(pair, std::move(description));
  }
  auto write = [&](const fs::path& output, size_t index) {
    const auto& [pair, description] = pairs[index];
    return styleManager::WriteStyleSheetSet(description, pair,
                                            ProgramPathOf(output / ToUtf8String(pair.GetPreviewSubfolderName())),
                                            workspace.get(), manager->GetFontSets());
  };
  styleManager::ClearBuiltStyleFiles();
  const fs::path one = temp.path() / "one";
  for (size_t i = 0; i < pairs.size(); ++i) EXPECT_TRUE(write(one, i).problems.empty());
  const fs::path all = temp.path() / "all";
  std::vector<std::thread> workers;
  for (size_t i = 0; i < pairs.size(); ++i) workers.emplace_back([&, i] { write(all, i); });
  for (std::thread& worker : workers) worker.join();

  const std::map<std::string, std::string> sequential = Tree(one);
  EXPECT_GE(sequential.size(), 18u);
  EXPECT_TRUE(sequential == Tree(all));
  // Every sheet of both runs was listed once, whichever worker wrote it.
  std::vector<AbsolutePath> listed = styleManager::GetBuiltStyleFiles();
  EXPECT_EQ(listed.size(), 36u);
  EXPECT_EQ(std::set<AbsolutePath>(listed.begin(), listed.end()).size(), 36u);
  styleManager::ClearBuiltStyleFiles();
}

TEST_F(ShippedStylesTest, EveryShippedThemeCompilesInBothSizes) {
  if (FindLessCompilerScript().IsEmpty()) GTEST_SKIP() << "the LESS compiler is not installed";
  const std::set<CString> themes = manager->GetBootswatchThemes();
  EXPECT_EQ(themes, (std::set<CString>{u"paper", u"slate"}));
  for (const CString& theme : themes) {
    for (bool normal : {true, false}) {
      styleManager::BootstrapSheet sheet =
          styleManager::PrepareBootstrapSheet(Folders().installation, manager->GetStyleCacheFolder(), themes, theme,
                                              styleManager::SizeName(normal));
      EXPECT_TRUE(sheet.compiled) << ToUtf8String(theme) << ": " << ToUtf8String(sheet.error);
    }
  }
}

}  // namespace
}  // namespace styletests
