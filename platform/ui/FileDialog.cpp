// The file dialog and the folder picker through the dialog driver.
#include "platform/ui/FileDialog.h"

#include <algorithm>
#include <cstdint>

CFileDialog::CFileDialog(BOOL openDialog, const CString& defaultExtension, const CString& fileName, DWORD flags,
                         const CString& filter, CWnd* parent) {
  m_request.open = openDialog != FALSE;
  m_request.defaultExtension = defaultExtension;
  m_request.fileName = fileName;
  m_request.filter = filter;
  m_request.owner = parent ? parent->m_hWnd : nullptr;
  m_ofn.Flags = flags;
}

INT_PTR CFileDialog::DoModal() {
  platform::FileRequest request = m_request;
  request.initialFolder = m_ofn.lpstrInitialDir;
  request.title = m_ofn.lpstrTitle;
  request.multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
  platform::IDialogDriver* driver = platform::GetDialogDriver();
  if (!driver || !driver->ChooseFiles(request) || request.chosen.empty()) return IDCANCEL;
  m_chosen = request.chosen;
  if (!request.multiple && m_chosen.size() > 1) m_chosen.resize(1);
  return IDOK;
}

CString CFileDialog::GetPathName() const { return m_chosen.empty() ? m_request.fileName : m_chosen.front(); }

CString CFileDialog::GetFileName() const {
  CString path = GetPathName();
  int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  return slash < 0 ? path : path.Mid(slash + 1);
}

POSITION CFileDialog::GetStartPosition() const {
  return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& position) const {
  auto i = reinterpret_cast<std::uintptr_t>(position);
  if (i == 0 || i > m_chosen.size()) {
    position = nullptr;
    return CString();
  }
  CString path = m_chosen[i - 1];
  position = i < m_chosen.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
  return path;
}

namespace platform {
bool ShowFolderPicker(FolderRequest& request) {
  IDialogDriver* driver = GetDialogDriver();
  return driver && driver->ChooseFolder(request) && !request.chosen.IsEmpty();
}
}  // namespace platform
