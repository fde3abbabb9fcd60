// A pair of texts, an item of the keyed lists of named texts of the project
// settings and of tables.
#pragma once

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"

namespace project {

class PropertyStringPair : public DeclaredContainer<keys::PropertyStringPairKeys> {
 public:
  PropertyStringPair(pugi::xml_node element, IWorkspace* workspace);
  CString GetKey() const { return GetString(Key::m_strKey); }
  // Moves the pair's entry in its list's index along with the key.
  void SetKey(const CString& key) { SetKeyString(Key::m_strKey, key); }
  CString GetValue() const { return GetString(Key::m_strValue); }
  void SetValue(const CString& value) { SetString(Key::m_strValue, value); }
};

}  // namespace project
