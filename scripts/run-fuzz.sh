#!/usr/bin/env bash
# Builds the HTML parser's libFuzzer target with clang, AddressSanitizer and
# coverage, and runs it for a bounded time on the seed corpus. Exits non-zero
# when the fuzzer finds a crash, a hang or a broken invariant.
#   FUZZ_SECONDS  how long to fuzz at most (default 60)
#   FUZZ_BUDGET   seconds for the whole script, build included (default 110):
#                 the fuzzing time shrinks to fit, down to 15 seconds
#   FUZZ_JOBS     parallel compile jobs (default: the processors available)
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
seconds=${FUZZ_SECONDS:-60}
budget=${FUZZ_BUDGET:-110}
build=build-fuzz
jobs=${FUZZ_JOBS:-$(nproc)}

flags="-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz "${launcher[@]}" \
  -DQUARNELLE_FUZZ=ON -DQUARNELLE_TESTS=OFF -DQUARNELLE_BENCH=OFF -DQUARNELLE_WERROR=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
# Quiet unless the build fails: then its output says why.
if ! build_log=$(cmake --build "$build" -j "$jobs" --target html_fuzz 2>&1); then
  printf '%s\n' "$build_log" | tail -n 40 >&2
  echo "run-fuzz: the fuzz target did not build" >&2
  exit 1
fi

left=$((budget - ($(date +%s) - started) - 5))
if [ "$left" -lt "$seconds" ]; then seconds=$left; fi
if [ "$seconds" -lt 15 ]; then seconds=15; fi
echo "run-fuzz: fuzzing for $seconds seconds"

# New inputs go to a scratch folder, never into the seed corpus of the
# repository; inputs that fail are kept in the build folder to reproduce them
# ("$build/fuzz/html_fuzz" <file>).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
rm -rf "$artifacts"
mkdir -p "$artifacts"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
set +e
"$build/fuzz/html_fuzz" "$work" fuzz/corpus/html \
  -dict=fuzz/html.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 >"$work.log" 2>&1
status=$?
set -e
tail -n 12 "$work.log"
if [ "$status" -ne 0 ]; then
  grep -a -E "invariant broken|ERROR: |SUMMARY: |==[0-9]+==" "$work.log" | head -n 20 >&2 || true
  echo "run-fuzz: the fuzzer failed (status $status); failing inputs are in $artifacts" >&2
fi
rm -f "$work.log"
exit "$status"
