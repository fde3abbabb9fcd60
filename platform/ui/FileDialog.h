// The framework's file dialog and the system's folder picker. Both ask the
// dialog driver (DialogDriver.h); with no driver they are cancelled, as a run
// without a user must be.
#pragma once

#include <vector>

#include "platform/Collections.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Wnd.h"

constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_EXPLORER = 0x80000;

class CFileDialog {
 public:
  CFileDialog(BOOL openDialog, const CString& defaultExtension = CString(), const CString& fileName = CString(),
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const CString& filter = CString(),
              CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;

  virtual INT_PTR DoModal();
  // The chosen path (the first of several), or the proposed name before a choice.
  CString GetPathName() const;
  CString GetFileName() const;
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& position) const;

  // The folder the dialog opens in, as the framework's record holds it.
  struct {
    CString lpstrInitialDir;
    CString lpstrTitle;
    DWORD Flags = 0;
  } m_ofn;

 private:
  platform::FileRequest m_request;
  std::vector<CString> m_chosen;
};

namespace platform {
// The system's folder picker: true (the folder in request.chosen) when one was chosen.
bool ShowFolderPicker(FolderRequest& request);
}  // namespace platform
