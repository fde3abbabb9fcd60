// The registry as the program's settings store: the Windows registry calls with
// their meanings and result codes, kept in one JSON file per root.
//
// The current user's keys live in $XDG_CONFIG_HOME/quarnelle/registry.json
// ($HOME/.config when XDG_CONFIG_HOME is unset or not absolute); the machine's
// in /etc/quarnelle/registry.json or the file that QUARNELLE_MACHINE_REGISTRY
// names. HKEY_CLASSES_ROOT is the current user's Software\Classes. The machine
// store can be written only when its file (or, before it exists, its folder)
// is writable; otherwise opening a machine key for writing is refused.
//
// Every change is made under an advisory lock on "<store>.lock": the file is
// re-read if another process changed it, the change applied, and the whole
// store written to a temporary file, flushed and renamed over the old one.
// Reads notice a changed file by its identity, size and times and re-read it.
// A store file that cannot be understood is renamed to "<store>.bad-<time>",
// reported once on standard error, and the store starts empty.
//
// Keys created volatile are kept like any other key: a setting that vanished at
// the next start would only be written again, and the program relies on none
// disappearing.
//
// Names of keys and values compare without regard to case; their spelling at
// creation is kept. Handles may be used from any thread.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

// The predefined roots, numbered as on Windows.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

// Access rights.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x00020019;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_WRITE = 0x00020006;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_LINK = 6;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;
constexpr DWORD REG_QWORD_LITTLE_ENDIAN = 11;

// Options of RegCreateKeyExW and RegOpenKeyExW.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0x0000;
constexpr DWORD REG_OPTION_VOLATILE = 0x0001;
constexpr DWORD REG_OPTION_CREATE_LINK = 0x0002;
constexpr DWORD REG_OPTION_BACKUP_RESTORE = 0x0004;
constexpr DWORD REG_OPTION_OPEN_LINK = 0x0008;

// Dispositions reported by RegCreateKeyExW.
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Result codes of the registry beyond the common ones.
constexpr DWORD ERROR_CANTREAD = 1012;
constexpr DWORD ERROR_CANTWRITE = 1013;
constexpr DWORD ERROR_REGISTRY_CORRUPT = 1015;
constexpr DWORD ERROR_KEY_DELETED = 1018;

// Opens an existing key. A null or empty sub-key opens the key itself again.
LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);

// Creates the key and any missing keys above it, or opens it when it exists.
// Creating needs KEY_CREATE_SUB_KEY on hKey. lpClass and the security
// attributes are accepted and ignored.
LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, const void* lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);

// Reads a value (a null or empty name is the key's default value). With lpData
// null, *lpcbData receives the size; when *lpcbData is smaller than the value,
// ERROR_MORE_DATA with the needed size in *lpcbData. The bytes come back as
// stored: a string is not given a terminator it was stored without.
LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);

// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED when it has some).
// An empty sub-key deletes the key that hKey names.
LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);

// Closing a predefined root key is harmless and succeeds.
LSTATUS RegCloseKey(HKEY hKey);

// Changes are written when they are made; there is nothing left to flush.
LSTATUS RegFlushKey(HKEY hKey);

// Sub-key names in the order of their names ignoring case. *lpcchName is the
// buffer's size in characters, terminator included, and receives the length
// copied, terminator excluded. Class and time are not kept: an empty class and
// a zero time are given.
LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPWSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime);
LSTATUS RegEnumKeyW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, DWORD cchName);

// Values in the order in which they were first written.
LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

namespace platform {

// Writes a value only when it is still as the caller last saw it: missing
// (expectedType null) or holding exactly *expectedType and the expected bytes.
// The check and the write are one step for every process using the store.
// ERROR_SUCCESS when written, ERROR_ALREADY_EXISTS when the value differed.
LSTATUS RegSetValueIfUnchangedW(HKEY hKey, LPCWSTR lpValueName, const DWORD* expectedType, const BYTE* expected,
                                DWORD cbExpected, DWORD dwType, const BYTE* lpData, DWORD cbData);

// Forgets what was read from the store files, as a new process would start.
void DiscardRegistryCache();

}  // namespace platform
