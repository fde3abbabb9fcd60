// The designer's label and language answers over a two-language project:
// each request against its golden answer, the project left exactly as it
// was, and the same answers from many threads at once.
#include "builder/designer/LangFetcher.h"

#include <thread>
#include <vector>

#include "project/ProjectDocument.h"
#include "tests/builder/designer/fixtures/lang/LangProject.h"

namespace {

using nlohmann::json;
using langtests::LangProject;

struct RequestCase {
  const char* name;
  json request;
};

// Every request by name, with the members that choose the answer. Missing
// entries (German, "nowhere", Users in French) are answered as empty texts.
const std::vector<RequestCase>& RequestCases() {
  static const std::vector<RequestCase> cases{
      {"bundle of the default language, users table for the project pages", {{"name", "lang-all"}}},
      {"bundle with an empty language and a non-text table", {{"name", "lang-all"}, {"lang", ""}, {"table", 7}}},
      {"bundle of one table, keyed as written", {{"name", "lang-all"}, {"lang", "English"}, {"table", "ORDER lines"}}},
      {"bundle for <global>", {{"name", "lang-all"}, {"lang", "English"}, {"table", "<global>"}}},
      {"table labels of <global>: caption and titles only",
       {{"name", "lang-table"}, {"lang", "English"}, {"table", "<global>"}}},
      {"table labels, name in capitals", {{"name", "LANG-TABLE"}, {"lang", "English"}, {"table", "order lines"}}},
      {"table labels of a non-ASCII table in any letter case",
       {{"name", "lang-table"}, {"lang", "French"}, {"table", "Café"}}},
      {"table labels nobody stored", {{"name", "lang-table"}, {"lang", "German"}, {"table", "nowhere"}}},
      {"table labels without a table: the project pages", {{"name", "lang-table"}, {"lang", "English"}}},
      {"custom labels: a later twin wins, languages compare exactly", {{"name", "lang-custom"}, {"lang", "English"}}},
      {"custom labels of a language without any", {{"name", "lang-custom"}, {"lang", "German"}}},
      {"logo, language found in any letter case", {{"name", "lang-logo"}, {"lang", "French"}}},
      {"logo of a language without one", {{"name", "lang-logo"}, {"lang", "German"}}},
      {"messages of the default language", {{"name", "lang-messages"}, {"lang", json::array()}}},
      {"messages of a language the installation lacks", {{"name", "lang-messages"}, {"lang", "Klingon"}}},
      {"table captions in storage order", {{"name", "tablecaptions"}, {"lang", "French"}}},
      {"language names of the installation", {{"name", "lang-names"}}},
      {"label editing is no read", {{"name", "editmessage"}}},
      {"multilanguage editing is no read", {{"name", "mlstring"}}},
      {"unknown name", {{"name", "tableinfo"}}},
      {"no name", {{"lang", "English"}}},
      {"name not a text", {{"name", 12}}},
      {"request not an object", json::array({"lang-all"})},
  };
  return cases;
}

// Label references of "langstrings", each answered for English and French
// (the project's third language is unknown to the installation).
const std::vector<RequestCase>& ReferenceCases() {
  static const std::vector<RequestCase> cases{
      {"literal text in every language", {{"type", 0}, {"text", "Same « everywhere »"}}},
      {"custom label", {{"type", 1}, {"label", "LBL_HELLO"}}},
      {"message tag", {{"type", 2}, {"tag", "HELLO"}}},
      {"field label", {{"type", 3}, {"table", "order lines"}, {"field", "qty"}}},
      {"field tooltip", {{"type", 4}, {"table", "order lines"}, {"field", "qty"}}},
      {"field placeholder", {{"type", 5}, {"table", "order lines"}, {"field", "qty"}}},
      {"table caption of <global>", {{"type", 6}, {"table", "<global>"}}},
      {"page title", {{"type", 7}, {"table", "order lines"}, {"page", "list1"}}},
      {"logo", {{"type", 8}}},
      {"cookie banner: no read", {{"type", 9}}},
      {"type out of range", {{"type", 12}}},
      {"type not an integer", {{"type", "3"}, {"table", "order lines"}, {"field", "qty"}}},
      {"type missing", {{"text", "x"}}},
  };
  return cases;
}

json LangStrings(LangFetcher& fetcher, const std::string& message) {
  return fetcher.Get(json{{"name", "langstrings"}, {"params", {{"message", message}}}});
}

TEST_F(LangProject, RequestsAnswerTheirGoldenAndLeaveTheProjectAsItWas) {
  const std::string before = ProjectText();
  LangFetcher fetcher(Project());
  json answers = json::object();
  for (const RequestCase& c : RequestCases()) answers[c.name] = fetcher.Get(c.request);
  for (const RequestCase& c : ReferenceCases()) answers[std::string("langstrings: ") + c.name] = LangStrings(fetcher, c.request.dump());
  answers["langstrings: message not JSON"] = LangStrings(fetcher, "{type: 0");
  answers["langstrings: message not an object"] = LangStrings(fetcher, "[0]");
  answers["langstrings: params not an object"] = fetcher.Get(json{{"name", "langstrings"}, {"params", "x"}});
  EXPECT_TRUE(langtests::MatchesGoldenCases(answers, "lang_requests.json"));
  EXPECT_EQ(ProjectText(), before) << "answers read missing labels as empty texts and never add them";
}

TEST_F(LangProject, TheWizardsTableStandsInForAMissingTable) {
  LangFetcher fetcher(Project(), u"order lines");
  EXPECT_EQ(fetcher.Get(json{{"name", "lang-table"}, {"lang", "English"}}),
            fetcher.ExportTableLabels(u"order lines", u"English"));
  EXPECT_EQ(LangStrings(fetcher, R"({"type": 3, "field": "qty"})"),
            (json{{"English", "Quantity"}, {"French", "Quantité"}}));
  EXPECT_EQ(LangStrings(fetcher, R"({"type": 3, "table": "", "field": "qty"})"),
            (json{{"English", "Quantity"}, {"French", "Quantité"}}));
}

TEST_F(LangProject, TheDefaultLanguageFollowsTheProjectsLanguages) {
  struct Case {
    const char* stored;
    std::vector<const char*> languages;
    const char* main;
  };
  const Case cases[] = {
      {"French", {"English", "French"}, "French"},
      {"Klingon", {"Klingon", "French", "English"}, "French"},
      {"Klingon", {"Klingon"}, "English"},
      {"", {}, "English"},
  };
  for (const Case& c : cases) {
    project::LanguageInfo& settings = *Builder().GetLanguageSettings();
    settings.SetDefaultLanguage(FromUtf8String(c.stored));
    std::vector<CString> names;
    for (const char* name : c.languages) names.push_back(FromUtf8String(name));
    settings.SetStringArray(project::LanguageInfo::Key::m_arrLanguages, names);
    LangFetcher fetcher(Project());
    EXPECT_EQ(fetcher.GetMainLanguage(), FromUtf8String(c.main)) << c.stored;
    EXPECT_EQ(fetcher.Get(json{{"name", "lang-logo"}}), fetcher.ExportLogo(FromUtf8String(c.main))) << c.stored;
  }
}

TEST_F(LangProject, ExportsOfTheBuildAgreeWithTheRequests) {
  LangFetcher fetcher(Project());
  EXPECT_EQ(fetcher.ExportLanguageBundle(json{{"lang", ""}}), fetcher.Get(json{{"name", "lang-all"}}));
  EXPECT_EQ(fetcher.ExportTableCaptions(CString()), fetcher.Get(json{{"name", "tablecaptions"}}));
  EXPECT_EQ(fetcher.ExportTableLabels(u"<global>", CString()), fetcher.ExportTableLabels(CString(), u"French"));
  const json bundle = fetcher.ExportLanguageBundle(json{{"lang", "English"}});
  EXPECT_EQ(bundle["tableLabels"]["<global>"], fetcher.ExportTableLabels(u"Users", u"English"))
      << "the project pages show the users table's labels";
}

TEST_F(LangProject, WithoutALoginTableTheBundleHasNoTableLabels) {
  Builder().SetLoginDataSource(u"no such table");
  LangFetcher fetcher(Project());
  const json bundle = fetcher.ExportLanguageBundle(json{{"lang", "English"}});
  EXPECT_FALSE(bundle.contains("tableLabels"));
  EXPECT_EQ(bundle["projectLogo"], "<b>Shop</b>");
}

// The build's workers export table labels side by side while they share the
// document; every thread gets what one thread alone gets.
TEST_F(LangProject, ManyThreadsReadTheSameLabels) {
  const std::vector<std::pair<CString, CString>> asked{
      {u"order lines", u"English"}, {u"Café", u"French"}, {u"<global>", u"English"}, {u"missing", u"German"}};
  LangFetcher alone(Project());
  std::vector<json> expected;
  for (const auto& [table, language] : asked) expected.push_back(alone.ExportTableLabels(table, language));
  const json expectedCaptions = alone.ExportTableCaptions(u"French");
  const std::string before = ProjectText();

  std::vector<int> mismatches(8, 0);
  {
    project::SharedReadingScope reading(*document);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        LangFetcher fetcher(Project());
        for (int round = 0; round < 50; ++round) {
          const size_t i = (t + round) % asked.size();
          if (fetcher.ExportTableLabels(asked[i].first, asked[i].second) != expected[i]) ++mismatches[t];
          if (fetcher.ExportTableCaptions(u"French") != expectedCaptions) ++mismatches[t];
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  EXPECT_EQ(mismatches, std::vector<int>(8, 0));
  EXPECT_EQ(ProjectText(), before);
}

}  // namespace
