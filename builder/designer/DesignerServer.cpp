// The in-process designer server: requests of the embedded origin answered
// for the project open in the designer, and the launcher that routes them.
#include "builder/designer/DesignerServer.h"

#include <mutex>
#include <vector>

#include "builder/designer/DesignerRequests.h"
#include "foundation/environment/EmbeddedServer.h"
#include "project/IWorkspace.h"
#include "project/Workspace.h"
#include "project/designer/DesignerSession.h"
#include "project/designer/WizardInterfaceProvider.h"

using json = nlohmann::json;

namespace designerServer {
namespace {

// The origins the launcher routed, so that Stop reserves the same ones.
std::mutex g_originsLock;
std::vector<std::string> g_routedOrigins;

std::vector<std::string> EmbeddedOrigins() {
  const std::string origin = ToUtf8String(GetEmbeddedServerUrl());
  std::vector<std::string> origins{origin};
  // Callers may name the loopback by either name.
  const std::string numeric = "http://127.0.0.1:";
  if (origin.compare(0, numeric.size(), numeric) == 0) {
    origins.push_back("http://localhost:" + origin.substr(numeric.size()));
  }
  return origins;
}

}  // namespace

Http::Response DesignerServer::Answer(const Http::Request& request) {
  DesignerSession::Lease lease = DesignerSession::Acquire();
  project::Workspace* workspace = lease && lease.GetWorkspace() ? lease.GetWorkspace()->GetWorkspace() : nullptr;
  if (!workspace) return AnswerHttp(nullptr, request);
  const OpenProject open{*lease.GetStore(), *workspace};
  return AnswerHttp(&open, request);
}

json DesignerServer::Answer(int method, const std::string& name, const json& body, int& status) {
  DesignerSession::Lease lease = DesignerSession::Acquire();
  project::Workspace* workspace = lease && lease.GetWorkspace() ? lease.GetWorkspace()->GetWorkspace() : nullptr;
  if (!workspace) {
    status = 503;
    return MakeBrenikError("No project is open in the page designer.");
  }
  return AnswerRequest(OpenProject{*lease.GetStore(), *workspace}, method, name, body, status);
}

json DesignerServer::BuildPage(project::IWorkspace* workspace, const json& args) {
  DesignerSession::Lease lease = DesignerSession::Acquire();
  project::Workspace* open = lease && lease.GetWorkspace() ? lease.GetWorkspace()->GetWorkspace() : nullptr;
  project::Workspace* asked = workspace ? workspace->GetWorkspace() : nullptr;
  if (!open || (asked && asked != open)) return MakeBrenikError("The page's project is not open in the page designer.");
  try {
    return BuildOnePage(OpenProject{*lease.GetStore(), *open}, args);
  } catch (const std::exception& e) {
    return MakeBrenikError(std::string("The page could not be built: ") + e.what());
  }
}

int InProcessServerLauncher::Start(const CString&, const CString&, const std::map<CString, CString>&) {
  Stop();
  std::shared_ptr<DesignerServer> server(std::shared_ptr<DesignerServer>(), &GetDesignerServer());
  std::lock_guard lock(g_originsLock);
  m_bStarted = true;
  g_routedOrigins = EmbeddedOrigins();
  for (const std::string& origin : g_routedOrigins) Http::Client::RouteOrigin(origin, server);
  InstallDesignerPageRenderer(&GetDesignerServer());
  return 0;
}

void InProcessServerLauncher::Stop() {
  std::lock_guard lock(g_originsLock);
  if (!m_bStarted) return;
  m_bStarted = false;
  if (GetDesignerPageRenderer() == &GetDesignerServer()) InstallDesignerPageRenderer(nullptr);
  // The origin stays ours: its addresses must never reach the network.
  for (const std::string& origin : g_routedOrigins) Http::Client::RouteOrigin(origin, nullptr);
}

int InProcessServerLauncher::GetPort() const { return kPort; }

DesignerServer& GetDesignerServer() {
  static DesignerServer server;
  return server;
}

}  // namespace designerServer
