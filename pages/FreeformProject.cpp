// The installed free-form project.
#include "pages/FreeformProject.h"

#include <atomic>

namespace {

std::atomic<IFreeformProject*> g_project{nullptr};

}  // namespace

IFreeformProject* SetFreeformProject(IFreeformProject* project) { return g_project.exchange(project); }
IFreeformProject* GetFreeformProject() { return g_project.load(); }
