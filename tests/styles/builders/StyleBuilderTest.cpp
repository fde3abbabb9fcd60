// The classic and new style builders as a whole: page rules, custom CSS,
// what a build and a preview each print, the image stamp, the per-skin
// files and the worker pool that writes them.
#include "styles/builders/StyleBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "foundation/text/StringBuffer.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "styles/builders/StyleBuilderNew.h"
#include "tests/styles/builders/BuilderFixture.h"
#include "tests/styles/support/CssCheck.h"

namespace styleBuilder {
namespace {

using namespace std::chrono_literals;
using testing::FixtureFontSets;
using testing_support::ProgramPath;
using testing_support::TempDir;

std::string Text(const CStringBuffer& buffer) { return platform::Utf16ToUtf8(buffer.View()); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Buffers {
  Buffers() {
    // Anything a build leaves alone keeps this text.
    rtlBuffer.AppendString(u"untouched");
  }
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
};

// Both builders over one description, as the style manager runs them.
struct Classic : Buffers {
  explicit Classic(const nlohmann::json& description, unsigned workers = 1, const CString& name = u"Style1")
      : root(description),
        builder(root, &mainBuffer, &ieBuffer, &rtlBuffer, ProgramPath(dir.path()), name, nullptr, FixtureFontSets(),
                workers) {}
  TempDir dir;
  nlohmann::json root;
  StyleBuilder builder;
};

struct New : Buffers {
  explicit New(const nlohmann::json& description)
      : root(description), builder(root, &mainBuffer, &ieBuffer, &rtlBuffer, u"Style1", nullptr, FixtureFontSets()) {}
  nlohmann::json root;
  StyleBuilderNew builder;
};

nlohmann::json WithBackground(const nlohmann::json& color) {
  nlohmann::json description = {{"skins", nlohmann::json::array()}};
  if (!color.is_null()) description["globals"]["background"]["color"]["color"] = color;
  return description;
}

TEST(StyleBuilderTest, PageRuleCarriesTheBackgroundOrNone) {
  struct Case {
    nlohmann::json color;
    const char* classic;
    const char* newer;
  };
  const Case cases[] = {
      {nullptr, ".Style1.brenik-pagewrapper,\nbody.Style1\n{\n\nbackground-color:#FFFFFF;\n}\n",
       "body.Style1\n{\n\nbackground-color:#FFFFFF;\n}\n"},
      {"", ".Style1.brenik-pagewrapper,\nbody.Style1\n{\nbackground: none;\n}\n",
       "body.Style1\n{\nbackground: none; background-color: transparent;\n}\n"},
      {"ff8000", ".Style1.brenik-pagewrapper,\nbody.Style1\n{\n\nbackground-color:#FF8000;\n}\n",
       "body.Style1\n{\n\nbackground-color:#FF8000;\n}\n"},
      // Not a text counts as missing: the default colour, not transparency.
      {12, ".Style1.brenik-pagewrapper,\nbody.Style1\n{\n\nbackground-color:#FFFFFF;\n}\n",
       "body.Style1\n{\n\nbackground-color:#FFFFFF;\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color.dump());
    Classic classic(WithBackground(c.color));
    classic.builder.BuildPreview(false);
    EXPECT_EQ(Text(classic.mainBuffer).rfind(c.classic, 0), 0u) << Text(classic.mainBuffer);
    New newer(WithBackground(c.color));
    newer.builder.BuildPreview(false);
    EXPECT_TRUE(Contains(Text(newer.mainBuffer), c.newer)) << Text(newer.mainBuffer);
  }
}

TEST(StyleBuilderTest, CustomCssIsAppendedVerbatimToABuildAndRebasedForAPreview) {
  const std::string css = ".x { background: url('../../images/a.png') }\n.y { background: url(http://h/b.png) }";
  const std::string rebased =
      ".x { background: url(../../files/images/a.png) }\n.y { background: url(http://h/b.png) }";
  nlohmann::json description = {{"skins", nlohmann::json::array()}, {"customCss", css}};

  Classic build(description);
  build.builder.Build();
  New newBuild(description);
  newBuild.builder.Build();
  for (const Buffers* buffers : {static_cast<const Buffers*>(&build), static_cast<const Buffers*>(&newBuild)}) {
    for (const CStringBuffer* buffer : {&buffers->mainBuffer, &buffers->ieBuffer, &buffers->rtlBuffer}) {
      std::string text = Text(*buffer);
      ASSERT_GE(text.size(), css.size());
      EXPECT_EQ(text.substr(text.size() - css.size()), css);
    }
  }

  Classic preview(description);
  preview.builder.BuildPreview(false);
  New newPreview(description);
  newPreview.builder.BuildPreview(false);
  for (const Buffers* buffers : {static_cast<const Buffers*>(&preview), static_cast<const Buffers*>(&newPreview)}) {
    for (const CStringBuffer* buffer : {&buffers->mainBuffer, &buffers->ieBuffer}) {
      std::string text = Text(*buffer);
      ASSERT_GE(text.size(), rebased.size());
      EXPECT_EQ(text.substr(text.size() - rebased.size()), rebased);
    }
    EXPECT_EQ(Text(buffers->rtlBuffer), "untouched");
  }
}

TEST(StyleBuilderTest, CustomCssThatIsMissingEmptyOrNoTextAddsNothing) {
  for (const nlohmann::json& custom : {nlohmann::json(), nlohmann::json(""), nlohmann::json(5),
                                       nlohmann::json::array({".a{}"}), nlohmann::json::object()}) {
    SCOPED_TRACE(custom.dump());
    nlohmann::json description = {{"skins", nlohmann::json::array()}};
    if (!custom.is_null()) description["customCss"] = custom;
    Classic classic(description);
    classic.builder.Build();
    // The buffers end with the printed sheets.
    EXPECT_TRUE(Text(classic.mainBuffer).ends_with("\n}\n"));
    EXPECT_TRUE(Text(classic.rtlBuffer).ends_with("\n}\n"));
    EXPECT_EQ(csscheck::CheckCss(CString(classic.mainBuffer.View())), "");
    New newer(description);
    newer.builder.Build();
    EXPECT_TRUE(Text(newer.mainBuffer).ends_with("\n}\n"));
  }
}

TEST(StyleBuilderTest, BuildPrintsEverySheetAndPreviewLeavesOutPanelsTabsAndMessages) {
  nlohmann::json description = {{"skins", nlohmann::json::array()},
                                {"globals", {{"background", {{"color", {{"color", "eeeeee"}}}}}}}};
  Classic build(description);
  build.builder.Build();
  std::string main = Text(build.mainBuffer);
  EXPECT_TRUE(Contains(main, ".brenik-tab"));
  EXPECT_TRUE(Contains(main, ".brenik-message"));
  EXPECT_TRUE(Contains(Text(build.ieBuffer), ".brenik-tab > .brenik-tabright"));
  // The right-to-left sheet is the main sheet printed for the other direction.
  EXPECT_NE(Text(build.rtlBuffer), "untouched");
  EXPECT_TRUE(Contains(Text(build.rtlBuffer), ".brenik-tab"));
  for (const CStringBuffer* buffer : {&build.mainBuffer, &build.ieBuffer, &build.rtlBuffer}) {
    EXPECT_EQ(csscheck::CheckCss(CString(buffer->View())), "");
  }

  Classic preview(description);
  preview.builder.BuildPreview(false);
  std::string previewMain = Text(preview.mainBuffer);
  EXPECT_TRUE(Contains(previewMain, "background-color:#EEEEEE;"));
  EXPECT_FALSE(Contains(previewMain, ".brenik-tab"));
  EXPECT_FALSE(Contains(previewMain, ".brenik-message"));
  EXPECT_FALSE(Contains(previewMain, ".brenik-panel"));
  EXPECT_EQ(Text(preview.rtlBuffer), "untouched");
}

TEST(StyleBuilderTest, NewPreviewPrintsTheChosenDirectionIntoTheMainBuffer) {
  // The tab corners are the one direction-dependent rule every description has.
  nlohmann::json description = {
      {"skins", nlohmann::json::array()},
      {"globals", {{"tabs", {{"shape", {{"topleft", {{"shape", "round"}, {"radiusx", 4}}}}}}}}}};
  New ltr(description);
  ltr.builder.BuildPreview(false);
  New rtl(description);
  rtl.builder.BuildPreview(true);
  EXPECT_TRUE(Contains(Text(ltr.mainBuffer), "border-top-left-radius:4px"));
  EXPECT_TRUE(Contains(Text(rtl.mainBuffer), "border-top-right-radius:4px"));
  EXPECT_FALSE(Contains(Text(rtl.mainBuffer), "border-top-left-radius:4px"));
  EXPECT_EQ(Text(rtl.rtlBuffer), "untouched");

  New build(description);
  build.builder.Build();
  EXPECT_TRUE(Contains(Text(build.mainBuffer), "border-top-left-radius:4px"));
  EXPECT_TRUE(Contains(Text(build.rtlBuffer), "border-top-right-radius:4px"));
}

TEST(StyleBuilderTest, SkinsThatAreMissingOrNoListAreReportedAndTheRestStillBuilds) {
  struct Case {
    nlohmann::json description;
    size_t problems;
  };
  const Case cases[] = {
      {nlohmann::json::object(), 1},
      {{{"skins", "menu"}}, 1},
      {{{"skins", {{"name", "a"}}}}, 1},
      {{{"skins", nlohmann::json::array()}}, 0},
      {{{"skins", {{{"name", "a"}}, 7, "text"}}}, 0},  // elements that are no objects are passed over
      {nlohmann::json::array(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description.dump());
    Classic classic(c.description);
    classic.builder.Build();
    EXPECT_EQ(classic.builder.GetProblems().size(), c.problems);
    EXPECT_TRUE(Contains(Text(classic.mainBuffer), "body.Style1"));
    if (c.problems > 0) {
      EXPECT_TRUE(Contains(testing::Utf8(classic.builder.GetProblems()[0]), "\"skins\""));
    }

    Classic preview(c.description);
    preview.builder.BuildPreview(false);
    EXPECT_EQ(preview.builder.GetProblems().size(), c.problems);

    New newer(c.description);
    newer.builder.Build();
    EXPECT_EQ(newer.builder.GetProblems().size(), c.problems);
    EXPECT_TRUE(Contains(Text(newer.mainBuffer), "body.Style1"));
  }
}

TEST(StyleBuilderTest, ImageStampFollowsTheDescriptionAndTheFontSet) {
  const nlohmann::json description = {{"skins", nlohmann::json::array()},
                                      {"globals", {{"tabs", {{"text", {{"active", {{"color", "123456"}}}}}}}}}};
  const CString stamp = StyleBuilder::ComputeImageStamp(description, u"Arial");
  ASSERT_EQ(stamp.GetLength(), 16);
  for (int i = 0; i < stamp.GetLength(); ++i) {
    char16_t c = stamp.GetAt(i);
    EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')) << testing::Utf8(stamp);
  }
  EXPECT_EQ(StyleBuilder::ComputeImageStamp(nlohmann::json(description), u"Arial"), stamp);
  EXPECT_NE(StyleBuilder::ComputeImageStamp(description, u"Tahoma"), stamp);
  nlohmann::json changed = description;
  changed["globals"]["tabs"]["text"]["active"]["color"] = "123457";
  EXPECT_NE(StyleBuilder::ComputeImageStamp(changed, u"Arial"), stamp);

  // Two builds of one description print the same sheets, image URLs included.
  Classic first(description);
  first.builder.Build();
  Classic second(description);
  second.builder.Build();
  EXPECT_EQ(first.builder.GetImageStamp(), stamp);
  EXPECT_TRUE(Contains(Text(first.mainBuffer), "sprite1.png?" + testing::Utf8(stamp) + "'"));
  EXPECT_EQ(Text(first.mainBuffer), Text(second.mainBuffer));
  Classic third(changed);
  third.builder.Build();
  EXPECT_NE(Text(first.mainBuffer), Text(third.mainBuffer));
}

TEST(StyleBuilderTest, FontSetNamedByTheStyleOrArialWhenThereIsNone) {
  struct Case {
    nlohmann::json set;
    int text2Size;
  };
  for (const Case& c : {Case{"Arial", 14}, Case{"NoSuchSet", 14}, Case{5, 14}}) {
    SCOPED_TRACE(c.set.dump());
    nlohmann::json description = {{"skins", nlohmann::json::array()}, {"globals", {{"font", {{"set", c.set}}}}}};
    Classic classic(description);
    EXPECT_FALSE(classic.builder.GetFontSet().IsEmpty());
    EXPECT_EQ(classic.builder.GetFontSize({{"alias", "text2"}}), c.text2Size);
    New newer(description);
    EXPECT_EQ(newer.builder.GetFontSize({{"alias", "text2"}}), c.text2Size);
  }
}

TEST(StyleBuilderTest, LockedReadersAndButtonLookupOfTheServices) {
  nlohmann::json description = {{"skins", nlohmann::json::array()},
                                {"globals", {{"menu", {{"item", {{"width", 7}, {"name", "x"}, {"on", true}}}}}}}};
  Classic classic(description);
  EXPECT_EQ(classic.builder.GetIntLocked(StylePath("globals", "menu", "item", "width"), 1), 7);
  EXPECT_EQ(classic.builder.GetIntLocked(StylePath("globals", "menu", "item", "name"), 1), 1);
  EXPECT_EQ(testing::Utf8(classic.builder.GetValueLocked(StylePath("globals", "menu", "item", "name"), u"d")), "x");
  EXPECT_TRUE(classic.builder.GetBoolLocked(StylePath("globals", "menu", "item", "on"), false));
  EXPECT_TRUE(classic.builder.GetNodeLocked(StylePath("globals", "menu", "item")).is_object());
  EXPECT_TRUE(classic.builder.GetNodeLocked(StylePath("globals", "nothing")).is_null());
  EXPECT_EQ(classic.builder.GetButtonBuilder(u"button3"), nullptr);
  EXPECT_EQ(classic.builder.GetButtonBuilder(u"Button1"), nullptr);
  EXPECT_EQ(classic.builder.GetDisabledButtonBuilder(u""), nullptr);
  EXPECT_EQ(classic.builder.GetStyleFolder(), ProgramPath(classic.dir.path()));

  New newer(description);
  EXPECT_EQ(newer.builder.GetInt(StylePath("globals", "menu", "item", "width"), 1), 7);
  EXPECT_TRUE(newer.builder.GetBool(StylePath("globals", "menu", "item", "on"), false));
  EXPECT_EQ(testing::Utf8(newer.builder.GetValue(StylePath("globals", "menu", "item", "name"), u"d")), "x");
  EXPECT_TRUE(newer.builder.GetNode(StylePath("globals", "menu")).is_object());
}

// Opens the new builder's button wiring to the test.
class ButtonWiring : public StyleBuilderNew {
 public:
  using StyleBuilderNew::AddButtonRules;
  using StyleBuilderNew::StyleBuilderNew;
  const CssSheet& Main() const { return *m_pSheet; }
};

TEST(StyleBuilderNewTest, ButtonRulesTakeEverySelectorUnderEveryPrefixGroupedByPrefix) {
  const nlohmann::json root = {{"skins", nlohmann::json::array()}};
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  ButtonWiring builder(root, &mainBuffer, &ieBuffer, &rtlBuffer, u"Style1", nullptr, FixtureFontSets());
  const std::vector<CssRule> rules = {
      CssRule(CssSelector(u".bnk-button"), u"color: red;", false, CssRule::BothDirections),
      CssRule(CssSelectors{CssSelector(u".bnk-button:hover"), CssSelector(u".bnk-button.hover")}, u"color: blue;",
              false, CssRule::BothDirections),
  };
  builder.AddButtonRules(rules, {u" ", u".asbuttons > * > *:not(.bnk-wrapper) ", u" .button.button.button"});
  builder.AddButtonRules(rules, {});
  const std::vector<std::string> expected = {
      " .bnk-button | .asbuttons > * > *:not(.bnk-wrapper) .bnk-button |  .button.button.button.bnk-button -> color: "
      "red; [scoped]",
      " .bnk-button:hover |  .bnk-button.hover | .asbuttons > * > *:not(.bnk-wrapper) .bnk-button:hover | "
      ".asbuttons > * > *:not(.bnk-wrapper) .bnk-button.hover |  .button.button.button.bnk-button:hover |  "
      ".button.button.button.bnk-button.hover -> color: blue; [scoped]",
      ".bnk-button -> color: red; [scoped]",
      ".bnk-button:hover | .bnk-button.hover -> color: blue; [scoped]",
  };
  std::vector<std::string> added = testing::Describe(builder.Main());
  ASSERT_GE(added.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(added.end() - 4, added.end()), expected);

  // Printed merged, a scoped rule appears under the scope and once more
  // under each of the two page-wrapper scopes.
  CssSheet sheet(2, u".Style1", u" .bnk-pagewrapper");
  sheet.AddRule(CssSelector(u".bnk-button"), u"color: red;", true);
  sheet.AddRule(CssSelector(u".bnk-button"), u"border: none;", true);
  CStringBuffer printed;
  sheet.WriteTo(printed, CssRule::LeftToRight, true);
  EXPECT_EQ(Text(printed),
            ".Style1 .bnk-button,\n .bnk-pagewrapper .Style1 .bnk-button,\n .bnk-pagewrapper .bnk-pagewrapper .Style1 "
            ".bnk-button\n{\ncolor: red;border: none;\n}\n");
}

// --- per-skin files and the worker pool ------------------------------------

const nlohmann::json kSkins = {{"skins",
                                {{{"name", "blue"}},
                                 {{"name", "grid"}},
                                 {{"name", "menu"}},
                                 {{"name", "hmenu"}},
                                 {{"name", "red"}},
                                 {{"name", "green"}}}}};

std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = testing_support::ReadBytes(entry.path());
  }
  return files;
}

TEST(StyleBuilderTest, PreviewWritesTwoFilesPerSkinButTheGridOnAnyNumberOfWorkers) {
  std::map<std::string, std::string> reference;
  for (unsigned workers : {1u, 4u}) {
    SCOPED_TRACE(workers);
    Classic classic(kSkins, workers);
    EXPECT_EQ(classic.builder.GetThreadCount(), workers);
    classic.builder.BuildPreview(false);
    std::map<std::string, std::string> files = Files(classic.dir.path());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"blue.css", "blueIE.css", "green.css", "greenIE.css", "hmenu.css",
                                               "hmenuIE.css", "menu.css", "menuIE.css", "red.css", "redIE.css"}));
    if (reference.empty()) {
      reference = files;
    } else {
      EXPECT_EQ(files, reference);
    }
  }
}

TEST(StyleBuilderTest, SkinByNameBuildsTheFirstOfThatNameAndTheGridAsAPlainSkin) {
  Classic classic(kSkins);
  classic.builder.BuildSkinByName(u"grid", SkinBuildOptions());
  classic.builder.BuildSkinByName(u"Blue", SkinBuildOptions());  // names compare exactly
  classic.builder.BuildSkinByName(u"nothing", SkinBuildOptions());
  std::vector<std::string> names;
  for (const auto& [name, bytes] : Files(classic.dir.path())) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"grid.css", "gridIE.css"}));
  EXPECT_TRUE(classic.builder.GetProblems().empty());
}

TEST(StyleBuilderTest, SkinFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  Classic classic(kSkins, 2);
  // A folder in place of one skin's file.
  std::filesystem::create_directory(classic.dir.path() / "red.css");
  classic.builder.BuildPreview(false);
  std::vector<CString> problems = classic.builder.GetProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(Contains(testing::Utf8(problems[0]), "red.css"));
  EXPECT_TRUE(std::filesystem::is_regular_file(classic.dir.path() / "redIE.css"));
  EXPECT_TRUE(std::filesystem::is_regular_file(classic.dir.path() / "green.css"));
}

// Records every skin the pool builds, on which thread, in which order.
class RecordingBuilder : public StyleBuilder {
 public:
  RecordingBuilder(const nlohmann::json& root, Buffers& buffers, const CString& folder, unsigned workers)
      : StyleBuilder(root, &buffers.mainBuffer, &buffers.ieBuffer, &buffers.rtlBuffer, folder, u"S", nullptr,
                     FixtureFontSets(), workers) {}
  ~RecordingBuilder() override { Shutdown(); }

  void BuildSkin(const nlohmann::json& skin, SkinBuildOptions options) override {
    if (onSkin) onSkin();
    {
      std::lock_guard<std::mutex> hold(lock);
      built.push_back(skin.value("name", std::string()));
      threads.insert(std::this_thread::get_id());
      rightToLeft.push_back(options.rightToLeft);
      tags.push_back(skin.value("tag", 0));
    }
    StyleBuilder::BuildSkin(skin, options);
  }

  std::function<void()> onSkin;
  std::mutex lock;
  std::vector<std::string> built;
  std::set<std::thread::id> threads;
  std::vector<bool> rightToLeft;
  std::vector<int> tags;
};

TEST(StyleBuilderTest, SkinByNameTakesTheFirstOfTwoSkinsOfOneName) {
  const nlohmann::json root = {
      {"skins", {{{"name", "menu"}, {"tag", 1}}, {{"name", "menu"}, {"tag", 2}}, {{"name", "x"}, {"tag", 3}}}}};
  TempDir dir;
  Buffers buffers;
  RecordingBuilder builder(root, buffers, ProgramPath(dir.path()), 1);
  builder.onSkin = [&] {};
  SkinBuildOptions options;
  options.rightToLeft = true;
  options.parts = SkinBuildOptions::kText;
  builder.BuildSkinByName(u"menu", options);
  ASSERT_EQ(builder.built, std::vector<std::string>{"menu"});
  EXPECT_EQ(builder.rightToLeft, std::vector<bool>{true});
  EXPECT_EQ(builder.tags, std::vector<int>{1});
  // On the calling thread: a single skin needs no pool.
  EXPECT_TRUE(builder.threads.count(std::this_thread::get_id()));
}

TEST(StyleBuilderPoolTest, EachSkinIsBuiltOncePerPreviewOnOneAndOnFourWorkers) {
  for (unsigned workers : {1u, 4u}) {
    SCOPED_TRACE(workers);
    TempDir dir;
    Buffers buffers;
    RecordingBuilder builder(kSkins, buffers, ProgramPath(dir.path()), workers);
    builder.BuildPreview(true);
    builder.BuildPreview(true);  // the same pool serves a second preview
    std::vector<std::string> built = builder.built;
    if (workers == 1) {
      // One worker takes them one after another, in the order of the list.
      EXPECT_EQ(built, (std::vector<std::string>{"blue", "menu", "hmenu", "red", "green", "blue", "menu", "hmenu",
                                                 "red", "green"}));
    }
    std::sort(built.begin(), built.end());
    EXPECT_EQ(built, (std::vector<std::string>{"blue", "blue", "green", "green", "hmenu", "hmenu", "menu", "menu",
                                               "red", "red"}));
    EXPECT_FALSE(builder.threads.count(std::this_thread::get_id()));
    EXPECT_EQ(builder.rightToLeft, std::vector<bool>(10, true));
  }
}

TEST(StyleBuilderPoolTest, ASkinWhoseBuildThrowsIsReportedAndTheOthersAreStillWritten) {
  for (unsigned workers : {1u, 3u}) {
    SCOPED_TRACE(workers);
    TempDir dir;
    Buffers buffers;
    RecordingBuilder builder(kSkins, buffers, ProgramPath(dir.path()), workers);
    std::atomic<int> calls{0};
    builder.onSkin = [&] {
      // The third skin taken, whichever worker takes it.
      if (++calls == 3) nlohmann::json(5).get<std::string>();
    };
    builder.BuildPreview(false);
    std::vector<CString> problems = builder.GetProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(Contains(testing::Utf8(problems[0]), "could not be built: [json.exception.type_error.302]"))
        << testing::Utf8(problems[0]);
    EXPECT_EQ(builder.built.size(), 4u);
    EXPECT_EQ(Files(dir.path()).size(), 8u);
  }
}

TEST(StyleBuilderPoolTest, PreviewWithOnlyAGridReturnsWithoutBuildingAnySkin) {
  TempDir dir;
  Buffers buffers;
  const nlohmann::json onlyGrid = {{"skins", {{{"name", "grid"}}}}};
  RecordingBuilder builder(onlyGrid, buffers, ProgramPath(dir.path()), 2);
  builder.BuildPreview(false);
  EXPECT_TRUE(builder.built.empty());
  EXPECT_TRUE(Files(dir.path()).empty());
}

TEST(StyleBuilderPoolTest, WindowTasksPostedDuringAPreviewRunOnTheWaitingThread) {
  platform::PumpWaitingMessages();
  const DWORD self = platform::CurrentThreadId();
  std::atomic<bool> ranOnWaiter{false};
  TempDir dir;
  Buffers buffers;
  RecordingBuilder builder(kSkins, buffers, ProgramPath(dir.path()), 2);
  std::atomic<bool> posted{false};
  builder.onSkin = [&] {
    if (!posted.exchange(true)) {
      platform::PostThreadTask(self, [&] { ranOnWaiter = platform::CurrentThreadId() == self; });
    }
    // A skin only finishes once the waiting thread has handled the task.
    for (int i = 0; i < 5000 && !ranOnWaiter.load(); ++i) std::this_thread::sleep_for(1ms);
  };
  builder.BuildPreview(false);
  EXPECT_TRUE(ranOnWaiter.load());
  EXPECT_EQ(builder.built.size(), 5u);
}

TEST(StyleBuilderPoolTest, DestroyingAnIdleBuilderStopsItsWorkersAtOnce) {
  TempDir dir;
  Buffers buffers;
  auto start = std::chrono::steady_clock::now();
  {
    StyleBuilder builder(kSkins, &buffers.mainBuffer, &buffers.ieBuffer, &buffers.rtlBuffer, ProgramPath(dir.path()),
                         u"S", nullptr, FixtureFontSets(), 4);
    builder.BuildPreview(false);
    std::this_thread::sleep_for(50ms);  // the workers are asleep again
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
}  // namespace styleBuilder
