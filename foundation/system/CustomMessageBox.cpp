// The custom message box through the installed presenter.
#include "foundation/system/CustomMessageBox.h"

#include "foundation/system/InstalledFunction.h"
#include "foundation/text/MessageBoxes.h"

namespace {

InstalledFunction<CustomMessageBoxPresenter> g_presenter;

}  // namespace

CustomMessageBoxPresenter SetCustomMessageBoxPresenter(CustomMessageBoxPresenter presenter) {
  return g_presenter.Set(std::move(presenter));
}

int ShowCustomMessageBox(HWND parent, const CString& heading, const CString& text, int state, int type,
                         const CString& option) {
  CustomMessageBoxPresenter presenter = g_presenter.Get();
  if (presenter) return presenter(parent, heading, text, state, type, option);
  return MessageBoxInUILanguage(parent, text, heading, MB_OK | MB_ICONEXCLAMATION);
}
