// How a step's run time grows with its input, for the tests that a step stays
// linear. Comparing two sizes on one machine holds under a sanitizer and on a
// loaded machine, where any fixed time limit is either loose or flaky.
#pragma once

#include <functional>

#include <gtest/gtest.h>

namespace testing_support {

// Builds the input of size n (not timed) and returns the step over it (timed).
using GrowingStep = std::function<std::function<void()>(int n)>;

// The fastest of `runs` runs of the step over an input of n, in seconds.
double FastestRun(const GrowingStep& step, int n, int runs = 3);

// Times the step over inputs of n and 4n, alternately, and keeps the fastest
// run of each size. n is first doubled (up to 64 times its value) until the
// smaller run lasts long enough for the clock's noise not to matter.
// Succeeds when the larger input took less than `factor` times as long: a
// linear step takes about 4 times, a quadratic one 16. A failed comparison is
// measured again, a few rounds at most, since only a slow run can make a
// linear step look worse.
::testing::AssertionResult GrowsLinearly(const GrowingStep& step, int n, double factor = 8.0);

}  // namespace testing_support
