// The pickers every dialog uses to ask for a folder or a file, and the one
// remembered folder they share: a picker opened without a start folder opens
// where the last choice was made, and a choice remembers the chosen item's
// folder for the next picker.
#pragma once

#include <set>

#include "platform/ui/FileDialog.h"

// The remembered folder, empty when none is stored (or a stored one is longer than 259 characters).
CString GetRememberedFolder();
void SetRememberedFolder(const CString& folder);

// The picker takes the modern item dialog when the system's major version is 6
// or more and the caller asks for it, else the classic folder browser. The
// version is read once; this sets it, as running on another system would.
void SetSystemMajorVersionForPickers(int major);

class CCustomFolderDialog {
 public:
  // startFolder may be null: the remembered folder is used.
  CCustomFolderDialog(const CString& title, const CString* startFolder, CWnd* parent, bool newStyleWanted);
  virtual ~CCustomFolderDialog() = default;

  // IDOK or IDCANCEL; a choice remembers the chosen folder's parent.
  INT_PTR DoModal();
  CString GetFolderPath() const { return m_strChosenFolder; }
  bool IsNewStyle() const { return m_bNewStyle; }
  // What the classic browser was set up with (edit box and new dialog style
  // from major version 5 on).
  UINT GetBrowseFlags() const { return m_nBrowseFlags; }
  const CString& GetStartFolder() const { return m_strStartFolder; }

 private:
  CWnd* m_pParent;
  CString m_strChosenFolder;
  CString m_strTitle;
  CString m_strStartFolder;
  bool m_bNewStyle;
  UINT m_nBrowseFlags = 0;
};

// The framework's file dialog that, when its caller sets no initial folder,
// opens in the remembered folder and remembers the folder of the chosen file.
class CFileDialogEx : public CFileDialog {
 public:
  using CFileDialog::CFileDialog;
  INT_PTR DoModal() override;
  // Every chosen path, ordered by plain text comparison, each once.
  std::set<CString> GetSelectedFiles() const;

  CString m_strInitialFolder;
};
