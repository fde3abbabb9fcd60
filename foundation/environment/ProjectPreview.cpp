// The project preview over the installed preview services.
#include "foundation/environment/ProjectPreview.h"

#include <atomic>

#include "foundation/environment/PreviewServices.h"
#include "foundation/paths/PathText.h"
#include "foundation/resources/StringIds.h"
#include "foundation/system/BrowserLaunch.h"
#include "foundation/text/HttpAddress.h"
#include "foundation/text/MessageBoxes.h"
#include "foundation/text/UrlEncoding.h"
#include "platform/Process.h"
#include "platform/Window.h"

namespace {


// The tick count in milliseconds, raised where needed so that no two previews
// of a run share a value, however close together they come.
long NextPreviewTick() {
  static std::atomic<long> s_last{0};
  long now = static_cast<long>(platform::MonotonicMilliseconds());
  long last = s_last.load();
  long next;
  do {
    next = now > last ? now : last + 1;
  } while (!s_last.compare_exchange_weak(last, next));
  return next;
}

}  // namespace

void PreviewInBrowser() {
  IPreviewProject* project = GetPreviewProject();
  if (!project || !project->IsProjectOpen()) return;

  CString url = project->GetPreviewUrl();
  if (!url.IsEmpty()) {
    OpenInBrowser(url, SW_SHOWNORMAL);
    return;
  }

  IPreviewServer* server = GetPreviewServer();
  IPreviewConnections* connections = GetPreviewConnections();
  // The database kind is asked for only once the server can preview at all:
  // asking opens the default connection's information.
  if (!server || !server->CanPreview() ||
      !server->CanServe(connections ? connections->GetDefaultDatabaseType() : -1)) {
    if (ICannotPreviewNotice* notice = GetCannotPreviewNotice()) notice->Show();
    return;
  }

  CString outputDir = project->GetOutputDir();
  CString workFolder = CombinePath(project->GetProjectFolder(), u"tmp");
  if (server->GetCurrentFolder() != outputDir) {
    int result = server->Start(workFolder, outputDir, connections ? connections->GetConnectionMap()
                                                                  : PreviewConnectionMap());
    if (result == IPreviewServer::kCannotStart) {
      AppMessageBoxRes(IDS_CANNOT_START_SERVER);
      return;
    }
    if (result == 2 || result == 3) return;
  }

  CString address = ComposeHttpAddress(false, u"localhost", server->GetPort(), u"index.htm");
  address += u"?" + CString(UrlEncodeUtf8(u"tc", false)) + u"=" +
             CString(UrlEncodeUtf8(FormatString(u"%ld", NextPreviewTick()), false));
  if (!address.IsEmpty()) OpenInBrowser(address, SW_SHOWNORMAL);
}
