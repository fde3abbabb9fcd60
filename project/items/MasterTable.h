// The record that makes a table the details table of another: the master
// table's name and the key fields the two are joined on. A change to it
// counts for the details table that holds it and for the master table it
// named before the change.
#pragma once

#include <vector>

#include "project/properties/PropertyVector.h"

namespace project {

class MasterTable : public PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strMasterTable;
    static const PropertyName m_arrMasterKeys;
    static const PropertyName m_arrDetailKeys;
  };

  MasterTable(pugi::xml_node element, IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  // The holding table's element: the record is a "v" of one of its lists.
  int GetTrackedNodeLevel() const override { return 2; }
  void OnValueChanging(const PropertyName& name, const CString& newText) override;
  void OnArrayChanging(const PropertyName& name, const std::vector<CString>& newArray) override;

  CString GetMasterTable() const { return GetString(Key::m_strMasterTable); }
  void SetMasterTable(const CString& name) { SetKeyStringNoCase(Key::m_strMasterTable, name); }
  void GetMasterKeys(std::vector<CString>& keys) const { GetStringArray(Key::m_arrMasterKeys, keys); }
  std::vector<CString> GetMasterKeysCopy() const { return GetStringArrayCopy(Key::m_arrMasterKeys); }
  void SetMasterKeys(const std::vector<CString>& keys) { SetStringArray(Key::m_arrMasterKeys, keys); }
  void GetDetailKeys(std::vector<CString>& keys) const { GetStringArray(Key::m_arrDetailKeys, keys); }
  std::vector<CString> GetDetailKeysCopy() const { return GetStringArrayCopy(Key::m_arrDetailKeys); }
  void SetDetailKeys(const std::vector<CString>& keys) { SetStringArray(Key::m_arrDetailKeys, keys); }

  static void DeclareProperties();

 private:
  // Marks the record and the master table it names now.
  void MarkChanged();
};

}  // namespace project
