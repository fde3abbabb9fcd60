// The page builder: a JSON page description (its layout, forms, grid and
// items) read into a page that writes itself as the HTML template of one page
// over the makeup its layout names.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "layouts/pagebuilder/DescriptionReading.h"
#include "layouts/pagebuilder/PageBuilderRegistry.h"
#include "platform/CString.h"
#include "project/tables/PageTypes.h"

namespace pageBuilder {

using project::PageType;

// What every writer returns: the markup and the text gathered beside it.
struct Fragment {
  CString html;
  CString extra;

  friend bool operator==(const Fragment&, const Fragment&) = default;
};

class Page;

// One item of the page, written as the template variable its type names.
class Item {
 public:
  virtual ~Item() = default;

  virtual Fragment GetHTML(const Page& page) const;
  // Every string member becomes a property; members of other kinds are skipped.
  virtual void Load(const Json& description, const Page& page);

  const CString& GetType() const { return m_type; }
  void SetType(const CString& type) { m_type = type; }
  const TextMap& GetProperties() const { return m_properties; }
  // Empty when the item has no such property.
  CString GetProperty(const CString& name) const;

 protected:
  CString m_type;
  TextMap m_properties;
};

// An item that groups others; it writes itself as a plain item.
class ContainerItem : public Item {
 public:
  void Load(const Json& description, const Page& page) override;
  const std::vector<CString>& GetChildIds() const { return m_childIds; }

 private:
  std::vector<CString> m_childIds;
};

// An item that shows or edits one field, written by the page's type.
class FieldItem : public Item {
 public:
  Fragment GetHTML(const Page& page) const override;
  void Load(const Json& description, const Page& page) override;
  const CString& GetFieldName() const { return m_fieldName; }

 private:
  CString m_fieldName;
};

// A cell of a form, referred to from the grid by its id.
class Cell {
 public:
  void Load(const Json& description);

  const std::vector<CString>& GetItemIds() const { return m_itemIds; }
  const CString& GetModelCellName() const { return m_modelCellName; }
  const TextMap& GetProperties() const { return m_properties; }
  CString GetProperty(const CString& name) const;

 private:
  std::vector<CString> m_itemIds;
  CString m_modelCellName;
  TextMap m_properties;
};

struct GridCell {
  CString cellId;
  std::int32_t colSpan = 1;
  std::int32_t rowSpan = 1;
};

struct GridRow {
  CString section;
  std::vector<GridCell> cells;
};

// One form of the page, written as one HTML table. The kinds of form change
// their markup by overriding the section and cell writers.
class Form {
 public:
  virtual ~Form() = default;

  // The table; the location is the form's id.
  virtual Fragment GetHTML(const Page& page, const CString& location) const;
  virtual void Load(const Json& description, const CString& formId);
  virtual CString OpenSection(const CString& section) const;
  virtual CString CloseSection(const CString& section) const;
  virtual Fragment GetCellHTML(const GridRow& row, const GridCell& gridCell, const Page& page) const;
  // The template block wrapped round a cell; empty for none.
  virtual CString GetCellBlock(const CString& section, const GridCell& gridCell, const Page& page) const;

  // The cell of that id, or an empty cell when the form has none.
  const Cell& FindCell(const CString& cellId) const;
  const std::vector<GridRow>& GetRows() const { return m_rows; }
  const std::map<CString, Cell>& GetCells() const { return m_cells; }

 protected:
  // The " colspan" and " rowspan" attributes of spans above 1.
  static void AppendSpans(const GridCell& gridCell, CString& html);
  // The items of the cell, each rendered by the page.
  static void AppendItems(const Cell& cell, const Page& page, Fragment& out);

 private:
  std::vector<GridRow> m_rows;
  std::map<CString, Cell> m_cells;
};

// "simple-grid" and "simple-vertical-grid": read and written as a plain form.
class SimpleGridForm : public Form {};

// "horizontal-grid": a list grid whose sections are the template blocks of
// the header, of each record and of the totals.
class HorizontalGridForm : public Form {
 public:
  CString OpenSection(const CString& section) const override;
  CString CloseSection(const CString& section) const override;
  Fragment GetCellHTML(const GridRow& row, const GridCell& gridCell, const Page& page) const override;
  // The column block a cell belongs to. The cells are written without it.
  CString GetCellBlock(const CString& section, const GridCell& gridCell, const Page& page) const override;
  virtual CString GetSectionBlock(const CString& section) const;
};

class Page {
 public:
  virtual ~Page() = default;

  // The page template: the makeup with each form's table in place of its
  // location marker. Never fails: any failure gives an empty fragment.
  virtual Fragment GetHTML() const;
  // Empty for an id the page does not hold.
  virtual Fragment RenderItem(const CString& itemId) const;
  virtual void Load(const Json& description);

  // The text of the makeup file the page's layout names; empty when the
  // layout is unknown or the file cannot be read.
  CString GetMakeup() const;
  std::shared_ptr<const Layout> GetLayout() const { return FindLayout(m_layoutId); }
  PageType GetPageType() const { return m_pageType; }

  const CString& GetTypeKey() const { return m_typeKey; }
  const CString& GetId() const { return m_id; }
  const CString& GetLayoutId() const { return m_layoutId; }
  const std::map<CString, std::shared_ptr<Form>>& GetForms() const { return m_forms; }
  const std::map<CString, std::shared_ptr<Item>>& GetItems() const { return m_items; }

 private:
  std::map<CString, std::shared_ptr<Item>> m_items;
  std::map<CString, std::shared_ptr<Form>> m_forms;
  CString m_layoutId;
  CString m_typeKey;
  CString m_id;
  PageType m_pageType = 0;
};

// Builds a page from its description. A description with a value of the
// wrong kind or without a required key raises DescriptionError and gives no
// page.
std::shared_ptr<Page> CreatePage(const Json& description);
// The form of the kind "modelId" names, loaded.
std::shared_ptr<Form> CreateForm(const Json& description, const CString& formId);
// A container, field or plain item as the description calls for, loaded.
std::shared_ptr<Item> CreateItem(const Json& description, const CString& itemId, const Page& page);

}  // namespace pageBuilder
