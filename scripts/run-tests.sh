#!/usr/bin/env bash
# Builds the program with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test in parallel, then fuzzes the HTML parser for a bounded time.
# Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

jobs=$(nproc)
build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARNELLE_SANITIZE=ON -DQUARNELLE_WERROR=ON -DQUARNELLE_BENCH=ON
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600

# The parser's fuzz target on its seed corpus, within about two minutes.
./scripts/run-fuzz.sh
