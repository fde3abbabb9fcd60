// The declaration calls of the scalar, text and multilanguage kinds.
#include "project/properties/PropertyDeclarations.h"

#include "project/ProjectDocument.h"
#include "project/properties/PropertyContainer.h"

namespace project {

namespace {

void CopyValue(PropertyContainer& target, const PropertyDescriptor& d, pugi::xml_node source, IWorkspace* ws) {
  target.CopyStringFrom(d.name, source, ws);
}
void CopyKey(PropertyContainer& target, const PropertyDescriptor& d, pugi::xml_node source, IWorkspace* ws) {
  target.CopyKeyStringFrom(d.name, source, ws);
}
void CopyKeyNoCase(PropertyContainer& target, const PropertyDescriptor& d, pugi::xml_node source, IWorkspace* ws) {
  target.CopyKeyStringNoCaseFrom(d.name, source, ws);
}
void CopyMultilanguage(PropertyContainer& target, const PropertyDescriptor& d, pugi::xml_node source,
                       IWorkspace* ws) {
  target.CopyMultilanguageFrom(d.name, source, ws);
}
void CopyArray(PropertyContainer& target, const PropertyDescriptor& d, pugi::xml_node source, IWorkspace* ws) {
  target.CopyStringArrayFrom(d.name, source, ws);
}
void CopySet(PropertyContainer& target, const PropertyDescriptor& d, pugi::xml_node source, IWorkspace* ws) {
  target.CopyStringSetFrom(d.name, source, ws);
}

// Opening a list creates its element; text items have nothing to complete.
void OpenTextList(PropertyContainer& self, const PropertyDescriptor& d) {
  if (!self.IsReadOnlyPhase()) FindOrAppendChild(self.GetNodeAddress(), d.name);
}

}  // namespace

void DeclareValue(const PropertyName& name, const CString& defaultValue) {
  RegisterProperty(name, defaultValue, PropertyKind::Value, false, nullptr, &CopyValue, nullptr, false);
}

void DeclareIntValue(const PropertyName& name, int defaultValue) {
  DeclareValue(name, FormatString(u"%d", defaultValue));
}

void DeclareKey(const PropertyName& name, const CString& defaultValue) {
  RegisterProperty(name, defaultValue, PropertyKind::Key, false, nullptr, &CopyKey, nullptr, false);
}

void DeclareKeyNoCase(const PropertyName& name, const CString& defaultValue) {
  RegisterProperty(name, defaultValue, PropertyKind::KeyNoCase, false, nullptr, &CopyKeyNoCase, nullptr, false);
}

void DeclareMultilanguage(const PropertyName& name, const CString& defaultValue) {
  RegisterProperty(name, defaultValue, PropertyKind::Multilanguage, false, nullptr, &CopyMultilanguage, nullptr,
                   false);
}

void DeclareStringArray(const PropertyName& name) {
  RegisterProperty(name, CString(), PropertyKind::StringArray, false, nullptr, &CopyArray, nullptr, false);
}

void DeclareStringSet(const PropertyName& name) {
  RegisterProperty(name, CString(), PropertyKind::StringSet, false, nullptr, &CopySet, nullptr, false);
}

void DeclareTextList(const PropertyName& name) {
  RegisterProperty(name, CString(), PropertyKind::Vector, false, &OpenTextList, &CopyArray, nullptr, false);
}

void DeclareExported(const PropertyName& name) {
  RegisterProperty(name, CString(), PropertyKind::Value, false, nullptr, nullptr, nullptr, true);
}

}  // namespace project
