// The settings keys of stored publishing items: everything is written below
// the product key of the current user, and read from there first, then from
// the keys of older versions.
#pragma once

#include <vector>

#include "foundation/system/Registry.h"
#include "platform/CString.h"

// "SOFTWARE\Tandrelix\Quarnelle", below HKEY_CURRENT_USER.
CString GetProductKeyPath();

// The product key and then the keys older versions wrote, in reading order.
std::vector<CString> GetStoredItemRoots();

// Opens the path (which begins with a backslash) for reading below the
// product key, else below the first older key that has it. True when a key
// was opened; the object holds it.
bool OpenStoredItemKey(const CString& strPath, CRegistry& key);
