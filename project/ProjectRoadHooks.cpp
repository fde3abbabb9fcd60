// The process's project-road hooks.
#include "project/ProjectRoadHooks.h"

namespace project {

ProjectRoadHooks& GetProjectRoadHooks() {
  static ProjectRoadHooks hooks;
  return hooks;
}

}  // namespace project
