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

PropertyCopier CopierOf(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Key:
      return &CopyKey;
    case PropertyKind::KeyNoCase:
      return &CopyKeyNoCase;
    case PropertyKind::Multilanguage:
      return &CopyMultilanguage;
    default:
      return &CopyValue;
  }
}

}  // namespace

const ClassTag kTextItemClassTag("");

void DeclareValue(const PropertyName& name, const CString& defaultValue, unsigned flags) {
  PropertyDescriptor d;
  d.name = name;
  d.defaultValue = ToUtf8String(defaultValue);
  d.copyFrom = &CopyValue;
  d.secret = (flags & kSecretProperty) != 0;
  RegisterProperty(std::move(d));
}

void DeclareComputed(const PropertyName& name, PropertyKind kind, PropertyDefaultMaker makeDefault, unsigned flags) {
  PropertyDescriptor d;
  d.name = name;
  d.kind = kind;
  d.copyFrom = CopierOf(kind);
  d.makeDefault = makeDefault;
  d.secret = (flags & kSecretProperty) != 0;
  RegisterProperty(std::move(d));
}

void DeclareVirtual(const PropertyName& name, const CString& defaultValue) {
  // A virtual value is never copied: its copy hook is none.
  RegisterProperty(name, defaultValue, PropertyKind::Value, false, nullptr, nullptr, nullptr, true);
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
  RegisterProperty(name, CString(), PropertyKind::Vector, false, &OpenTextList, &CopyArray, &kTextItemClassTag,
                   false);
}

void DeclareExported(const PropertyName& name) { DeclareVirtual(name, CString()); }

}  // namespace project
