// Putting form tables into a makeup: each form's table takes the place of
// the first occurrence of the form's location marker, the forms taken in
// ascending order of their ids, each searching the text as the forms before
// it left it.
#pragma once

#include <functional>
#include <vector>

#include "layouts/pagebuilder/PageBuilder.h"

namespace pageBuilder {

// "<!--%%" + form id + "%%-->", whatever the id's length.
CString LocationMarker(const CString& formId);

struct LocatedForm {
  CString id;
  // The form's table; called at most once, and only when the marker is found.
  std::function<Fragment()> render;
};

// The makeup with the tables in place, and the forms' extra texts in form
// order. The forms come in ascending order of their ids. Takes time in
// proportion to the makeup and the tables, unless form ids or tables hold
// text that looks like a marker: then it falls back on FillLocationsInTurn.
Fragment FillLocations(const CString& makeup, const std::vector<LocatedForm>& forms);

// The same result, found one form after another by searching the whole text
// again for each: the plain reading of the rule, kept to check the other
// against.
Fragment FillLocationsInTurn(const CString& makeup, const std::vector<LocatedForm>& forms);

}  // namespace pageBuilder
