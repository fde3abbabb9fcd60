// The page designer's server, in process: it answers the requests below
// "/pd/api/" of the embedded server's address from the designer data of the
// project open in the designer, builds the designed pages of a table as HTML
// templates over the makeups, and writes the page catalogue. No process is
// started and no socket opened; it runs on the caller's thread and serves
// any number of threads at once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/environment/WebServerOverlord.h"
#include "net/HttpClient.h"
#include "project/designer/DesignerPageRenderer.h"

namespace designerServer {

class DesignerServer : public Http::Backend, public DesignerPageRenderer {
 public:
  // Answers one request of the embedded origin: "/pd/api/<name>?tc=...".
  // Unknown names answer 404 with a designer error object; no project open
  // in the designer answers 503.
  Http::Response Answer(const Http::Request& request) override;

  // The answer of one named request, parsed (the address's path below
  // "/pd/api/", without the query); `status` is set to the HTTP status.
  nlohmann::json Answer(int method, const std::string& name, const nlohmann::json& body, int& status);

  // "buildPage" of the designer data: the page's template and custom CSS.
  nlohmann::json BuildPage(project::IWorkspace* workspace, const nlohmann::json& args) override;
};

// The embedded server as the program starts it: Start routes the embedded
// origin to the process's DesignerServer and installs it as the designer
// data's page renderer; Stop takes both back (the origin stays reserved).
class InProcessServerLauncher : public IWebServerOverlord {
 public:
  int Start(const CString& appFolder, const CString& installFolder,
            const std::map<CString, CString>& params) override;
  void Stop() override;
  int GetPort() const override;
  bool RunsFromInstallation() const override { return false; }

  // Nothing is ever dialled: the port only completes the origin's address.
  static constexpr int kPort = 1;

 private:
  bool m_bStarted = false;
};

// The process's one server.
DesignerServer& GetDesignerServer();

}  // namespace designerServer
