// The installed page renderer: set once by the build layer at start, read by
// every "buildPage" request on whichever thread serves it.
#include "project/designer/DesignerPageRenderer.h"

#include <atomic>

namespace {
std::atomic<DesignerPageRenderer*> g_renderer{nullptr};
}

void InstallDesignerPageRenderer(DesignerPageRenderer* renderer) { g_renderer.store(renderer, std::memory_order_release); }

DesignerPageRenderer* GetDesignerPageRenderer() { return g_renderer.load(std::memory_order_acquire); }
