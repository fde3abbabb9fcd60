// CRegistry: one open registry key with reads, writes and probes, keeping the
// result, type and size of the last operation for the caller to inspect.
#pragma once

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/Registry.h"
#include "platform/WinTypes.h"

class CRegistry {
 public:
  explicit CRegistry(HKEY hRootKey);
  CRegistry(HKEY hRootKey, const CString& strPath, REGSAM access);
  virtual ~CRegistry();

  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  // Probes; each opens and closes again.
  bool KeyExists(HKEY hRootKey, const CString& strPath, REGSAM access);
  bool SubKeyExists(const CString& strPath);
  bool ValueExists(const CString& strName);

  // Opening and creating. The sub-key forms take the new key relative to the
  // held one and then close the held one, also when the new key could not be
  // had: the object then holds no key.
  bool Open(HKEY hRootKey, const CString& strPath, REGSAM access);
  bool OpenSubKey(const CString& strPath, REGSAM access);
  bool CreateKey(HKEY hRootKey, const CString& strPath);
  bool CreateSubKey(const CString& strPath);
  void Close();

  bool WriteString(const CString& strName, const CString& strValue);
  bool WriteDword(const CString& strName, DWORD dwValue);
  // The system's result code itself; nothing is recorded.
  LSTATUS SetDword(const CString& strName, DWORD dwValue);
  // The reads take at most 4 bytes (1022 for a text) whatever the stored type.
  bool ReadDword(const CString& strName, DWORD& dwValue);
  bool ReadInt(const CString& strName, int& nValue);
  bool ReadString(const CString& strName, CString& strValue);
  bool DeleteValue(const CString& strName);
  bool DeleteKey(HKEY hRootKey, const CString& strPath);

  // Collections in their binary form, as REG_BINARY values.
  bool WriteCollection(const CString& strName, CStringList& list);
  bool WriteCollection(const CString& strName, CStringArray& array);
  bool WriteCollection(const CString& strName, CByteArray& array);
  bool WriteCollection(const CString& strName, CWordArray& array);
  bool WriteCollection(const CString& strName, CDWordArray& array);
  bool ReadCollection(const CString& strName, CStringList& list);
  bool ReadCollection(const CString& strName, CStringArray& array);
  bool ReadCollection(const CString& strName, CByteArray& array);
  bool ReadCollection(const CString& strName, CWordArray& array);
  bool ReadCollection(const CString& strName, CDWordArray& array);

  // A rectangle or point as a five-element double-word array.
  bool WriteRect(const CString& strName, const RECT& rect);
  bool WritePoint(const CString& strName, const POINT& point);
  bool ReadRect(const CString& strName, RECT& rect);
  bool ReadPoint(const CString& strName, POINT& point);

  DWORD GetLastResult() const { return m_dwLastResult; }
  DWORD GetValueType() const { return m_dwType; }
  DWORD GetValueSize() const { return m_dwSize; }
  HKEY GetKey() const { return m_hKey; }
  const CString& GetPath() const { return m_strPath; }

 private:
  void Record(LSTATUS result, DWORD type, DWORD size);
  template <typename Collection>
  bool WriteSerialized(const CString& strName, Collection& collection, DWORD recordedType);
  template <typename Collection>
  bool ReadSerialized(const CString& strName, Collection& collection, DWORD maxBytes);
  bool ReadFiveValues(const CString& strName, CDWordArray& values);

  DWORD m_dwLastResult = ERROR_SUCCESS;
  DWORD m_dwType = REG_NONE;
  DWORD m_dwSize = 0;
  HKEY m_hKey = nullptr;
  CString m_strPath;
};
