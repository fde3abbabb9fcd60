// Menus of the generated application.
#include "project/builder/Menus.h"

namespace menu {

MenuContainer::MenuContainer(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

MenuOverride::MenuOverride(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

MenuStyleOverride::MenuStyleOverride(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

}  // namespace menu
