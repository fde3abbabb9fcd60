// The index of the project's menus that the templates walk level by level:
// for each prepared menu, the child nodes of every parent number, in document
// order. It is filled on the build thread before the template workers start
// and only read while they run.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"

namespace menu {

class MenuIndex {
 public:
  using NodeList = std::vector<pugi::xml_node>;
  using NodeListPtr = std::shared_ptr<const NodeList>;

  // Over the project element: the menu "main" is its child "MenuNodes",
  // every other menu an item of its list "m_arrProjectMenus".
  explicit MenuIndex(pugi::xml_node projectElement) : m_project(projectElement) {}

  // Indexes the menu unless it is already; with `rebuild`, anew. A menu the
  // project does not have is indexed as empty.
  void PrepareMenu(const CString& menuName, bool rebuild);
  // The children of the parent in a prepared menu; the shared empty list for
  // a menu not prepared or a parent without children. Never prepares.
  NodeListPtr GetMenuChildren(const CString& menuName, int parent) const;
  void Clear() { m_menus.clear(); }
  bool IsPrepared(const CString& menuName) const { return m_menus.count(menuName) != 0; }

  static NodeListPtr EmptyList();

 private:
  pugi::xml_node FindMenuNodes(const CString& menuName) const;

  pugi::xml_node m_project;
  std::map<CString, std::map<int, std::shared_ptr<NodeList>>> m_menus;
};

}  // namespace menu
