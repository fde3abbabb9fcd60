// The menus of the generated application, kept in the project's keyed list
// "m_arrProjectMenus", and the per-page menu settings of the older project
// format, which only the upgrade reads.
#pragma once

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"

namespace menu {

// The name of the main menu.
inline constexpr const char16_t* kMainMenuName = u"main";

class MenuContainer : public project::DeclaredContainer<project::keys::MenuContainerKeys> {
 public:
  MenuContainer(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetMenuName() const { return GetString(Key::m_strMenuName); }
};

class MenuOverride : public project::DeclaredContainer<project::keys::MenuOverrideKeys> {
 public:
  MenuOverride(pugi::xml_node element, project::IWorkspace* workspace);
};

class MenuStyleOverride : public project::DeclaredContainer<project::keys::MenuStyleOverrideKeys> {
 public:
  MenuStyleOverride(pugi::xml_node element, project::IWorkspace* workspace);
};

}  // namespace menu
