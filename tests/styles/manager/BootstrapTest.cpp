#include "styles/manager/Bootstrap.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/system/LessCompiler.h"
#include "platform/MessageBox.h"
#include "tests/styles/manager/StyleManagerFixture.h"
#include "tests/support/TestSupport.h"

namespace styleManager {
namespace {

namespace fs = std::filesystem;
using testing_support::ProgramPath;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::TestDir;

AbsolutePath FixtureInstallation() { return ProgramPath(TestDir() / "styles/manager/fixtures/installation"); }

TEST(BootstrapTest, InstalledThemesAreTheThemeFoldersInTextOrder) {
  EXPECT_EQ(ReadBootswatchThemes(FixtureInstallation()), (std::set<CString>{u"alpha", u"beta", u"broken"}));
  TempDir empty;
  EXPECT_TRUE(ReadBootswatchThemes(ProgramPath(empty.path())).empty());
}

TEST(BootstrapTest, SizesAreNormalAndSmallOnly) {
  EXPECT_EQ(SizeName(true), CString(u"normal"));
  EXPECT_EQ(SizeName(false), CString(u"small"));
  for (const char16_t* size : {u"normal", u"small"}) EXPECT_TRUE(IsKnownBootstrapSize(size));
  for (const char16_t* size : {u"", u"Normal", u"large", u"normal\" --x"}) EXPECT_FALSE(IsKnownBootstrapSize(size));
}

class BootstrapCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindLessCompilerScript().IsEmpty()) GTEST_SKIP() << "the LESS compiler is not installed";
  }
  BootstrapSheet Prepare(const CString& theme, const CString& size) {
    return PrepareBootstrapSheet(FixtureInstallation(), Cache(), ReadBootswatchThemes(FixtureInstallation()), theme,
                                 size);
  }
  AbsolutePath Cache() const { return ProgramPath(m_cache.path()); }
  fs::path CachePath(const std::string& relative) const { return m_cache.path() / relative; }

  TempDir m_cache;
};

TEST_F(BootstrapCacheTest, EachThemeAndSizeCompilesOnceWithTheRealCompiler) {
  BootstrapSheet first = Prepare(u"alpha", u"normal");
  ASSERT_TRUE(first.compiled) << ToUtf8String(first.error);
  EXPECT_EQ(first.path, Cache() + RelativePath(u"bootstrap\\alpha\\normal\\style.css"));
  const std::string css = ReadBytes(CachePath("bootstrap/alpha/normal/style.css"));
  EXPECT_NE(css.find("color: #123456;"), std::string::npos) << css;
  EXPECT_NE(css.find("font-size: 14px;"), std::string::npos) << css;
  EXPECT_NE(css.find("direction: ltr;"), std::string::npos) << css;
  // The theme's ready files and the icon font came along.
  EXPECT_TRUE(fs::exists(CachePath("bootstrap/alpha/theme.css")));
  EXPECT_TRUE(fs::exists(CachePath("font-awesome/fonts/icons.txt")));
  // No temporary file is left beside the sheet.
  EXPECT_EQ(testing_support::FolderContents(CachePath("bootstrap/alpha/normal")), std::vector<std::string>{"style.css"});

  // The second call for the same pair starts no compiler and leaves the sheet.
  const auto written = fs::last_write_time(CachePath("bootstrap/alpha/normal/style.css"));
  BootstrapSheet second = Prepare(u"alpha", u"normal");
  EXPECT_FALSE(second.compiled);
  EXPECT_TRUE(second.error.IsEmpty());
  EXPECT_EQ(second.path, first.path);
  EXPECT_EQ(fs::last_write_time(CachePath("bootstrap/alpha/normal/style.css")), written);

  // The other size is a sibling sheet of its own.
  BootstrapSheet small = Prepare(u"alpha", u"small");
  ASSERT_TRUE(small.compiled) << ToUtf8String(small.error);
  EXPECT_NE(ReadBytes(CachePath("bootstrap/alpha/small/style.css")).find("font-size: 12px;"), std::string::npos);
  BootstrapSheet other = Prepare(u"beta", u"normal");
  ASSERT_TRUE(other.compiled) << ToUtf8String(other.error);
  EXPECT_NE(ReadBytes(CachePath("bootstrap/beta/normal/style.css")).find("#654321"), std::string::npos);
}

TEST_F(BootstrapCacheTest, ABrokenThemeGivesTheCompilersMessageAndNoSheet) {
  BootstrapSheet sheet = Prepare(u"broken", u"normal");
  EXPECT_FALSE(sheet.compiled);
  EXPECT_NE(sheet.error.Find(u"variables.less"), -1) << ToUtf8String(sheet.error);
  EXPECT_FALSE(fs::exists(CachePath("bootstrap/broken/normal/style.css")));
  EXPECT_TRUE(testing_support::FolderContents(CachePath("bootstrap/broken/normal")).empty());
}

TEST_F(BootstrapCacheTest, ThemesAndSizesOutsideTheInstalledOnesNeverReachThePathOrTheCompiler) {
  struct Case {
    const char16_t* theme;
    const char16_t* size;
  };
  for (const Case& c : {Case{u"gamma", u"normal"}, Case{u"..\\..\\..\\x", u"normal"}, Case{u"readme.txt", u"normal"},
                        Case{u"", u"normal"}, Case{u"alpha", u"..\\x"}, Case{u"alpha", u"normal\" --include-path=/"},
                        Case{u"alpha", u""}, Case{u".svn", u"small"}}) {
    BootstrapSheet sheet = Prepare(c.theme, c.size);
    EXPECT_TRUE(sheet.path.IsEmpty()) << ToUtf8String(CString(c.theme)) << " " << ToUtf8String(CString(c.size));
    EXPECT_FALSE(sheet.compiled);
    EXPECT_FALSE(sheet.error.IsEmpty());
  }
  EXPECT_TRUE(testing_support::FolderContents(m_cache.path()).empty());
}

TEST(BootstrapCollectTest, ThemesAndSizesOfProjectAndOverrides) {
  const std::set<CString> installed{u"A", u"B"};
  BootstrapThemeMap themes{{u"stale", {u"normal"}}};
  std::vector<CString> problems = CollectBootstrapThemes(
      themes, u"B", u"normal",
      {{u"t_list", u"A", u"", u""}, {u"t_edit", u"A", u"small", u""}, {u"t_view", u"", u"small", u""}}, installed);
  EXPECT_EQ(themes, (BootstrapThemeMap{{u"A", {u"normal", u"small"}}, {u"B", {u"normal"}}}));
  EXPECT_TRUE(problems.empty());

  // What the installation does not offer is reported, not compiled.
  problems = CollectBootstrapThemes(themes, u"B", u"",
                                    {{u"t_list", u"..\\x", u"", u""}, {u"t_edit", u"A", u"huge", u""}}, installed);
  EXPECT_EQ(themes, (BootstrapThemeMap{{u"B", {u"normal"}}}));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].Find(u"t_list"), -1);
  EXPECT_NE(problems[1].Find(u"huge"), -1);
}

TEST(BootstrapCollectTest, CustomCssOfProjectAndPages) {
  CustomCssMap css{{u"stale", u"x"}};
  CollectCustomCss(css, u"", {{u"orders_list", u"", u"", u"a { color: red; }"}, {u"orders_edit", u"A", u"", u""}});
  EXPECT_EQ(css, (CustomCssMap{{u"orders_list", u"a { color: red; }"}}));
  CollectCustomCss(css, u"body { margin: 0; }",
                   {{u"orders_list", u"", u"", u"first"}, {u"orders_list", u"", u"", u"second"}});
  EXPECT_EQ(css, (CustomCssMap{{u"custom", u"body { margin: 0; }"}, {u"orders_list", u"first"}}));
}

}  // namespace
}  // namespace styleManager

namespace styletests {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

class ProjectBootstrapTest : public StyleManagerTest {
 protected:
  void SetUp() override {
    StyleManagerTest::SetUp();
    WriteBytes(Install() / "less/build/style.less",
               "@import \"../bootswatch/@{theme}/variables.less\";\n"
               "body { color: @brand; font-size: if((@size = small), 12px, 14px); }\n");
  }
  fs::path Cache() const { return ProjectFolder() / "tmp/styleCache"; }
};

TEST_F(ProjectBootstrapTest, PagesGetTheSheetOfTheirThemeAndSizeCompiledOnce) {
  if (FindLessCompilerScript().IsEmpty()) GTEST_SKIP() << "the LESS compiler is not installed";
  platform::ScriptedMessageBoxDriver boxes;
  // orders_list has its own theme and size; the edit page takes the project's.
  const AbsolutePath list = styleManager::PrepareBootstrapStyleCache(*manager, project::PageDescriptor(u"orders", 11, u""));
  const AbsolutePath edit = styleManager::PrepareBootstrapStyleCache(*manager, project::PageDescriptor(u"orders", 10, u""));
  EXPECT_EQ(list, ProgramPathOf(Cache() / "bootstrap/cerulean/small/style.css"));
  EXPECT_EQ(edit, ProgramPathOf(Cache() / "bootstrap/flatly/normal/style.css"));
  EXPECT_NE(ReadBytes(Cache() / "bootstrap/cerulean/small/style.css").find("font-size: 12px"), std::string::npos);
  EXPECT_NE(ReadBytes(Cache() / "bootstrap/flatly/normal/style.css").find("color: #000"), std::string::npos);
  const auto compiled = fs::last_write_time(Cache() / "bootstrap/flatly/normal/style.css");
  EXPECT_EQ(styleManager::PrepareBootstrapStyleCache(*manager, project::PageDescriptor(u"order", 10, u"")), edit);
  EXPECT_EQ(fs::last_write_time(Cache() / "bootstrap/flatly/normal/style.css"), compiled);
  EXPECT_EQ(boxes.CallCount(), 0u);

  // A broken theme: the compiler's message in an error box, and no sheet.
  WriteBytes(Install() / "less/bootswatch/cerulean/variables.less", "@brand: ;;; {\n");
  fs::remove(Cache() / "bootstrap/cerulean/small/style.css");
  EXPECT_TRUE(styleManager::PrepareBootstrapStyleCache(*manager, project::PageDescriptor(u"orders", 11, u"")).IsEmpty());
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_NE(boxes.Calls()[0].text.Find(u"variables.less"), -1) << ToUtf8String(boxes.Calls()[0].text);
  EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, UINT(MB_ICONERROR));
  EXPECT_FALSE(fs::exists(Cache() / "bootstrap/cerulean/small/style.css"));
}

TEST_F(ProjectBootstrapTest, TheBuildsListsOfThemesAndCustomCss) {
  styleManager::BootstrapThemeMap themes;
  EXPECT_TRUE(styleManager::CollectBootstrapThemes(*manager, themes).empty());
  EXPECT_EQ(themes, (styleManager::BootstrapThemeMap{{u"cerulean", {u"small"}}, {u"flatly", {u"normal"}}}));
  styleManager::CustomCssMap css;
  styleManager::CollectCustomCss(*manager, css);
  EXPECT_EQ(css, (styleManager::CustomCssMap{{u"custom", u".page { margin: 0; }"},
                                            {u"_admin_rights_list", u".admin { color: red; }"}}));

  // A stored theme the installation lacks is reported, not compiled.
  auto list = manager->GetBootstrapOverrides();
  auto item = list.Add();
  item.Get()->SetPage(u"orders_edit");
  item.Get()->SetTheme(u"..\\..\\evil");
  std::vector<CString> problems = styleManager::CollectBootstrapThemes(*manager, themes);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].Find(u"evil"), -1);
  EXPECT_EQ(themes.size(), 2u);
}

}  // namespace
}  // namespace styletests
