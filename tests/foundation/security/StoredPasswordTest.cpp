// Stored passwords: round trips under the profile key, refusal of wrong keys
// and changed texts, the private key file, the check value, and the readings
// of what older versions stored.
#include "foundation/security/StoredPassword.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/security/KeyTexts.h"
#include "foundation/text/Base64.h"
#include "platform/Crypto.h"
#include "tests/support/TestSupport.h"

namespace {

class StoredPasswordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("HOME", m_dir.path().string());
    m_env.Set("XDG_CONFIG_HOME", (m_dir.path() / "config").string());
    m_env.Set("QUARNELLE_MACHINE_REGISTRY", (m_dir.path() / "machine.json").string());
  }
  std::filesystem::path KeyFile() const { return m_dir.path() / "config" / "quarnelle" / "password.key"; }

  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

TEST_F(StoredPasswordTest, ProfileKeyRoundTrips) {
  for (const char16_t* password : {u"secret", u"пароль 密码 😀", u"quote\" dollar$ back\\slash", u"x"}) {
    CString stored = EncryptWithProfileKey(password);
    ASSERT_FALSE(stored.IsEmpty()) << ToUtf8String(CString(password));
    EXPECT_EQ(DecryptWithProfileKey(stored), password);
    EXPECT_EQ(DecryptStoredPassword(stored, StoredPasswordCheckValue(password)), password);
  }
  CString longPassword(u'p', 5000);
  EXPECT_EQ(DecryptWithProfileKey(EncryptWithProfileKey(longPassword)), longPassword);
}

TEST_F(StoredPasswordTest, StoredTextIsBase64OfNonceCipherAndTag) {
  CString stored = EncryptWithProfileKey(u"abcde");  // 5 bytes + 12 nonce + 16 tag = 33
  EXPECT_EQ(stored.GetLength(), 44);
  size_t count = 0;
  Base64Decode(stored, count);
  EXPECT_EQ(count, 33u);
  // A fresh nonce per value: the same password never gives the same text.
  EXPECT_NE(EncryptWithProfileKey(u"abcde"), stored);
  EXPECT_EQ(EncryptWithProfileKey(u""), u"");
  EXPECT_EQ(DecryptWithProfileKey(u""), u"");
}

TEST_F(StoredPasswordTest, KeyFileIsPrivateToTheUser) {
  ASSERT_FALSE(EncryptWithProfileKey(u"pw").IsEmpty());
  struct stat st {};
  ASSERT_EQ(stat(KeyFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
}

TEST_F(StoredPasswordTest, WrongKeysAndChangedTextsGiveNothing) {
  CString stored = EncryptWithKeyText(u"secret", u"key one");
  ASSERT_FALSE(stored.IsEmpty());
  EXPECT_EQ(DecryptWithKeyText(stored, u"key one"), u"secret");
  EXPECT_EQ(DecryptWithKeyText(stored, u"key two"), u"");
  EXPECT_EQ(EncryptWithKeyText(u"secret", u""), u"");

  // Any changed byte of the stored value.
  size_t count = 0;
  auto bytes = Base64Decode(stored, count);
  ASSERT_EQ(count, 6u + 28u);
  for (size_t i = 0; i < count; ++i) {
    bytes[i] ^= 0x20;
    EXPECT_EQ(DecryptWithKeyText(Base64Encode(bytes.get(), count), u"key one"), u"") << i;
    bytes[i] ^= 0x20;
  }
  EXPECT_EQ(DecryptWithKeyText(Base64Encode(bytes.get(), count), u"key one"), u"secret");
  EXPECT_EQ(DecryptWithKeyText(Base64Encode(bytes.get(), count - 1), u"key one"), u"");

  // Another user's secret (or a lost key file) reads nothing.
  testing_support::WriteBytes(KeyFile(), std::string(32, '\x5a'));
  EXPECT_EQ(DecryptWithKeyText(stored, u"key one"), u"");
}

TEST_F(StoredPasswordTest, CheckValueDecidesTheReading) {
  EXPECT_EQ(StoredPasswordCheckValue(u"123456789"), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(StoredPasswordCheckValue(u""), 0u);
  EXPECT_EQ(StoredPasswordCheckValue(u"\u0141"), StoredPasswordCheckValue(u"A"));  // low bytes only

  CString stored = EncryptWithProfileKey(u"password");
  EXPECT_EQ(DecryptStoredPassword(stored, StoredPasswordCheckValue(u"password")), u"password");
  EXPECT_EQ(DecryptStoredPassword(stored, StoredPasswordCheckValue(u"password") ^ 1), u"");
  EXPECT_EQ(DecryptStoredPassword(u"not a stored text", 0), u"");
  EXPECT_EQ(DecryptStoredPassword(u"", 0), u"");
}

// What older versions wrote: RC4 under the first 40 bits of a SHA-1 of the key
// bytes followed by 88 zero bits.
std::string OldKey(const std::string& keyBytes) {
  return platform::Sha1(keyBytes).substr(0, 5) + std::string(11, '\0');
}

TEST_F(StoredPasswordTest, OlderStoredFormsAreStillRead) {
  // The Base64 form under the profile identifier.
  std::string bytes = "old secret";
  platform::Rc4Apply(OldKey(ToUtf8String(GetProfileGuid())), bytes);
  CString oldStored = Base64Encode(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
  EXPECT_EQ(DecryptStoredPassword(oldStored, StoredPasswordCheckValue(u"old secret")), u"old secret");
  EXPECT_EQ(DecryptWithProfileKey(oldStored), u"");  // never written again in this form

  CString adapter = GetAdapterKeyText();
  if (adapter.IsEmpty()) GTEST_SKIP() << "no network adapter to key the oldest forms";
  // The Base64 form under the adapter name.
  bytes = "adapter secret";
  platform::Rc4Apply(OldKey(ToUtf8String(adapter)), bytes);
  CString adapterStored = Base64Encode(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
  EXPECT_EQ(DecryptWithAdapterKey(adapterStored), u"adapter secret");
  EXPECT_EQ(DecryptStoredPassword(adapterStored, StoredPasswordCheckValue(u"adapter secret")), u"adapter secret");

  // The hexadecimal form: each pair one 16-bit unit of 0 to 255, the units'
  // little-endian bytes deciphered under a key from the UTF-16 bytes of the
  // adapter name, and read back as UTF-16. The key stream fixes the high byte
  // of every character read, so the expected text is built from it.
  std::string nameBytes;
  for (char16_t c : adapter.str()) nameBytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  std::string stream(16, '\0');
  platform::Rc4Apply(OldKey(nameBytes), stream);
  CString hex, expected;
  const std::string low = "legacy!!";
  for (size_t i = 0; i < low.size(); ++i) {
    unsigned unit = static_cast<unsigned char>(low[i] ^ stream[2 * i]);
    char16_t c = static_cast<char16_t>(static_cast<unsigned char>(low[i]) |
                                       (static_cast<unsigned char>(stream[2 * i + 1]) << 8));
    if (unit == 0 || c == 0) GTEST_SKIP() << "this adapter name's key stream ends the text early";
    hex.AppendFormat(u"%02x", unit);
    expected.AppendChar(c);
  }
  EXPECT_EQ(DecryptLegacyHex(hex), expected);
  EXPECT_EQ(DecryptStoredPassword(hex, StoredPasswordCheckValue(expected)), expected);
  EXPECT_EQ(DecryptLegacyHex(hex + u"7"), expected);  // a single character left at the end is ignored
}

}  // namespace
