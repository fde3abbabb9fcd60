// What a table reads as before the designer stored anything for it, taken
// from the project file alone, per kind of table.
#include "tests/project/designer/DesignerProjectFixture.h"

namespace {

using json = nlohmann::json;
using designertest::DesignerProjectTest;
using designertest::kTables;

TEST_F(DesignerProjectTest, EveryKindOfTableGetsItsDefaultsFromTheProjectFile) {
  json all = json::object();
  for (const std::string& name : kTables) all[name] = designerDefaults::DefaultRecord(Tables(), name);
  all["<global>"] = designerDefaults::DefaultRecord(Tables(), "<global>");
  EXPECT_TRUE(testing_support::MatchesGolden(all.dump(2) + "\n", "project/designer/fixtures/defaults/kinds.golden.json"));
}

TEST_F(DesignerProjectTest, DefaultsFollowKeysSwitchesAndFieldFacts) {
  struct Case {
    const char* table;
    const char* part;  // "pages", or a page of "pageFields"
    json expected;
  };
  const Case cases[] = {
      // Key fields bring the record pages; generated and computed fields take no input.
      {"orders", "pages", {"add", "delete", "edit", "export", "import", "list", "print", "view"}},
      {"orders", "add", {"customer", "scan"}},
      // An order element places its field; the others keep their table order.
      {"orders", "list", {"customer", "id", "scan", "total"}},
      // Binary fields are neither exported nor searched.
      {"orders", "export", {"id", "customer", "total"}},
      {"orders", "search", {"id", "customer", "total"}},
      // No keys: the switches of the older project file decide.
      {"order lines \xC3\xBC", "pages", {"add", "export", "import", "print", "print-pdf", "view-pdf"}},
      {"order lines \xC3\xBC", "add", {"note"}},
      {"order lines \xC3\xBC", "print", {"note"}},
      // A binary field of a report without keys stays off the report.
      {"sales report", "pages", {"export", "report", "rprint"}},
      {"sales report", "report", {"amount"}},
      // Charts and dashboards have their one page whatever their switches say.
      {"sales chart", "pages", {"chart"}},
      {"board", "pages", {"dashboard"}},
      {"<global>", "pages", {"menu", "login", "register", "changepwd", "remind"}},
  };
  for (const Case& c : cases) {
    json record = designerDefaults::DefaultRecord(Tables(), c.table);
    json actual = std::string(c.part) == "pages" ? record["pages"] : record["pageFields"][c.part];
    EXPECT_EQ(actual, c.expected) << c.table << " / " << c.part;
  }
  EXPECT_EQ(designerDefaults::DefaultRecord(Tables(), "nowhere"), json(nullptr));
  EXPECT_EQ(designerDefaults::DefaultRecord(Tables(), ""), json(nullptr));
  EXPECT_EQ(designerDefaults::DefaultRecord(pugi::xml_node(), "orders"), json(nullptr)) << "no project, no defaults";
}

TEST_F(DesignerProjectTest, ComputingDefaultsLeavesTheProjectAsItWas) {
  const std::string before = workspace->GetXmlText(false);
  for (const std::string& name : kTables) designerDefaults::DefaultRecord(Tables(), name);
  for (const char* call : {"getActivePages", "pdfused", "getAllPages", "getAllPageTypes"}) Ask(call, json::object());
  for (const std::string& name : kTables) {
    Ask("getPagesList", {{"table", name}, {"default", false}});
    Ask("getAllPageFields", {{"table", name}});
    Ask("getTablePropsBulk", {{"table", name}});
  }
  EXPECT_EQ(workspace->GetXmlText(false), before);
  EXPECT_TRUE(Store().GetTableNames().empty()) << "a reader never stores";
}

TEST(DesignerMappingTest, SwitchesAndFlagsNameTheirPages) {
  struct Case {
    const char* name;
    const char* page;
  };
  const Case switches[] = {{"Add", "add"},         {"PrinterFriendly", "print"},  {"ExportTo", "export"},
                           {"ViewPagePDF", "view-pdf"}, {"EnableUpdateSelected", "list-update-selected"},
                           {"MoveNext", nullptr},  {"add", nullptr}};
  for (const Case& c : switches) {
    const char* page = designerDefaults::PageTypeOfSwitch(c.name);
    EXPECT_EQ(page ? std::string(page) : std::string("-"), c.page ? std::string(c.page) : std::string("-")) << c.name;
  }
  const Case flags[] = {{"ListPage", "list"}, {"AdvancedSearch", "search_panel"}, {"MasterReportPrintPage", "masterrprint"},
                        {"Filtered", nullptr}, {"listpage", nullptr}};
  for (const Case& c : flags) {
    const char* page = designerDefaults::PageOfFieldFlag(c.name);
    EXPECT_EQ(page ? std::string(page) : std::string("-"), c.page ? std::string(c.page) : std::string("-")) << c.name;
  }
  struct Value {
    json value;
    std::optional<bool> flag;
  };
  const Value values[] = {{true, true}, {false, false}, {2, true}, {0, false}, {"1", true},
                          {"false", false}, {"0", false}, {"", std::nullopt}, {nullptr, std::nullopt},
                          {json::object(), std::nullopt}, {1.5, std::nullopt}};
  for (const Value& v : values) EXPECT_EQ(designerDefaults::ReadFlag(v.value), v.flag) << v.value.dump();
}

}  // namespace
