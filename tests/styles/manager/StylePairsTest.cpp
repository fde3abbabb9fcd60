#include "styles/manager/StylePairs.h"

#include <thread>

#include <gtest/gtest.h>

#include "foundation/text/TextFormat.h"

namespace styleManager {
namespace {

using nlohmann::json;

TEST(StylePairsTest, PairsOrderByStyleThenColoursAndNameTheirFolder) {
  std::set<StringPair> pairs{{u"Office", u"Office"}, {u"Mobile", u"Blue"}, {u"Office", u"Blue"},
                             {u"Office", u"Office"}, {u"Pdf", u"Office"}};
  std::vector<StringPair> ordered(pairs.begin(), pairs.end());
  ASSERT_EQ(ordered.size(), 4u);
  EXPECT_EQ(ordered[0], StringPair(u"Mobile", u"Blue"));
  EXPECT_EQ(ordered[1], StringPair(u"Office", u"Blue"));
  EXPECT_EQ(ordered[2], StringPair(u"Office", u"Office"));
  EXPECT_EQ(StringPair(u"Office", u"Office").GetPreviewSubfolderName(), CString(u"OfficeOffice"));
  EXPECT_EQ(StringPair(u"Office", u"Blue").GetPreviewSubfolder().GetText(), CString(u"OfficeBlue"));
}

TEST(StylePairsTest, NamesThatCouldLeaveTheOutputFolderAreNotSafe) {
  struct Case {
    const char16_t* style;
    const char16_t* colors;
    bool safe;
  };
  for (const Case& c : {Case{u"Office", u"Office", true}, Case{u"My style", u"Dark-2", true},
                        Case{u"..", u"Office", false}, Case{u"Office", u"..\\..\\x", false},
                        Case{u"a/b", u"Office", false}, Case{u"Office", u"c:x", false}, Case{u"", u"Office", false},
                        Case{u"Office", u"*", false}}) {
    EXPECT_EQ(StringPair(c.style, c.colors).HasSafeNames(), c.safe)
        << ToUtf8String(CString(c.style)) << " + " << ToUtf8String(CString(c.colors));
  }
}

TEST(StylePairsTest, PairsWhoseFoldersCoincideAreFound) {
  std::set<StringPair> pairs{{u"AB", u"C"}, {u"A", u"BC"}, {u"Office", u"Office"}, {u"office", u"OFFICE"},
                             {u"Pdf", u"Office"}};
  std::vector<StringPair> colliding = FindFolderNameCollisions(pairs);
  std::set<StringPair> found(colliding.begin(), colliding.end());
  EXPECT_EQ(found, (std::set<StringPair>{{u"AB", u"C"}, {u"A", u"BC"}, {u"Office", u"Office"}, {u"office", u"OFFICE"}}));
  EXPECT_TRUE(FindFolderNameCollisions({{u"Office", u"Office"}, {u"Pdf", u"Office"}}).empty());
}

TEST(StylePairsTest, ColourValuesAreObjectsWithOnlyAColourText) {
  EXPECT_TRUE(IsColorValue(json::parse(R"({"color":"FF0000"})")));
  EXPECT_FALSE(IsColorValue(json::parse(R"({"color":"FF0000","width":2})")));
  EXPECT_FALSE(IsColorValue(json::parse(R"({"color":5})")));
  EXPECT_FALSE(IsColorValue(json::parse(R"({"colour":"FF0000"})")));
  EXPECT_FALSE(IsColorValue(json::parse(R"("FF0000")")));
}

TEST(StylePairsTest, MergeReplacesColoursAddsWhatIsMissingAndKeepsTheRest) {
  json style = json::parse(R"({
    "globals": {
      "background": {"color": {"color": "FFFFFF", "alpha": 3}},
      "grid": {"border": {"width": 1}, "list": [{"color": "111111"}, {"a": 1}, {"b": 2}]},
      "tabs": {"text": "keep"}
    },
    "skins": [{"name": "box", "text": {"plain": {"color": {"color": "000000"}}}, "border": {"width": 2}},
              {"name": "other", "border": {"width": 5}}],
    "recentColors": ["000000"]
  })");
  const json colors = json::parse(R"({
    "globals": {
      "background": {"color": {"color": "EEEEEE"}},
      "grid": {"border": {"width": 9, "color": {"color": "ABCDEF"}}, "list": [{"color": "222222"}, {"a": 7}]},
      "tabs": {"text": {"color": "123456"}},
      "menu": {"bgcolor": {"plain": {"color": "445566"}}}
    },
    "skins": [{"name": "other", "border": {"color": {"color": "0000FF"}}},
              {"name": "box", "text": {"plain": {"color": {"color": "FFFF00"}}}}],
    "recentColors": ["ABCDEF", "123456"]
  })");
  MergeColorsIntoStyle(style, colors);
  const json& g = style["globals"];
  // A colour replaces the style's value whole, even an object with more members.
  EXPECT_EQ(g["background"]["color"], json::parse(R"({"color":"EEEEEE"})"));
  // Settings that are no colours stay; missing ones arrive.
  EXPECT_EQ(g["grid"]["border"]["width"], 1);
  EXPECT_EQ(g["grid"]["border"]["color"], json::parse(R"({"color":"ABCDEF"})"));
  EXPECT_EQ(g["menu"]["bgcolor"]["plain"]["color"], "445566");
  // Arrays merge element by element over the shorter length.
  EXPECT_EQ(g["grid"]["list"], json::parse(R"([{"color":"222222"},{"a":1},{"b":2}])"));
  // A colour value replaces a text of the style, too.
  EXPECT_EQ(g["tabs"]["text"], json::parse(R"({"color":"123456"})"));
  // Skins pair by name.
  EXPECT_EQ(style["skins"][0]["text"]["plain"]["color"]["color"], "FFFF00");
  EXPECT_EQ(style["skins"][0]["border"]["width"], 2);
  EXPECT_EQ(style["skins"][1]["border"], json::parse(R"({"width":5,"color":{"color":"0000FF"}})"));
  EXPECT_EQ(style["recentColors"], json::parse(R"(["ABCDEF","123456"])"));
}

TEST(StylePairsTest, ASkinWithoutACounterpartTakesTheSchemesFirstSkin) {
  json style = json::parse(R"({"skins":[{"name":"lonely","bg":{"x":1}}]})");
  MergeColorsIntoStyle(style, json::parse(R"({"skins":[{"name":"first","bg":{"y":2}},{"name":"second"}]})"));
  EXPECT_EQ(style["skins"][0]["bg"], json::parse(R"({"x":1,"y":2})"));
  // The scheme's skin name is merged like any text: the style keeps its own.
  EXPECT_EQ(style["skins"][0]["name"], "lonely");
}

TEST(StylePairsTest, MalformedPartsArePassedOverAndTheRestMerges) {
  struct Case {
    const char* style;
    const char* colors;
    const char* expected;
  };
  for (const Case& c : {
           // "skins" that is no list: the globals still merge.
           Case{R"({"skins":{"name":"x"},"globals":{"c":{"color":"000000"}}})",
                R"({"globals":{"c":{"color":"FFFFFF"}}})",
                R"({"skins":{"name":"x"},"globals":{"c":{"color":"FFFFFF"}}})"},
           // A scheme without skins, globals or recent colours changes nothing.
           Case{R"({"skins":[{"name":"a"}],"globals":{"x":1},"recentColors":[1]})", R"({"recentColors":"no list"})",
                R"({"skins":[{"name":"a"}],"globals":{"x":1},"recentColors":[1]})"},
           // Different types stand: an object does not replace a number.
           Case{R"({"globals":{"a":5}})", R"({"globals":{"a":{"b":1}}})", R"({"globals":{"a":5}})"},
           Case{R"("not an object")", R"({"globals":{}})", R"("not an object")"},
       }) {
    json style = json::parse(c.style);
    MergeColorsIntoStyle(style, json::parse(c.colors));
    EXPECT_EQ(style, json::parse(c.expected)) << c.style;
  }
  json empty = json::parse(R"({"skins":[]})");
  EXPECT_EQ(FindSkin(u"x", empty), nullptr);
}

}  // namespace
}  // namespace styleManager

namespace styleManager {
namespace {

using project::PageDescriptor;

// Pages on Bootstrap layouts named by table: "boot" on both versions,
// "deskboot" on the desktop version only.
bool FixtureBootstrap(const PageDescriptor& page, bool mobile) {
  return page.GetTableName() == u"boot" || (!mobile && page.GetTableName() == u"deskboot");
}

TEST(CollectStylePairsTest, EveryPairTheBuildNeedsIsCollectedOnce) {
  const PageDescriptor list(u"orders", 11, u"");
  const PageDescriptor edit(u"orders", 10, u"");
  const PageDescriptor viewTab(u"orders", 12, u"details", u"");
  struct Case {
    const char* name;
    std::vector<StyleOverrideEntry> overrides;
    bool mobile;
    bool pdf;
    std::set<StringPair> expected;
  };
  const std::vector<Case> cases = {
      {"no overrides, no flags", {}, false, false, {{u"Office", u"Office"}}},
      {"flags only", {}, true, true, {{u"Office", u"Office"}, {u"Mobile", u"Office"}, {u"Pdf", u"Office"}}},
      {"list page with own colours",
       {{list, u"", u"Blue"}},
       true,
       true,
       {{u"Office", u"Office"},
        {u"Mobile", u"Office"},
        {u"Pdf", u"Office"},
        {u"Office", u"Blue"},
        {u"Pdf", u"Blue"},
        {u"Mobile", u"Blue"}}},
      {"edit page gives no pdf pair", {{edit, u"Dark", u""}}, false, true,
       {{u"Office", u"Office"}, {u"Pdf", u"Office"}, {u"Dark", u"Office"}}},
      {"tab of a view page counts as the view page", {{viewTab, u"Dark", u"Blue"}}, false, true,
       {{u"Office", u"Office"}, {u"Pdf", u"Office"}, {u"Dark", u"Blue"}, {u"Pdf", u"Blue"}}},
      {"two overrides with one combination", {{list, u"Dark", u"Blue"}, {edit, u"Dark", u"Blue"}}, false, false,
       {{u"Office", u"Office"}, {u"Dark", u"Blue"}}},
      {"bootstrap page adds nothing", {{PageDescriptor(u"boot", 11, u""), u"Dark", u"Blue"}}, true, true,
       {{u"Office", u"Office"}, {u"Mobile", u"Office"}, {u"Pdf", u"Office"}}},
      {"bootstrap desktop, classic mobile: mobile pair with the project colours when none stored",
       {{PageDescriptor(u"deskboot", 11, u""), u"Dark", u""}},
       true,
       false,
       {{u"Office", u"Office"}, {u"Mobile", u"Office"}}},
  };
  for (const Case& c : cases) {
    std::set<StringPair> pairs;
    CollectStylePairs(pairs, u"Office", u"Office", c.overrides, c.mobile, c.pdf, FixtureBootstrap);
    EXPECT_EQ(pairs, c.expected) << c.name;
  }
}

TEST(CollectStylePairsTest, PairsAlreadyInTheSetStay) {
  std::set<StringPair> pairs{{u"Old", u"Old"}};
  CollectStylePairs(pairs, u"Office", u"Blue", {}, false, false, nullptr);
  EXPECT_EQ(pairs, (std::set<StringPair>{{u"Old", u"Old"}, {u"Office", u"Blue"}}));
}

TEST(BuiltStyleFilesTest, AppendsFromManyWorkersAreAllKept) {
  ClearBuiltStyleFiles();
  constexpr int kThreads = 8;
  constexpr int kFiles = 200;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t] {
      for (int i = 0; i < kFiles; ++i) {
        AddBuiltStyleFile(AbsolutePath(CString(u"C:\\out\\styles\\") + IntToString(t) + u"\\" + IntToString(i) + u".css"));
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  std::vector<AbsolutePath> files = GetBuiltStyleFiles();
  EXPECT_EQ(files.size(), size_t(kThreads * kFiles));
  EXPECT_EQ(std::set<AbsolutePath>(files.begin(), files.end()).size(), files.size());
  ClearBuiltStyleFiles();
  EXPECT_TRUE(GetBuiltStyleFiles().empty());
}

}  // namespace
}  // namespace styleManager
