// The files that keep every encryption key ever set for a connection: one
// protected key per file "key<N>.txt" in the connection's folder below the
// working copy's "keys", numbered from 1.
#pragma once

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

// The connection's folder name: its name with every character other than an
// ASCII letter, digit or "_" made "_", so that no name leaves "keys".
CString KeyFolderName(const CString& connectionName);

// The number of a key file's name ("key7.txt" gives 7); 0 for any other name.
int KeyFileNumber(const CString& fileName);

// One more than the largest key file number in the folder; 1 when it holds
// none or cannot be read.
int NextKeyFileNumber(const AbsolutePath& folder);

// Protects the key with the profile key and writes it as the folder's next
// key file, creating the folder when missing. A file already there is never
// replaced: when another writer took the number first, the next one is
// taken. A key that cannot be protected is not written at all, so the plain
// key never reaches the folder. The number written, 0 when nothing was.
int WriteKeyFile(const AbsolutePath& folder, const CString& key);
