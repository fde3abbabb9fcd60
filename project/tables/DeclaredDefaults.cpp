// Declared defaults of missing settings.
#include "project/tables/DeclaredDefaults.h"

#include "foundation/text/IntegerText.h"
#include "project/properties/PropertyContainer.h"

namespace project {

CString DeclaredDefaultText(const ClassTag& tag, const PropertyName& name) {
  const PropertyDescriptor* d = GetRegisteredProperties(tag).Find(name);
  // A computed default differs from one read to the next: it is only ever
  // written, never read in place of a value.
  if (!d || d->exported || d->makeDefault) return CString();
  return FromUtf8String(d->defaultValue);
}

namespace {

// The text of the setting's element, or the declared default when missing.
std::string Utf8OrDefault(pugi::xml_node element, const ClassTag& tag, const PropertyName& name) {
  return element ? std::string(element.child_value()) : ToUtf8String(DeclaredDefaultText(tag, name));
}

}  // namespace

CString TextOrDefault(pugi::xml_node element, const ClassTag& tag, const PropertyName& name) {
  return element ? FromUtf8String(element.child_value()) : DeclaredDefaultText(tag, name);
}

bool FlagOrDefault(pugi::xml_node element, const ClassTag& tag, const PropertyName& name) {
  std::string text = Utf8OrDefault(element, tag, name);
  return !(text.empty() || text[0] == '0' || text[0] == 'f');
}

int IntOrDefault(pugi::xml_node element, const ClassTag& tag, const PropertyName& name) {
  return ReadLeadingInt(Utf8OrDefault(element, tag, name));
}

}  // namespace project
