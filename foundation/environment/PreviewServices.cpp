// The installed preview services.
#include "foundation/environment/PreviewServices.h"

#include <atomic>

namespace {

std::atomic<IPreviewProject*> g_project{nullptr};
std::atomic<IPreviewServer*> g_server{nullptr};
std::atomic<IPreviewConnections*> g_connections{nullptr};
std::atomic<ICannotPreviewNotice*> g_notice{nullptr};

}  // namespace

IPreviewProject* SetPreviewProject(IPreviewProject* pProject) { return g_project.exchange(pProject); }
IPreviewServer* SetPreviewServer(IPreviewServer* pServer) { return g_server.exchange(pServer); }
IPreviewConnections* SetPreviewConnections(IPreviewConnections* pConnections) {
  return g_connections.exchange(pConnections);
}
ICannotPreviewNotice* SetCannotPreviewNotice(ICannotPreviewNotice* pNotice) { return g_notice.exchange(pNotice); }

IPreviewProject* GetPreviewProject() { return g_project.load(); }
IPreviewServer* GetPreviewServer() { return g_server.load(); }
IPreviewConnections* GetPreviewConnections() { return g_connections.load(); }
ICannotPreviewNotice* GetCannotPreviewNotice() { return g_notice.load(); }
