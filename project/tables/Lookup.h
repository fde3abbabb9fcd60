// The lookup settings of a field whose "Edit as" format is a lookup, and the
// pairs of fields of its dependent lookups and autofill.
#pragma once

#include "project/keys/FormatKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class LookupAutocompletionPair : public project::DeclaredContainer<project::keys::LookupAutocompletionPairKeys> {
 public:
  LookupAutocompletionPair(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetMasterField() const { return GetString(Key::m_strMasterField); }
  CString GetLookupField() const { return GetString(Key::m_strLookupField); }
  void SetFields(const CString& masterField, const CString& lookupField);
};

class CLookupObj : public project::DeclaredContainer<project::keys::CLookupObjKeys> {
 public:
  // Where the values come from.
  enum LookupType { kListOfValues = 0, kDatabaseTable = 1, kProjectTable = 2 };

  CLookupObj(pugi::xml_node element, project::IWorkspace* workspace);
  // The column type of the link field; 0 until the build reads it.
  int Get_m_nLinkFieldType() const { return GetInt(Key::m_nLinkFieldType); }

  int GetLookupType() const { return GetInt(Key::m_nLookupType); }
  void SetLookupType(int type) { SetInt(Key::m_nLookupType, type); }
  CString GetTable() const { return GetString(Key::m_strTable); }
  CString GetConnectionID() const { return GetString(Key::m_strConnectionID); }
  void SetConnectionID(const CString& id) { SetString(Key::m_strConnectionID, id); }
  // Takes the table and its connection together. Another table than the
  // current one (compared exactly) also empties the autofill pairs, which
  // named the old table's fields; the same table again changes nothing.
  void SetLookupTable(const CString& table, const CString& connectionId);
  // A project table was removed: a lookup of type 2 that names it (in any
  // letter case, as the project's tables are named) reads the database table
  // of that name from now on.
  void OnProjectTableRemoved(const CString& table);

  project::PropertyContainerVector<LookupAutocompletionPair> GetDependentFields() {
    return {GetNodeAddress(), Key::m_arrDependentFields, GetIWorkspace()};
  }
  project::PropertyContainerVector<LookupAutocompletionPair> GetAutocompletionPairs() {
    return {GetNodeAddress(), Key::m_arrLookupAutocompletionPairs, GetIWorkspace()};
  }
};
