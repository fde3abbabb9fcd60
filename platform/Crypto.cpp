// Hashes and AES-256-GCM through OpenSSL; RC4 written out here, since current
// OpenSSL keeps it out of its default algorithms.
#include "platform/Crypto.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "platform/Guid.h"
#include "platform/internal/PosixFiles.h"

namespace platform {

namespace {

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

bool ReadWhole(int fd, std::string& out, size_t limit) {
  out.clear();
  char buffer[256];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<size_t>(n));
    if (out.size() > limit) return false;
  }
}

enum class KeyRead { Ok, Missing, Bad };

KeyRead ReadKeyFile(const std::string& path, std::string& key) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? KeyRead::Missing : KeyRead::Bad;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
  // A key that others could read is narrowed to the user rather than thrown
  // away, which would lose every secret stored under it.
  if (ok && (st.st_mode & 077) != 0) ok = fchmod(fd, 0600) == 0;
  ok = ok && ReadWhole(fd, key, kSecretKeySize) && key.size() == kSecretKeySize;
  close(fd);
  return ok ? KeyRead::Ok : KeyRead::Bad;
}

}  // namespace

std::string Sha1(std::string_view data) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(Bytes(data), data.size(), digest);
  return std::string(reinterpret_cast<char*>(digest), sizeof digest);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(data), data.size(), digest, &length)) {
    return std::string();
  }
  return std::string(reinterpret_cast<char*>(digest), length);
}

void Rc4Apply(std::string_view key, std::string& data) {
  if (key.empty()) return;
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + s[i] + static_cast<uint8_t>(key[static_cast<size_t>(i) % key.size()]));
    std::swap(s[i], s[j]);
  }
  uint8_t a = 0, b = 0;
  for (char& c : data) {
    a = static_cast<uint8_t>(a + 1);
    b = static_cast<uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    c = static_cast<char>(static_cast<uint8_t>(c) ^ s[static_cast<uint8_t>(s[a] + s[b])]);
  }
}

bool AesGcmSeal(std::string_view key, std::string_view plain, std::string_view associated, std::string& sealed) {
  if (key.size() != kSecretKeySize) return false;
  std::string out(kGcmNonceSize + plain.size() + kGcmTagSize, '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(out.data());
  FillRandomBytes(nonce, kGcmNonceSize);
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), nonce) != 1) return false;
  if (!associated.empty() &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, Bytes(associated), static_cast<int>(associated.size())) != 1) {
    return false;
  }
  unsigned char* body = nonce + kGcmNonceSize;
  if (!plain.empty() && EVP_EncryptUpdate(ctx.get(), body, &n, Bytes(plain), static_cast<int>(plain.size())) != 1) {
    return false;
  }
  if (EVP_EncryptFinal_ex(ctx.get(), body + plain.size(), &n) != 1) return false;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize), body + plain.size()) != 1) {
    return false;
  }
  sealed = std::move(out);
  return true;
}

bool AesGcmOpen(std::string_view key, std::string_view sealed, std::string_view associated, std::string& plain) {
  if (key.size() != kSecretKeySize || sealed.size() < kGcmNonceSize + kGcmTagSize) return false;
  size_t bodySize = sealed.size() - kGcmNonceSize - kGcmTagSize;
  std::string out(bodySize, '\0');
  std::string tag(sealed.substr(kGcmNonceSize + bodySize));
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(sealed)) != 1) return false;
  if (!associated.empty() &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, Bytes(associated), static_cast<int>(associated.size())) != 1) {
    return false;
  }
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  if (bodySize > 0 && EVP_DecryptUpdate(ctx.get(), outBytes, &n, Bytes(sealed.substr(kGcmNonceSize, bodySize)),
                                        static_cast<int>(bodySize)) != 1) {
    return false;
  }
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize), tag.data()) != 1) {
    return false;
  }
  if (EVP_DecryptFinal_ex(ctx.get(), outBytes + bodySize, &n) != 1) return false;
  plain = std::move(out);
  return true;
}

bool LoadOrCreateSecretKey(const std::string& nativePath, std::string& key) {
  key.clear();
  size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos || slash + 1 == nativePath.size()) return false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    switch (ReadKeyFile(nativePath, key)) {
      case KeyRead::Ok:
        return true;
      case KeyRead::Bad:
        key.clear();
        return false;
      case KeyRead::Missing:
        break;
    }
    std::string folder = slash == 0 ? std::string("/") : nativePath.substr(0, slash);
    if (internal::MakeFolders(folder, 0700) != 0) return false;
    // Written in full under a private name first, then put in place only where
    // no key is: nobody ever reads a half-written key, and of two processes
    // that race here, the second one finds the first one's key and uses it.
    std::string fresh(kSecretKeySize, '\0');
    FillRandomBytes(fresh.data(), fresh.size());
    internal::ReplaceOptions options;
    options.mode = 0600;
    options.noReplace = true;
    internal::ReplaceStep step = internal::ReplaceStep::None;
    int err = internal::ReplaceFile(nativePath, fresh, options, &step);
    if (err == 0) {
      key = std::move(fresh);
      return true;
    }
    if (step != internal::ReplaceStep::Rename || err != EEXIST) return false;
  }
  return false;
}

}  // namespace platform
