// The application environment: settings of the machine and the user, with the
// computed values that stand in when a setting is missing.
#include "foundation/environment/AppEnvironment.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/system/Registry.h"
#include "platform/Environment.h"
#include "platform/Guid.h"
#include "platform/Registry.h"

namespace {

// Both keys are plain concatenations: the version follows the product name
// with no separator, and other parts of the program rely on that spelling.
CString ProductKey() { return CString(u"SOFTWARE\\") + u"Tandrelix\\Quarnelle"; }
CString VersionKey() { return ProductKey() + u"10.3"; }

// The installation folder, kept once known. Build workers read it while the
// main thread may still be filling it, so the fill is published atomically.
struct InstallationCache {
  std::mutex mutex;
  std::atomic<bool> filled{false};
  CString path;
};

InstallationCache& TheInstallationCache() {
  static InstallationCache cache;
  return cache;
}

struct StoredValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// The whole value as stored, however long; nothing when it cannot be read.
std::optional<StoredValue> QueryValue(HKEY key, const char16_t* name) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    StoredValue value;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    value.data.resize(size);
    LSTATUS result = RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size);
    if (result == ERROR_MORE_DATA) continue;  // grew in between: ask again
    if (result != ERROR_SUCCESS) return std::nullopt;
    value.data.resize(size);
    return value;
  }
  return std::nullopt;
}

// The stored bytes as UTF-16 text, up to the first null character.
CString TextOf(const std::vector<BYTE>& data) {
  CString text;
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == u'\0') break;
    text.AppendChar(unit);
  }
  return text;
}

// The text with its terminator, as REG_SZ holds it.
std::vector<BYTE> StringBytes(const CString& text) {
  std::vector<BYTE> bytes((static_cast<size_t>(text.GetLength()) + 1) * 2, 0);
  for (int i = 0; i < text.GetLength(); ++i) {
    bytes[2 * static_cast<size_t>(i)] = static_cast<BYTE>(text[i] & 0xFF);
    bytes[2 * static_cast<size_t>(i) + 1] = static_cast<BYTE>(text[i] >> 8);
  }
  return bytes;
}

CString ProfileGuidText(const GUID& g) {
  return FormatString(u"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", g.Data1, g.Data2, g.Data3, g.Data4[0],
                      g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
}

CString ReadDefault(const char16_t* name) {
  CRegistry registry(HKEY_CURRENT_USER, VersionKey(), KEY_QUERY_VALUE);
  CString value;
  registry.ReadString(name, value);
  return value;
}

void WriteDefault(const char16_t* name, const CString& value) {
  CRegistry registry(HKEY_CURRENT_USER);
  if (registry.Open(HKEY_CURRENT_USER, VersionKey(), KEY_ALL_ACCESS)) registry.WriteString(name, value);
}

}  // namespace

CString GetInstallationPath() {
  InstallationCache& cache = TheInstallationCache();
  if (cache.filled.load(std::memory_order_acquire)) return cache.path;
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (cache.filled.load(std::memory_order_relaxed)) return cache.path;

  CString result;
  {
    CRegistry registry(HKEY_LOCAL_MACHINE);
    if (registry.KeyExists(HKEY_LOCAL_MACHINE, VersionKey(), KEY_READ)) {
      if (registry.Open(HKEY_LOCAL_MACHINE, VersionKey(), KEY_READ)) registry.ReadString(u"InstallationPath", result);
      registry.Close();
    }
  }
  if (result.IsEmpty()) {
    CString executable = platform::GetExecutablePath();
    int slash = executable.ReverseFind(u'\\');
    if (slash > 0) result = executable.Left(slash);
  }
  if (!result.IsEmpty() && result[result.GetLength() - 1] == u'\\') result.Truncate(result.GetLength() - 1);

  // An empty answer is not kept, so that the next call tries again.
  if (!result.IsEmpty()) {
    cache.path = result;
    cache.filled.store(true, std::memory_order_release);
  }
  return result;
}

CString GetInstallationSetting(const CString& name) {
  CString value;
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (registry.KeyExists(HKEY_LOCAL_MACHINE, VersionKey(), KEY_READ) &&
      registry.Open(HKEY_LOCAL_MACHINE, VersionKey(), KEY_READ)) {
    registry.ReadString(name, value);
  }
  return value;
}

CString GetMyDocumentsFolder() { return platform::GetDocumentsFolder(); }

CString GetProjectsFolder() {
  CString result;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, VersionKey().GetString(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    if (auto value = QueryValue(key, u"ProjectsFolder")) result = TextOf(value->data);
    RegCloseKey(key);
  }
  if (result.IsEmpty()) {
    CString documents = GetMyDocumentsFolder();
    if (!documents.IsEmpty() && documents[documents.GetLength() - 1] == u'\\') {
      documents.Truncate(documents.GetLength() - 1);
    }
    result = documents + u"\\" + u"Quarnelle" + u"Projects";
  }
  return result;
}

bool CopyProjectsFolder(LPWSTR buffer, size_t capacity) {
  CString folder = GetProjectsFolder();
  size_t needed = static_cast<size_t>(folder.GetLength()) + 1;
  if (!buffer || capacity < needed) return false;
  std::copy(folder.GetString(), folder.GetString() + needed, buffer);
  return true;
}

void SetProjectsFolder(const CString& strFolder) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, VersionKey().GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  std::vector<BYTE> bytes = StringBytes(strFolder);
  RegSetValueExW(key, u"ProjectsFolder", 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
}

CString GetDefaultLayout() { return ReadDefault(u"DefaultLayout"); }
CString GetDefaultColorScheme() { return ReadDefault(u"DefaultColorScheme"); }
CString GetDefaultStyle() { return ReadDefault(u"DefaultStyle"); }
CString GetDefaultBootstrapTheme() { return ReadDefault(u"DefaultBootstrapTheme"); }

void SetDefaultLayout(const CString& strName) { WriteDefault(u"DefaultLayout", strName); }
void SetDefaultColorScheme(const CString& strName) { WriteDefault(u"DefaultColorScheme", strName); }
void SetDefaultStyle(const CString& strName) { WriteDefault(u"DefaultStyle", strName); }
void SetDefaultBootstrapTheme(const CString& strName) { WriteDefault(u"DefaultBootstrapTheme", strName); }

CString GetProfileGuid() {
  // The identifier is key material for stored passwords: once stored it must
  // never be replaced. Two programs starting on a fresh profile could each make
  // one, so the new value is written only if the setting is still as read, and
  // otherwise the one the other program stored is taken.
  CString made;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::optional<StoredValue> stored;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ProductKey().GetString(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
      stored = QueryValue(key, u"ProfileGuid");
      RegCloseKey(key);
    }
    if (stored) {
      CString text = TextOf(stored->data);
      if (!text.IsEmpty()) return text;
    }

    made = ProfileGuidText(platform::CreateGuid());
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ProductKey().GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
      return made;
    }
    std::vector<BYTE> bytes = StringBytes(made);
    LSTATUS result = platform::RegSetValueIfUnchangedW(
        key, u"ProfileGuid", stored ? &stored->type : nullptr, stored ? stored->data.data() : nullptr,
        stored ? static_cast<DWORD>(stored->data.size()) : 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    if (result != static_cast<LSTATUS>(ERROR_ALREADY_EXISTS)) return made;
  }
  return made;
}
