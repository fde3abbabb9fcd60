// The base of the persistent classes whose keys come from the key tables under
// project/keys: it names the generated keys as the class's Key, returns the
// class tag and declares the properties on the first construction.
#pragma once

#include "project/properties/PropertyContainer.h"

namespace project {

// Keys is a generated struct: the class tag, one PropertyName per key and the
// function that declares them. A class derived from it ends its constructor
// with FillDefaults (or leaves it out when its elements get no defaults).
template <class Keys>
class DeclaredContainer : public PropertyContainer {
 public:
  using Key = Keys;
  static constexpr const ClassTag& kClassTag = Keys::kClassTag;

  DeclaredContainer(pugi::xml_node element, IWorkspace* workspace) : PropertyContainer(element, workspace) {
    EnsurePropertiesRegistered(Keys::kClassTag, &Keys::DeclareProperties);
  }

  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return Keys::kClassTag; }
};

}  // namespace project
