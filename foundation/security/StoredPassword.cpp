// Stored passwords: AES-256-GCM for what is written now, and the RC4 readings
// of what older versions wrote (their key derivation reproduced: the first 40
// bits of a SHA-1 of the key bytes, followed by 88 zero bits).
#include "foundation/security/StoredPassword.h"

#include <string>
#include <vector>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/security/KeyTexts.h"
#include "foundation/text/Base64.h"
#include "foundation/text/Crc32.h"
#include "foundation/text/Encoding.h"
#include "platform/Crypto.h"
#include "platform/Environment.h"

namespace {

// Binds the derived keys to their use, so that the secret key file could one
// day serve another purpose without the keys coinciding.
constexpr char kKeyPurpose[] = "quarnelle stored password\n";

std::string SecretKeyPath() {
  std::string config = platform::NativeConfigFolder();
  if (config.empty()) return std::string();
  return config + "/quarnelle/password.key";
}

// The AES key for a key text; empty when the key text has no bytes or the
// secret key file cannot be had.
std::string DeriveKey(const CString& keyText) {
  CStringA keyBytes = CStringToMultiByte(keyText, CP_ACP);
  if (keyBytes.IsEmpty()) return std::string();
  std::string path = SecretKeyPath();
  std::string secret;
  if (path.empty() || !platform::LoadOrCreateSecretKey(path, secret)) return std::string();
  return platform::HmacSha256(secret, std::string(kKeyPurpose) + keyBytes.str());
}

std::string DecodeBase64(const CString& text) {
  size_t count = 0;
  auto bytes = Base64Decode(text, count);
  if (!bytes || count == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(bytes.get()), count);
}

CString FromUtf8Bytes(const std::string& bytes) {
  CStringA text(bytes.data(), static_cast<int>(bytes.size()));
  StripUtf8Bom(text);
  return MultiByteToCString(text, CP_UTF8);
}

std::string LegacyRc4Key(const std::string& keyBytes) {
  return platform::Sha1(keyBytes).substr(0, 5) + std::string(11, '\0');
}

// The Base64 forms older versions wrote: RC4 of the UTF-8 bytes under the key
// derived from the ANSI bytes of the key text.
CString DecryptLegacyBase64(const CString& stored, const CString& keyText) {
  std::string bytes = DecodeBase64(stored);
  CStringA keyBytes = CStringToMultiByte(keyText, CP_ACP);
  if (bytes.empty() || keyBytes.IsEmpty()) return CString();
  platform::Rc4Apply(LegacyRc4Key(keyBytes.str()), bytes);
  return FromUtf8Bytes(bytes);
}

}  // namespace

CString EncryptWithKeyText(const CString& strPlain, const CString& strKeyText) {
  std::string key = DeriveKey(strKeyText);
  if (key.empty() || strPlain.IsEmpty()) return CString();
  std::string sealed;
  if (!platform::AesGcmSeal(key, ToUtf8String(strPlain), std::string(), sealed)) return CString();
  return Base64Encode(reinterpret_cast<const BYTE*>(sealed.data()), sealed.size());
}

CString DecryptWithKeyText(const CString& strStored, const CString& strKeyText) {
  std::string sealed = DecodeBase64(strStored);
  if (sealed.empty()) return CString();
  std::string key = DeriveKey(strKeyText);
  std::string plain;
  if (key.empty() || !platform::AesGcmOpen(key, sealed, std::string(), plain)) return CString();
  return FromUtf8Bytes(plain);
}

CString EncryptWithProfileKey(const CString& strPlain) { return EncryptWithKeyText(strPlain, GetProfileGuid()); }

CString DecryptWithProfileKey(const CString& strStored) { return DecryptWithKeyText(strStored, GetProfileGuid()); }

CString DecryptWithAdapterKey(const CString& strStored) { return DecryptLegacyBase64(strStored, GetAdapterKeyText()); }

CString DecryptLegacyHex(const CString& strStored) {
  std::vector<WORD> units;
  HexPairsToUnits(strStored, units);
  if (strStored.GetLength() % 2 != 0) units.pop_back();  // a single character left at the end
  std::string cipher;
  for (WORD unit : units) {
    if (unit == 0) break;
    cipher += static_cast<char>(unit & 0xFF);
    cipher += static_cast<char>(unit >> 8);
  }
  if (cipher.empty()) return CString();
  // This form hashed the UTF-16 bytes of the adapter name, low byte first.
  CString name = GetAdapterKeyText();
  std::string nameBytes;
  for (int i = 0; i < name.GetLength(); ++i) {
    nameBytes += static_cast<char>(name[i] & 0xFF);
    nameBytes += static_cast<char>(name[i] >> 8);
  }
  platform::Rc4Apply(LegacyRc4Key(nameBytes), cipher);
  CString plain;
  for (size_t i = 0; i + 1 < cipher.size(); i += 2) {
    char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(cipher[i]) |
                                          (static_cast<unsigned char>(cipher[i + 1]) << 8));
    if (unit == 0) break;
    plain.AppendChar(unit);
  }
  return plain;
}

DWORD StoredPasswordCheckValue(const CString& strPlain) { return GetSharedCrc32().LowBytesCrc32(strPlain); }

CString DecryptStoredPassword(const CString& strStored, DWORD dwCheckValue) {
  CString candidate = DecryptLegacyHex(strStored);
  if (StoredPasswordCheckValue(candidate) == dwCheckValue) return candidate;
  candidate = DecryptWithAdapterKey(strStored);
  if (StoredPasswordCheckValue(candidate) == dwCheckValue) return candidate;
  candidate = DecryptWithProfileKey(strStored);
  if (StoredPasswordCheckValue(candidate) == dwCheckValue) return candidate;
  // What older versions wrote under the profile identifier.
  candidate = DecryptLegacyBase64(strStored, GetProfileGuid());
  if (StoredPasswordCheckValue(candidate) == dwCheckValue) return candidate;
  return CString();
}
