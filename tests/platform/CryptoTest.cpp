// Hashes against published vectors, RC4 against its well-known vectors,
// AES-256-GCM refusing every change to a sealed text, and the secret key file.
#include "platform/Crypto.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(CryptoTest, HashesMatchPublishedVectors) {
  EXPECT_EQ(Hex(platform::Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Hex(platform::Sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Hex(platform::HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoTest, Rc4MatchesKnownVectorsAndIsItsOwnInverse) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
  };
  for (const auto& c : cases) {
    std::string data = c.plain;
    platform::Rc4Apply(c.key, data);
    EXPECT_EQ(Hex(data), c.cipher) << c.key;
    platform::Rc4Apply(c.key, data);
    EXPECT_EQ(data, c.plain);
  }
}

TEST(CryptoTest, GcmRoundTripsWithAFreshNoncePerValue) {
  std::string key(platform::kSecretKeySize, 'k');
  for (std::string plain : {std::string(), std::string("p"), std::string(1000, '\0') + "tail"}) {
    std::string first, second, opened;
    ASSERT_TRUE(platform::AesGcmSeal(key, plain, "context", first));
    ASSERT_TRUE(platform::AesGcmSeal(key, plain, "context", second));
    EXPECT_EQ(first.size(), plain.size() + platform::kGcmNonceSize + platform::kGcmTagSize);
    EXPECT_NE(first, second);  // same value, different nonce
    ASSERT_TRUE(platform::AesGcmOpen(key, first, "context", opened));
    EXPECT_EQ(opened, plain);
  }
  std::string sealed;
  EXPECT_FALSE(platform::AesGcmSeal("short key", "x", "", sealed));
}

TEST(CryptoTest, GcmRefusesEveryChange) {
  std::string key(platform::kSecretKeySize, '\x11');
  std::string sealed, plain;
  ASSERT_TRUE(platform::AesGcmSeal(key, "secret password", "ad", sealed));
  for (size_t i = 0; i < sealed.size(); ++i) {
    std::string changed = sealed;
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    EXPECT_FALSE(platform::AesGcmOpen(key, changed, "ad", plain)) << "byte " << i;
  }
  std::string otherKey = key;
  otherKey[0] = '\x12';
  EXPECT_FALSE(platform::AesGcmOpen(otherKey, sealed, "ad", plain));
  EXPECT_FALSE(platform::AesGcmOpen(key, sealed, "other", plain));
  EXPECT_FALSE(platform::AesGcmOpen(key, sealed.substr(0, sealed.size() - 1), "ad", plain));
  EXPECT_FALSE(platform::AesGcmOpen(key, sealed.substr(0, 27), "ad", plain));
  EXPECT_FALSE(platform::AesGcmOpen(key, "", "ad", plain));
}

TEST(CryptoTest, SecretKeyFileIsCreatedPrivateOnceAndKept) {
  testing_support::TempDir dir;
  auto path = dir.path() / "cfg" / "quarnelle" / "secret.key";
  std::string first, second;
  ASSERT_TRUE(platform::LoadOrCreateSecretKey(path.string(), first));
  EXPECT_EQ(first.size(), platform::kSecretKeySize);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(path.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_TRUE(platform::LoadOrCreateSecretKey(path.string(), second));
  EXPECT_EQ(first, second);
  // Nothing but the key is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(CryptoTest, SecretKeyCreatedByManyAtOnceIsOneKey) {
  testing_support::TempDir dir;
  auto path = (dir.path() / "secret.key").string();
  std::vector<std::string> keys(8);
  std::vector<std::thread> threads;
  for (auto& k : keys) threads.emplace_back([&path, &k] { platform::LoadOrCreateSecretKey(path, k); });
  for (auto& t : threads) t.join();
  for (const auto& k : keys) EXPECT_EQ(k, keys[0]);
  EXPECT_EQ(keys[0].size(), platform::kSecretKeySize);
}

TEST(CryptoTest, SecretKeyFileThatIsNotAKeyIsRefused) {
  testing_support::TempDir dir;
  std::string key;
  auto shortFile = dir.path() / "short.key";
  testing_support::WriteBytes(shortFile, "too short");
  EXPECT_FALSE(platform::LoadOrCreateSecretKey(shortFile.string(), key));
  EXPECT_TRUE(key.empty());
  EXPECT_EQ(testing_support::ReadBytes(shortFile), "too short");  // left as found

  auto target = dir.path() / "real.key";
  testing_support::WriteBytes(target, std::string(32, 'a'));
  auto link = dir.path() / "link.key";
  std::filesystem::create_symlink(target, link);
  EXPECT_FALSE(platform::LoadOrCreateSecretKey(link.string(), key));

  EXPECT_FALSE(platform::LoadOrCreateSecretKey("relative-name", key));
}

TEST(CryptoTest, SecretKeyReadableByOthersIsNarrowedAndKept) {
  testing_support::TempDir dir;
  auto path = dir.path() / "open.key";
  testing_support::WriteBytes(path, std::string(32, 'b'));
  chmod(path.c_str(), 0644);
  std::string key;
  ASSERT_TRUE(platform::LoadOrCreateSecretKey(path.string(), key));
  EXPECT_EQ(key, std::string(32, 'b'));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
