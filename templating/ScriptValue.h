// The value of a template expression: a text, or an element of the project
// document (possibly the null element), with its child array on demand.
#pragma once

#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"

class ScriptValue {
 public:
  enum Kind : int { kText = 0, kElement = 1 };

  int m_nKind = kElement;
  std::vector<pugi::xml_node> m_arrElements;
  pugi::xml_node m_node;
  CString m_strText;

  bool IsText() const { return m_nKind == kText; }
  // Kind 0: the text; an element: "" for null or childless, "1" when its first
  // child is an element, else the value of its first child node.
  CString GetText() const;
  void SetText(const CString& text) {
    m_strText = text;
    m_nKind = kText;
  }
  void SetElement(pugi::xml_node node) {
    m_arrElements.clear();
    m_node = node;
    m_nKind = kElement;
  }
  // The element's child nodes when its first child is an element (empty for
  // a null or childless element); null when its first child is text.
  std::vector<pugi::xml_node>* AsArray();
};

// The text of a node as the template language reads it (its first child's
// value, "1" for an element holding elements).
CString NodeText(pugi::xml_node node);
