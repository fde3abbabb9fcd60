// A layout named between the choice operations of the layout manager: its
// name, whether it is one of the project's own (user-modified) layouts, and
// the weight by which lists of layouts are ordered.
#pragma once

#include <compare>

#include "platform/CString.h"

namespace layoutManager {

struct LayoutRef {
  CString m_strName;
  bool m_bModified = false;
  int m_nOrder = 0;

  LayoutRef() = default;
  LayoutRef(const CString& name, bool modified, int order = 0)
      : m_strName(name), m_bModified(modified), m_nOrder(order) {}

  int GetOrder() const { return m_nOrder; }
  bool IsEmpty() const { return m_strName.IsEmpty(); }

  friend bool operator==(const LayoutRef&, const LayoutRef&) = default;
};

// The order of every list of refs: the higher weight first, then the name.
inline bool LayoutRefLess(const LayoutRef& a, const LayoutRef& b) {
  if (a.m_nOrder != b.m_nOrder) return a.m_nOrder > b.m_nOrder;
  return a.m_strName.Compare(b.m_strName) < 0;
}

}  // namespace layoutManager
