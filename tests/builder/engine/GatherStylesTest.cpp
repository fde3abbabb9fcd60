// The style step of gathering over the steps project: the sheets of the
// style pairs in use, the Bootstrap sheets per theme and size, the custom CSS
// written to the working folder, the library's fixed sheets, and the layout
// sheets the pages' records carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "builder/engine/BuildEngine.h"
#include "foundation/text/Encoding.h"
#include "tests/builder/engine/StepsSupport.h"

namespace steptests {
namespace {

using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;
using project::PageDescriptor;

constexpr int kEdit = 10;
constexpr int kList = 11;
constexpr int kView = 12;

using GatherStylesTest = GatheringStepsTest;

TEST_F(GatherStylesTest, EveryThemeSizeInUseIsCompiledInBothDirectionsAndTheThemesCssFolderCopiedOnce) {
  // The project's theme "paper" at "normal", and one page on it at "small".
  engine->BuildStyles();
  const AbsolutePath less = Install("styles/less/build/style.less");
  const struct {
    const char16_t* output;
    const char16_t* size;
    const char16_t* direction;
  } compiled[] = {
      {u"styles\\bootstrap\\paper\\normal\\style.css", u"normal", u"ltr"},
      {u"styles\\bootstrap\\paper\\normal\\styleRTL.css", u"normal", u"rtl"},
      {u"styles\\bootstrap\\paper\\small\\style.css", u"small", u"ltr"},
      {u"styles\\bootstrap\\paper\\small\\styleRTL.css", u"small", u"rtl"},
  };
  for (const auto& c : compiled) {
    SCOPED_TRACE(ToUtf8String(c.output));
    const BuildFileTask* task = Find(c.output);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetKind(), BuildFileKind::CompileLess);
    EXPECT_EQ(task->GetSourcePath(), less);
    EXPECT_EQ(task->GetOutputPath(), In(Output()) + RelativePath(c.output));
    const std::map<CString, CString> variables{{u"theme", u"paper"}, {u"size", c.size}, {u"direction", c.direction}};
    EXPECT_EQ(task->GetLessVariables(), variables);
  }
  // The theme's own folder: its LESS compiled, its CSS turned into direction
  // sheets, everything else copied, sub-folders included.
  const std::map<std::string, BuildFileKind> expected{
      {"styles\\bootstrap\\paper\\css\\cards.css", BuildFileKind::CompileLess},
      {"styles\\bootstrap\\paper\\css\\fonts\\icons.woff", BuildFileKind::CopyFile},
      {"styles\\bootstrap\\paper\\css\\theme.css", BuildFileKind::DirectionStyleSheet},
      {"styles\\bootstrap\\paper\\normal\\style.css", BuildFileKind::CompileLess},
      {"styles\\bootstrap\\paper\\normal\\styleRTL.css", BuildFileKind::CompileLess},
      {"styles\\bootstrap\\paper\\small\\style.css", BuildFileKind::CompileLess},
      {"styles\\bootstrap\\paper\\small\\styleRTL.css", BuildFileKind::CompileLess},
  };
  EXPECT_EQ(QueuedUnder(u"styles\\bootstrap"), expected) << "the theme slate is installed but used by no page";
}

TEST_F(GatherStylesTest, CustomCssIsWrittenAsUtf8UnderTheWorkingFolderWithIdentifierNames) {
  // A second page whose key makes the same identifier: its CSS is left out
  // and told, not written over the first.
  pugi::xml_node clash = builder->GetNodeAddress().child("m_styleManager").child("bootstrapOverrides").append_child("v");
  clash.append_child("page").text().set("my table_1_list");
  clash.append_child("strCSS").text().set(".other { color: blue; }");
  engine->BuildStyles();
  const std::vector<CString> log = engine->GetBuildLog();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const CString& line) { return line.Find(u"\"my table_1_list\"") >= 0; }),
            1);
  const struct {
    const char16_t* file;
    std::string bytes;
  } cases[] = {
      {u"styles\\custom\\custom.css", ".page { content: \"\xC3\xBC" "ber\"; }"},
      {u"styles\\custom\\my_table_1_list.css", ".mine { color: red; }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.file));
    const AbsolutePath written = In(ProjectFolder() / "tmp") + RelativePath(c.file);
    std::string native = ToUtf8String(c.file);
    std::replace(native.begin(), native.end(), '\\', '/');
    EXPECT_EQ(testing_support::ReadBytes(ProjectFolder() / "tmp" / native), c.bytes);
    const BuildFileTask* task = Find(c.file);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetKind(), BuildFileKind::DirectionStyleSheet);
    EXPECT_EQ(task->GetSourcePath(), written);
    EXPECT_EQ(task->GetOutputPath(), In(Output()) + RelativePath(c.file));
  }
  EXPECT_EQ(QueuedUnder(u"styles\\custom").size(), std::size(cases));

  // Gathered again: an unchanged text keeps its file's time, a changed one is
  // written anew.
  const fs::path custom = ProjectFolder() / "tmp/styles/custom";
  const auto past = fs::last_write_time(custom / "custom.css") - std::chrono::hours(1);
  fs::last_write_time(custom / "custom.css", past);
  fs::last_write_time(custom / "my_table_1_list.css", past);
  builder->GetNodeAddress().child("m_styleManager").child("projectBootstrapCSS").text().set(".page {}");
  engine->BuildStyles();
  EXPECT_EQ(fs::last_write_time(custom / "my_table_1_list.css"), past);
  EXPECT_NE(fs::last_write_time(custom / "custom.css"), past);
  EXPECT_EQ(testing_support::ReadBytes(custom / "custom.css"), ".page {}");
}

TEST_F(GatherStylesTest, SheetsAnEarlierBuildLeftInTheCustomFolderAreGone) {
  for (const bool withCustomCss : {true, false}) {
    SCOPED_TRACE(withCustomCss ? "with custom CSS" : "without custom CSS");
    if (!withCustomCss) {
      pugi::xml_node settings = builder->GetNodeAddress().child("m_styleManager");
      settings.child("projectBootstrapCSS").text().set("");
      for (pugi::xml_node item : settings.child("bootstrapOverrides").children("v")) item.child("strCSS").text().set("");
    }
    const fs::path custom = Output() / "styles/custom";
    fs::create_directories(custom / "old");
    std::ofstream(custom / "gone.css") << ".gone {}";
    std::ofstream(custom / "old/older.css") << ".older {}";
    engine = std::make_unique<buildEngine::BuildEngine>(*builder, workspace.get());
    engine->BuildStyles();
    EXPECT_TRUE(fs::is_directory(custom));
    EXPECT_TRUE(fs::is_empty(custom));
    EXPECT_EQ(QueuedUnder(u"styles\\custom").size(), withCustomCss ? 2u : 0u);
  }
}

TEST_F(GatherStylesTest, TheLibrarysSheetsAreQueuedAndTheMobileOneOnlyForMobileBuilds) {
  for (const bool buildMobile : {false, true}) {
    SCOPED_TRACE(buildMobile ? "mobile pages" : "no mobile pages");
    builder->SetBool(CScriptBuilder::Key::m_bBuildMobile, buildMobile);
    engine = std::make_unique<buildEngine::BuildEngine>(*builder, workspace.get());
    engine->BuildStyles();
    std::map<std::string, BuildFileKind> library;
    for (const auto& [file, kind] : QueuedUnder(u"styles")) {
      // The sheets of a style pair are a folder of their own below "styles".
      if (kind != BuildFileKind::BuildStyle && file.find('\\', 7) == std::string::npos) library.emplace(file, kind);
    }
    std::map<std::string, BuildFileKind> expected{
        {"styles\\bs.css", BuildFileKind::DirectionStyleSheet},    {"styles\\default.css", BuildFileKind::CopyFile},
        {"styles\\defaultIE.css", BuildFileKind::CopyFile},        {"styles\\defaultRTL.css", BuildFileKind::CopyFile},
        {"styles\\general.css", BuildFileKind::CopyFile},          {"styles\\pdf.css", BuildFileKind::DirectionStyleSheet},
    };
    if (buildMobile) expected.emplace("styles\\default_mobile.css", BuildFileKind::CopyFile);
    EXPECT_EQ(library, expected);
    for (const auto& [file, kind] : library) {
      const RelativePath relative(FromUtf8String(file));
      EXPECT_EQ(Find(relative.c_str())->GetSourcePath(), In(temp.path() / "install") + relative) << file;
    }
  }
}

TEST_F(GatherStylesTest, ALayoutSheetWritesItsTextsBesideEachOtherInTheSetsFolder) {
  // The shared rules go into both directions' sheets; the old browsers' twin
  // holds the left-to-right rules.
  const struct {
    const char* what;
    const char16_t* css;
    const char16_t* rtl;
    const char16_t* common;
    std::vector<std::pair<const char16_t*, const char16_t*>> written;  // output, text
  } cases[] = {
      {"both directions", u".a{}", u".b{}", u"",
       {{u"pagestyles\\mobile\\edit.css", u".a{}"},
        {u"pagestyles\\mobile\\editIE.css", u".a{}"},
        {u"pagestyles\\mobile\\editRTL.css", u".b{}"}}},
      {"right to left only", u"", u".b{}", u"", {{u"pagestyles\\mobile\\editRTL.css", u".b{}"}}},
      {"left to right only", u".a{}", u"", u"",
       {{u"pagestyles\\mobile\\edit.css", u".a{}"}, {u"pagestyles\\mobile\\editIE.css", u".a{}"}}},
      {"shared rules only", u"", u"", u".c{}",
       {{u"pagestyles\\mobile\\edit.css", u".c{}"},
        {u"pagestyles\\mobile\\editIE.css", u".c{}"},
        {u"pagestyles\\mobile\\editRTL.css", u".c{}"}}},
      {"both and shared", u".a{}", u".b{}", u".c{}",
       {{u"pagestyles\\mobile\\edit.css", u".a{}.c{}"},
        {u"pagestyles\\mobile\\editIE.css", u".a{}.c{}"},
        {u"pagestyles\\mobile\\editRTL.css", u".b{}.c{}"}}},
      {"no text", u"", u"", u"", {}},
  };
  const AbsolutePath layout = Install("templates/layouts/edit.ly");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine = std::make_unique<buildEngine::BuildEngine>(*builder, workspace.get());
    const buildEngine::PageLayoutStore::LayoutStyles sheets{
        {layout.GetText(), buildEngine::LayoutStyleRecord{c.css, c.rtl, c.common, RelativePath(u"edit.css")}}};
    engine->AddPageStyleTasks(sheets, RelativePath(u"pagestyles\\mobile"));
    ASSERT_EQ(engine->GetFileQueue().size(), c.written.size());
    for (const auto& [output, text] : c.written) {
      const BuildFileTask* task = Find(output);
      ASSERT_NE(task, nullptr) << ToUtf8String(output);
      EXPECT_EQ(task->GetKind(), BuildFileKind::WriteText);
      EXPECT_EQ(task->GetText(), CString(text));
      EXPECT_EQ(task->GetSourcePath(), layout);
      EXPECT_EQ(task->GetOutputCodePage(), 65001u);
    }
  }
}

TEST_F(GatherStylesTest, EveryStylePairAPageUsesGetsOneSheetTaskWithItsMergedSettings) {
  // The edit page's override names a style no longer installed: the page
  // stays on the project's style "Modern" with the override's colours.
  const PageDescriptor edit(u"orders", kEdit, CString());
  EXPECT_EQ(styles->GetPageStyle(edit), CString(u"Modern"));
  EXPECT_EQ(styles->GetPageColors(edit), CString(u"Blue"));
  for (const bool notePages : {false, true}) {
    SCOPED_TRACE(notePages ? "pages noted" : "no page noted");
    engine = std::make_unique<buildEngine::BuildEngine>(*builder, workspace.get());
    if (notePages) {
      for (const PageDescriptor& page : {edit, PageDescriptor(u"orders", kView, CString())}) {
        engine->RecordPageLayouts(page, false, false);
      }
      // A page on a Bootstrap layout needs no style-and-colour sheets.
      engine->RecordPageLayouts(PageDescriptor(u"customers", kList, CString()), false, false);
      EXPECT_EQ(engine->GetPageStylePairs(),
                (std::set<styleManager::StringPair>{{u"Modern", u"Blue"}, {u"Modern", u"Office"}}));
    }
    engine->BuildStyles();
    std::set<std::string> folders;
    for (const auto& [output, task] : engine->GetFileQueue()) {
      if (task.GetKind() != BuildFileKind::BuildStyle) continue;
      folders.insert(ToUtf8String(output.GetText()));
      EXPECT_EQ(output, RelativePath(u"styles") + RelativePath(task.GetStylePair().GetPreviewSubfolderName()));
      ASSERT_NE(task.GetStyleSettings(), nullptr);
      EXPECT_TRUE(task.GetStyleSettings()->contains("globals")) << ToUtf8String(output.GetText());
    }
    // The override's own pair resolves its missing style to "Office"; only
    // the pages tell that the edit page is drawn with "Modern" and "Blue".
    std::set<std::string> expected{"styles\\ModernOffice", "styles\\OfficeBlue"};
    if (notePages) expected.insert("styles\\ModernBlue");
    EXPECT_EQ(folders, expected);
    bool told = false;
    for (const CString& line : engine->GetBuildLog()) told = told || line.Find(u"\"Gone\"") >= 0;
    EXPECT_TRUE(told) << "the missing style is in the build log";
    // The workers read the pages' pairs after the style step: they stay until
    // the next gathering empties the stores.
    EXPECT_EQ(engine->GetPageStylePairs().size(), notePages ? 2u : 0u);
  }
}

TEST_F(GatherStylesTest, PagesOfOneLayoutShareOneSheetAndBootstrapPagesHaveNone) {
  builder->SetBool(CScriptBuilder::Key::m_bBuildMobile, true);
  const PageDescriptor ordersEdit(u"orders", kEdit, CString());
  const PageDescriptor customersEdit(u"customers", kEdit, CString());
  const PageDescriptor ordersView(u"orders", kView, CString());
  const PageDescriptor ordersList(u"orders", kList, CString());
  buildEngine::PageLayoutStore& desktop = engine->GetPageLayoutStore(false);
  buildEngine::PageLayoutStore& mobile = engine->GetPageLayoutStore(true);
  for (const PageDescriptor& page : {ordersEdit, customersEdit, ordersView, ordersList}) {
    desktop.AddPage(page, *layouts, styles, false);
  }
  mobile.AddPage(ordersList, *layouts, styles, true);
  EXPECT_EQ(layouts->GetParseCount(), 4u) << "each layout file is read once";

  // One sheet record per layout file; the Bootstrap list layout generates no
  // rules of its own.
  std::map<std::string, std::string> sheets;  // set and sheet -> layout file
  for (const bool isMobile : {false, true}) {
    const buildEngine::PageLayoutStore& store = engine->GetPageLayoutStore(isMobile);
    for (auto it = store.LayoutStylesBegin(); it != store.LayoutStylesEnd(); ++it) {
      const buildEngine::LayoutStyleRecord& record = it->second;
      const std::string name = (isMobile ? "mobile " : "") + ToUtf8String(record.cssFile.GetText());
      sheets[name] = ToUtf8String(AbsolutePath(it->first).GetFileName().GetText());
      if (record.cssFile == RelativePath(u"list.css")) {
        EXPECT_TRUE(record.css.IsEmpty() && record.cssRtl.IsEmpty() && record.cssCommon.IsEmpty());
      } else {
        EXPECT_NE((record.css + record.cssCommon).Find(u"body.page-"), -1) << name << ": the layout's page rule";
        EXPECT_FALSE((record.cssRtl + record.cssCommon).IsEmpty()) << name;
      }
    }
  }
  EXPECT_EQ(sheets, (std::map<std::string, std::string>{{"edit.css", "edit.ly"},
                                                        {"list.css", "list.ly"},
                                                        {"view.css", "view.ly"},
                                                        {"mobile list_mobile.css", "list_mobile.ly"}}));

  engine->BuildStyles();
  EXPECT_EQ(engine->GetProgress().GetStage(), CString(u"Preparing styles"));
  EXPECT_EQ(engine->GetProgress().GetTotal(), 4) << "one step per layout sheet record";
  EXPECT_EQ(engine->GetProgress().GetCurrent(), 4);
  std::set<std::string> written;
  for (const auto& [file, kind] : QueuedUnder(u"pagestyles")) {
    EXPECT_EQ(kind, BuildFileKind::WriteText) << file;
    written.insert(file);
  }
  EXPECT_EQ(written, (std::set<std::string>{"pagestyles\\edit.css", "pagestyles\\editIE.css",
                                            "pagestyles\\editRTL.css", "pagestyles\\mobile\\list_mobile.css",
                                            "pagestyles\\mobile\\list_mobileIE.css",
                                            "pagestyles\\mobile\\list_mobileRTL.css", "pagestyles\\view.css",
                                            "pagestyles\\viewIE.css", "pagestyles\\viewRTL.css"}));
}

}  // namespace
}  // namespace steptests
