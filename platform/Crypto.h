// The cryptography the program needs: hashes, authenticated encryption for the
// secrets it keeps, the stream cipher of the stored forms it still reads, and
// the per-user secret key file. Byte strings in, byte strings out.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr size_t kSecretKeySize = 32;
constexpr size_t kGcmNonceSize = 12;
constexpr size_t kGcmTagSize = 16;

// SHA-1 digest (20 bytes).
std::string Sha1(std::string_view data);
// HMAC-SHA-256 (32 bytes).
std::string HmacSha256(std::string_view key, std::string_view data);

// RC4 over the data, in place (encrypting and decrypting are the same). Only
// for reading what older versions stored; an empty key leaves the data as is.
void Rc4Apply(std::string_view key, std::string& data);

// AES-256-GCM with a fresh random nonce: the result is nonce, ciphertext and
// tag. False (and nothing written) for a key that is not 32 bytes.
bool AesGcmSeal(std::string_view key, std::string_view plain, std::string_view associated, std::string& sealed);
// Opens what AesGcmSeal made; false for a wrong key, a changed text or
// associated data, or a text too short to hold nonce and tag.
bool AesGcmOpen(std::string_view key, std::string_view sealed, std::string_view associated, std::string& plain);

// The user's secret key: 32 random bytes in a file that only the user may
// read, created (with its folder) on first use. Two processes creating it at
// once end up with the same key. False when the file cannot be made or read,
// holds something else than a key, or belongs to another user.
bool LoadOrCreateSecretKey(const std::string& nativePath, std::string& key);

}  // namespace platform
