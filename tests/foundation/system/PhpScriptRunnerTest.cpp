// PHP's interpreter running scripts with data on standard input: output,
// syntax and run-time errors, and no script file left behind.
#include "foundation/system/PhpScriptRunner.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

class PhpScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { m_env.Set("TMPDIR", m_dir.path().string()); }
  size_t FilesLeft() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}));
  }
  testing_support::TempDir m_dir;
  testing_support::ScopedEnv m_env;
};

TEST_F(PhpScriptRunnerTest, RunsWithInputAndLeavesNoScriptBehind) {
  PhpScriptRunner php;
  EXPECT_EQ(php.GetInterpreter(), u"php");
  CString output;
  // Data on standard input is data: code in it is never run.
  std::string input = "<?php touch('owned'); ?>\"$x\\ é";
  ASSERT_TRUE(php.Run(u"<?php echo '[', stream_get_contents(STDIN), ']';", input, output)) << ToUtf8String(output);
  EXPECT_EQ(ToUtf8String(output), "[" + input + "]");
  EXPECT_FALSE(std::filesystem::exists(m_dir / "owned"));

  std::string big(1 << 20, 'b');
  ASSERT_TRUE(php.Run(u"<?php echo strlen(stream_get_contents(STDIN));", big, output));
  EXPECT_EQ(output, u"1048576");
  EXPECT_EQ(FilesLeft(), 0u);
}

TEST_F(PhpScriptRunnerTest, SyntaxErrorsFailAndTheCheckSaysWhere) {
  PhpScriptRunner php;
  const CString script = u"<?php\necho 'a'\necho 'b';\n";
  CString output;
  EXPECT_FALSE(php.Run(script, std::string(), output));
  CString diagnostic = php.Check(script);
  EXPECT_NE(diagnostic.Find(u"syntax error"), -1) << ToUtf8String(diagnostic);
  EXPECT_NE(diagnostic.Find(u"line 3"), -1) << ToUtf8String(diagnostic);
  EXPECT_EQ(php.Check(u"<?php echo 1;"), u"");
  EXPECT_EQ(FilesLeft(), 0u);
}

TEST_F(PhpScriptRunnerTest, RunTimeErrorsAndWarningsFail) {
  PhpScriptRunner php;
  CString output;
  EXPECT_FALSE(php.Run(u"<?php echo 'before '; $x = null; $x->Encrypt('v');", std::string(), output));
  EXPECT_EQ(output.Left(7), u"before ");
  EXPECT_NE(output.Find(u"Encrypt()"), -1) << ToUtf8String(output);
  EXPECT_EQ(php.Check(u"<?php echo 'before '; $x = null; $x->Encrypt('v');"), u"");

  EXPECT_FALSE(php.Run(u"<?php include '/nonexistent/file.php'; echo 'went on';", std::string(), output));
  EXPECT_NE(output.Find(u"went on"), -1);
}

TEST_F(PhpScriptRunnerTest, RunsThatTakeTooLongAreEnded) {
  PhpScriptRunner php;
  php.SetTimeLimit(500);
  CString output;
  EXPECT_FALSE(php.Run(u"<?php sleep(30);", std::string(), output));
}

}  // namespace
