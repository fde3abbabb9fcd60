// Encrypting, decrypting and hashing single values the way the generated
// application does, by running its own PHP cipher classes (from the
// installation's template library) through PHP's command-line interpreter.
// The value and the key travel on the interpreter's standard input, never in
// the script or on a command line.
#pragma once

#include "platform/CString.h"

// Method codes.
constexpr int kCipherDes = 1;
constexpr int kCipherAes128 = 128;
constexpr int kCipherAes192 = 192;  // no block in the cipher script: always fails
constexpr int kCipherAes256 = 256;
constexpr int kHashBcrypt = 257;  // one-way: the direction is ignored
constexpr int kHashMd5 = 258;     // one-way: the direction is ignored

// The script's output on success (the error text untouched). On failure the
// value comes back unchanged and the error text receives the syntax check's
// diagnostic, or else what the run printed.
CString EncryptWithPhpScript(const CString& strValue, int nMethod, const CString& strKey, CString& strError,
                             bool bDecrypt = false);
CString DecryptWithPhpScript(const CString& strValue, int nMethod, const CString& strKey, CString& strError);

// The same contract. The separate command-line encryptors this stands for
// exist only for Windows, so the PHP route serves here as well.
CString EncryptWithExternalTool(const CString& strValue, int nMethod, const CString& strKey, CString& strError,
                                bool bDecrypt = false);
