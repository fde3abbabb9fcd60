// The process-wide embedded server launcher.
#include "foundation/environment/EmbeddedServer.h"

#include <map>
#include <memory>
#include <mutex>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathValues.h"

namespace {

// The build's workers ask for the address while they send, so the first
// creation of the launcher and its replacement are guarded.
struct LauncherSlot {
  std::mutex lock;
  std::unique_ptr<IWebServerOverlord> launcher;
};

LauncherSlot& Slot() {
  static LauncherSlot slot;
  return slot;
}

IWebServerOverlord* GetLocked(LauncherSlot& slot) {
  if (!slot.launcher) slot.launcher = std::make_unique<CNodeJSOverlord>();
  return slot.launcher.get();
}

}  // namespace

void InstallEmbeddedServer(std::unique_ptr<IWebServerOverlord> server) {
  std::unique_ptr<IWebServerOverlord> previous;
  {
    LauncherSlot& slot = Slot();
    std::lock_guard<std::mutex> hold(slot.lock);
    previous = std::move(slot.launcher);
    slot.launcher = std::move(server);
  }
  // Stopped outside the lock: a Node.js server takes a moment to end.
  if (previous) previous->Stop();
}

IWebServerOverlord* GetEmbeddedServer() {
  LauncherSlot& slot = Slot();
  std::lock_guard<std::mutex> hold(slot.lock);
  return GetLocked(slot);
}

bool StartEmbeddedServer() {
  // A server living in the process runs nothing from the installation, so
  // it neither needs its folder nor fixes it before the program has.
  IWebServerOverlord* server = GetEmbeddedServer();
  if (!server->RunsFromInstallation()) return server->Start(CString(), CString(), {}) == 0;
  CString installation = GetInstallationPath();
  AbsolutePath appFolder = AbsolutePath(installation) + RelativePath(u"wizard\\nodeapps");
  CreateFolders(installation, CreateFolderMode::Silent);
  return GetEmbeddedServer()->Start(appFolder.GetText(), installation, {}) == 0;
}

void StopEmbeddedServer() {
  std::unique_ptr<IWebServerOverlord> launcher;
  {
    LauncherSlot& slot = Slot();
    std::lock_guard<std::mutex> hold(slot.lock);
    launcher = std::move(slot.launcher);
  }
  if (launcher) launcher->Stop();
}

CString GetEmbeddedServerUrl() {
  int port = 0;
  {
    LauncherSlot& slot = Slot();
    std::lock_guard<std::mutex> hold(slot.lock);
    port = GetLocked(slot)->GetPort();
  }
  // The loopback address itself rather than "localhost", which may name the
  // IPv6 loopback first, where the server does not listen.
  return FormatString(u"http://127.0.0.1:%d", port);
}

CString GetEmbeddedServerToken() {
  // A server in the process takes no token: nothing outside can reach it.
  auto* node = dynamic_cast<CNodeJSOverlord*>(GetEmbeddedServer());
  return node ? node->Token() : CString();
}
