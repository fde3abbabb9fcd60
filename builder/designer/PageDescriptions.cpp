// Page descriptions of the in-process designer and their rendering.
#include "builder/designer/PageDescriptions.h"

#include <mutex>

#include "foundation/vocabulary/Identifiers.h"
#include "layouts/pagebuilder/PageBuilder.h"

using json = nlohmann::json;

namespace designerServer {
namespace {

// The layouts our descriptions name, and the makeups they stand on.
const char* const kGridLayout = "designer-grid";
const char* const kRecordLayout = "designer-record";

void RegisterLayoutsOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    pageBuilder::LoadLayouts(json{{kGridLayout, {{"makeup", "one-column"}}}, {kRecordLayout, {{"makeup", "centered"}}}});
  });
}

bool IsGridType(int type) {
  switch (type) {
    case 11: case 17: case 18: case 19: case 22: case 23: case 35: case 36:
      return true;
    default:
      return false;
  }
}

// Types that show one record's fields when they have any.
bool IsRecordType(int type) {
  switch (type) {
    case 3: case 9: case 10: case 12: case 16: case 24: case 32: case 33:
      return true;
    default:
      return false;
  }
}

// The page builder writes field items itself for these types only; others get
// the same tag as a plain item.
bool BuilderKnowsFields(int type) { return type == 9 || type == 10 || type == 11 || type == 12 || type == 16; }

bool ShowsEditControls(project::PageType type) {
  return project::IsEditPageCategory(type) || type == 32 || type == 33;
}

json Cell(std::initializer_list<std::string> items) {
  json cell = json::object();
  cell["items"] = json::array();
  for (const std::string& item : items) cell["items"].push_back(item);
  return cell;
}

json Row(std::initializer_list<json> cells, const char* section = nullptr) {
  json row = json::object();
  if (section) row["section"] = section;
  row["cells"] = json::array();
  for (const json& cell : cells) row["cells"].push_back(cell);
  return row;
}

json GridCell(const std::string& id, int colspan = 1) {
  json cell = {{"cell", id}};
  if (colspan > 1) cell["colspan"] = colspan;
  return cell;
}

json EmptyForm() { return {{"modelId", "simple-grid"}, {"cells", json::object()}, {"grid", json::array()}}; }

}  // namespace

PageShape ShapeOf(project::PageType type, bool hasFields) {
  if (IsGridType(type)) return PageShape::Grid;
  if (IsRecordType(type) && hasFields) return PageShape::Record;
  return PageShape::Block;
}

bool NeedsFields(project::PageType type) {
  return IsGridType(type) || type == 9 || type == 10 || type == 12 || type == 16;
}

json MakePageDescription(const std::string& typeKey, const std::string& pageId,
                         const std::vector<std::string>& fields) {
  const project::PageType type = project::PageKeyToPageType(FromUtf8String(typeKey));
  const PageShape shape = ShapeOf(type, !fields.empty());
  json items = json::object();
  json forms = json::object();
  items["title"] = {{"type", "page_title"}};

  // A label and a value (or edit control) item per field, by position, so two
  // fields whose identifiers meet still get items of their own.
  const std::string valueSuffix = ShowsEditControls(type) ? "_editcontrol" : "_value";
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string name = ToUtf8String(ToIdentifier(FromUtf8String(fields[i])));
    const std::string n = std::to_string(i);
    items["label" + n] = {{"type", name + "_label"}};
    if (BuilderKnowsFields(type)) {
      items["value" + n] = {{"type", "field"}, {"field", name}};
    } else {
      items["value" + n] = {{"type", name + valueSuffix}};
    }
  }

  std::string layout = kRecordLayout;
  if (shape == PageShape::Grid) {
    layout = kGridLayout;
    const bool list = type == 11;
    json above = {{"modelId", "simple-grid"}, {"cells", {{"title", Cell({"title"})}}}};
    if (list) {
      items["search"] = {{"type", "search_panel"}};
      above["cells"]["search"] = Cell({"search"});
      above["grid"] = json::array({Row({GridCell("title"), GridCell("search")})});
    } else {
      above["grid"] = json::array({Row({GridCell("title")})});
    }
    forms["above-grid"] = above;

    json grid = {{"modelId", "horizontal-grid"}, {"cells", json::object()}};
    json head = Row({}, "head");
    json body = Row({}, "body");
    for (size_t i = 0; i < fields.size(); ++i) {
      const std::string n = std::to_string(i);
      const std::string name = ToUtf8String(ToIdentifier(FromUtf8String(fields[i])));
      grid["cells"]["head" + n] = {{"column-name", "field"}, {"field", name}, {"items", {"label" + n}}};
      grid["cells"]["cell" + n] = {{"column-name", "field"}, {"field", name}, {"items", {"value" + n}}};
      head["cells"].push_back(GridCell("head" + n));
      body["cells"].push_back(GridCell("cell" + n));
    }
    grid["grid"] = json::array({head, body});
    forms["grid"] = grid;

    json below = EmptyForm();
    if (list) {
      items["pagination"] = {{"type", "pagination"}};
      below["cells"]["pages"] = Cell({"pagination"});
      below["grid"].push_back(Row({GridCell("pages")}));
    }
    forms["below-grid"] = below;
  } else {
    json form = {{"modelId", "simple-grid"}, {"cells", {{"title", Cell({"title"})}}}};
    form["grid"] = json::array({Row({GridCell("title", 2)})});
    if (shape == PageShape::Record) {
      for (size_t i = 0; i < fields.size(); ++i) {
        const std::string n = std::to_string(i);
        form["cells"]["label" + n] = Cell({"label" + n});
        form["cells"]["value" + n] = Cell({"value" + n});
        form["grid"].push_back(Row({GridCell("label" + n), GridCell("value" + n)}));
      }
    } else {
      // The page's runtime fills the block: the login form, the menu, a chart.
      items["block"] = {{"type", typeKey + "_block"}};
      form["cells"]["block"] = Cell({"block"});
      form["grid"].push_back(Row({GridCell("block", 2)}));
    }
    forms["form"] = form;
    json below = EmptyForm();
    if (shape == PageShape::Record) {
      items["buttons"] = {{"type", "page_buttons"}};
      below["cells"]["buttons"] = Cell({"buttons"});
      below["grid"].push_back(Row({GridCell("buttons")}));
    }
    forms["below-form"] = below;
  }
  return {{"type", typeKey}, {"id", pageId}, {"layoutId", layout}, {"forms", forms}, {"items", items}};
}

CString RenderPageDescription(const json& description) {
  RegisterLayoutsOnce();
  try {
    return pageBuilder::CreatePage(description)->GetHTML().html;
  } catch (const std::exception&) {
    return CString();
  }
}

CString InsertCustomCss(const CString& html, const CString& css) {
  if (css.IsEmpty()) return html;
  const CString style = u"\r\n<style id='customCSS'>\r\n" + css + u"\r\n</style>\r\n";
  const int head = html.Find(u"</head>");
  return head < 0 ? style + html : html.Left(head) + style + html.Mid(head);
}

}  // namespace designerServer
