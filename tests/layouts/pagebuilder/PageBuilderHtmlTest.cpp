// Writing built pages as HTML templates: form tables with their sections,
// cells and items, the template variables of items by page type, and the
// makeup each form's table goes into.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "layouts/pagebuilder/MakeupLocations.h"
#include "layouts/pagebuilder/PageBuilder.h"
#include "tests/layouts/pagebuilder/MakeupInstallation.h"
#include "tests/support/Growth.h"
#include "tests/support/TestSupport.h"

namespace pageBuilder {
namespace {

namespace fs = std::filesystem;

Json Parse(const std::string& text) { return Json::parse(text); }

std::shared_ptr<Page> PageOfType(const char* type, const std::string& items = "{}") {
  return CreatePage(Parse(std::string(R"({"type":")") + type +
                          R"(","id":"p","layoutId":"none","forms":{},"items":)" + items + "}"));
}

// The table of one form over the rows given, for the form kind given.
CString TableOf(const char* modelId, const std::string& grid, const std::string& cells = "{}",
                const char* pageType = "list") {
  const std::shared_ptr<Page> page = PageOfType(pageType, R"({"i1":{"type":"one"},"i2":{"type":"two"}})");
  const std::shared_ptr<Form> form =
      CreateForm(Parse(std::string(R"({"modelId":")") + modelId + R"(","cells":)" + cells + R"(,"grid":)" + grid + "}"), u"F");
  return form->GetHTML(*page, u"F").html;
}

const CString kOpen = u"\n<table class=\"r-form\" data-location=\"F\">";
const CString kClose = u"\n</table>";
CString Row(const char* cellId) { return CString(u"\n<tr>\n<td data-cellid=\"") + FromUtf8String(cellId) + u"\">\n</td>\n</tr>"; }

TEST(PageBuilderHtmlTest, SectionsOfPlainAndSimpleForms) {
  struct Case {
    const char* grid;
    CString expected;
  };
  const Case cases[] = {
      {"[]", kOpen + kClose},
      {R"([{"section":"head","cells":[{"cell":"a"}]},{"section":"head","cells":[{"cell":"b"}]},
          {"cells":[{"cell":"c"}]},{"section":"foot","cells":[{"cell":"d"}]}])",
       kOpen + u"\n<thead>" + Row("a") + Row("b") + u"\n</thead>\n<tbody>" + Row("c") + u"\n</tbody>\n<tfoot>" +
           Row("d") + u"\n</tfoot>" + kClose},
      // "body" and no section are different names: each change closes the group.
      {R"([{"section":"body","cells":[{"cell":"a"}]},{"cells":[{"cell":"b"}]}])",
       kOpen + u"\n<tbody>" + Row("a") + u"\n</tbody>\n<tbody>" + Row("b") + u"\n</tbody>" + kClose},
      {R"([{"section":"summary","cells":[{"cell":"a"}]}])",
       kOpen + u"\n<tbody data-section=\"summary\">" + Row("a") + u"\n</tbody>" + kClose},
      {R"([{"cells":[]}])", kOpen + u"\n<tbody>\n<tr>\n</tr>\n</tbody>" + kClose},
  };
  for (const char* modelId : {"simple-grid", "simple-vertical-grid", "other"}) {
    for (const Case& c : cases) {
      EXPECT_EQ(TableOf(modelId, c.grid), c.expected) << modelId << " " << c.grid;
    }
  }
}

TEST(PageBuilderHtmlTest, SectionsOfHorizontalGrid) {
  const CString table = TableOf("horizontal-grid", R"([{"section":"head","cells":[{"cell":"a"}]},
      {"cells":[{"cell":"b"}]},{"section":"body","cells":[{"cell":"c"}]},{"section":"foot","cells":[{"cell":"d"}]},
      {"section":"summary","cells":[]}])");
  const CString expected = kOpen + u"\n<thead>\n{BEGIN grid_header}" + Row("a") + u"\n{END grid_header}\n</thead>" +
                           u"\n<tbody>\n{BEGIN grid_row}" + Row("b") + u"\n{END grid_row}\n</tbody>" +
                           u"\n<tbody>\n{BEGIN grid_row}" + Row("c") + u"\n{END grid_row}\n</tbody>" +
                           u"\n<tfoot>\n{BEGIN totals_row}" + Row("d") + u"\n{END totals_row}\n</tfoot>" +
                           u"\n<tbody data-section=\"summary\">\n{BEGIN grid_row}\n<tr>\n</tr>\n{END grid_row}\n</tbody>" +
                           kClose;
  EXPECT_EQ(table, expected);
}

TEST(PageBuilderHtmlTest, SpansAboveOneOnly) {
  struct Case {
    const char* cell;
    CString attributes;
  };
  const Case cases[] = {
      {R"({"cell":"a","colspan":1})", u""},
      {R"({"cell":"a","colspan":0})", u""},
      {R"({"cell":"a","colspan":-3,"rowspan":-1})", u""},
      {R"({"cell":"a","colspan":2})", u" colspan=\"2\""},
      {R"({"cell":"a","rowspan":3})", u" rowspan=\"3\""},
      {R"({"cell":"a","rowspan":2147483647,"colspan":12})", u" colspan=\"12\" rowspan=\"2147483647\""},
  };
  for (const char* modelId : {"simple-grid", "horizontal-grid"}) {
    for (const Case& c : cases) {
      const CString table = TableOf(modelId, std::string(R"([{"cells":[)") + c.cell + "]}]");
      EXPECT_NE(table.Find(u"\n<td" + c.attributes + u" data-cellid=\"a\">"), -1) << modelId << " " << c.cell;
    }
  }
}

TEST(PageBuilderHtmlTest, CellsWriteTheirItemsInOrder) {
  const char* grid = R"([{"cells":[{"cell":"full"},{"cell":"missing"},{"cell":"strays"}]}])";
  const char* cells = R"({"full":{"items":["i2","i1","i2"]},"strays":{"items":["nope","i1"]}})";
  const CString cellsHtml = u"\n<td data-cellid=\"full\">{$two}{$one}{$two}\n</td>"
                            u"\n<td data-cellid=\"missing\">\n</td>"
                            u"\n<td data-cellid=\"strays\">{$one}\n</td>";
  EXPECT_EQ(TableOf("simple-grid", grid, cells), kOpen + u"\n<tbody>\n<tr>" + cellsHtml + u"\n</tr>\n</tbody>" + kClose);
}

TEST(PageBuilderHtmlTest, HorizontalGridCellNamesItsField) {
  struct Case {
    const char* cell;
    CString td;
  };
  const Case cases[] = {
      {R"({"column-name":"field","field":"Order Date"})", u"\n<td data-cellid=\"c\" data-field=\"Order_Date\">"},
      {R"({"column-name":"field","field":"Größe-1"})", u"\n<td data-cellid=\"c\" data-field=\"Gr__e_1\">"},
      {R"({"column-name":"field"})", u"\n<td data-cellid=\"c\" data-field=\"\">"},
      {R"({"column-name":"Field","field":"Price"})", u"\n<td data-cellid=\"c\">"},
      {R"({"column-name":"edit","field":"Price"})", u"\n<td data-cellid=\"c\">"},
      {R"({"field":"Price"})", u"\n<td data-cellid=\"c\">"},
  };
  for (const Case& c : cases) {
    const CString table = TableOf("horizontal-grid", R"([{"cells":[{"cell":"c"}]}])",
                                  std::string(R"({"c":)") + c.cell + "}");
    EXPECT_NE(table.Find(c.td + u"\n</td>"), -1) << c.cell << "\n" << ToUtf8String(table);
    // The plain forms never name the field.
    EXPECT_EQ(TableOf("simple-grid", R"([{"cells":[{"cell":"c"}]}])", std::string(R"({"c":)") + c.cell + "}")
                  .Find(u"data-field"),
              -1);
  }
}

TEST(PageBuilderHtmlTest, HorizontalGridColumnBlocks) {
  struct Case {
    const char* cell;
    const char* section;
    CString block;
  };
  const Case cases[] = {
      {R"({"column-name":"field","field":"Order Date"})", "head", u"Order_Date_fieldheadercolumn"},
      {R"({"column-name":"field","field":"Order Date"})", "body", u"Order_Date_fieldcolumn"},
      {R"({"column-name":"field","field":"Order Date"})", "", u""},
      {R"({"column-name":"field","field":"Order Date"})", "foot", u"Order_Date_fieldfootercolumn"},
      {R"({"column-name":"field","field":"Order Date"})", "summary", u""},
      {R"({"column-name":"field"})", "body", u""},
      {R"({"column-name":"list-icons"})", "head", u"listIcons_column"},
      {R"({"column-name":"edit"})", "", u"edit_column"},
      {R"({"column-name":"view"})", "body", u"view_column"},
      {R"({"column-name":"inline-edit"})", "body", u"inlineedit_column"},
      {R"({"column-name":"copy"})", "body", u"copy_column"},
      {R"({"column-name":"checkbox"})", "foot", u"checkbox_column"},
      {R"({"column-name":"details"})", "body", u"dtable_column"},
      {R"({"column-name":"delete"})", "body", u""},
      {R"({})", "body", u""},
  };
  const std::shared_ptr<Page> page = PageOfType("list");
  for (const Case& c : cases) {
    const std::shared_ptr<Form> form = CreateForm(
        Parse(std::string(R"({"modelId":"horizontal-grid","grid":[],"cells":{"c":)") + c.cell + "}}"), u"F");
    GridCell gridCell;
    gridCell.cellId = u"c";
    EXPECT_EQ(form->GetCellBlock(FromUtf8String(c.section), gridCell, *page), c.block) << c.cell << " " << c.section;
    // The plain forms wrap no cell in a block.
    const std::shared_ptr<Form> plain = CreateForm(
        Parse(std::string(R"({"modelId":"simple-grid","grid":[],"cells":{"c":)") + c.cell + "}}"), u"F");
    EXPECT_EQ(plain->GetCellBlock(FromUtf8String(c.section), gridCell, *page), u"");
  }
}

TEST(PageBuilderHtmlTest, ItemsByKindAndPageType) {
  const std::string items = R"({"price":{"type":"edit","field":"Price"},"odd":{"type":"x","field":"Unit Price!"},
      "numeric":{"type":"x","field":7},"panel":{"type":"search_panel","items":["price"]},
      "group":{"type":"group","items":["price","odd"]},"plain":{"type":"page_size","field2":"y"}})";
  struct Case {
    const char* pageType;
    CString price;
    CString odd;
  };
  const Case cases[] = {
      {"add", u"{$Price_editcontrol}", u"{$Unit Price!_editcontrol}"},
      {"edit", u"{$Price_editcontrol}", u"{$Unit Price!_editcontrol}"},
      {"search", u"{$Price_editcontrol}", u"{$Unit Price!_editcontrol}"},
      {"list", u"{$Price_value}", u"{$Unit Price!_value}"},
      {"view", u"{$Price_value}", u"{$Unit Price!_value}"},
      {"print", u"", u""},
      {"login", u"", u""},
      {"no-such-type", u"", u""},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<Page> page = PageOfType(c.pageType, items);
    EXPECT_EQ(page->RenderItem(u"price"), (Fragment{c.price, u""})) << c.pageType;
    EXPECT_EQ(page->RenderItem(u"odd").html, c.odd) << c.pageType;
    // A field that is no string writes an empty field name.
    EXPECT_EQ(page->RenderItem(u"numeric").html, c.price.IsEmpty() ? CString() : c.price.Mid(0, 2) + c.price.Mid(7))
        << c.pageType;
    EXPECT_EQ(page->RenderItem(u"panel").html, u"{$search_panel}");
    EXPECT_EQ(page->RenderItem(u"group").html, u"{$group}");
    EXPECT_EQ(page->RenderItem(u"plain").html, u"{$page_size}");
    EXPECT_EQ(page->RenderItem(u"absent"), Fragment{});
  }
}

// --- Markers ----------------------------------------------------------------

// Forms whose tables are given texts; each table may be asked for once only.
struct Forms {
  std::vector<std::pair<CString, CString>> tables;
  std::vector<int> calls;

  std::vector<LocatedForm> Located() {
    calls.assign(tables.size(), 0);
    std::vector<LocatedForm> forms;
    for (std::size_t i = 0; i < tables.size(); ++i) {
      forms.push_back({tables[i].first, [this, i] {
                         ++calls[i];
                         return Fragment{tables[i].second, u"<" + tables[i].first + u">"};
                       }});
    }
    return forms;
  }
};

TEST(PageBuilderHtmlTest, TablesTakeTheirMarkersPlaces) {
  const CString longId(u'x', 80);
  struct Case {
    const char* what;
    CString makeup;
    std::vector<std::pair<CString, CString>> tables;
    CString html;
    CString extra;
  };
  const Case cases[] = {
      {"each form once", u"[<!--%%a%%-->|<!--%%b%%-->]", {{u"a", u"A"}, {u"b", u"B"}}, u"[A|B]", u"<a><b>"},
      {"markers in another order", u"<!--%%b%%--><!--%%a%%-->", {{u"a", u"A"}, {u"b", u"B"}}, u"BA", u"<a><b>"},
      {"the first of two", u"<!--%%a%%-->-<!--%%a%%-->", {{u"a", u"A"}}, u"A-<!--%%a%%-->", u"<a>"},
      {"no marker: not rendered", u"<!--%%a%%-->", {{u"a", u"A"}, {u"b", u"B"}}, u"A", u"<a>"},
      {"nothing to fill", u"", {{u"a", u"A"}}, u"", u""},
      {"a later form's marker inside an earlier table", u"<!--%%a%%-->",
       {{u"a", u"(<!--%%b%%-->)"}, {u"b", u"B"}}, u"(B)", u"<a><b>"},
      {"an earlier form's marker inside a later table stays", u"<!--%%b%%-->",
       {{u"a", u"A"}, {u"b", u"(<!--%%a%%-->)"}}, u"(<!--%%a%%-->)", u"<b>"},
      {"the marker in a table before the makeup's one", u"<!--%%a%%--><!--%%b%%-->",
       {{u"a", u"<!--%%b%%-->"}, {u"b", u"B"}}, u"B<!--%%b%%-->", u"<a><b>"},
      {"an id longer than 55 characters", u"<!--%%" + longId + u"%%-->", {{longId, u"L"}}, u"L", u"<" + longId + u">"},
      {"the empty id", u"<!--%%%%--><!--%%-->", {{u"", u"E"}}, u"E<!--%%-->", u"<>"},
      {"an id holding the closing, found first", u"<!--%%A%%-->b%%--><!--%%a%%-->", {{u"A%%-->b", u"X"}, {u"a", u"A"}},
       u"XA", u"<A%%-->b><a>"},
      {"an id holding the closing, taken apart first", u"<!--%%a%%-->b%%-->", {{u"a", u"A"}, {u"a%%-->b", u"X"}},
       u"Ab%%-->", u"<a>"},
      {"an id holding a marker", u"<!--%%x<!--%%a%%-->%%-->", {{u"a", u"A"}, {u"x<!--%%a%%-->", u"X"}}, u"<!--%%xA%%-->",
       u"<a>"},
      {"an id holding percent signs", u"<!--%%a%%%--><!--%%a%%-->", {{u"a", u"A"}, {u"a%", u"P"}}, u"PA", u"<a><a%>"},
      {"a marker made across a table's edge", u"<!--%%a%%-->%%-->", {{u"a", u"<!--%%b"}, {u"b", u"B"}}, u"B",
       u"<a><b>"},
      {"a marker spread over two tables", u"<!--%%a%%--><!--%%b%%-->", {{u"a", u"<!--%%"}, {u"b", u"c%%-->"}, {u"c", u"C"}},
       u"C", u"<a><b><c>"},
  };
  for (const Case& c : cases) {
    Forms one{c.tables, {}};
    const Fragment filled = FillLocations(c.makeup, one.Located());
    EXPECT_EQ(filled.html, c.html) << c.what;
    EXPECT_EQ(filled.extra, c.extra) << c.what;
    for (int calls : one.calls) EXPECT_LE(calls, 1) << c.what;
    Forms other{c.tables, {}};
    EXPECT_EQ(FillLocationsInTurn(c.makeup, other.Located()), filled) << c.what;
  }
}

// --- Pages over makeup files -------------------------------------------------

class PageBuilderMakeupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    makeups = pagebuildertests::MakeupsFolder();
    LoadLayouts(Parse(testing_support::ReadBytes(testing_support::TestDir() / "layouts/pagebuilder/fixtures/layouts.json")));
  }
  static std::shared_ptr<Page> Fixture(const std::string& name) {
    return CreatePage(Parse(testing_support::ReadBytes(testing_support::TestDir() / "layouts/pagebuilder/fixtures" / name)));
  }
  static std::shared_ptr<Page> OverLayout(const char* layoutId) {
    return CreatePage(Parse(std::string(R"({"type":"list","id":"p","layoutId":")") + layoutId +
                            R"(","items":{"i":{"type":"item"}},"forms":{"form":{"modelId":"simple-grid",
        "cells":{"c":{"items":["i"]}},"grid":[{"cells":[{"cell":"c"}]}]}}})"));
  }
  static inline fs::path makeups;
};

TEST_F(PageBuilderMakeupTest, PagesOfEveryKindMatchTheirGoldenTemplates) {
  for (const char* name : {"list", "add", "edit", "view", "search"}) {
    const std::shared_ptr<Page> page = Fixture(std::string(name) + ".json");
    const Fragment html = page->GetHTML();
    EXPECT_EQ(html.extra, u"") << name;
    EXPECT_FALSE(html.html.IsEmpty()) << name;
    EXPECT_TRUE(testing_support::MatchesGolden(ToUtf8String(html.html),
                                               std::string("layouts/pagebuilder/fixtures/") + name + ".htm"))
        << name;
  }
}

TEST_F(PageBuilderMakeupTest, MakeupReadAsUtf8) {
  RegisterLayout(Parse(R"({"makeup":"umlaut"})"), u"umlaut-page");
  const Fragment html = OverLayout("umlaut-page")->GetHTML();
  EXPECT_EQ(html.html, u"Größe: \n<table class=\"r-form\" data-location=\"form\">\n<tbody>\n<tr>"
                       u"\n<td data-cellid=\"c\">{$item}\n</td>\n</tr>\n</tbody>\n</table> — fertig\n");
}

TEST_F(PageBuilderMakeupTest, MissingMakeupGivesEmptyPage) {
  RegisterLayout(Parse(R"({"makeup":"no-such-makeup"})"), u"missing-page");
  EXPECT_EQ(OverLayout("missing-page")->GetHTML(), Fragment{});
  EXPECT_EQ(OverLayout("missing-page")->GetMakeup(), u"");
}

// A layout the registry lacks has an empty makeup name: the file ".htm".
TEST_F(PageBuilderMakeupTest, UnknownLayoutReadsTheNamelessMakeup) {
  EXPECT_EQ(OverLayout("not-registered")->GetHTML(), Fragment{});
  testing_support::WriteBytes(makeups / ".htm", "<!--%%form%%-->!");
  const Fragment html = OverLayout("not-registered")->GetHTML();
  fs::remove(makeups / ".htm");
  EXPECT_EQ(html.html.Right(1), u"!");
  EXPECT_NE(html.html.Find(u"data-location=\"form\""), -1);
}

// A makeup name is a file of the makeups folder, never a way out of it.
TEST_F(PageBuilderMakeupTest, MakeupNameCannotLeaveTheFolder) {
  testing_support::WriteBytes(makeups.parent_path() / "outside.htm", "secret <!--%%form%%-->");
  testing_support::WriteBytes(makeups / "inside.htm", "inside <!--%%form%%-->");
  const char* names[] = {"../outside", "..\\\\outside", "sub/../inside", "/inside", "inside/"};
  for (const char* name : names) {
    RegisterLayout(Parse(std::string(R"({"makeup":")") + name + R"("})"), u"escape-page");
    EXPECT_EQ(OverLayout("escape-page")->GetMakeup(), u"") << name;
  }
  RegisterLayout(Parse(R"({"makeup":"inside"})"), u"escape-page");
  EXPECT_EQ(OverLayout("escape-page")->GetMakeup(), u"inside <!--%%form%%-->");
  fs::remove(makeups.parent_path() / "outside.htm");
  fs::remove(makeups / "inside.htm");
}

// --- Growth --------------------------------------------------------------------

// A description of n forms, each of one row of two cells with an item each,
// and a makeup that holds every form's marker.
std::string ManyForms(int n) {
  std::string forms, items;
  for (int i = 0; i < n; ++i) {
    const std::string id = std::to_string(i);
    if (i) forms += ",", items += ",";
    forms += "\"f" + id + R"(":{"modelId":"simple-grid","cells":{"a":{"items":["i)" + id + R"("]},"b":{"items":["j)" + id +
             R"("]}},"grid":[{"section":"head","cells":[{"cell":"a","colspan":2}]},{"cells":[{"cell":"b"}]}]})";
    items += "\"i" + id + R"(":{"type":"label"},"j)" + id + R"(":{"type":"x","field":"F)" + id + "\"}";
  }
  return R"({"type":"edit","id":"p","layoutId":"grow","forms":{)" + forms + R"(},"items":{)" + items + "}}";
}

TEST_F(PageBuilderMakeupTest, BuildingAndWritingGrowLinearly) {
  auto step = [](int n) -> std::function<void()> {
    std::string makeup;
    for (int i = 0; i < n; ++i) makeup += "<div><!--%%f" + std::to_string(i) + "%%--></div>\n";
    testing_support::WriteBytes(makeups / "grow.htm", makeup);
    RegisterLayout(Parse(R"({"makeup":"grow"})"), u"grow");
    auto description = std::make_shared<Json>(Parse(ManyForms(n)));
    return [description, n] {
      const std::shared_ptr<Page> page = CreatePage(*description);
      const Fragment html = page->GetHTML();
      ASSERT_NE(html.html.Find(u"{$F" + FromUtf8String(std::to_string(n - 1)) + u"_editcontrol}"), -1);
    };
  };
  EXPECT_TRUE(testing_support::GrowsLinearly(step, 500));
  fs::remove(makeups / "grow.htm");
}

}  // namespace
}  // namespace pageBuilder
