// The static user groups of the generated application and their rights on
// each table, kept in the project element's child "UserGroups".
#pragma once

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class CTablePermission : public project::DeclaredContainer<project::keys::CTablePermissionKeys> {
 public:
  // The letters of every right: add, delete, edit, list and view ("S"),
  // export and print ("P"), import.
  static constexpr const char16_t* kAllRights = u"ADESPI";

  CTablePermission(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetPermissionMask() const { return GetString(Key::m_strPermissionMask); }
  // The letters that apply to a table of that kind (m_nType): S to every
  // kind, P to tables, custom views and reports, A, D, E and I to tables and
  // custom views only.
  static CString ApplicableRights(int tableType);
  // True when the mask holds every letter that applies to the table's kind.
  bool HasAllRights(int tableType) const;
};

class CUserGroups : public project::DeclaredContainer<project::keys::CUserGroupsKeys> {
 public:
  CUserGroups(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetName() const { return GetString(Key::m_strUserName); }
  project::IndexedPropertyVector<CTablePermission, false> GetTablePermissions() {
    return {GetNodeAddress(), Key::m_TablePermissions, CTablePermission::Key::m_strTableName, GetIWorkspace()};
  }
};

class CUserGroupStorage : public project::DeclaredContainer<project::keys::CUserGroupStorageKeys> {
 public:
  using Groups = project::IndexedPropertyVector<CUserGroups, false>;

  CUserGroupStorage(pugi::xml_node element, project::IWorkspace* workspace);
  Groups GetGroups() { return {GetNodeAddress(), CUserGroups::Key::m_strUserName, GetIWorkspace()}; }
  // In every group's permission of the table ("<global>" for the pages of
  // no table), the old page name leaves the set of pages and the new one
  // joins it; a group whose set lacks the old name is left alone.
  void RenamePagePermission(const CString& table, const CString& oldName, const CString& newName);
};
