// One connection's field-encryption settings as a plain value: what the
// encryption dialogs edit and the database readers turn into SQL.
#pragma once

#include "platform/CString.h"

struct EncryptionParams {
  CString connectionID;
  // 0 none, 1 by the database's own functions, 2 by the generated code.
  int mode = 0;
  // 1 for DES; 128, 192 or 256 for AES with that key length in bits.
  int algorithm = 0;
  CString key;
  // The names of the symmetric key and of the certificate that protects it,
  // for encryption by Microsoft SQL Server.
  CString sqlServerKey;
  CString sqlServerCertificate;
};
