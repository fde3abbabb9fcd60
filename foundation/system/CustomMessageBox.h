// The dialog layer's custom message box (a heading over a text), which the
// foundation shows its reports in. The dialog layer, built later, installs the
// presenter that shows it; until then the box is an ordinary message box in
// the interface language with the heading as caption.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "platform/WinTypes.h"

using CustomMessageBoxPresenter =
    std::function<int(HWND parent, const CString& heading, const CString& text, int state, int type,
                      const CString& option)>;

// Installs the presenter and returns the one it replaces; an empty one puts
// the plain message box back.
CustomMessageBoxPresenter SetCustomMessageBoxPresenter(CustomMessageBoxPresenter presenter);

// Shows the box modally and returns the id of the button pressed.
int ShowCustomMessageBox(HWND parent, const CString& heading, const CString& text, int state, int type,
                         const CString& option);
