// The placement of a window that a pop-up borrows from its dialog, so that it
// can be given back exactly as it was.
#pragma once

#include "platform/Window.h"

class CSavedWindowState {
 public:
  explicit CSavedWindowState(HWND hwnd) { Save(hwnd); }

  void Save(HWND hwnd);
  // Puts the window (the saved one when null) back; hidden when hide is set.
  void Restore(HWND hwnd = nullptr, bool hide = false);
  HWND GetWindow() const { return m_hWnd; }

 private:
  HWND m_hWnd = nullptr;
  HWND m_hParent = nullptr;
  HWND m_hOwner = nullptr;
  RECT m_rect{};
  int m_nID = 0;
  int m_nShowCmd = 0;
};
