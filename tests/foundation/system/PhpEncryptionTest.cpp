// Values encrypted, decrypted and hashed through PHP with cipher classes from
// a fixture installation (in child runs, where the installation folder can be
// set from the start), and checked with PHP itself.
#include "foundation/system/PhpEncryption.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/system/Registry.h"
#include "platform/NativePath.h"
#include "platform/Process.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const CString kSpecial = u"quote\" dollar$var back\\slash {$x} '; echo 1; ' é";

void Print(const char* name, const CString& value) { std::printf("%s=%s\n", name, ToUtf8String(value).c_str()); }

// Run as a child with the installation folder set.
TEST(DISABLED_PhpEncryptionChild, Run) {
  if (!std::getenv("QUARNELLE_PHP_CHILD")) GTEST_SKIP();
  CString error;
  Print("MD5_EMPTY", EncryptWithPhpScript(u"", kHashMd5, u"", error));
  Print("MD5_EMPTY_DECRYPT", DecryptWithPhpScript(u"", kHashMd5, u"ignored", error));
  Print("MD5_SPECIAL", EncryptWithPhpScript(kSpecial, kHashMd5, u"", error));
  Print("BCRYPT", EncryptWithPhpScript(kSpecial, kHashBcrypt, u"", error));
  Print("ERROR_AFTER_SUCCESS", error);
  for (int method : {kCipherAes256, kCipherAes128, kCipherDes}) {
    CString encrypted = EncryptWithPhpScript(kSpecial, method, u"k\"e$y\\", error);
    CString decrypted = DecryptWithPhpScript(encrypted, method, u"k\"e$y\\", error);
    CString wrongKey = u"unset";
    CString wrongError;
    wrongKey = DecryptWithPhpScript(encrypted, method, u"other key", wrongError);
    std::printf("ROUNDTRIP_%d=%d\n", method, decrypted == kSpecial && encrypted != kSpecial ? 1 : 0);
    // A cipher without authentication cannot always tell a wrong key: now and
    // then the garbage it gives ends in valid padding. Never the plain text,
    // though, and a failure that is reported leaves the value as it was.
    std::printf("WRONGKEY_%d=%d\n", method,
                wrongKey != kSpecial && (wrongError.IsEmpty() || wrongKey == encrypted) ? 1 : 0);
    std::printf("WRONGKEY_ERROR_%d=%d\n", method, wrongKey == encrypted && !wrongError.IsEmpty() ? 1 : 0);
  }
  CString error192;
  std::printf("AES192_UNCHANGED=%d\n", EncryptWithPhpScript(u"v", kCipherAes192, u"k", error192) == u"v" ? 1 : 0);
  std::printf("AES192_ERROR=%d\n", error192.IsEmpty() ? 0 : 1);
  CString errorTool;
  CString tool = EncryptWithExternalTool(u"v", kCipherAes256, u"k", errorTool);
  std::printf("TOOL_ROUNDTRIP=%d\n", DecryptWithPhpScript(tool, kCipherAes256, u"k", errorTool) == u"v" ? 1 : 0);
  std::printf("TOOL_OTHER_EMPTY=%d\n", EncryptWithExternalTool(u"v", 9, u"k", errorTool).IsEmpty() ? 1 : 0);
}

class PhpEncryptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_env.Set("QUARNELLE_MACHINE_REGISTRY", (m_dir / "machine.json").string());
    m_env.Set("TMPDIR", (m_dir / "tmp").string());
    fs::create_directories(m_dir / "tmp");
  }
  void Install(const fs::path& folder) {
    CRegistry machine(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tandrelix\\Quarnelle10.3"));
    ASSERT_TRUE(machine.WriteString(u"InstallationPath", platform::NativeToProgramPath(folder.string())));
  }
  std::string RunChild() {
    return testing_support::RunTestProgram("DISABLED_PhpEncryptionChild.Run", {{"QUARNELLE_PHP_CHILD", "1"}}).output;
  }
  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

bool PhpPasswordVerify(const std::string& password, const std::string& hash) {
  platform::SpawnOptions options;
  options.argv = {"php", "-r",
                  "$in = json_decode(stream_get_contents(STDIN), true); "
                  "echo password_verify($in[0], $in[1]) ? 'yes' : 'no';"};
  options.input = platform::StreamMode::Pipe;
  auto quote = [](const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  };
  auto result = platform::RunProcess(options, "[" + quote(password) + "," + quote(hash) + "]", 30000);
  return result.output == "yes";
}

TEST_F(PhpEncryptionTest, HashesAndCiphersOfTheGeneratedApplication) {
  Install(testing_support::TestDir() / "foundation/system/fixtures/phpinstall");
  std::string out = RunChild();
  using testing_support::ChildValue;
  EXPECT_EQ(ChildValue(out, "MD5_EMPTY"), "d41d8cd98f00b204e9800998ecf8427e") << out;
  EXPECT_EQ(ChildValue(out, "MD5_EMPTY_DECRYPT"), "d41d8cd98f00b204e9800998ecf8427e");
  // md5 of the special value's UTF-8 bytes, as md5sum computes it.
  platform::SpawnOptions md5sum;
  md5sum.argv = {"md5sum"};
  md5sum.input = platform::StreamMode::Pipe;
  auto digest = platform::RunProcess(md5sum, ToUtf8String(kSpecial), 10000);
  ASSERT_GE(digest.output.size(), 32u);
  EXPECT_EQ(ChildValue(out, "MD5_SPECIAL"), digest.output.substr(0, 32));
  std::string bcrypt = ChildValue(out, "BCRYPT");
  EXPECT_EQ(bcrypt.substr(0, 4), "$2y$");
  EXPECT_TRUE(PhpPasswordVerify(ToUtf8String(kSpecial), bcrypt));
  EXPECT_FALSE(PhpPasswordVerify("another password", bcrypt));
  EXPECT_EQ(ChildValue(out, "ERROR_AFTER_SUCCESS"), "");
  for (int method : {kCipherAes256, kCipherAes128, kCipherDes}) {
    EXPECT_EQ(ChildValue(out, "ROUNDTRIP_" + std::to_string(method)), "1") << method << out;
    EXPECT_EQ(ChildValue(out, "WRONGKEY_" + std::to_string(method)), "1") << method << out;
  }
  EXPECT_EQ(ChildValue(out, "AES192_UNCHANGED"), "1");
  EXPECT_EQ(ChildValue(out, "AES192_ERROR"), "1");
  EXPECT_EQ(ChildValue(out, "TOOL_ROUNDTRIP"), "1");
  EXPECT_EQ(ChildValue(out, "TOOL_OTHER_EMPTY"), "1");
  // No script was left behind in the temporary folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "tmp"), {}), 0);
}

TEST_F(PhpEncryptionTest, AMissingCipherFileGivesTheValueBackWithAnError) {
  fs::create_directories(m_dir / "empty-install");
  Install(m_dir / "empty-install");
  std::string out = RunChild();
  using testing_support::ChildValue;
  EXPECT_EQ(ChildValue(out, "MD5_EMPTY"), "d41d8cd98f00b204e9800998ecf8427e");  // needs no cipher file
  for (int method : {kCipherAes256, kCipherAes128, kCipherDes}) {
    EXPECT_EQ(ChildValue(out, "ROUNDTRIP_" + std::to_string(method)), "0") << method;
    EXPECT_EQ(ChildValue(out, "WRONGKEY_ERROR_" + std::to_string(method)), "1") << method;  // unchanged, with an error
  }
}

}  // namespace
