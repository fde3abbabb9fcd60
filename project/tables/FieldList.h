// Operations on a table's field list beyond those of every keyed list: a
// named field inserted at a position, and the fields put in a given order.
#pragma once

#include <vector>

#include "project/tables/Field.h"

using FieldList = project::IndexedPropertyVector<CField, true>;

// A new field before the item at that position (at the end when the position
// is past the last item), named through the key setter so that the list
// finds it; its element is filled with the field's defaults.
FieldList::Iterator InsertNamedField(FieldList& fields, int position, const CString& name);

// Moves the fields into the order of the names when the names are as many
// as the fields and name each of them once; otherwise changes nothing. True
// when the list was reordered.
bool ReorderFieldsByNames(FieldList& fields, const std::vector<CString>& names);
