// The page descriptions the in-process designer makes for a page of a given
// type and field list, and their rendering over the template library's
// makeups into a page template.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "project/tables/PageTypes.h"

namespace designerServer {

// How a page of a type is laid out.
enum class PageShape {
  Grid,    // a table of records: one column per field, one row per record
  Record,  // one record: a label and a value or an edit control per field
  Block,   // no fields: one block the page's runtime fills
};

// The shape of a page of the type; a page that may show fields but has none
// is a block.
PageShape ShapeOf(project::PageType type, bool hasFields);

// True when a page of the type is nothing without fields.
bool NeedsFields(project::PageType type);

// The page builder's description of one page. `fields` are the page's fields
// in the order shown; their names reach the template only as identifiers.
nlohmann::json MakePageDescription(const std::string& typeKey, const std::string& pageId,
                                   const std::vector<std::string>& fields);

// The template of a description over the makeups of the installation's
// template library; the layouts descriptions name are registered on first use.
// Empty when the makeup is missing or the description cannot be read.
CString RenderPageDescription(const nlohmann::json& description);

// The page with its own CSS in a style block before the first "</head>", or
// at the very start when it has none; unchanged when the CSS is empty.
CString InsertCustomCss(const CString& html, const CString& css);

}  // namespace designerServer
