// Reading a page description into the page builder's model.
#include "layouts/pagebuilder/PageBuilder.h"

#include <string>
#include <utility>

namespace pageBuilder {

namespace {

GridCell ReadGridCell(const Json& description) {
  ReadObject(description);
  GridCell gridCell;
  for (auto member = description.begin(); member != description.end(); ++member) {
    const std::string& key = member.key();
    const Json& value = member.value();
    if (key == "cell") {
      gridCell.cellId = WithinMember(key, [&] { return ReadString(value); });
    } else if (key == "colspan") {
      gridCell.colSpan = WithinMember(key, [&] { return ReadInt32(value); });
    } else if (key == "rowspan") {
      gridCell.rowSpan = WithinMember(key, [&] { return ReadInt32(value); });
    }
  }
  return gridCell;
}

GridRow ReadGridRow(const Json& description) {
  ReadObject(description);
  GridRow row;
  if (Find(description, "section")) row.section = RequireString(description, "section");
  const Json& cells = RequireArray(description, "cells");
  row.cells.reserve(cells.size());
  WithinMember("cells", [&] { ForEachElement(cells, [&](const Json& cell) { row.cells.push_back(ReadGridCell(cell)); }); });
  return row;
}

const Cell& EmptyCell() {
  static const Cell empty;
  return empty;
}

}  // namespace

// --- Items -----------------------------------------------------------------

CString Item::GetProperty(const CString& name) const {
  const auto it = m_properties.find(name);
  return it == m_properties.end() ? CString() : it->second;
}

void Item::Load(const Json& description, const Page& /*page*/) {
  for (auto member = description.begin(); member != description.end(); ++member) {
    const std::string& key = member.key();
    const Json& value = member.value();
    if (value.is_string()) m_properties[KeyText(key)] = ReadString(value);
  }
}

void ContainerItem::Load(const Json& description, const Page& page) {
  Item::Load(description, page);
  // A search or filter panel is a container even without children.
  if (const Json* items = Find(description, "items")) {
    m_childIds = WithinMember("items", [&] { return ReadStringArray(*items); });
  }
}

void FieldItem::Load(const Json& description, const Page& page) {
  Item::Load(description, page);
  m_fieldName = GetProperty(u"field");
}

std::shared_ptr<Item> CreateItem(const Json& description, const CString& /*itemId*/, const Page& page) {
  ReadObject(description);
  const CString type = RequireString(description, "type");
  std::shared_ptr<Item> item;
  if (Find(description, "items") || type == u"search_panel" || type == u"filter_panel") {
    item = std::make_shared<ContainerItem>();
  } else if (Find(description, "field")) {
    item = std::make_shared<FieldItem>();
  } else {
    item = std::make_shared<Item>();
  }
  item->SetType(type);
  item->Load(description, page);
  return item;
}

// --- Cells and forms -------------------------------------------------------

void Cell::Load(const Json& description) {
  ReadObject(description);
  for (auto member = description.begin(); member != description.end(); ++member) {
    const std::string& key = member.key();
    const Json& value = member.value();
    WithinMember(key, [&] {
      if (key == "model") {
        m_modelCellName = ReadString(value);
      } else if (key == "items") {
        for (CString& id : ReadStringArray(value)) m_itemIds.push_back(std::move(id));
      } else {
        m_properties[KeyText(key)] = ValueText(value);
      }
    });
  }
}

CString Cell::GetProperty(const CString& name) const {
  const auto it = m_properties.find(name);
  return it == m_properties.end() ? CString() : it->second;
}

void Form::Load(const Json& description, const CString& /*formId*/) {
  ReadObject(description);
  RequireString(description, "modelId");
  const Json& cells = RequireObject(description, "cells");
  WithinMember("cells", [&] {
    ForEachMember(cells, [&](const std::string& key, const Json& value) {
      Cell cell;
      cell.Load(value);
      m_cells[KeyText(key)] = std::move(cell);
    });
  });
  const Json& grid = RequireArray(description, "grid");
  m_rows.reserve(grid.size());
  WithinMember("grid", [&] { ForEachElement(grid, [&](const Json& row) { m_rows.push_back(ReadGridRow(row)); }); });
}

const Cell& Form::FindCell(const CString& cellId) const {
  const auto it = m_cells.find(cellId);
  return it == m_cells.end() ? EmptyCell() : it->second;
}

std::shared_ptr<Form> CreateForm(const Json& description, const CString& formId) {
  ReadObject(description);
  const CString modelId = RequireString(description, "modelId");
  std::shared_ptr<Form> form;
  if (modelId == u"simple-grid" || modelId == u"simple-vertical-grid") {
    form = std::make_shared<SimpleGridForm>();
  } else if (modelId == u"horizontal-grid") {
    form = std::make_shared<HorizontalGridForm>();
  } else {
    form = std::make_shared<Form>();
  }
  form->Load(description, formId);
  return form;
}

// --- The page --------------------------------------------------------------

void Page::Load(const Json& description) {
  ReadObject(description);
  m_typeKey = RequireString(description, "type");
  m_pageType = project::PageKeyToPageType(m_typeKey);
  m_id = RequireString(description, "id");
  m_layoutId = RequireString(description, "layoutId");
  const Json& forms = RequireObject(description, "forms");
  WithinMember("forms", [&] {
    ForEachMember(forms, [&](const std::string& key, const Json& value) {
      const CString id = KeyText(key);
      m_forms[id] = CreateForm(value, id);
    });
  });
  const Json& items = RequireObject(description, "items");
  WithinMember("items", [&] {
    ForEachMember(items, [&](const std::string& key, const Json& value) {
      const CString id = KeyText(key);
      m_items[id] = CreateItem(value, id, *this);
    });
  });
}

std::shared_ptr<Page> CreatePage(const Json& description) {
  ReadObject(description);
  RequireString(description, "type");
  auto page = std::make_shared<Page>();
  page->Load(description);
  return page;
}

}  // namespace pageBuilder
