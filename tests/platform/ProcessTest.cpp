// Child processes: argument vectors, both output pipes served together, input
// fed while output is read, exit codes, time limits and killing a process group.
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

using platform::ChildStream;
using platform::Process;
using platform::ProcessResult;
using platform::RunProcess;
using platform::SpawnOptions;
using platform::StreamMode;

SpawnOptions Shell(const std::string& script, std::vector<std::string> args = {}) {
  SpawnOptions options;
  options.argv = {"/bin/sh", "-c", script, "sh"};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  return options;
}

bool GroupGone(int pgid) { return kill(-pgid, 0) != 0 && errno == ESRCH; }

TEST(ProcessTest, ArgumentsArriveExactlyAsGivenWithoutAShell) {
  // Blanks, quotes, dollars, backslashes and semicolons are data, not syntax.
  std::vector<std::string> args = {"a b", "\"quoted\"", "$HOME", "back\\slash", "x; rm -rf /", ""};
  ProcessResult r = RunProcess(Shell("for a in \"$@\"; do printf '[%s]' \"$a\"; done", args));
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.output, "[a b][\"quoted\"][$HOME][back\\slash][x; rm -rf /][]");
  EXPECT_EQ(r.exitCode, 0);
}

TEST(ProcessTest, LargeOutputOnBothStreamsDoesNotStall) {
  // Two megabytes on standard error before a byte on standard output: a reader
  // that took the streams one after the other would wait on each other forever.
  const std::string script =
      "head -c 2097152 /dev/zero | tr '\\0' e >&2; head -c 2097152 /dev/zero | tr '\\0' o; "
      "head -c 100000 /dev/zero | tr '\\0' E >&2";
  ProcessResult r = RunProcess(Shell(script), std::string(), 30000);
  ASSERT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.output.size(), 2097152u);
  EXPECT_EQ(r.error.size(), 2097152u + 100000u);
  EXPECT_EQ(r.output.find_first_not_of('o'), std::string::npos);
  EXPECT_EQ(r.error.back(), 'E');
}

TEST(ProcessTest, InputIsFedWhileOutputIsRead) {
  // cat echoes while it reads: four megabytes in and out only pass when the
  // input is written in step with reading the output.
  std::string input(4 << 20, 'x');
  for (size_t i = 0; i < input.size(); i += 4097) input[i] = static_cast<char>('a' + i % 26);
  SpawnOptions options;
  options.argv = {"cat"};
  options.input = StreamMode::Pipe;
  ProcessResult r = RunProcess(options, input, 30000);
  ASSERT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_TRUE(r.output == input);
}

TEST(ProcessTest, AChildThatStopsReadingItsInputDoesNotEndTheParent) {
  SpawnOptions options = Shell("exec 0<&-; echo closed");
  options.input = StreamMode::Pipe;
  ProcessResult r = RunProcess(options, std::string(1 << 20, 'z'), 10000);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.output, "closed\n");
}

TEST(ProcessTest, MissingProgramDoesNotStart) {
  SpawnOptions options;
  options.argv = {"quarnelle-no-such-program-xyz", "arg"};
  ProcessResult r = RunProcess(options);
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.startError, ENOENT);
  options.argv = {"/nonexistent/folder/program"};
  EXPECT_EQ(RunProcess(options).startError, ENOENT);
  options.argv.clear();
  EXPECT_FALSE(RunProcess(options).started);
}

TEST(ProcessTest, WorkingFolderAndEnvironment) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  env.Set("QUARNELLE_PROC_REMOVED", "still here");
  SpawnOptions options = Shell("pwd; echo \"$QUARNELLE_PROC_SET\"; echo \"${QUARNELLE_PROC_REMOVED-gone}\"");
  options.workingFolder = dir.path().string();
  options.environment["QUARNELLE_PROC_SET"] = "v a=l";
  options.removeFromEnvironment = {"QUARNELLE_PROC_REMOVED"};
  ProcessResult r = RunProcess(options);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.output, dir.path().string() + "\nv a=l\ngone\n");

  options.workingFolder = (dir.path() / "missing").string();
  EXPECT_FALSE(RunProcess(options).started);
}

TEST(ProcessTest, ExitCodesAndSignals) {
  EXPECT_EQ(RunProcess(Shell("exit 3")).exitCode, 3);
  EXPECT_EQ(RunProcess(Shell("kill -9 $$")).exitCode, 128 + SIGKILL);
}

TEST(ProcessTest, ErrorIntoOutputKeepsTheOrderWritten) {
  SpawnOptions options = Shell("echo one; echo two >&2; echo three");
  options.errorIntoOutput = true;
  ProcessResult r = RunProcess(options);
  EXPECT_EQ(r.output, "one\ntwo\nthree\n");
  EXPECT_EQ(r.error, "");
}

TEST(ProcessTest, OpenDescriptorsOfTheParentStayOutOfTheChild) {
  testing_support::TempDir dir;
  int fd = open((dir.path() / "held").c_str(), O_CREAT | O_RDWR, 0600);  // no close-on-exec
  ASSERT_GE(fd, 3);
  ProcessResult r = RunProcess(Shell("if [ -e /proc/self/fd/$1 ]; then echo open; else echo closed; fi",
                                     {std::to_string(fd)}));
  close(fd);
  EXPECT_EQ(r.output, "closed\n");
}

TEST(ProcessTest, TimeLimitKillsTheChild) {
  long long start = platform::MonotonicMilliseconds();
  ProcessResult r = RunProcess(Shell("echo started; exec sleep 30"), std::string(), 300);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.output, "started\n");
  EXPECT_EQ(r.exitCode, 128 + SIGKILL);
  EXPECT_LT(platform::MonotonicMilliseconds() - start, 5000);
}

TEST(ProcessTest, OutputWrittenJustBeforeExitIsKept) {
  // Many short runs: the last bytes must never be lost to the exit.
  for (int i = 0; i < 20; ++i) {
    ProcessResult r = RunProcess(Shell("printf 'last words %s' \"$1\"", {std::to_string(i)}));
    ASSERT_EQ(r.output, "last words " + std::to_string(i));
  }
}

TEST(ProcessTest, BackgroundLeftoversDoNotHoldTheRunOpen) {
  long long start = platform::MonotonicMilliseconds();
  ProcessResult r = RunProcess(Shell("sleep 4 & echo done"), std::string(), 20000);
  EXPECT_EQ(r.output, "done\n");
  EXPECT_FALSE(r.timedOut);
  EXPECT_LT(platform::MonotonicMilliseconds() - start, 3000);
}

TEST(ProcessTest, TerminateEndsTheWholeProcessGroup) {
  Process child;
  ASSERT_TRUE(child.Start(Shell("sleep 30 & sleep 30; echo never")));
  int group = child.Id();
  EXPECT_FALSE(child.Wait(100));
  long long start = platform::MonotonicMilliseconds();
  EXPECT_TRUE(child.Terminate(2000));
  EXPECT_LT(platform::MonotonicMilliseconds() - start, 3000);
  EXPECT_EQ(child.ExitCode(), 128 + SIGTERM);
  // The background sleep was in the group too; give the system a moment to
  // reap it (its parent, the shell, is gone and init takes it over).
  for (int i = 0; i < 200 && !GroupGone(group); ++i) usleep(10000);
  EXPECT_TRUE(GroupGone(group));
}

TEST(ProcessTest, ServeDeliversOutputAsItIsWritten) {
  testing_support::TempDir dir;
  auto go = dir.path() / "go";
  // The child writes a line, then waits for the parent to have seen it.
  Process child;
  ASSERT_TRUE(child.Start(Shell("echo first; i=0; while [ ! -e \"$1\" ] && [ $i -lt 100 ]; do sleep 0.05; "
                                "i=$((i+1)); done; if [ -e \"$1\" ]; then echo second; else echo late; fi",
                                {go.string()})));
  std::string seen;
  auto sink = [&](ChildStream stream, const char* data, size_t size) {
    if (stream == ChildStream::Output) seen.append(data, size);
    if (seen == "first\n") testing_support::WriteBytes(go, "");
  };
  while (!child.OutputClosed()) child.Serve(1000, sink);
  EXPECT_TRUE(child.Wait(5000));
  EXPECT_EQ(seen, "first\nsecond\n");
}

TEST(ProcessTest, DestroyingTheObjectKillsARunningChild) {
  int id;
  {
    Process child;
    ASSERT_TRUE(child.Start(Shell("exec sleep 30")));
    id = child.Id();
  }
  EXPECT_TRUE(GroupGone(id));
}

}  // namespace
