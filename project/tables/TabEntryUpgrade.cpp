// Tab entries of older projects turned into entry items.
#include "project/tables/TabEntryUpgrade.h"

#include "project/ProjectDocument.h"
#include "project/items/BuilderStorage.h"

namespace {

constexpr PropertyName kTables("tables");
constexpr PropertyName kDeletedTablesInfo("DeletedTablesInfo");

bool HasElementChild(pugi::xml_node element) {
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_element) return true;
  }
  return false;
}

int UpgradeEntriesOfTab(pugi::xml_node tab) {
  int rewritten = 0;
  pugi::xml_node entries = project::FindChildElement(tab, FormFieldsTab::Key::m_arrFields);
  for (pugi::xml_node entry : entries.children()) {
    if (entry.type() != pugi::node_element || HasElementChild(entry)) continue;
    // The entry's text is its field name: every text and CDATA child
    // together, as the old reader took it.
    std::string name;
    while (pugi::xml_node text = entry.first_child()) {
      if (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata) name += text.value();
      entry.remove_child(text);
    }
    pugi::xml_node nameElement = project::AppendChildElement(entry, TabField::Key::m_strName);
    // An empty name is written as the program writes every empty text.
    if (!name.empty()) nameElement.text().set(name.c_str());
    project::AppendChildElement(entry, TabField::Key::m_nType).text().set("0");
    ++rewritten;
  }
  return rewritten;
}

int UpgradeTabLists(pugi::xml_node owner) {
  int rewritten = 0;
  for (const PropertyName* list : {&TableInfo::Key::m_arrEditTabs, &TableInfo::Key::m_arrAddTabs,
                                   &TableInfo::Key::m_arrViewTabs, &TableInfo::Key::m_arrRegisterTabs}) {
    for (pugi::xml_node tab : project::FindChildElement(owner, *list).children()) {
      if (tab.type() == pugi::node_element) rewritten += UpgradeEntriesOfTab(tab);
    }
  }
  return rewritten;
}

int UpgradeTables(pugi::xml_node tables) {
  int rewritten = 0;
  for (pugi::xml_node table : tables.children()) {
    if (table.type() != pugi::node_element) continue;
    rewritten += UpgradeTabLists(table);
    rewritten += UpgradeTabLists(project::FindChildElement(table, TableInfo::Key::m_pAltTabs));
  }
  return rewritten;
}

}  // namespace

int UpgradeTabFieldEntries(pugi::xml_node projectElement) {
  pugi::xml_node deleted = project::FindChildElement(projectElement, kDeletedTablesInfo);
  return UpgradeTables(project::FindChildElement(projectElement, kTables)) +
         UpgradeTables(project::FindChildElement(deleted, CDeletedStorage::Key::m_arrDeletedTables));
}
