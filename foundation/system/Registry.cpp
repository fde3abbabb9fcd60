// The registry key wrapper over the platform's registry calls.
#include "foundation/system/Registry.h"

#include <vector>

#include "platform/Archive.h"

namespace {

// A text read allows 1022 bytes (510 characters and the terminator) into a
// buffer of 1024 units; callers rely on that limit.
constexpr DWORD kStringReadLimit = 1022;
constexpr DWORD kStringBufferUnits = 1024;
// Enough for the five-element array of a rectangle or a point (25 bytes).
constexpr DWORD kFiveValuesReadLimit = 30;

}  // namespace

CRegistry::CRegistry(HKEY hRootKey) : m_hKey(hRootKey) {}

CRegistry::CRegistry(HKEY hRootKey, const CString& strPath, REGSAM access) : m_hKey(hRootKey) {
  OpenSubKey(strPath, access);
}

CRegistry::~CRegistry() { Close(); }

void CRegistry::Record(LSTATUS result, DWORD type, DWORD size) {
  m_dwLastResult = static_cast<DWORD>(result);
  m_dwType = type;
  m_dwSize = size;
}

bool CRegistry::KeyExists(HKEY hRootKey, const CString& strPath, REGSAM access) {
  HKEY key = nullptr;
  LSTATUS result = RegOpenKeyExW(hRootKey, strPath.GetString(), 0, access, &key);
  if (result != ERROR_SUCCESS) {
    Record(result, 0, 0);
    return false;
  }
  RegCloseKey(key);
  return true;
}

bool CRegistry::SubKeyExists(const CString& strPath) {
  HKEY key = nullptr;
  LSTATUS result = RegOpenKeyExW(m_hKey, strPath.GetString(), 0, KEY_QUERY_VALUE, &key);
  Record(result, 0, 0);
  if (result != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool CRegistry::ValueExists(const CString& strName) {
  LSTATUS result = RegQueryValueExW(m_hKey, strName.GetString(), nullptr, nullptr, nullptr, nullptr);
  Record(result, 0, 0);
  return result == ERROR_SUCCESS;
}

bool CRegistry::Open(HKEY hRootKey, const CString& strPath, REGSAM access) {
  m_strPath = strPath;
  Close();
  HKEY key = nullptr;
  LSTATUS result = RegOpenKeyExW(hRootKey, strPath.GetString(), 0, access, &key);
  Record(result, 0, 0);
  if (result != ERROR_SUCCESS) return false;
  m_hKey = key;
  return true;
}

bool CRegistry::OpenSubKey(const CString& strPath, REGSAM access) {
  m_strPath = strPath;
  HKEY key = nullptr;
  LSTATUS result = RegOpenKeyExW(m_hKey, strPath.GetString(), 0, access, &key);
  Record(result, 0, 0);
  Close();
  if (result != ERROR_SUCCESS) return false;
  m_hKey = key;
  return true;
}

bool CRegistry::CreateKey(HKEY hRootKey, const CString& strPath) {
  Close();
  HKEY key = nullptr;
  // Asked volatile as ever; the store keeps such keys like any other.
  LSTATUS result = RegCreateKeyExW(hRootKey, strPath.GetString(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                   nullptr, &key, nullptr);
  Record(result, 0, 0);
  if (result != ERROR_SUCCESS) return false;
  m_hKey = key;
  return true;
}

bool CRegistry::CreateSubKey(const CString& strPath) {
  HKEY key = nullptr;
  LSTATUS result = RegCreateKeyExW(m_hKey, strPath.GetString(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                   nullptr, &key, nullptr);
  Record(result, 0, 0);
  Close();
  if (result != ERROR_SUCCESS) return false;
  m_hKey = key;
  return true;
}

void CRegistry::Close() {
  if (m_hKey) {
    RegCloseKey(m_hKey);
    m_hKey = nullptr;
  }
}

bool CRegistry::WriteString(const CString& strName, const CString& strValue) {
  DWORD units = static_cast<DWORD>(strValue.GetLength()) + 1;
  std::vector<BYTE> bytes(units * 2, 0);  // the terminator stays zero
  for (int i = 0; i < strValue.GetLength(); ++i) {
    bytes[2 * i] = static_cast<BYTE>(strValue[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<BYTE>(strValue[i] >> 8);
  }
  LSTATUS result = RegSetValueExW(m_hKey, strName.GetString(), 0, REG_SZ, bytes.data(), units * 2);
  Record(result, REG_SZ, units);
  return result == ERROR_SUCCESS;
}

bool CRegistry::WriteDword(const CString& strName, DWORD dwValue) {
  LSTATUS result = SetDword(strName, dwValue);
  Record(result, REG_DWORD, 4);
  return result == ERROR_SUCCESS;
}

LSTATUS CRegistry::SetDword(const CString& strName, DWORD dwValue) {
  BYTE bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(dwValue >> (8 * i));
  return RegSetValueExW(m_hKey, strName.GetString(), 0, REG_DWORD, bytes, sizeof bytes);
}

bool CRegistry::ReadDword(const CString& strName, DWORD& dwValue) {
  // Zeroed first: a value shorter than 4 bytes gives its bytes, not stray ones.
  BYTE bytes[4] = {};
  DWORD type = REG_NONE;
  DWORD size = sizeof bytes;
  LSTATUS result = RegQueryValueExW(m_hKey, strName.GetString(), nullptr, &type, bytes, &size);
  Record(result, type, size);
  if (result != ERROR_SUCCESS) return false;
  dwValue = DWORD{bytes[0]} | (DWORD{bytes[1]} << 8) | (DWORD{bytes[2]} << 16) | (DWORD{bytes[3]} << 24);
  return true;
}

bool CRegistry::ReadInt(const CString& strName, int& nValue) {
  DWORD value = 0;
  if (!ReadDword(strName, value)) return false;
  nValue = static_cast<int>(value);
  return true;
}

bool CRegistry::ReadString(const CString& strName, CString& strValue) {
  std::vector<BYTE> buffer(kStringBufferUnits * 2, 0);
  DWORD type = REG_NONE;
  DWORD size = kStringReadLimit;
  LSTATUS result = RegQueryValueExW(m_hKey, strName.GetString(), nullptr, &type, buffer.data(), &size);
  Record(result, type, size);
  if (result != ERROR_SUCCESS) return false;
  // Up to the terminator, or the whole value when it was stored without one.
  CString text;
  for (DWORD i = 0; i + 1 < size; i += 2) {
    char16_t unit = static_cast<char16_t>(buffer[i] | (buffer[i + 1] << 8));
    if (unit == u'\0') break;
    text.AppendChar(unit);
  }
  strValue = text;
  return true;
}

bool CRegistry::DeleteValue(const CString& strName) {
  LSTATUS result = RegDeleteValueW(m_hKey, strName.GetString());
  Record(result, 0, 0);
  return result == ERROR_SUCCESS;
}

bool CRegistry::DeleteKey(HKEY hRootKey, const CString& strPath) {
  LSTATUS result = RegDeleteKeyW(hRootKey, strPath.GetString());
  Record(result, 0, 0);
  return result == ERROR_SUCCESS;
}

template <typename Collection>
bool CRegistry::WriteSerialized(const CString& strName, Collection& collection, DWORD recordedType) {
  CArchive archive;
  collection.Serialize(archive);
  const std::vector<BYTE>& bytes = archive.GetBuffer();
  DWORD size = static_cast<DWORD>(bytes.size());
  LSTATUS result = RegSetValueExW(m_hKey, strName.GetString(), 0, REG_BINARY, bytes.data(), size);
  Record(result, recordedType, size);
  return result == ERROR_SUCCESS;
}

// Reads the whole value (maxBytes 0) or at most maxBytes, and loads the
// collection when the value is binary. Damaged bytes leave it empty.
template <typename Collection>
bool CRegistry::ReadSerialized(const CString& strName, Collection& collection, DWORD maxBytes) {
  DWORD type = REG_NONE;
  DWORD size = maxBytes;
  if (maxBytes == 0) {
    LSTATUS probe = RegQueryValueExW(m_hKey, strName.GetString(), nullptr, &type, nullptr, &size);
    if (probe != ERROR_SUCCESS) {
      Record(probe, type, size);
      return false;
    }
  }
  std::vector<BYTE> bytes(size);
  LSTATUS result = RegQueryValueExW(m_hKey, strName.GetString(), nullptr, &type, bytes.data(), &size);
  Record(result, type, size);
  if (result != ERROR_SUCCESS || type != REG_BINARY) return false;
  CArchive archive(bytes.data(), size);
  collection.Serialize(archive);
  if (archive.IsFailed() || !archive.IsAtEnd()) {
    collection.RemoveAll();
    return false;
  }
  return true;
}

bool CRegistry::WriteCollection(const CString& strName, CStringList& list) {
  return WriteSerialized(strName, list, REG_BINARY);
}
bool CRegistry::WriteCollection(const CString& strName, CStringArray& array) {
  return WriteSerialized(strName, array, REG_BINARY);
}
bool CRegistry::WriteCollection(const CString& strName, CByteArray& array) {
  return WriteSerialized(strName, array, REG_BINARY);
}
bool CRegistry::WriteCollection(const CString& strName, CWordArray& array) {
  return WriteSerialized(strName, array, REG_BINARY);
}
bool CRegistry::WriteCollection(const CString& strName, CDWordArray& array) {
  return WriteSerialized(strName, array, REG_BINARY);
}

// The whole value is read, however long: what WriteCollection stored must
// come back even when it outgrew the first 4096 bytes.
bool CRegistry::ReadCollection(const CString& strName, CStringList& list) { return ReadSerialized(strName, list, 0); }
bool CRegistry::ReadCollection(const CString& strName, CStringArray& array) {
  return ReadSerialized(strName, array, 0);
}
bool CRegistry::ReadCollection(const CString& strName, CByteArray& array) {
  return ReadSerialized(strName, array, 0);
}
bool CRegistry::ReadCollection(const CString& strName, CWordArray& array) {
  return ReadSerialized(strName, array, 0);
}
bool CRegistry::ReadCollection(const CString& strName, CDWordArray& array) {
  return ReadSerialized(strName, array, 0);
}

bool CRegistry::WriteRect(const CString& strName, const RECT& rect) {
  CDWordArray values;
  values.SetSize(5);
  values[0] = static_cast<DWORD>(rect.top);
  values[1] = static_cast<DWORD>(rect.bottom);
  values[2] = static_cast<DWORD>(rect.left);
  values[3] = static_cast<DWORD>(rect.right);
  return WriteSerialized(strName, values, 1);
}

bool CRegistry::WritePoint(const CString& strName, const POINT& point) {
  CDWordArray values;
  values.SetSize(5);
  values[0] = static_cast<DWORD>(point.x);
  values[1] = static_cast<DWORD>(point.y);
  return WriteSerialized(strName, values, 2);
}

bool CRegistry::ReadFiveValues(const CString& strName, CDWordArray& values) {
  return ReadSerialized(strName, values, kFiveValuesReadLimit) && values.GetSize() == 5;
}

bool CRegistry::ReadRect(const CString& strName, RECT& rect) {
  CDWordArray values;
  bool ok = ReadFiveValues(strName, values);
  Record(static_cast<LSTATUS>(m_dwLastResult), 1, sizeof(RECT));
  if (!ok) return false;
  rect.left = static_cast<LONG>(values[2]);
  rect.top = static_cast<LONG>(values[0]);
  rect.right = static_cast<LONG>(values[3]);
  rect.bottom = static_cast<LONG>(values[1]);
  return true;
}

bool CRegistry::ReadPoint(const CString& strName, POINT& point) {
  CDWordArray values;
  bool ok = ReadFiveValues(strName, values);
  Record(static_cast<LSTATUS>(m_dwLastResult), 2, sizeof(POINT));
  if (!ok) return false;
  point.x = static_cast<LONG>(values[0]);
  point.y = static_cast<LONG>(values[1]);
  return true;
}
