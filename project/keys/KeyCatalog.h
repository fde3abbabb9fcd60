// Every persistent class whose keys the key tables give: its tag, how many
// keys it declares, how to build one over an element and the lines of its
// table. Generated from the key tables.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "project/properties/PropertyContainer.h"

namespace project::keys {

// One line of a class's key table, as written there (project/keys/README.md).
struct TableKey {
  const PropertyName* name;
  // The kind word: "text", "int", "own", "sub", "child", "name"...
  const char* kind;
  // The default as UTF-8 text; null for a computed default and for a kind
  // without one.
  const char* defaultText;
  PropertyDefaultMaker makeDefault;
  // The item class of a list or sub-item; for a child, the class that owns it.
  const ClassTag* itemClass;
  bool isVirtual;
  bool secret;
};

struct DeclaredClass {
  const ClassTag* tag;
  int declaredCount;
  std::unique_ptr<PropertyContainer> (*make)(pugi::xml_node element, IWorkspace* workspace);
  // In table order, the declared keys and the others.
  std::span<const TableKey> table;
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
