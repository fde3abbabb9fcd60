// Finding and masking the values of secret keys.
#include <algorithm>
#include <cstring>

#include "project/keys/KeyCatalog.h"

namespace project::keys {

bool IsSecretKeyName(std::string_view name) {
  const std::vector<const char*>& names = GetSecretKeyNames();
  return std::binary_search(names.begin(), names.end(), name,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

int MaskSecretValues(pugi::xml_node root, const char* mask) {
  int count = 0;
  struct Walker : pugi::xml_tree_walker {
    const char* mask;
    int* count;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() != pugi::node_element || !IsSecretKeyName(node.name())) return true;
      pugi::xml_node text = node.first_child();
      if ((text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata) && *text.value()) {
        text.set_value(mask);
        ++*count;
      }
      return true;
    }
  } walker;
  walker.mask = mask;
  walker.count = &count;
  if (root.type() == pugi::node_element) walker.for_each(root);
  root.traverse(walker);
  return count;
}

}  // namespace project::keys
