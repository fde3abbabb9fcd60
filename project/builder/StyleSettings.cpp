// Style settings of the project's pages.
#include "project/builder/StyleSettings.h"

namespace styleManager {

StyleAndColorsOverride::StyleAndColorsOverride(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

BootstrapThemeOverride::BootstrapThemeOverride(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

StyleSettings::StyleSettings(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

}  // namespace styleManager
