// Reading page descriptions, layouts and models into the page builder's
// model, and refusing descriptions that are not of the grammar.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "layouts/pagebuilder/PageBuilder.h"

namespace pageBuilder {
namespace {

Json Parse(const char* text) { return Json::parse(text); }

// A page of one form and the given items; the form's text goes in as given.
Json PageWith(const char* type, const char* form, const char* items = "{}") {
  return Parse((std::string(R"({"type":")") + type + R"(","id":"p1","layoutId":"L","forms":{"F":)" + form +
                R"(},"items":)" + items + "}")
                   .c_str());
}

TEST(PageBuilderModelTest, FormKindFollowsModelIdExactly) {
  struct Case {
    const char* modelId;
    const char* kind;
  };
  const Case cases[] = {{"simple-grid", "simple"},     {"simple-vertical-grid", "simple"},
                        {"horizontal-grid", "horizontal"}, {"Horizontal-Grid", "plain"},
                        {"grid", "plain"},              {"", "plain"}};
  for (const Case& c : cases) {
    const Json description = {{"modelId", c.modelId}, {"cells", Json::object()}, {"grid", Json::array()}};
    const std::shared_ptr<Form> form = CreateForm(description, u"F");
    const char* kind = dynamic_cast<HorizontalGridForm*>(form.get()) ? "horizontal"
                       : dynamic_cast<SimpleGridForm*>(form.get()) ? "simple"
                                                                    : "plain";
    EXPECT_STREQ(kind, c.kind) << c.modelId;
  }
}

TEST(PageBuilderModelTest, ItemKindChildrenAndFieldName) {
  Page page;
  struct Case {
    const char* description;
    const char* kind;
    std::vector<CString> children;
    CString field;
  };
  const Case cases[] = {
      {R"({"type":"search_panel"})", "container", {}, u""},
      {R"({"type":"filter_panel"})", "container", {}, u""},
      {R"({"type":"group","items":["b","a"],"field":"Price"})", "container", {u"b", u"a"}, u""},
      {R"({"type":"text","field":"Price"})", "field", {}, u"Price"},
      {R"({"type":"text","field":3})", "field", {}, u""},
      {R"({"type":"text","field":null})", "field", {}, u""},
      {R"({"type":"grid_pagination"})", "plain", {}, u""},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<Item> item = CreateItem(Parse(c.description), u"i", page);
    const auto* container = dynamic_cast<ContainerItem*>(item.get());
    const auto* field = dynamic_cast<FieldItem*>(item.get());
    EXPECT_STREQ(container ? "container" : field ? "field" : "plain", c.kind) << c.description;
    if (container) {
      EXPECT_EQ(container->GetChildIds(), c.children) << c.description;
    }
    if (field) {
      EXPECT_EQ(field->GetFieldName(), c.field) << c.description;
    }
  }
}

TEST(PageBuilderModelTest, ItemKeepsEveryStringMemberAsProperty) {
  Page page;
  const std::shared_ptr<Item> item =
      CreateItem(Parse(R"({"type":"text","field":"Order Date","align":"left","width":120,"bold":true})"), u"i", page);
  EXPECT_EQ(item->GetType(), u"text");
  const TextMap expected{{u"align", u"left"}, {u"field", u"Order Date"}, {u"type", u"text"}};
  EXPECT_EQ(item->GetProperties(), expected);
  EXPECT_EQ(item->GetProperty(u"width"), u"");
}

TEST(PageBuilderModelTest, CellKeepsItemsModelAndPropertiesAsText) {
  const Json form = Parse(R"({"modelId":"simple-grid","grid":[],"cells":{"c1":{
      "items":["second","first"],"model":"m-cell","kind":"field","span":3,"wide":true,
      "none":null,"list":[1,"a"],"map":{"k":2.5}}}})");
  const std::shared_ptr<Form> built = CreateForm(form, u"F");
  const Cell& cell = built->FindCell(u"c1");
  EXPECT_EQ(cell.GetItemIds(), (std::vector<CString>{u"second", u"first"}));
  EXPECT_EQ(cell.GetModelCellName(), u"m-cell");
  const TextMap expected{{u"kind", u"field"}, {u"list", u"[1,\"a\"]"}, {u"map", u"{\"k\":2.5}"},
                         {u"none", u"null"},  {u"span", u"3"},         {u"wide", u"true"}};
  EXPECT_EQ(cell.GetProperties(), expected);
  EXPECT_EQ(cell.GetProperty(u"absent"), u"");
  // A cell the form lacks is the empty cell, the same for every lookup.
  const Cell& missing = built->FindCell(u"nope");
  EXPECT_TRUE(missing.GetItemIds().empty());
  EXPECT_TRUE(missing.GetProperties().empty());
  EXPECT_EQ(&missing, &built->FindCell(u"other"));
}

TEST(PageBuilderModelTest, GridRowsSectionsAndSpans) {
  const Json form = Parse(R"({"modelId":"simple-grid","cells":{},"grid":[
      {"section":"head","cells":[{"cell":"a"},{"cell":"b","colspan":2},{"cell":"c","rowspan":3,"colspan":-1,"x":"y"}]},
      {"cells":[]}]})");
  const std::shared_ptr<Form> built = CreateForm(form, u"F");
  const std::vector<GridRow>& rows = built->GetRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].section, u"head");
  EXPECT_EQ(rows[1].section, u"");
  EXPECT_TRUE(rows[1].cells.empty());
  ASSERT_EQ(rows[0].cells.size(), 3u);
  struct Expected {
    CString id;
    int col;
    int row;
  };
  const Expected expected[] = {{u"a", 1, 1}, {u"b", 2, 1}, {u"c", -1, 3}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[0].cells[i].cellId, expected[i].id);
    EXPECT_EQ(rows[0].cells[i].colSpan, expected[i].col) << i;
    EXPECT_EQ(rows[0].cells[i].rowSpan, expected[i].row) << i;
  }
}

TEST(PageBuilderModelTest, PageTypeFromTypeKey) {
  const std::pair<const char*, int> cases[] = {{"list", 11}, {"add", 9},  {"edit", 10},
                                               {"view", 12}, {"search", 16}, {"List", 0}, {"nothing", 0}};
  for (const auto& [key, type] : cases) {
    const std::shared_ptr<Page> page = CreatePage(PageWith(key, R"({"modelId":"x","cells":{},"grid":[]})"));
    EXPECT_EQ(static_cast<int>(page->GetPageType()), type) << key;
    EXPECT_EQ(page->GetTypeKey(), FromUtf8String(key));
    EXPECT_EQ(page->GetId(), u"p1");
    EXPECT_EQ(page->GetLayoutId(), u"L");
  }
}

TEST(PageBuilderModelTest, FormsAndItemsOrderedByCodeUnits) {
  const Json description = Parse(R"({"type":"list","id":"","layoutId":"","items":{"b":{"type":"t"},"B":{"type":"t"}},
      "forms":{"a-form":{"modelId":"x","cells":{},"grid":[]},"B-form":{"modelId":"x","cells":{},"grid":[]}}})");
  const std::shared_ptr<Page> page = CreatePage(description);
  std::vector<CString> forms, items;
  for (const auto& entry : page->GetForms()) forms.push_back(entry.first);
  for (const auto& entry : page->GetItems()) items.push_back(entry.first);
  EXPECT_EQ(forms, (std::vector<CString>{u"B-form", u"a-form"}));
  EXPECT_EQ(items, (std::vector<CString>{u"B", u"b"}));
}

TEST(PageBuilderModelTest, LayoutRegistry) {
  LoadLayouts(Parse(R"({"model-L1":{"makeup":"two-columns","other":1},"model-L3":{"makeup":"one-column"}})"));
  const auto found = FindLayout(u"model-L1");
  EXPECT_EQ(found->GetMakeupName(), u"two-columns");
  EXPECT_EQ(found->GetId(), u"model-L1");
  EXPECT_EQ(FindLayout(u"model-L3")->GetMakeupName(), u"one-column");
  const auto missing = FindLayout(u"model-L2");
  EXPECT_EQ(missing->GetMakeupName(), u"");
  EXPECT_EQ(missing->GetId(), u"");
  // A lookup adds no entry: the empty layout is shared by every unknown id.
  EXPECT_EQ(missing, FindLayout(u"model-L2"));
  EXPECT_EQ(missing, FindLayout(u"model-L4"));

  // A later registration replaces the entry; a layout handed out earlier stays whole.
  RegisterLayout(Parse(R"({"makeup":"centered"})"), u"model-L1");
  EXPECT_EQ(FindLayout(u"model-L1")->GetMakeupName(), u"centered");
  EXPECT_EQ(found->GetMakeupName(), u"two-columns");
}

TEST(PageBuilderModelTest, ModelRegistryCellsAsArrayOrObject) {
  LoadModels(Parse(R"({"model-M1":{"cells":{"plain":["item1"],"rich":{"items":["item1"],"label":"Name"}}}})"));
  const auto model = FindModel(u"model-M1");
  ASSERT_EQ(model->GetCells().size(), 2u);
  const ModelCell& plain = model->GetCells().at(u"plain");
  const ModelCell& rich = model->GetCells().at(u"rich");
  EXPECT_EQ(plain.itemIds, std::vector<CString>{u"item1"});
  EXPECT_EQ(rich.itemIds, std::vector<CString>{u"item1"});
  EXPECT_TRUE(plain.properties.empty());
  EXPECT_EQ(rich.properties, (TextMap{{u"label", u"Name"}}));
  EXPECT_TRUE(FindModel(u"model-M2")->GetCells().empty());
}

// Every description below breaks the grammar at one place: the page is
// refused with an error that names the place, and nothing is returned.
TEST(PageBuilderModelTest, RefusesMissingKeysAndWrongKinds) {
  const char* form = R"("F":{"modelId":"simple-grid","cells":{},"grid":[]})";
  auto page = [&](std::string body) { return "{" + body + "}"; };
  const std::string ok = R"("type":"list","id":"p","layoutId":"L",)";
  struct Case {
    std::string description;
    std::string place;
    std::string problem;
  };
  const Case cases[] = {
      {"[]", "", "an object is expected, not an array"},
      {R"({"id":"p","layoutId":"L","forms":{},"items":{}})", "/type", "the required key is missing"},
      {R"({"type":11,"id":"p","layoutId":"L","forms":{},"items":{}})", "/type", "a string is expected, not a number"},
      {R"({"type":"list","layoutId":"L","forms":{},"items":{}})", "/id", "the required key is missing"},
      {R"({"type":"list","id":"p","forms":{},"items":{}})", "/layoutId", "the required key is missing"},
      {R"({"type":"list","id":"p","layoutId":null,"forms":{},"items":{}})", "/layoutId",
       "a string is expected, not null"},
      {page(ok + R"("items":{})"), "/forms", "the required key is missing"},
      {page(ok + R"("forms":[],"items":{})"), "/forms", "an object is expected, not an array"},
      {page(ok + R"("forms":{)" + form + "}"), "/items", "the required key is missing"},
      {page(ok + R"("forms":{"F":"grid"},"items":{})"), "/forms/F", "an object is expected, not a string"},
      {page(ok + R"("forms":{"F":{"cells":{},"grid":[]}},"items":{})"), "/forms/F/modelId",
       "the required key is missing"},
      {page(ok + R"("forms":{"F":{"modelId":"x","grid":[]}},"items":{})"), "/forms/F/cells",
       "the required key is missing"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{}}},"items":{})"), "/forms/F/grid",
       "the required key is missing"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{},"grid":{}}},"items":{})"), "/forms/F/grid",
       "an array is expected, not an object"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{},"grid":[{"section":"head"}]}},"items":{})"),
       "/forms/F/grid/0/cells", "the required key is missing"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{},"grid":[{"section":1,"cells":[]}]}},"items":{})"),
       "/forms/F/grid/0/section", "a string is expected, not a number"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{},"grid":[{"cells":[{"cell":"a"},{"cell":"b","colspan":"2"}]}]}},"items":{})"),
       "/forms/F/grid/0/cells/1/colspan", "an integer is expected, not a string"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{},"grid":[{"cells":[{"rowspan":2.5}]}]}},"items":{})"),
       "/forms/F/grid/0/cells/0/rowspan", "an integer is expected, not a fraction"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{},"grid":[{"cells":[{"colspan":4294967298}]}]}},"items":{})"),
       "/forms/F/grid/0/cells/0/colspan", "the integer 4294967298 is out of range"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{},"grid":[{"cells":[{"colspan":-2147483649}]}]}},"items":{})"),
       "/forms/F/grid/0/cells/0/colspan", "the integer -2147483649 is out of range"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{},"grid":[{"cells":[{"cell":7}]}]}},"items":{})"),
       "/forms/F/grid/0/cells/0/cell", "a string is expected, not a number"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{"c/1":{"items":"a"}},"grid":[]}},"items":{})"),
       "/forms/F/cells/c~11/items", "an array is expected, not a string"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{"c":{"items":["a",2]}},"grid":[]}},"items":{})"),
       "/forms/F/cells/c/items/1", "a string is expected, not a number"},
      {page(ok + R"("forms":{"F":{"modelId":"x","cells":{"c":{"model":false}},"grid":[]}},"items":{})"),
       "/forms/F/cells/c/model", "a string is expected, not a boolean"},
      {page(ok + R"("forms":{},"items":{"i":{"field":"Price"}})"), "/items/i/type", "the required key is missing"},
      {page(ok + R"("forms":{},"items":{"i":{"type":"group","items":"a"}})"), "/items/i/items",
       "an array is expected, not a string"},
      {page(ok + R"("forms":{},"items":{"i":{"type":"group","items":[null]}})"), "/items/i/items/0",
       "a string is expected, not null"},
      {page(ok + R"("forms":{},"items":{"i":7})"), "/items/i", "an object is expected, not a number"},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Page> built;
    try {
      built = CreatePage(Json::parse(c.description));
      ADD_FAILURE() << "accepted: " << c.description;
    } catch (const DescriptionError& error) {
      EXPECT_EQ(error.GetPlace(), c.place) << c.description;
      EXPECT_EQ(error.GetProblem(), c.problem) << c.description;
      EXPECT_EQ(std::string(error.what()), c.place.empty() ? c.problem : c.place + ": " + c.problem);
    }
    EXPECT_EQ(built, nullptr);
  }
}

TEST(PageBuilderModelTest, RefusesFaultyLayoutsAndModelsKeepingEarlierEntries) {
  struct Case {
    void (*load)(const Json&);
    const char* description;
    const char* place;
    const char* problem;
  };
  const Case cases[] = {
      {LoadLayouts, R"({"bad-a":{"makeup":"one-column"},"bad-b":{}})", "/bad-b/makeup", "the required key is missing"},
      {LoadLayouts, R"({"bad-a":{"makeup":"one-column"},"bad-b":{"makeup":["x"]}})", "/bad-b/makeup",
       "a string is expected, not an array"},
      {LoadLayouts, R"({"bad-a":{"makeup":"one-column"},"bad-b":"x"})", "/bad-b", "an object is expected, not a string"},
      {LoadLayouts, R"(["bad-a"])", "", "an object is expected, not an array"},
      {LoadModels, R"({"bad-a":{"cells":{}},"bad-b":{"cells":[]}})", "/bad-b/cells", "an object is expected, not an array"},
      {LoadModels, R"({"bad-a":{"cells":{}},"bad-b":{}})", "/bad-b/cells", "the required key is missing"},
      {LoadModels, R"({"bad-a":{"cells":{}},"bad-b":{"cells":{"c":["x",1]}}})", "/bad-b/cells/c/1",
       "a string is expected, not a number"},
      {LoadModels, R"({"bad-a":{"cells":{}},"bad-b":{"cells":{"c":{"label":1}}}})", "/bad-b/cells/c/label",
       "a string is expected, not a number"},
      {LoadModels, R"({"bad-a":{"cells":{}},"bad-b":{"cells":{"c":3}}})", "/bad-b/cells/c",
       "an object is expected, not a number"},
  };
  for (const Case& c : cases) {
    try {
      c.load(Json::parse(c.description));
      ADD_FAILURE() << "accepted: " << c.description;
    } catch (const DescriptionError& error) {
      EXPECT_EQ(error.GetPlace(), c.place) << c.description;
      EXPECT_EQ(error.GetProblem(), c.problem) << c.description;
    }
  }
  EXPECT_EQ(FindLayout(u"bad-a")->GetMakeupName(), u"one-column");
  EXPECT_EQ(FindLayout(u"bad-b")->GetId(), u"");
  EXPECT_TRUE(FindModel(u"bad-b")->GetCells().empty());
}

// A cell property nested far too deep to write as text is refused, where
// writing it would run out of stack.
TEST(PageBuilderModelTest, RefusesPropertyNestedTooDeep) {
  const int depth = 200000;
  std::string nested = std::string(depth, '[') + std::string(depth, ']');
  const std::string text = R"({"modelId":"x","grid":[],"cells":{"c":{"deep":)" + nested + "}}}";
  try {
    CreateForm(Json::parse(text), u"F");
    ADD_FAILURE() << "accepted";
  } catch (const DescriptionError& error) {
    EXPECT_EQ(error.GetPlace(), "/cells/c/deep");
  }
  // Up to the limit the value is kept as its text.
  const int kept = kMaxTextDepth;
  const std::string shallow = R"({"modelId":"x","grid":[],"cells":{"c":{"deep":)" + std::string(kept, '[') +
                              std::string(kept, ']') + "}}}";
  EXPECT_EQ(CreateForm(Json::parse(shallow), u"F")->FindCell(u"c").GetProperty(u"deep").GetLength(), 2 * kept);
}

}  // namespace
}  // namespace pageBuilder
