// Writing a built page as its HTML template: the makeup of its layout with a
// table for every form, the forms' cells holding the template variables of
// their items.
#include <string>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"
#include "foundation/paths/PathValues.h"
#include "foundation/vocabulary/Identifiers.h"
#include "layouts/pagebuilder/MakeupLocations.h"
#include "layouts/pagebuilder/PageBuilder.h"

namespace pageBuilder {

namespace {

CString Decimal(std::int32_t value) { return FromUtf8String(std::to_string(value)); }

// A makeup is a file of the makeups folder: a name that would lead out of it
// reads nothing.
bool IsPlainFileName(const CString& name) {
  return name.view().find_first_of(std::u16string_view(u"/\\\0", 3)) == std::u16string_view::npos;
}

}  // namespace

// --- Items -----------------------------------------------------------------

Fragment Item::GetHTML(const Page& /*page*/) const { return {u"{$" + m_type + u"}", CString()}; }

Fragment FieldItem::GetHTML(const Page& page) const {
  switch (static_cast<int>(page.GetPageType())) {
    case 9:   // add
    case 10:  // edit
    case 16:  // search
      return {u"{$" + m_fieldName + u"_editcontrol}", CString()};
    case 11:  // list
    case 12:  // view
      return {u"{$" + m_fieldName + u"_value}", CString()};
    default:
      return {};
  }
}

// --- Forms -----------------------------------------------------------------

Fragment Form::GetHTML(const Page& page, const CString& location) const {
  Fragment result;
  CString& html = result.html;
  html = u"\n<table class=\"r-form\" data-location=\"" + location + u"\">";
  CString current;
  bool first = true;
  for (const GridRow& row : m_rows) {
    if (first || row.section != current) {
      if (!first) html += CloseSection(current);
      html += OpenSection(row.section);
      current = row.section;
    }
    first = false;
    html += u"\n<tr>";
    for (const GridCell& gridCell : row.cells) {
      const Fragment cell = GetCellHTML(row, gridCell, page);
      html += cell.html;
      result.extra += cell.extra;
    }
    html += u"\n</tr>";
  }
  if (!m_rows.empty()) html += CloseSection(current);
  html += u"\n</table>";
  return result;
}

CString Form::OpenSection(const CString& section) const {
  if (section.IsEmpty() || section == u"body") return u"\n<tbody>";
  if (section == u"head") return u"\n<thead>";
  if (section == u"foot") return u"\n<tfoot>";
  return u"\n<tbody data-section=\"" + section + u"\">";
}

CString Form::CloseSection(const CString& section) const {
  if (section == u"head") return u"\n</thead>";
  if (section == u"foot") return u"\n</tfoot>";
  return u"\n</tbody>";
}

CString Form::GetCellBlock(const CString& /*section*/, const GridCell& /*gridCell*/, const Page& /*page*/) const {
  return CString();
}

void Form::AppendSpans(const GridCell& gridCell, CString& html) {
  if (gridCell.colSpan > 1) html += u" colspan=\"" + Decimal(gridCell.colSpan) + u"\"";
  if (gridCell.rowSpan > 1) html += u" rowspan=\"" + Decimal(gridCell.rowSpan) + u"\"";
}

void Form::AppendItems(const Cell& cell, const Page& page, Fragment& out) {
  for (const CString& itemId : cell.GetItemIds()) {
    const Fragment item = page.RenderItem(itemId);
    out.html += item.html;
    out.extra += item.extra;
  }
}

Fragment Form::GetCellHTML(const GridRow& row, const GridCell& gridCell, const Page& page) const {
  Fragment result;
  const CString block = GetCellBlock(row.section, gridCell, page);
  if (!block.IsEmpty()) result.html += u"\n{BEGIN " + block + u"}";
  result.html += u"\n<td";
  AppendSpans(gridCell, result.html);
  result.html += u" data-cellid=\"" + gridCell.cellId + u"\">";
  AppendItems(FindCell(gridCell.cellId), page, result);
  result.html += u"\n</td>";
  if (!block.IsEmpty()) result.html += u"\n{END " + block + u"}";
  return result;
}

CString HorizontalGridForm::GetSectionBlock(const CString& section) const {
  if (section == u"head") return u"grid_header";
  if (section == u"foot") return u"totals_row";
  return u"grid_row";
}

CString HorizontalGridForm::OpenSection(const CString& section) const {
  return Form::OpenSection(section) + u"\n{BEGIN " + GetSectionBlock(section) + u"}";
}

CString HorizontalGridForm::CloseSection(const CString& section) const {
  return u"\n{END " + GetSectionBlock(section) + u"}" + Form::CloseSection(section);
}

Fragment HorizontalGridForm::GetCellHTML(const GridRow& /*row*/, const GridCell& gridCell, const Page& page) const {
  Fragment result;
  const Cell& cell = FindCell(gridCell.cellId);
  result.html = u"\n<td";
  AppendSpans(gridCell, result.html);
  result.html += u" data-cellid=\"" + gridCell.cellId + u"\"";
  if (cell.GetProperty(u"column-name") == u"field") {
    result.html += u" data-field=\"" + ToIdentifier(cell.GetProperty(u"field")) + u"\"";
  }
  result.html += u">";
  AppendItems(cell, page, result);
  result.html += u"\n</td>";
  return result;
}

CString HorizontalGridForm::GetCellBlock(const CString& section, const GridCell& gridCell,
                                         const Page& /*page*/) const {
  const Cell& cell = FindCell(gridCell.cellId);
  const CString column = cell.GetProperty(u"column-name");
  if (column == u"field") {
    const CString field = cell.GetProperty(u"field");
    if (field.IsEmpty()) return CString();
    if (section == u"head") return ToIdentifier(field) + u"_fieldheadercolumn";
    if (section == u"body") return ToIdentifier(field) + u"_fieldcolumn";
    if (section == u"foot") return ToIdentifier(field) + u"_fieldfootercolumn";
    return CString();
  }
  static const std::pair<const char16_t*, const char16_t*> kColumns[] = {
      {u"list-icons", u"listIcons_column"}, {u"edit", u"edit_column"},     {u"view", u"view_column"},
      {u"inline-edit", u"inlineedit_column"}, {u"copy", u"copy_column"}, {u"checkbox", u"checkbox_column"},
      {u"details", u"dtable_column"}};
  for (const auto& [name, block] : kColumns) {
    if (column == name) return block;
  }
  return CString();
}

// --- The page --------------------------------------------------------------

CString Page::GetMakeup() const {
  const CString name = GetLayout()->GetMakeupName();
  if (!IsPlainFileName(name)) return CString();
  const AbsolutePath path =
      AbsolutePath(GetInstallationPath()) + RelativePath(u"templates/makeups") + RelativePath(name + u".htm");
  CString text;
  if (!ReadTextFile(path, text, CP_UTF8)) return CString();
  return text;
}

Fragment Page::RenderItem(const CString& itemId) const {
  const auto it = m_items.find(itemId);
  if (it == m_items.end()) return {};
  return it->second->GetHTML(*this);
}

Fragment Page::GetHTML() const {
  try {
    std::vector<LocatedForm> forms;
    forms.reserve(m_forms.size());
    for (const auto& [id, form] : m_forms) {
      forms.push_back({id, [this, &id = id, &form = form] { return form->GetHTML(*this, id); }});
    }
    return FillLocations(GetMakeup(), forms);
  } catch (...) {
    // A page template is written whole or not at all.
    return {};
  }
}

}  // namespace pageBuilder
