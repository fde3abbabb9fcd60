// Runs this test program again as a child process, to see what another
// process (or a fresh start of the program) makes of shared state.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
  int exitCode = -1;   // the child's exit status; -1 when it did not exit normally
  std::string output;  // standard output and standard error together
  int signal = 0;      // the signal that ended the child; 0 when it exited
};

// Runs a program with the arguments and the current environment plus
// `environment`, and waits for it.
ChildResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& environment = {});

// Runs the running test program with --gtest_filter=<filter> (disabled tests
// included) and the current environment plus `environment`. Child tests are
// written DISABLED_ so that they only run this way.
ChildResult RunTestProgram(const std::string& filter, const std::map<std::string, std::string>& environment = {});

// The text after "<tag>=" on the first output line that starts with it; empty
// when there is none.
std::string ChildValue(const std::string& output, const std::string& tag);

}  // namespace testing_support
