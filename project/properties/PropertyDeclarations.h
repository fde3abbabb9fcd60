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

// Kind 0: a text, number, flag or path, with its default text; flags such as
// kSecretProperty mark it further.
void DeclareValue(const PropertyName& name, const CString& defaultValue = CString(), unsigned flags = 0);
void DeclareIntValue(const PropertyName& name, int defaultValue);
// Kind 1 and 2: the item's key in lists comparing exactly or ignoring case.
void DeclareKey(const PropertyName& name, const CString& defaultValue = CString());
void DeclareKeyNoCase(const PropertyName& name, const CString& defaultValue = CString());
// Kind 3.
void DeclareMultilanguage(const PropertyName& name, const CString& defaultValue = CString());
// Kind 7 and 8.
void DeclareStringArray(const PropertyName& name);
void DeclareStringSet(const PropertyName& name);
// A list of texts kept as the class's own list kind (the language names);
// its item class is the text item, whose tag is the empty text.
void DeclareTextList(const PropertyName& name);
extern const ClassTag kTextItemClassTag;
// Kind 0, 1, 2 or 3 with a default computed each time it is written.
void DeclareComputed(const PropertyName& name, PropertyKind kind, PropertyDefaultMaker makeDefault,
                     unsigned flags = 0);
// A virtual value: it gets no default, is never completed and is listed by
// GetPropertyValues under its external name; it has no copy hook. The
// default is kept for those who show it.
void DeclareVirtual(const PropertyName& name, const CString& defaultValue);
void DeclareExported(const PropertyName& name);

}  // namespace project
