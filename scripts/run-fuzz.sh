#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and coverage, and
# runs each for its share of a bounded time on its seed corpus: the HTML
# parser, the template language, the calculator of template conditions, the
# project file reader, CSV, the settings store's file, the SQL parser and the
# layout description reader. Exits non-zero when
# a fuzzer finds a crash, a hang, a leak or a broken invariant; the failing
# inputs are kept.
#   FUZZ_SECONDS  fuzzing time of all targets together (default 120)
#   FUZZ_BUDGET   seconds for the whole script, build included (default 180):
#                 the fuzzing time shrinks to fit, down to 5 seconds a target
#   FUZZ_JOBS     parallel compile jobs (default: the processors available)
#   FUZZ_BUILD    the build folder (default build-fuzz)
#   FUZZ_TARGETS  the targets to run, by name without "_fuzz" (default all)
#   FUZZ_SEED     libFuzzer's random seed (default 1, so that a run on one tree
#                 tries the same inputs again and a failure can be repeated;
#                 0 draws a new seed for every run, for longer hunts)
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
seconds=${FUZZ_SECONDS:-120}
budget=${FUZZ_BUDGET:-180}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_JOBS:-$(nproc)}
seed=${FUZZ_SEED:-1}

# name, share of the time, largest input, libFuzzer options of its own. The
# reader and the processor get the larger shares: they run the most code per
# input. The settings store reports every damaged file on standard error,
# which libFuzzer closes for it (its own reports still come through).
targets=(
  "html       2 16384"
  "template   3 8192"
  "project    3 65536"
  "calculator 1 1024"
  "csv        1 4096"
  "registry   2 8192 -close_fd_mask=2"
  "sql        2 4096"
  "layout     1 16384"
)
if [ -n "${FUZZ_TARGETS:-}" ]; then
  chosen=()
  for entry in "${targets[@]}"; do
    read -r name _ <<<"$entry"
    for wanted in $FUZZ_TARGETS; do
      if [ "$wanted" = "$name" ]; then chosen+=("$entry"); fi
    done
  done
  targets=("${chosen[@]}")
fi
if [ "${#targets[@]}" -eq 0 ]; then
  echo "run-fuzz: FUZZ_TARGETS names no target" >&2
  exit 2
fi

flags="-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz "${launcher[@]}" \
  -DQUARNELLE_FUZZ=ON -DQUARNELLE_TESTS=OFF -DQUARNELLE_BENCH=OFF -DQUARNELLE_WERROR=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
programs=()
shares=0
for entry in "${targets[@]}"; do
  read -r name share _ <<<"$entry"
  programs+=("${name}_fuzz")
  shares=$((shares + share))
done
# Quiet unless the build fails: then its output says why.
if ! build_log=$(cmake --build "$build" -j "$jobs" --target "${programs[@]}" 2>&1); then
  printf '%s\n' "$build_log" | tail -n 40 >&2
  echo "run-fuzz: the fuzz targets did not build" >&2
  exit 1
fi
built=$(date +%s)
echo "run-fuzz: built in $((built - started)) seconds"

left=$((budget - (built - started) - 5))
if [ "$left" -lt "$seconds" ]; then seconds=$left; fi
minimum=$((5 * ${#targets[@]}))
if [ "$seconds" -lt "$minimum" ]; then seconds=$minimum; fi
echo "run-fuzz: fuzzing for $seconds seconds"

# New inputs go to a scratch folder, never into the seed corpora of the
# repository; inputs that fail are kept in the build folder to reproduce them
# ("$build/fuzz/<target>_fuzz" <file>).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
rm -rf "$artifacts"
mkdir -p "$artifacts"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
failed=()
for entry in "${targets[@]}"; do
  read -r name share max_len options <<<"$entry"
  time=$((seconds * share / shares))
  if [ "$time" -lt 5 ]; then time=5; fi
  dict=()
  if [ -f "fuzz/$name.dict" ]; then dict=(-dict="fuzz/$name.dict"); fi
  mkdir -p "$work/$name"
  log="$work/$name.log"
  set +e
  # shellcheck disable=SC2086  # the options are words
  "$build/fuzz/${name}_fuzz" "$work/$name" "fuzz/corpus/$name" "${dict[@]}" \
    -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -artifact_prefix="$artifacts/$name-" -print_final_stats=1 -seed="$seed" $options >"$log" 2>&1
  status=$?
  set -e
  # The last status line holds the coverage; the final statistics the runs.
  summary=$(grep -a -E "^#[0-9]+" "$log" | tail -n 1 | sed -E 's/^#[0-9]+[[:space:]]+[A-Z]+[[:space:]]+//')
  runs=$(grep -a -E "^stat::number_of_executed_units:" "$log" | awk '{print $2}')
  speed=$(grep -a -E "^stat::average_exec_per_sec:" "$log" | awk '{print $2}')
  printf 'run-fuzz: %-10s %3ss  runs %s (%s/s)  %s\n' "$name" "$time" "${runs:-?}" "${speed:-?}" "$summary"
  if [ "$status" -ne 0 ]; then
    grep -a -E "invariant broken|ERROR: |SUMMARY: |==[0-9]+==" "$log" | head -n 20 >&2 || true
    echo "run-fuzz: $name failed (status $status); failing inputs are in $artifacts" >&2
    failed+=("$name")
  fi
done
echo "run-fuzz: done in $(($(date +%s) - started)) seconds"
if [ "${#failed[@]}" -ne 0 ]; then
  echo "run-fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
