// The settings of an encrypted column as the readers see them: which
// algorithm, and the key (or the name of the server-side key) it uses.
#pragma once

#include "platform/CString.h"

struct EncryptionParams {
  // 1 for DES; 128, 192 or 256 for AES with that key length in bits.
  int algorithm = 0;
  CString key;
};
