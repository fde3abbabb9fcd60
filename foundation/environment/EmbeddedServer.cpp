// The process-wide embedded server launcher.
#include "foundation/environment/EmbeddedServer.h"

#include <map>
#include <memory>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathValues.h"

namespace {

std::unique_ptr<IWebServerOverlord>& Launcher() {
  static std::unique_ptr<IWebServerOverlord> launcher;
  return launcher;
}

}  // namespace

void InstallEmbeddedServer(std::unique_ptr<IWebServerOverlord> server) {
  auto& launcher = Launcher();
  if (launcher) launcher->Stop();
  launcher = std::move(server);
}

IWebServerOverlord* GetEmbeddedServer() {
  auto& launcher = Launcher();
  if (!launcher) launcher = std::make_unique<CNodeJSOverlord>();
  return launcher.get();
}

bool StartEmbeddedServer() {
  CString installation = GetInstallationPath();
  AbsolutePath appFolder = AbsolutePath(installation) + RelativePath(u"wizard\\nodeapps");
  CreateFolders(installation, CreateFolderMode::Silent);
  return GetEmbeddedServer()->Start(appFolder.GetText(), installation, {}) == 0;
}

void StopEmbeddedServer() {
  auto& launcher = Launcher();
  if (!launcher) return;
  launcher->Stop();
  launcher.reset();
}

CString GetEmbeddedServerUrl() {
  // The loopback address itself rather than "localhost", which may name the
  // IPv6 loopback first, where the server does not listen.
  return FormatString(u"http://127.0.0.1:%d", GetEmbeddedServer()->GetPort());
}

CString GetEmbeddedServerToken() {
  // A server in the process takes no token: nothing outside can reach it.
  auto* node = dynamic_cast<CNodeJSOverlord*>(GetEmbeddedServer());
  return node ? node->Token() : CString();
}
