// The custom message box through the installed presenter.
#include "foundation/system/CustomMessageBox.h"

#include <mutex>

#include "foundation/text/MessageBoxes.h"

namespace {

std::mutex g_lock;
CustomMessageBoxPresenter g_presenter;

}  // namespace

CustomMessageBoxPresenter SetCustomMessageBoxPresenter(CustomMessageBoxPresenter presenter) {
  std::lock_guard<std::mutex> lock(g_lock);
  CustomMessageBoxPresenter previous = std::move(g_presenter);
  g_presenter = std::move(presenter);
  return previous;
}

int ShowCustomMessageBox(HWND parent, const CString& heading, const CString& text, int state, int type,
                         const CString& option) {
  CustomMessageBoxPresenter presenter;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    presenter = g_presenter;
  }
  if (presenter) return presenter(parent, heading, text, state, type, option);
  return MessageBoxInUILanguage(parent, text, heading, MB_OK | MB_ICONEXCLAMATION);
}
