// Page layout settings of the project.
#include "project/builder/LayoutSettings.h"

namespace layoutManager {

LayoutOverride::LayoutOverride(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

LayoutSettings::LayoutSettings(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CString LayoutSettings::GetProjectLayout(const std::function<bool(const CString&)>& isKnownSet) const {
  CString stored = GetStoredProjectLayout();
  if (stored.IsEmpty() || !isKnownSet || !isKnownSet(stored)) return kDefaultLayoutSet;
  return stored;
}

}  // namespace layoutManager
