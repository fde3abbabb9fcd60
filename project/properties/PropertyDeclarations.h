// The declaration calls of persistent classes. A class lists its properties in
// one static function, run once per process under the registration lock:
//
//   void TableLike::DeclareProperties() {
//     DeclareKeyNoCase(kName);
//     DeclareValue(kRows, u"15");
//     DeclareKeyedList<Column, true>(kColumns, Column::kName);
//   }
//
// and its constructor calls EnsurePropertiesRegistered with it before
// InitDefaults. Each call stores one descriptor while the class registers and
// does nothing otherwise. The list and sub-item forms are in PropertyVector.h.
#pragma once

#include "platform/CString.h"
#include "project/properties/PropertyName.h"
#include "project/properties/PropertyRegistry.h"

namespace project {

// Kind 0: a text, number, flag or path, with its default text.
void DeclareValue(const PropertyName& name, const CString& defaultValue = CString());
void DeclareIntValue(const PropertyName& name, int defaultValue);
// Kind 1 and 2: the item's key in lists comparing exactly or ignoring case.
void DeclareKey(const PropertyName& name, const CString& defaultValue = CString());
void DeclareKeyNoCase(const PropertyName& name, const CString& defaultValue = CString());
// Kind 3.
void DeclareMultilanguage(const PropertyName& name, const CString& defaultValue = CString());
// Kind 7 and 8.
void DeclareStringArray(const PropertyName& name);
void DeclareStringSet(const PropertyName& name);
// A list of texts kept as the class's own list kind (the language names).
void DeclareTextList(const PropertyName& name);
// A value that gets no default and is listed by GetPropertyValues under its
// external name; copied like nothing else.
void DeclareExported(const PropertyName& name);

}  // namespace project
