// System texts and the project file type's registration.
#include "foundation/system/SystemServices.h"

#include "foundation/system/Registry.h"
#include "platform/App.h"
#include "platform/Environment.h"
#include "platform/OsVersion.h"
#include "platform/SystemError.h"

namespace {

constexpr int kMaxExecutablePath = 500;

// Creates the key, opens it for writing and writes its default value; false
// when the key cannot be created or opened.
bool WriteDefaultValue(const CString& key, const CString& value) {
  CRegistry registry(HKEY_CLASSES_ROOT);
  if (!registry.CreateKey(HKEY_CLASSES_ROOT, key)) return false;
  registry.Close();
  if (!registry.Open(HKEY_CLASSES_ROOT, key, KEY_WRITE)) return false;
  registry.WriteString(CString(), value);
  return true;
}

}  // namespace

CString GetSystemErrorText(DWORD dwError) { return platform::FormatSystemMessage(dwError); }

void RemoveUserCssClassKey() {
  const CString key = u"Software\\Classes\\.css";
  CRegistry registry(HKEY_CURRENT_USER);
  if (registry.KeyExists(HKEY_CURRENT_USER, key, KEY_QUERY_VALUE)) registry.DeleteKey(HKEY_CURRENT_USER, key);
}

CString GetWindowsVersionText() { return platform::GetOsVersionText(); }

void RegisterProjectFileType() {
  CString executable = platform::GetExecutablePath().Left(kMaxExecutablePath);
  CString app = platform::GetAppName();
  CString projectClass = app + u".Project";
  if (!WriteDefaultValue(u".zavk", projectClass)) return;
  if (!WriteDefaultValue(projectClass, app + u" Project")) return;
  if (!WriteDefaultValue(projectClass + u"\\DefaultIcon", executable + u",0")) return;
  WriteDefaultValue(projectClass + u"\\shell\\open\\command", u"\"" + executable + u"\" \"%1\"");
}
