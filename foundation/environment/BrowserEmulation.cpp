// The browser emulation switch in the user's settings.
#include "foundation/environment/BrowserEmulation.h"

#include "foundation/paths/PathText.h"
#include "foundation/system/Registry.h"
#include "platform/Environment.h"

const char16_t kBrowserEmulationKey[] =
    u"SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

namespace {

constexpr DWORD kPageHostEngineVersion = 11;

}  // namespace

DWORD GetBrowserEngineMajorVersion() { return kPageHostEngineVersion; }

bool IsBrowserAtLeastIE9() { return GetBrowserEngineMajorVersion() > 8; }

void SetBrowserEmulation() { ApplyBrowserEmulation(GetBrowserEngineMajorVersion()); }

void ApplyBrowserEmulation(DWORD dwEngineMajor) {
  const DWORD value = dwEngineMajor * 1000;
  if (value <= 7000) return;
  CString name = GetFileNamePart(platform::GetExecutablePath());
  if (name.IsEmpty()) return;
  {
    CRegistry registry(HKEY_CURRENT_USER);
    if (!registry.SubKeyExists(kBrowserEmulationKey)) registry.CreateSubKey(kBrowserEmulationKey);
  }
  DWORD stored = 0;
  {
    CRegistry registry(HKEY_CURRENT_USER, kBrowserEmulationKey, KEY_QUERY_VALUE);
    if (!registry.ReadDword(name, stored)) stored = 0;
  }
  if (stored != 0 && stored == value) return;
  CRegistry registry(HKEY_CURRENT_USER, kBrowserEmulationKey, KEY_WRITE);
  registry.SetDword(name, value);
}
