// The record that makes a table a details table of another: the master's name
// and the key fields on both sides, in join order.
#pragma once

#include <vector>

#include "project/keys/TablePartKeys.h"
#include "project/properties/DeclaredContainer.h"

namespace project {

class MasterTable : public DeclaredContainer<keys::MasterTableKeys> {
 public:
  MasterTable(pugi::xml_node element, IWorkspace* workspace);

  CString GetMasterTable() const { return GetString(Key::m_strMasterTable); }
  void SetMasterTable(const CString& name) { SetKeyStringNoCase(Key::m_strMasterTable, name); }
  std::vector<CString> GetMasterKeys() const { return GetStringArrayCopy(Key::m_arrMasterKeys); }
  void SetMasterKeys(const std::vector<CString>& keys) { SetStringArray(Key::m_arrMasterKeys, keys); }
  std::vector<CString> GetDetailKeys() const { return GetStringArrayCopy(Key::m_arrDetailKeys); }
  void SetDetailKeys(const std::vector<CString>& keys) { SetStringArray(Key::m_arrDetailKeys, keys); }
};

}  // namespace project
