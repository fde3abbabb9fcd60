// User groups and their rights.
#include "project/builder/UserGroups.h"

CTablePermission::CTablePermission(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CString CTablePermission::ApplicableRights(int tableType) {
  CString letters;
  if (tableType == 0 || tableType == 1) letters += u"ADE";
  letters += u"S";
  if (tableType >= 0 && tableType <= 2) letters += u"P";
  if (tableType == 0 || tableType == 1) letters += u"I";
  return letters;
}

bool CTablePermission::HasAllRights(int tableType) const {
  CString mask = GetPermissionMask();
  CString needed = ApplicableRights(tableType);
  for (int i = 0; i < needed.GetLength(); ++i) {
    if (mask.Find(needed[i]) < 0) return false;
  }
  return true;
}

CUserGroups::CUserGroups(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CUserGroupStorage::CUserGroupStorage(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void CUserGroupStorage::RenamePagePermission(const CString& table, const CString& oldName, const CString& newName) {
  if (oldName == newName) return;
  Groups groups = GetGroups();
  for (auto group = groups.Begin(); group.IsValid(); group.Next()) {
    // Read without adding: a group without permissions keeps no empty list.
    if (!project::FindChildElement(group.GetNode(), CUserGroups::Key::m_TablePermissions)) continue;
    auto permissions = group.Get()->GetTablePermissions();
    auto permission = permissions.Find(table);
    if (!permission.IsValid()) continue;
    std::set<CString> pages = permission.Get()->GetStringSetCopy(CTablePermission::Key::m_restrictedPages);
    if (pages.erase(oldName) == 0) continue;
    pages.insert(newName);
    permission.Get()->SetStringSet(CTablePermission::Key::m_restrictedPages, pages);
  }
}
