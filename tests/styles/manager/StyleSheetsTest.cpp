#include "styles/manager/StyleSheets.h"

#include <sstream>

#include <gtest/gtest.h>

#include "styles/manager/StyleManager.h"
#include "tests/styles/manager/StyleManagerFixture.h"

namespace styleManager {
namespace {

using nlohmann::json;

std::string ToXml(const json& value) {
  pugi::xml_document document;
  DescriptionToXml(value, document.append_child("style"));
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

TEST(DescriptionToXmlTest, EveryJsonKindHasItsText) {
  struct Case {
    const char* json;
    const char* xml;
  };
  for (const Case& c : {
           Case{R"({"a": [true, 2, 1.5, null, "x"]})",
                "<style><a><item>1</item><item>2</item><item>1.500000</item><item>0</item><item>x</item></a></style>"},
           Case{R"({"b": {"z": 1, "a": false}, "a": "t"})", "<style><a>t</a><b><a>0</a><z>1</z></b></style>"},
           Case{R"({"n": -7, "big": 4294967296, "r": -0.25})",
                "<style><big>4294967296</big><n>-7</n><r>-0.250000</r></style>"},
           Case{R"({"t": "a<b & \"c\""})", "<style><t>a&lt;b &amp; \"c\"</t></style>"},
           Case{R"([[1], {}])", "<style><item><item>1</item></item><item/></style>"},
       }) {
    EXPECT_EQ(ToXml(json::parse(c.json)), c.xml) << c.json;
  }
}

}  // namespace
}  // namespace styleManager

namespace styletests {
namespace {

using styleManager::StringPair;
using styleManager::StyleSheetSetResult;
using testing_support::FolderContents;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

const std::vector<std::string> kSixSheets = {"style.css",   "styleIE.css",    "styleIEOld.css",
                                             "styleOld.css", "styleRTL.css", "styleRTLOld.css"};

std::vector<std::string> FileNames(const std::vector<AbsolutePath>& files) {
  std::vector<std::string> names;
  for (const AbsolutePath& file : files) names.push_back(ToUtf8String(RelativePath(file.GetText()).GetFileName().GetText()));
  return names;
}

class StyleSheetSetTest : public StyleManagerTest {
 protected:
  fs::path Cache() const { return ProjectFolder() / "tmp/styleCache"; }
};

// The fixture project keeps overrides on list, edit, view, tab and admin
// pages, naming styles and colour schemes of the installation, the project
// and a business template.
TEST_F(StyleSheetSetTest, ThePairsOfTheFixtureProject) {
  struct Case {
    bool mobile;
    bool pdf;
    std::set<StringPair> expected;
  };
  const std::set<StringPair> classic = {{u"House", u"Sea"},   {u"Office", u"Blue"}, {u"House", u"Sand"},
                                        {u"Sales", u"Sea"},   {u"Mobile", u"Sea"},  {u"Pdf", u"Sea"},
                                        {u"Mobile", u"Blue"}};
  std::set<StringPair> withMobile = classic;
  withMobile.insert({u"Mobile", u"Sand"});
  std::set<StringPair> withPdf = classic;
  withPdf.insert({u"Pdf", u"Blue"});
  std::set<StringPair> both = withMobile;
  both.insert({u"Pdf", u"Blue"});
  for (const Case& c : {Case{false, false, classic}, Case{true, false, withMobile}, Case{false, true, withPdf},
                        Case{true, true, both}}) {
    std::set<StringPair> pairs;
    std::vector<CString> problems = styleManager::CollectStylePairs(*manager, pairs, c.mobile, c.pdf);
    EXPECT_EQ(pairs, c.expected) << "mobile " << c.mobile << " pdf " << c.pdf;
    EXPECT_TRUE(problems.empty()) << ToUtf8String(problems.front());
  }
}

TEST_F(StyleSheetSetTest, StoredNamesBecomeCatalogueNamesBeforeTheyNameFolders) {
  auto list = manager->GetPageOverrides();
  auto item = list.Add();
  item.Get()->SetPage(u"orders_view");
  item.Get()->SetStyle(u"..\\..\\..\\escape");
  item.Get()->SetColors(u"Gone");
  // Two catalogue pairs whose folder names coincide: Office + Blue and
  // OfficeB + lue.
  WriteBytes(Install() / "OfficeB.style", ReadBytes(Install() / "Office.style"));
  WriteBytes(Install() / "colors/lue.color", ReadBytes(Install() / "colors/Blue.color"));
  auto clash = list.Add();
  clash.Get()->SetPage(u"order_view");
  clash.Get()->SetStyle(u"OfficeB");
  clash.Get()->SetColors(u"lue");
  manager->InvalidateCatalogues();

  std::set<StringPair> pairs;
  std::vector<CString> problems = styleManager::CollectStylePairs(*manager, pairs, false, false);
  for (const StringPair& pair : pairs) {
    EXPECT_TRUE(pair.HasSafeNames()) << ToUtf8String(pair.GetPreviewSubfolderName());
    EXPECT_NE(manager->FindStyle(pair.GetStyle()), nullptr);
    EXPECT_NE(manager->FindColorScheme(pair.GetColors()), nullptr);
  }
  // The escaping pair falls back to Office with Office, told in the log.
  EXPECT_TRUE(pairs.contains(StringPair(u"Office", u"Office")));
  EXPECT_FALSE(pairs.contains(StringPair(u"OfficeB", u"lue")));
  EXPECT_TRUE(pairs.contains(StringPair(u"Office", u"Blue")));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].Find(u"escape"), -1) << ToUtf8String(problems[0]);
  EXPECT_NE(problems[1].Find(u"OfficeBlue"), -1) << ToUtf8String(problems[1]);
}

TEST_F(StyleSheetSetTest, ResolutionFallsBackToOfficeThenTheFirstEntry) {
  struct Case {
    const char16_t* style;
    const char16_t* colors;
    const char16_t* resolvedStyle;
    const char16_t* resolvedColors;
    bool removeOffice;
  };
  for (const Case& c : {Case{u"House", u"Sea", u"House", u"Sea", false},
                        Case{u"Gone", u"Gone", u"Office", u"Office", false},
                        Case{u"", u"Sand", u"Office", u"Sand", false},
                        Case{u"Gone", u"Gone", u"Clash", u"Blue", true}}) {
    if (c.removeOffice) {
      fs::remove(Install() / "Office.style");
      fs::remove(Install() / "colors/Office.color");
      Open("project/styled.zavk");
    }
    StringPair pair(c.style, c.colors);
    const styleManager::StyleInfo* style = nullptr;
    const styleManager::StyleInfo* colors = nullptr;
    styleManager::ResolveStyleAndColors(*manager, pair, style, colors);
    EXPECT_EQ(pair, StringPair(c.resolvedStyle, c.resolvedColors)) << ToUtf8String(CString(c.style));
    ASSERT_NE(style, nullptr);
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(style->GetName(), CString(c.resolvedStyle));
    EXPECT_EQ(colors->GetName(), CString(c.resolvedColors));
  }
}

TEST_F(StyleSheetSetTest, EachPairsMergedDescriptionMatchesItsGoldenFile) {
  std::set<StringPair> pairs;
  styleManager::CollectStylePairs(*manager, pairs, true, true);
  ASSERT_EQ(pairs.size(), 9u);
  for (StringPair pair : pairs) {
    const nlohmann::json merged = styleManager::GetMergedDescription(*manager, pair);
    EXPECT_TRUE(testing_support::MatchesGolden(merged.dump(1) + "\n", "styles/manager/fixtures/merged/" +
                                                                         ToUtf8String(pair.GetPreviewSubfolderName()) +
                                                                         ".json"));
  }
}

TEST_F(StyleSheetSetTest, SkinValuesAreCopiesOfOneMember) {
  const StringPair office(u"Office", u"Blue");
  EXPECT_EQ(styleManager::GetSkinValue(*manager, u"plain", office, u"border"), nlohmann::json::parse(R"({"width":{"width":1}})"));
  // An unknown skin name gives the first skin.
  EXPECT_EQ(styleManager::GetSkinValue(*manager, u"nothing", office, u"name"), nlohmann::json("plain"));
  EXPECT_TRUE(styleManager::GetSkinValue(*manager, u"plain", office, u"button").is_null());
  EXPECT_TRUE(styleManager::GetSkinValue(*manager, u"plain", StringPair(u"Gone", u"Blue"), u"border").is_null());
  // Asking changes nothing of the description.
  EXPECT_FALSE(manager->FindStyle(u"Office")->GetDescription()->at("skins")[0].contains("button"));
}

TEST_F(StyleSheetSetTest, ABuildWritesSixSheetsPerPairAndListsThem) {
  styleManager::ClearBuiltStyleFiles();
  StringPair pair(u"Office", u"Blue");
  const nlohmann::json description = styleManager::GetMergedDescription(*manager, pair);
  const fs::path folder = temp.path() / "output/styles/OfficeBlue";
  StyleSheetSetResult result = styleManager::WriteStyleSheetSet(description, pair, ProgramPathOf(folder),
                                                                workspace.get(), manager->GetFontSets());
  EXPECT_TRUE(result.problems.empty()) << ToUtf8String(result.problems.front());
  // The six sheets beside the image folders of the classic builders.
  for (const std::string& sheet : kSixSheets) EXPECT_TRUE(fs::is_regular_file(folder / sheet)) << sheet;
  EXPECT_EQ(FileNames(result.written), (std::vector<std::string>{"styleOld.css", "styleIEOld.css", "styleRTLOld.css",
                                                                 "style.css", "styleIE.css", "styleRTL.css"}));
  EXPECT_EQ(styleManager::GetBuiltStyleFiles(), result.written);
  // The pair's folder name scopes the rules.
  EXPECT_NE(ReadBytes(folder / "styleOld.css").find(".OfficeBlue"), std::string::npos);
  EXPECT_NE(ReadBytes(folder / "style.css").find("body.OfficeBlue"), std::string::npos);
  // The scheme's background colour reached the sheets.
  EXPECT_NE(ReadBytes(folder / "styleOld.css").find("#0000FF"), std::string::npos);
  styleManager::ClearBuiltStyleFiles();
}

TEST_F(StyleSheetSetTest, ASheetThatCannotBeWrittenIsReportedAndNotListed) {
  styleManager::ClearBuiltStyleFiles();
  StringPair pair(u"Office", u"Office");
  const nlohmann::json description = styleManager::GetMergedDescription(*manager, pair);
  const fs::path folder = temp.path() / "output/styles/OfficeOffice";
  // A folder in the place of a sheet.
  fs::create_directories(folder / "styleIE.css");
  StyleSheetSetResult result = styleManager::WriteStyleSheetSet(description, pair, ProgramPathOf(folder),
                                                                workspace.get(), manager->GetFontSets());
  EXPECT_EQ(FileNames(result.written),
            (std::vector<std::string>{"styleOld.css", "styleIEOld.css", "styleRTLOld.css", "style.css", "styleRTL.css"}));
  EXPECT_EQ(styleManager::GetBuiltStyleFiles(), result.written);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].Find(u"styleIE.css"), -1);
  styleManager::ClearBuiltStyleFiles();
}

TEST_F(StyleSheetSetTest, PairsWhoseNamesCannotNameAFolderWriteNothing) {
  styleManager::ClearBuiltStyleFiles();
  const fs::path folder = temp.path() / "output/styles/x";
  for (const StringPair& pair : {StringPair(u"..", u"Office"), StringPair(u"Office", u"a\\..\\..\\b"), StringPair(u"", u"")}) {
    StyleSheetSetResult result = styleManager::WriteStyleSheetSet(nlohmann::json::object(), pair, ProgramPathOf(folder),
                                                                  workspace.get(), manager->GetFontSets());
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(result.problems.size(), 1u);
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(styleManager::GetBuiltStyleFiles().empty());
}

TEST_F(StyleSheetSetTest, ProblemsOfTheDescriptionComeBackForTheBuildLog) {
  const fs::path folder = temp.path() / "output/styles/OfficeOffice";
  StyleSheetSetResult result = styleManager::WriteStyleSheetSet(nlohmann::json::parse(R"({"skins": {"name": "x"}})"),
                                                                StringPair(u"Office", u"Office"), ProgramPathOf(folder),
                                                                workspace.get(), manager->GetFontSets());
  EXPECT_EQ(result.written.size(), 6u);
  ASSERT_FALSE(result.problems.empty());
  for (const CString& problem : result.problems) EXPECT_NE(problem.Find(u"skins"), -1) << ToUtf8String(problem);
  styleManager::ClearBuiltStyleFiles();
}

TEST_F(StyleSheetSetTest, PreviewSheetsAreWrittenOnceUntilAFileOfThePairChanges) {
  const StringPair pair(u"House", u"Sea");
  const fs::path folder = Cache() / "HouseSea";
  StyleSheetSetResult first = styleManager::UpdatePreviewStyleSheets(*manager, pair);
  EXPECT_EQ(first.written.size(), 6u);
  // The six sheets, and the per-skin pair of the style's one skin.
  std::vector<std::string> expected = kSixSheets;
  expected.insert(expected.begin(), {"house.css", "houseIE.css"});
  EXPECT_EQ(FolderContents(folder), expected);
  // Previews scope their rules by "preview" and write no right-to-left sheets.
  EXPECT_NE(ReadBytes(folder / "styleOld.css").find(".preview"), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "styleRTLOld.css"), "");
  EXPECT_EQ(ReadBytes(folder / "styleRTL.css"), "");

  const auto written = fs::last_write_time(folder / "style.css");
  EXPECT_TRUE(styleManager::UpdatePreviewStyleSheets(*manager, pair).written.empty());
  EXPECT_EQ(fs::last_write_time(folder / "style.css"), written);

  // The colour scheme saved again: all six again, with its new colour.
  const fs::path sea = ProjectFolder() / "tmp/styles/colors/Sea.color";
  WriteBytes(sea, R"({"globals": {"background": {"color": {"color": "123456"}}}})");
  MoveFileTime(sea, 5);
  StyleSheetSetResult again = styleManager::UpdatePreviewStyleSheets(*manager, pair);
  EXPECT_EQ(again.written.size(), 6u);
  EXPECT_NE(ReadBytes(folder / "styleOld.css").find("#123456"), std::string::npos);
  EXPECT_TRUE(styleManager::UpdatePreviewStyleSheets(*manager, pair).written.empty());

  // The style's file moving on counts too; previews are never built files.
  MoveFileTime(ProjectFolder() / "tmp/styles/House.style", 5);
  styleManager::ClearBuiltStyleFiles();
  EXPECT_EQ(styleManager::UpdatePreviewStyleSheets(*manager, pair).written.size(), 6u);
  EXPECT_TRUE(styleManager::GetBuiltStyleFiles().empty());
}

TEST_F(StyleSheetSetTest, APreviewSheetThatCouldNotBeWrittenIsTriedAgain) {
  const StringPair pair(u"Office", u"Office");
  const fs::path folder = Cache() / "OfficeOffice";
  fs::create_directories(folder / "styleIE.css");
  StyleSheetSetResult first = styleManager::UpdatePreviewStyleSheets(*manager, pair);
  EXPECT_EQ(first.written.size(), 5u);
  ASSERT_EQ(first.problems.size(), 1u);
  EXPECT_NE(first.problems[0].Find(u"styleIE.css"), -1);
  // Nothing changed on disk but the obstacle: the next call writes again.
  fs::remove(folder / "styleIE.css");
  StyleSheetSetResult second = styleManager::UpdatePreviewStyleSheets(*manager, pair);
  EXPECT_EQ(second.written.size(), 6u);
  EXPECT_TRUE(second.problems.empty());
  EXPECT_TRUE(styleManager::UpdatePreviewStyleSheets(*manager, pair).written.empty());
}

TEST_F(StyleSheetSetTest, PreviewFoldersAreNamedAsThePageAsksAndUnsafeNamesGetNone) {
  // A style no catalogue holds previews with the fallback, in the folder the
  // page names.
  EXPECT_EQ(styleManager::UpdatePreviewStyleSheets(*manager, StringPair(u"Gone", u"Blue")).written.size(), 6u);
  EXPECT_NE(ReadBytes(Cache() / "GoneBlue/styleOld.css").find("#0000FF"), std::string::npos);
  const std::vector<std::string> before = FolderContents(Cache());
  EXPECT_TRUE(styleManager::UpdatePreviewStyleSheets(*manager, StringPair(u"Office", u"..\\..\\x")).written.empty());
  EXPECT_EQ(FolderContents(Cache()), before);
  EXPECT_FALSE(fs::exists(ProjectFolder() / "x"));
}

TEST_F(StyleSheetSetTest, APagesStyleAsXml) {
  pugi::xml_document document;
  styleManager::AddPageStyleToXml(*manager, project::PageDescriptor(u"orders", 11, u""), document.append_child("style"));
  // orders_list: Office with Blue.
  EXPECT_STREQ(document.select_node("/style/globals/background/color/color").node().text().get(), "0000FF");
  EXPECT_STREQ(document.select_node("/style/skins/item/name").node().text().get(), "plain");
  pugi::xml_document project;
  styleManager::AddPageStyleToXml(*manager, project::PageDescriptor(u"orders", 12, u""), project.append_child("style"));
  // No override: House with Sea.
  EXPECT_STREQ(project.select_node("/style/globals/background/color/color").node().text().get(), "2080C0");
}

}  // namespace
}  // namespace styletests
