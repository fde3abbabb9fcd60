// What a fuzz target does when an input breaks what must hold: one line that
// scripts/run-fuzz.sh looks for, then an abort, so that libFuzzer keeps the
// input as an artifact.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Where the line goes: standard error, unless a target that lets libFuzzer
// close it keeps a copy of its own.
inline int& ReportDescriptor() {
  static int descriptor = 2;
  return descriptor;
}

[[noreturn]] inline void Fail(const char* what) {
  const std::string line = std::string("invariant broken: ") + what + "\n";
  if (write(ReportDescriptor(), line.data(), line.size()) < 0) std::perror("write");
  std::abort();
}

inline void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

}  // namespace fuzz
