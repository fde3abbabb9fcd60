// Indexing a menu's flat node list by parent number.
#include "project/builder/MenuIndex.h"

#include "foundation/text/IntegerText.h"
#include "project/builder/Menus.h"
#include "project/keys/BuilderKeys.h"
#include "project/keys/ProjectItemKeys.h"

namespace menu {

MenuIndex::NodeListPtr MenuIndex::EmptyList() {
  static const NodeListPtr empty = std::make_shared<const NodeList>();
  return empty;
}

// "main" is the project's own menu, named exactly so: "Main" is a menu of the
// list like any other.
pugi::xml_node MenuIndex::FindMenuNodes(const CString& menuName) const {
  if (menuName == kMainMenuName) return m_project.child("MenuNodes");
  const char* nameKey = project::keys::MenuContainerKeys::m_strMenuName.GetText();
  for (pugi::xml_node item : m_project.child(project::keys::CScriptBuilderKeys::m_arrProjectMenus.GetText())) {
    if (item.type() == pugi::node_element && FromUtf8String(item.child(nameKey).child_value()) == menuName) {
      return item.child("MenuNodes");
    }
  }
  return pugi::xml_node();
}

void MenuIndex::PrepareMenu(const CString& menuName, bool rebuild) {
  if (rebuild) {
    m_menus.erase(menuName);
  } else if (m_menus.count(menuName)) {
    return;
  }
  std::map<int, std::shared_ptr<NodeList>>& byParent = m_menus[menuName];
  for (pugi::xml_node node : FindMenuNodes(menuName).children()) {
    if (node.type() != pugi::node_element) continue;
    std::shared_ptr<NodeList>& list = byParent[ReadLeadingInt(node.child("parent").child_value())];
    if (!list) list = std::make_shared<NodeList>();
    list->push_back(node);
  }
}

MenuIndex::NodeListPtr MenuIndex::GetMenuChildren(const CString& menuName, int parent) const {
  auto menu = m_menus.find(menuName);
  if (menu == m_menus.end()) return EmptyList();
  auto list = menu->second.find(parent);
  if (list == menu->second.end()) return EmptyList();
  return list->second;
}

}  // namespace menu
