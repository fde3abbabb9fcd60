// The language list, the check of a project's languages and the project's
// language settings, over the fixture installation's "lang" folder.
#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/text/MessageBoxes.h"
#include "platform/MessageBox.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageInfo.h"
#include "project/languages/LanguageList.h"
#include "tests/project/Installation.h"
#include "tests/project/TestItems.h"

namespace {

// Every test of this program sees the fixture installation.
::testing::Environment* const g_installation =
    ::testing::AddGlobalTestEnvironment(new testitems::InstallationEnvironment);

using testitems::LoadDocument;

std::string ProjectWith(const std::string& defaultLanguage, std::initializer_list<const char*> languages) {
  std::string xml = "<project>";
  if (!defaultLanguage.empty()) xml += "<m_strDefaultLanguage>" + defaultLanguage + "</m_strDefaultLanguage>";
  xml += "<m_arrLanguages>";
  for (const char* language : languages) xml += std::string("<v>") + language + "</v>";
  return xml + "</m_arrLanguages></project>";
}

// A workspace over a project text, with its object tree built.
struct OpenProject {
  explicit OpenProject(const std::string& text) {
    document = LoadDocument(text);
    workspace.BuildObjectTree(document, false, false);
  }
  CScriptBuilder& Builder() { return *workspace.GetBuilder(); }
  project::LanguageInfo& Languages() { return *Builder().GetLanguageSettings(); }

  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
};

std::vector<CString> Names(const LanguageSet& set) {
  std::vector<CString> names;
  for (const LanguageDescriptor& l : set) names.push_back(l.GetName());
  return names;
}

TEST(LanguageListTest, OnlyLanguagesWithTextsAreKnownAndEveryEntryTakesAnId) {
  LanguageSet languages;
  ASSERT_TRUE(LoadLanguageList(languages));
  EXPECT_EQ(Names(languages), (std::vector<CString>{u"English", u"French", u"Russian"}));
  const LanguageDescriptor& english = *languages.find(LanguageDescriptor(u"English"));
  const LanguageDescriptor& russian = *languages.find(LanguageDescriptor(u"Russian"));
  EXPECT_EQ(russian.GetId() - english.GetId(), 3) << "German's entry took an id between them";
  EXPECT_EQ(english.GetCodepage(), 1252);
  EXPECT_EQ(english.GetNativeName(), CString(u"English")) << "the first entry of a name wins";
  EXPECT_EQ(english.GetText(u"HELLO"), CString(u"Hello again"));
  EXPECT_EQ(english.GetText(u"SEARCH"), CString(u"Search & find"));
  EXPECT_EQ(english.GetTexts().count(u"EMPTY"), 0u) << "an element without content is ignored";
  EXPECT_EQ(russian.GetText(u"HELLO"), CString(u"Здравствуйте"));
  EXPECT_TRUE(russian.GetText(u"NONE").IsEmpty());
  EXPECT_TRUE(english.IsEnglish());
  EXPECT_FALSE(russian.IsRightToLeft());
  EXPECT_EQ(CString(GetLanguagesCfgPath()).Right(19), CString(u"\\lang\\languages.cfg"));
}

TEST(LanguageListTest, TheCheckReportsMissingLanguagesByTheirWeight) {
  struct Case {
    std::string project;
    int result;
    std::vector<CString> missing;
  } cases[] = {
      {ProjectWith("English", {"English", "French"}), 0, {}},
      {ProjectWith("English", {"English", "German", "Klingon"}), 1, {u"German", u"Klingon"}},
      {ProjectWith("Klingon", {"French", "Klingon"}), 3, {u"Klingon"}},
      {ProjectWith("", {"French"}), 3, {u""}},
      {ProjectWith("Hebrew", {"German"}), 3, {u"Hebrew", u"German"}},
  };
  for (const Case& c : cases) {
    auto doc = LoadDocument(c.project);
    std::vector<CString> missing;
    EXPECT_EQ(CheckProjectLanguages(doc->GetDocument(), missing), c.result) << c.project;
    EXPECT_EQ(missing, c.missing) << c.project;
  }
}

TEST(LanguageListTest, AnUnreadableListGivesSevenAndNoKnownLanguage) {
  std::filesystem::path cfg = testitems::InstallationEnvironment::LangFolder() / "languages.cfg";
  std::filesystem::path aside = cfg.string() + ".aside";
  std::filesystem::rename(cfg, aside);
  auto doc = LoadDocument(ProjectWith("English", {"English"}));
  std::vector<CString> missing;
  int result = CheckProjectLanguages(doc->GetDocument(), missing);
  LanguageSet languages;
  bool loaded = LoadLanguageList(languages);
  {
    OpenProject open(ProjectWith("English", {"English"}));
    EXPECT_TRUE(open.Languages().GetAllLanguages().empty());
    EXPECT_FALSE(open.Languages().GetCurrentLanguage().IsValid());
    EXPECT_EQ(open.Languages().GetProjectLanguages(), (std::vector<CString>{u"English"}));
  }
  std::filesystem::rename(aside, cfg);
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(missing.empty());
  EXPECT_FALSE(loaded);

}

TEST(LanguageListTest, TheReportShowsTheBoxesOfTheProjectOpening) {
  platform::ScriptedMessageBoxDriver driver;
  EXPECT_TRUE(ReportProjectLanguageCheck(nullptr, 0, {}));
  EXPECT_TRUE(ReportProjectLanguageCheck(nullptr, 1, {u"German", u"Klingon"}));
  EXPECT_FALSE(ReportProjectLanguageCheck(nullptr, 3, {u"Klingon"}));
  EXPECT_FALSE(ReportProjectLanguageCheck(nullptr, 7, {}));
  const auto& calls = driver.Calls();
  ASSERT_EQ(calls.size(), 3u);
  CString path = GetLanguagesCfgPath();
  EXPECT_EQ(calls[0].caption, CString(u"Warning"));
  EXPECT_EQ(calls[0].text, u"The project uses German, Klingon language(s)!\r\n\r\nThese can't be found in the\r\n" +
                               path + u" file or .lng file(s) missing");
  EXPECT_EQ(calls[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(calls[1].caption, CString(u"Error"));
  EXPECT_EQ(calls[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(calls[2].text, u"Error loading language config file or file missing:\r\n" + path);
}

TEST(LanguageInfoTest, NewSettingsGetTheirDefaultsAndExistingOnesAreKept) {
  OpenProject open("<project><m_nSelectorAppearance>1</m_nSelectorAppearance></project>");
  project::LanguageInfo& info = open.Languages();
  EXPECT_EQ(info.GetProjectLCID(), CString(u"1033"));
  EXPECT_EQ(info.GetProjectCodepage(), 65001);
  EXPECT_EQ(info.GetCharset(), CString(u"utf-8"));
  EXPECT_EQ(info.GetInt(project::LanguageInfo::Key::m_nSelectorAppearance), 1);
  EXPECT_TRUE(info.GetBool(project::LanguageInfo::Key::m_bDetectDefaultLanguage));
  // A known default with no stored languages ends with that language stored.
  EXPECT_EQ(info.GetProjectLanguages(), (std::vector<CString>{u"English"}));
  EXPECT_EQ(info.GetCurrentLanguage().GetName(), CString(u"English"));
  EXPECT_EQ(info.GetLanguageText(u"HELLO"), CString(u"Hello again"));
}

TEST(LanguageInfoTest, AnUnknownDefaultFallsBackToTheFirstProjectLanguageAndIsKept) {
  OpenProject open(ProjectWith("Klingon", {"Russian", "French", "German"}));
  project::LanguageInfo& info = open.Languages();
  EXPECT_EQ(info.GetCurrentLanguage().GetName(), CString(u"French"));
  EXPECT_EQ(info.GetDefaultLanguage(), CString(u"Klingon"));
  EXPECT_EQ(Names(info.GetProjectLanguageList()), (std::vector<CString>{u"French", u"Russian"}));
  EXPECT_EQ(info.GetProjectLanguages(), (std::vector<CString>{u"Russian", u"French", u"German"}));
  EXPECT_TRUE(info.FindLanguageByName(u"Russian").IsValid());
  EXPECT_FALSE(info.FindProjectLanguageByName(u"English").IsValid());
  EXPECT_FALSE(info.FindLanguageById(0).IsValid());
}

TEST(LanguageInfoTest, GoingFromOneLanguageToTwoSetsTheMultilanguageSwitch) {
  OpenProject open(ProjectWith("English", {"English"}));
  project::LanguageInfo& info = open.Languages();
  CScriptBuilder& builder = open.Builder();
  EXPECT_FALSE(info.HasSeveralLanguages());
  EXPECT_FALSE(builder.GetBoolValue(CScriptBuilder::kMultilanguage, true));
  int english = info.FindLanguageByName(u"English").GetId();
  int french = info.FindLanguageByName(u"French").GetId();
  int russian = info.FindLanguageByName(u"Russian").GetId();

  info.SetProjectLanguages({english, french});
  EXPECT_TRUE(builder.IsMultilanguage());
  EXPECT_TRUE(builder.HasNotifiedChange(3));
  EXPECT_TRUE(builder.GetBoolValue(CScriptBuilder::kMultilanguage, false));
  EXPECT_EQ(builder.GetPropertyValues()["Multilanguage"], true);
  EXPECT_EQ(info.GetProjectLanguages(), (std::vector<CString>{u"English", u"French"}));

  builder.ClearNotifiedChanges();
  info.SetProjectLanguages({english, french, russian});
  EXPECT_FALSE(builder.HasNotifiedChange(3)) << "two to three crosses nothing";
  EXPECT_TRUE(builder.IsMultilanguage());

  info.SetProjectLanguages({russian});
  EXPECT_FALSE(builder.IsMultilanguage());
  EXPECT_TRUE(builder.HasNotifiedChange(3));
  EXPECT_EQ(info.GetCurrentLanguage().GetName(), CString(u"Russian"));
  EXPECT_EQ(info.GetDefaultLanguage(), CString(u"Russian"));
  EXPECT_EQ(info.GetProjectLCID(), CString(u"1049"));

  builder.ClearNotifiedChanges();
  info.SetProjectLanguages({french});
  EXPECT_TRUE(builder.HasNotifiedChange(3)) << "the single language changed";
}

TEST(LanguageInfoTest, TheCodePageFollowsTheLanguagesUnlessTheProjectIsUtf8) {
  OpenProject open(ProjectWith("English", {"English", "Russian"}));
  project::LanguageInfo& info = open.Languages();
  const LanguageDescriptor& french = info.FindLanguageByName(u"French");
  EXPECT_EQ(info.ComputeCodepage(u"1033", nullptr), 1251);
  EXPECT_EQ(info.ComputeCodepage(u"", &french), 1252);
  EXPECT_EQ(info.ComputeCodepage(u"1049", &french), 65001);
  EXPECT_EQ(info.ComputeCodepage(u"", nullptr), 1251);
  OpenProject mixed(ProjectWith("French", {"French", "Russian"}));
  EXPECT_EQ(mixed.Languages().ComputeCodepage(u"1033", nullptr), 65001);
  OpenProject english(ProjectWith("English", {"English"}));
  EXPECT_EQ(english.Languages().ComputeCodepage(u"1033", nullptr), 1252) << "no code page but the locale's 1252";

  CScriptBuilder& builder = open.Builder();
  info.SetCodepage(1252);
  EXPECT_TRUE(builder.HasNotifiedChange(4));
  EXPECT_EQ(info.GetCharset(), CString(u"windows-1252"));
  info.SetProjectLanguages({info.FindLanguageByName(u"French").GetId(), info.FindLanguageByName(u"Russian").GetId()});
  EXPECT_EQ(info.GetProjectCodepage(), 65001);
  builder.ClearNotifiedChanges();
  info.SetCodepage(65001);
  EXPECT_FALSE(builder.HasNotifiedChange(4)) << "the same code page again";
  info.SetProjectLanguages({info.FindLanguageByName(u"Russian").GetId()});
  EXPECT_EQ(info.GetProjectCodepage(), 65001) << "a UTF-8 project stays UTF-8";
}

TEST(LanguageInfoTest, AMissingCodePageComesFromTheLocale) {
  OpenProject open("<project><m_strLCID>1049</m_strLCID><m_nCodepage>0</m_nCodepage><m_strCharset/>"
                   "<m_strDefaultLanguage>Russian</m_strDefaultLanguage></project>");
  EXPECT_EQ(open.Languages().DefaultCodepageForLcid(), 1251);
  EXPECT_EQ(open.Languages().GetProjectCodepage(), 1251);
  EXPECT_EQ(open.Languages().GetCharset(), CString(u"windows-1251"));
}

TEST(LanguageInfoTest, CharsetsAndDefaultCodePages) {
  EXPECT_EQ(GetMySqlCharset(1252), CString(u"latin1"));
  EXPECT_EQ(GetMySqlCharset(65001), CString(u"utf8"));
  EXPECT_EQ(GetMySqlCharset(54936), CString(u"gb2312"));
  EXPECT_EQ(GetMySqlCharset(437), CString());
  EXPECT_EQ(DefaultCodepageIfUnset(0), 65001);
  EXPECT_EQ(DefaultCodepageIfUnset(9), 65001);
  EXPECT_EQ(DefaultCodepageIfUnset(10), 10);
}

TEST(LanguageInfoTest, DisplayTextsUseTheCurrentLanguageOrTheOverride) {
  OpenProject open("<project><m_strDefaultLanguage>French</m_strDefaultLanguage><m_arrLanguages><v>English</v>"
                   "<v>French</v></m_arrLanguages><CustomLabels><v><Lang>French</Lang><Id>L1</Id>"
                   "<Text>Bonjour</Text></v></CustomLabels></project>");
  MultilanguageString label(u"L1", MultilanguageString::kCustomLabel);
  EXPECT_EQ(label.GetDisplayText(&open.workspace), CString(u"Bonjour"));
  label.SetDisplayText(u"Salut", &open.workspace);
  EXPECT_EQ(open.Builder().GetCustomLabels()->GetLabelText(u"L1", u"French"), CString(u"Salut"));
  MultilanguageString missing(u"L2", MultilanguageString::kCustomLabel);
  missing.SetDisplayText(u"Nouveau", &open.workspace);
  EXPECT_EQ(open.Builder().GetCustomLabels()->GetLabelText(u"L2", u"French"), CString(u"Nouveau"));
  EXPECT_EQ(open.Builder().GetCustomLabels()->GetLabelText(u"L2", u"English"), CString());

  // An editor's temporary labels: the value shows them; a copy does not.
  auto scratch = LoadDocument("<CustomLabels><v><Lang>French</Lang><Id>L1</Id><Text>Temp</Text></v></CustomLabels>");
  auto temporary = std::make_shared<CustomLabels>(testitems::At(*scratch, "CustomLabels"), &open.workspace);
  label.SetLabelsOverride(temporary);
  EXPECT_EQ(label.GetDisplayText(&open.workspace), CString(u"Temp"));
  MultilanguageString copy(label);
  EXPECT_EQ(copy.GetDisplayText(&open.workspace), CString(u"Salut"));

  MultilanguageString literal(u"As is", MultilanguageString::kLiteral);
  EXPECT_EQ(literal.GetDisplayText(&open.workspace), CString(u"As is"));
  literal.SetDisplayText(u"Changed", &open.workspace);
  EXPECT_EQ(literal.GetText(), CString(u"Changed"));
}

}  // namespace
