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

const std::string kApiPrefix = "/pd/api/";

const char* StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "";
  }
}

// The path below "/pd/api/" of an address, without query or fragment; false
// when the address is not below it.
bool ApiPathOf(const std::string& url, std::string& path) {
  const size_t scheme = url.find("://");
  const size_t pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (pathStart == std::string::npos) return false;
  const size_t end = url.find_first_of("?#", pathStart);
  const std::string full = url.substr(pathStart, end == std::string::npos ? std::string::npos : end - pathStart);
  if (full.compare(0, kApiPrefix.size(), kApiPrefix) != 0) return false;
  path = full.substr(kApiPrefix.size());
  return true;
}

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

Http::Response DesignerServer::Send(const Http::Request& request) {
  Http::Response response;
  response.headers["content-type"] = "application/json";
  int status = 200;
  json answer;
  std::string path;
  if (!ApiPathOf(request.url, path)) {
    status = 404;
    answer = MakeBrenikError("The page designer serves nothing at \"" + request.url + "\".");
  } else {
    json body = nullptr;
    if (!request.body.empty()) body = json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
      status = 400;
      answer = MakeBrenikError("The body of the request \"" + path + "\" is no JSON.");
    } else {
      answer = Answer(request.method, path, body, status);
    }
  }
  response.status = status;
  response.statusText = StatusText(status);
  response.body = answer.dump();
  return response;
}

json DesignerServer::Answer(int method, const std::string& name, const json& body, int& status) {
  DesignerSession::Lease lease = DesignerSession::Acquire();
  project::Workspace* workspace = lease && lease.GetWorkspace() ? lease.GetWorkspace()->GetWorkspace() : nullptr;
  if (!workspace) {
    status = 503;
    return MakeBrenikError("No project is open in the page designer.");
  }
  try {
    return AnswerRequest(OpenProject{*lease.GetStore(), *workspace}, method, name, body, status);
  } catch (const std::exception& e) {
    status = 500;
    return MakeBrenikError("The page designer failed on \"" + name + "\": " + e.what());
  }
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
