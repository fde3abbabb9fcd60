// The context variables of one file (table, tab, button event, language,
// database table, menu) and the filter, distinct and order work of ##foreach.
#include <algorithm>

#include "project/keys/BuilderKeys.h"
#include "project/keys/ProjectItemKeys.h"
#include "project/languages/LanguageDescriptor.h"
#include "templating/ScriptProc.h"

pugi::xml_node FindChildByKey(pugi::xml_node list, const CString& key);

bool CScriptProc::SetContextVariables(const filesTxt::Context& context) {
  for (const char16_t* name : {u"@TABLE", u"@EVENT", u"@TAB", u"@MENU"}) m_mapObjects.erase(name);
  m_mapVars.erase(u"@LANG");
  m_pLanguage = nullptr;
  const filesTxt::ContextKind kind = static_cast<filesTxt::ContextKind>(context.GetKind());
  if (kind == filesTxt::ContextKind::Menu && !context.GetMenuName().IsEmpty()) {
    pugi::xml_node menu;
    if (!SetMenuVariable(context.GetMenuName(), menu)) return false;
  }
  m_mapVars[u"@pageType"] = PageTypeToKey(m_PageDescriptor.GetType());
  m_mapVars[u"@tablemode"] = u"0";
  pugi::xml_node table;
  if (!SetTableVariable(kind == filesTxt::ContextKind::None ? CString() : context.GetSubjectName(), table, false)) {
    return false;
  }
  if (kind == filesTxt::ContextKind::None) return true;

  // The elements are looked up directly rather than through expression texts
  // with the names pasted in, which a quote or bracket in a name would break.
  const char16_t* tabArray = nullptr;
  switch (kind) {
    case filesTxt::ContextKind::AddTab: tabArray = u"arrAddTabs"; break;
    case filesTxt::ContextKind::EditTab: tabArray = u"arrEditTabs"; break;
    case filesTxt::ContextKind::ViewTab: tabArray = u"arrViewTabs"; break;
    case filesTxt::ContextKind::RegisterTab: tabArray = u"arrRegisterTabs"; break;
    default: break;
  }
  if (tabArray) {
    auto bound = m_mapObjects.find(u"@TABLE");
    if (bound == m_mapObjects.end()) return ThrowError(u"Unknown context @TABLE");
    const pugi::xml_node tabs = LookupMember(bound->second, tabArray);
    if (!tabs) return ThrowError(CString(u"Couldn't find element ") + tabArray);
    // No tab of that id leaves the tab list itself bound, as a filter that
    // matches nothing leaves its list.
    pugi::xml_node tab = tabs;
    for (pugi::xml_node item = tabs.first_child(); item; item = item.next_sibling()) {
      if (item.type() == pugi::node_element && NodeText(LookupMember(item, u"strTabId")) == context.GetTabId()) {
        tab = item;
        break;
      }
    }
    m_mapObjects[u"@TAB"] = tab;
    m_mapVars[u"@tablemode"] = u"1";
    return true;
  }
  if (kind == filesTxt::ContextKind::ButtonEvent) {
    const pugi::xml_node handlers = LookupMember(m_nodeBuilder, u"controlHandlers");
    if (!handlers) return ThrowError(u"Couldn't find element controlHandlers");
    pugi::xml_node event = handlers;
    for (pugi::xml_node item = handlers.first_child(); item; item = item.next_sibling()) {
      if (item.type() == pugi::node_element && NodeText(LookupMember(item, u"strEventID")) == u"EVENT_BUTTON" &&
          NodeText(LookupMember(item, u"strName")) == context.GetButtonName()) {
        event = item;
        break;
      }
    }
    m_mapObjects[u"@EVENT"] = event;
    return true;
  }
  if (kind == filesTxt::ContextKind::Language) {
    m_mapVars[u"@LANG"] = context.GetLanguage();
    m_pLanguage = FindProjectLanguage(context.GetLanguage());
    return true;
  }
  if (kind == filesTxt::ContextKind::DbTable) {
    const pugi::xml_node connections = LookupMember(m_nodeBuilder, u"arrConnections");
    if (!connections) return ThrowError(u"Couldn't find element arrConnections");
    const pugi::xml_node connection = FindChildByKey(connections, context.GetDbConnection());
    const pugi::xml_node dbtables = LookupMember(connection, u"dbtables");
    if (!dbtables) return ThrowError(u"Couldn't find element dbtables");
    ScriptValue list;
    list.SetElement(dbtables);
    std::vector<pugi::xml_node>* items = list.AsArray();
    if (!items) return false;
    for (const pugi::xml_node& item : *items) {
      const pugi::xml_node name = LookupMember(item, u"name");
      if (!name) return ThrowError(u"Couldn't find element name");
      const pugi::xml_node schema = LookupMember(item, u"schema");
      if (!schema) return ThrowError(u"Couldn't find element schema");
      if (NodeText(name) == context.GetDbTableName() && NodeText(schema) == context.GetDbSchema()) {
        m_mapObjects[u"@DBTABLE"] = item;
        m_mapVars[u"@DBCONNID"] = context.GetDbConnection();
        return true;
      }
    }
    return false;
  }
  return true;
}

bool CScriptProc::FindBuilderListItem(const CString& listName, const CString& keyName, const CString& key,
                                      const CString& notAnArray, pugi::xml_node& found, pugi::xml_node& first) {
  const pugi::xml_node list = LookupMember(m_nodeBuilder, listName);
  if (!list) return ThrowError(u"Couldn't find element " + listName);
  ScriptValue value;
  value.SetElement(list);
  std::vector<pugi::xml_node>* items = value.AsArray();
  if (!items) return ThrowError(notAnArray);
  if (!items->empty()) first = items->front();
  for (const pugi::xml_node& item : *items) {
    const pugi::xml_node keyNode = LookupMember(item, keyName);
    if (!keyNode) return ThrowError(u"Couldn't find element " + keyName);
    if (NodeText(keyNode) == key) {
      found = item;
      return true;
    }
  }
  return true;
}

bool CScriptProc::SetTableVariable(const CString& name, pugi::xml_node& out, bool fallback) {
  pugi::xml_node found;
  pugi::xml_node first;
  if (!FindBuilderListItem(u"tables", u"strDataSourceTable", name, u"There are no tables in the project", found,
                           first)) {
    return false;
  }
  if (found) {
    m_mapObjects[u"@TABLE"] = found;
    out = found;
  } else if (fallback && first) {
    m_mapObjects[u"@TABLE"] = first;
  }
  return true;
}

bool CScriptProc::SetMenuVariable(const CString& name, pugi::xml_node& out) {
  if (name == u"main") {
    m_mapObjects[u"@MENU"] = m_nodeBuilder;
    out = m_nodeBuilder;
    return true;
  }
  using project::keys::CScriptBuilderKeys;
  using project::keys::MenuContainerKeys;
  pugi::xml_node found;
  pugi::xml_node first;
  if (!FindBuilderListItem(FromUtf8String(CScriptBuilderKeys::m_arrProjectMenus.GetText()),
                           FromUtf8String(MenuContainerKeys::m_strMenuName.GetText()), name,
                           u"There are no project menues in the project", found, first)) {
    return false;
  }
  if (found) {
    m_mapObjects[u"@MENU"] = found;
    out = found;
  }
  return true;
}

bool CScriptProc::FilterAndSort(std::vector<pugi::xml_node>& array, const CString& loopVar, const CString& filter,
                                const CString& order, const CString& distinct) {
  if (filter.IsEmpty() && order.IsEmpty() && distinct.IsEmpty()) return true;
  struct Keyed {
    pugi::xml_node element;
    int key;
  };
  std::vector<Keyed> pairs;
  std::set<int> seen;
  bool ordered = false;
  auto evaluate = [&](const CString& clause, pugi::xml_node item, int& result) {
    CStringBuffer expanded(1023);
    if (!SubstituteOperands(clause.GetString(), clause.GetLength(), item, expanded, false)) return false;
    return EvaluateNumber(expanded.GetAt(0), expanded.GetLength(), result);
  };
  size_t i = 0;
  while (i < array.size()) {
    const pugi::xml_node item = array[i];
    m_mapObjects[loopVar] = item;
    int result = 0;
    if (!filter.IsEmpty()) {
      if (!evaluate(filter, item, result)) return false;
      if (result == 0) {
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    int key = 0;
    if (!order.IsEmpty()) {
      if (!evaluate(order, item, key)) return false;
      if (key != 0) ordered = true;
    }
    if (!distinct.IsEmpty()) {
      if (!evaluate(distinct, item, result)) return false;
      if (!seen.insert(result).second) {
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    pairs.push_back({item, key});
    ++i;
  }
  m_mapObjects.erase(loopVar);
  if (!order.IsEmpty() && ordered) {
    std::stable_sort(pairs.begin(), pairs.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    array.clear();
    for (const Keyed& pair : pairs) array.push_back(pair.element);
  }
  return true;
}
