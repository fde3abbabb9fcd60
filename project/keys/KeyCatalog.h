// Every persistent class whose keys the key tables give: its tag, how many
// keys it declares and how to build one over an element. Generated from the
// key tables.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "project/properties/PropertyContainer.h"

namespace project::keys {

struct DeclaredClass {
  const ClassTag* tag;
  int declaredCount;
  std::unique_ptr<PropertyContainer> (*make)(pugi::xml_node element, IWorkspace* workspace);
};

// In the order of the key-table files and of the classes within each.
const std::vector<DeclaredClass>& GetDeclaredClasses();

// The names of the keys that hold passwords and keys (the tables' secret
// flag), in ascending order.
const std::vector<const char*>& GetSecretKeyNames();
// True when an element of that name holds a secret.
bool IsSecretKeyName(std::string_view name);
// Replaces the text of every element below root (root included) whose name
// is a secret key's by the mask, in place, leaving empty values empty; the number of
// values replaced. For texts shown to anyone: diagnostics and exports.
int MaskSecretValues(pugi::xml_node root, const char* mask);

}  // namespace project::keys
