// Reading template values as texts and arrays.
#include "templating/ScriptValue.h"

CString NodeText(pugi::xml_node node) {
  if (!node) return CString();
  pugi::xml_node first = node.first_child();
  if (!first) return CString();
  if (first.type() == pugi::node_element) return CString(u"1");
  return FromUtf8String(first.value());
}

CString ScriptValue::GetText() const { return m_nKind == kText ? m_strText : NodeText(m_node); }

std::vector<pugi::xml_node>* ScriptValue::AsArray() {
  m_arrElements.clear();
  if (!m_node) return &m_arrElements;
  pugi::xml_node first = m_node.first_child();
  if (!first) return &m_arrElements;
  if (first.type() != pugi::node_element) return nullptr;
  for (pugi::xml_node child = first; child; child = child.next_sibling()) m_arrElements.push_back(child);
  return &m_arrElements;
}
