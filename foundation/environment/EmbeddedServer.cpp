// The process-wide embedded server launcher.
#include "foundation/environment/EmbeddedServer.h"

#include <map>
#include <memory>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathValues.h"

namespace {

std::unique_ptr<CNodeJSOverlord>& Launcher() {
  static std::unique_ptr<CNodeJSOverlord> launcher;
  return launcher;
}

}  // namespace

CNodeJSOverlord* GetEmbeddedServer() {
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
  return FormatString(u"http://127.0.0.1:%d", GetEmbeddedServer()->Port());
}

CString GetEmbeddedServerToken() { return GetEmbeddedServer()->Token(); }
