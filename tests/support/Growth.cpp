// The growth measurement of the linear-time tests.
#include "tests/support/Growth.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace testing_support {

namespace {

// The smaller input must run at least this long to be measured at all.
constexpr double kMeasurableSeconds = 0.01;
constexpr int kMaxScale = 64;
constexpr int kRunsPerRound = 3;
constexpr int kMaxRounds = 3;

double TimeOnce(const GrowingStep& step, int n) {
  std::function<void()> run = step(n);
  auto started = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

double FastestRun(const GrowingStep& step, int n, int runs) {
  double fastest = std::numeric_limits<double>::infinity();
  for (int run = 0; run < runs; ++run) fastest = std::min(fastest, TimeOnce(step, n));
  return fastest;
}

::testing::AssertionResult GrowsLinearly(const GrowingStep& step, int n, double factor) {
  double small = TimeOnce(step, n);
  for (int scale = 1; small < kMeasurableSeconds && scale < kMaxScale; scale *= 2) {
    n *= 2;
    small = TimeOnce(step, n);
  }
  double large = std::numeric_limits<double>::infinity();
  for (int round = 0; round < kMaxRounds; ++round) {
    for (int run = 0; run < kRunsPerRound; ++run) {
      large = std::min(large, TimeOnce(step, 4 * n));
      small = std::min(small, TimeOnce(step, n));
    }
    if (large < factor * small) {
      return ::testing::AssertionSuccess() << large / small << " times as long for 4 times the input";
    }
  }
  return ::testing::AssertionFailure() << "an input of " << 4 * n << " took " << large << " s, " << large / small
                                       << " times the " << small << " s of " << n << " (linear: about 4)";
}

}  // namespace testing_support
