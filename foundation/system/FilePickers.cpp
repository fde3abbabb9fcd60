// Folder and file pickers.
#include "foundation/system/FilePickers.h"

#include <atomic>
#include <vector>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/paths/PathValues.h"
#include "platform/NativePath.h"
#include "platform/Registry.h"

namespace {

// The value is shared with other versions of the program.
const char16_t kValue[] = u"OpenFileDialogInitialDirectory";

std::atomic<int> g_majorVersion{-1};

int MajorVersion() {
  int v = g_majorVersion.load();
  if (v < 0) {
    // The pickers here offer what the modern system does.
    v = 10;
    g_majorVersion.store(v);
  }
  return v;
}

constexpr UINT BIF_RETURNONLYFSDIRS = 0x1;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x4;
constexpr UINT BIF_EDITBOX = 0x10;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x40;

}  // namespace

void SetSystemMajorVersionForPickers(int major) { g_majorVersion.store(major); }

CString GetRememberedFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, GetSettingsVersionKey().GetString(), 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
  std::vector<char16_t> buffer(260, 0);
  DWORD size = 259 * sizeof(char16_t);
  DWORD type = 0;
  LSTATUS status = RegQueryValueExW(key, kValue, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return CString();
  return CString(buffer.data(), static_cast<int>(size / sizeof(char16_t))).SpanExcluding(std::u16string_view(u"\0", 1));
}

void SetRememberedFolder(const CString& folder) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, GetSettingsVersionKey().GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExW(key, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
                 static_cast<DWORD>(folder.GetLength()) * sizeof(char16_t));
  RegCloseKey(key);
}

CCustomFolderDialog::CCustomFolderDialog(const CString& title, const CString* startFolder, CWnd* parent,
                                         bool newStyleWanted)
    : m_pParent(parent), m_strTitle(title), m_bNewStyle(MajorVersion() >= 6 && newStyleWanted) {
  m_strStartFolder = startFolder ? *startFolder : GetRememberedFolder();
  if (!m_bNewStyle) {
    m_nBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
    if (MajorVersion() >= 5) m_nBrowseFlags |= BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    // The classic browser starts in the current folder when it has none.
    if (m_strStartFolder.IsEmpty()) m_strStartFolder = platform::GetCurrentFolder();
  }
}

INT_PTR CCustomFolderDialog::DoModal() {
  platform::FolderRequest request;
  request.owner = m_pParent ? m_pParent->m_hWnd : nullptr;
  request.title = m_strTitle;
  request.startFolder = m_strStartFolder;
  request.newStyle = m_bNewStyle;
  if (!platform::ShowFolderPicker(request)) return IDCANCEL;
  m_strChosenFolder = request.chosen;
  SetRememberedFolder(static_cast<const CString&>(AbsolutePath(m_strChosenFolder).GetFolder()));
  return IDOK;
}

INT_PTR CFileDialogEx::DoModal() {
  bool remembered = m_strInitialFolder.IsEmpty();
  m_ofn.lpstrInitialDir = remembered ? GetRememberedFolder() : m_strInitialFolder;
  INT_PTR result = CFileDialog::DoModal();
  // Also after a cancel: the path name is then the proposed name, if any.
  CString path = GetPathName();
  if (remembered && !path.IsEmpty()) SetRememberedFolder(static_cast<const CString&>(AbsolutePath(path).GetFolder()));
  return result;
}

std::set<CString> CFileDialogEx::GetSelectedFiles() const {
  std::set<CString> files;
  for (POSITION p = GetStartPosition(); p;) files.insert(GetNextPathName(p));
  return files;
}
