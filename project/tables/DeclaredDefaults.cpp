// Declared defaults of missing settings.
#include "project/tables/DeclaredDefaults.h"

namespace project {

CString DeclaredDefaultText(const ClassTag& tag, const PropertyName& name) {
  const PropertyDescriptor* d = GetRegisteredProperties(tag).Find(name);
  // A computed default differs from one read to the next: it is only ever
  // written, never read in place of a value.
  if (!d || d->exported || d->makeDefault) return CString();
  return FromUtf8String(d->defaultValue);
}

}  // namespace project
