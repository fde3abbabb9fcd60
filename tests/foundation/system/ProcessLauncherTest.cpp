// The captured-output launcher: success only with a silent standard error,
// both streams read together, arguments passed one by one.
#include "foundation/system/ProcessLauncher.h"

#include <gtest/gtest.h>

#include "platform/Process.h"

namespace {

std::vector<CString> Shell(const char16_t* script) { return {u"/bin/sh", u"-c", script, u"sh"}; }

TEST(ProcessLauncherTest, OutputOnlyIsSuccess) {
  CString out = u"old", err = u"old";
  EXPECT_TRUE(RunProcessCaptureOutput(Shell(u"printf 'Gr\\303\\274\\303\\237e\\n'"), true, out, err));
  EXPECT_EQ(out, u"Grüße\n");
  EXPECT_EQ(err, u"");
}

TEST(ProcessLauncherTest, AnythingOnStandardErrorIsFailureWhateverTheExitCode) {
  CString out, err;
  EXPECT_FALSE(RunProcessCaptureOutput(Shell(u"echo result; echo 'warning: x' >&2; exit 0"), true, out, err));
  EXPECT_EQ(out, u"result\n");
  EXPECT_EQ(err, u"warning: x\n");
  // A failing exit code with a silent standard error still counts as success.
  EXPECT_TRUE(RunProcessCaptureOutput(Shell(u"echo partial; exit 4"), true, out, err));
  EXPECT_EQ(out, u"partial\n");
}

TEST(ProcessLauncherTest, MissingProgramFailsWithBothTextsEmpty) {
  CString out = u"old", err = u"old";
  EXPECT_FALSE(RunProcessCaptureOutput({u"quarnelle-no-such-tool", u"x"}, true, out, err));
  EXPECT_EQ(out, u"");
  EXPECT_EQ(err, u"");
  EXPECT_FALSE(RunProcessCaptureOutput({}, true, out, err));
}

TEST(ProcessLauncherTest, ArgumentsOfAnyLengthArriveOneByOne) {
  // Far beyond the old 800-character command line, with characters a command
  // line would have to quote.
  CString longArg(u'x', 5000);
  CString out, err;
  ASSERT_TRUE(RunProcessCaptureOutput({u"printf", u"[%s]", u"a \"b\" c", u"$HOME\\", longArg}, true, out, err));
  EXPECT_EQ(out, CString(u"[a \"b\" c][$HOME\\][") + longArg + u"]");
}

TEST(ProcessLauncherTest, LargeOutputOnBothStreamsDoesNotStall) {
  CString out, err;
  EXPECT_FALSE(RunProcessCaptureOutput(
      Shell(u"head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 300000 /dev/zero | tr '\\0' o"), true, out, err));
  EXPECT_EQ(out.GetLength(), 300000);
  EXPECT_EQ(err.GetLength(), 300000);
}

TEST(ProcessLauncherTest, WithoutCaptureReturnsAtOnce) {
  CString out = u"old", err = u"old";
  long long start = platform::MonotonicMilliseconds();
  EXPECT_TRUE(RunProcessCaptureOutput({u"sleep", u"2"}, false, out, err));
  EXPECT_LT(platform::MonotonicMilliseconds() - start, 1000);
  EXPECT_EQ(out, u"");
  EXPECT_EQ(err, u"");
  EXPECT_FALSE(RunProcessCaptureOutput({u"quarnelle-no-such-tool"}, false, out, err));
}

}  // namespace
