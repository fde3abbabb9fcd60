// Records of customised files.
#include "project/builder/SubVersions.h"

CCustomFile::CCustomFile(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

SubVersionManager::SubVersionManager(pugi::xml_node projectElement, project::IWorkspace* workspace)
    : DeclaredContainer(projectElement, workspace) {
  FillDefaults(false, false);
}
