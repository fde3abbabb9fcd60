// Passwords the program keeps between runs (recent connections, publishing
// profiles, demo and hosting accounts), stored as Base64 text. The current
// form is AES-256-GCM under a key made from the user's private secret key
// file and a key text (the profile identifier), with a fresh nonce per value;
// the forms older versions wrote are still read.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The stored text of a password; empty for an empty password and on any
// failure.
CString EncryptWithKeyText(const CString& strPlain, const CString& strKeyText);
// The password of a stored text; empty on any failure, a wrong key text and a
// changed stored text included.
CString DecryptWithKeyText(const CString& strStored, const CString& strKeyText);

// The same under the profile identifier: the only form the program writes.
CString EncryptWithProfileKey(const CString& strPlain);
CString DecryptWithProfileKey(const CString& strStored);

// Readings of the forms older versions wrote, keyed by the network-adapter
// key text: Base64 text, and the oldest, hexadecimal text.
CString DecryptWithAdapterKey(const CString& strStored);
CString DecryptLegacyHex(const CString& strStored);

// The check value callers keep beside a stored text: the CRC-32 of the low
// 8 bits of each unit of the password.
DWORD StoredPasswordCheckValue(const CString& strPlain);

// The first reading of the stored text whose check value is the expected one:
// the oldest form first, the current form last; empty when none matches.
CString DecryptStoredPassword(const CString& strStored, DWORD dwCheckValue);
