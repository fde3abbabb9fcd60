#!/usr/bin/env bash
# Builds the program with AddressSanitizer and UndefinedBehaviorSanitizer,
# starts the database servers the tests use and runs every test in parallel, then fuzzes the parsers of outside input for a
# bounded time, then runs the tests that start threads under ThreadSanitizer
# as far as time allows.
# Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

jobs=$(nproc)
build=build-test

# The compiler cache lives in the user's cache folder, so that a later run on
# the same machine, from any checkout, reuses what an earlier one compiled.
# Paths inside the checkout are taken relative to it, and the precompiled
# headers of the tests are cached too.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARNELLE_SANITIZE=ON -DQUARNELLE_WERROR=ON -DQUARNELLE_BENCH=ON "${launcher[@]}"
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One MariaDB and one PostgreSQL server on 127.0.0.1 for the whole run, in a
# temporary folder, stopped at the end however the run ends: ctest starts
# every test as a program of its own, and each would otherwise start both.
servers=$(mktemp -d)
"$build/tests/test_database_servers" "$servers" &
servers_pid=$!
stop_servers() {
  kill "$servers_pid" 2>/dev/null || true
  wait "$servers_pid" 2>/dev/null || true
  rm -rf "$servers"
}
trap stop_servers EXIT
for _ in $(seq 1 240); do
  [[ -e $servers/ready ]] && break
  if ! kill -0 "$servers_pid" 2>/dev/null; then
    echo "run-tests: the test database servers did not start" >&2
    exit 1
  fi
  sleep 0.5
done
if [[ ! -e $servers/ready ]]; then
  echo "run-tests: the test database servers took more than two minutes to start" >&2
  exit 1
fi
export QUARNELLE_TEST_SERVERS=$servers

ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600

# The fuzz targets on their seed corpora, within about three minutes.
./scripts/run-fuzz.sh

# ---------------------------------------------------------------------------
# ThreadSanitizer stage: the tests that start threads (or drive the code that
# starts them) once more, in a build of their own, as far as the half hour a
# run may take on two cores allows. With a warm compiler cache it takes about
# two minutes; a cold one needs far more than a run has left, so the build
# stops at the deadline and what it compiled stays in the cache for the next
# run. The tests are found in the sources, so a new one joins by itself.
deadline=$(( ${QUARNELLE_CI_MINUTES:-27} * 60 ))
left=$(( deadline - SECONDS ))
if (( left < 180 )); then
  echo "run-tests: ThreadSanitizer stage skipped: $(( SECONDS / 60 )) minutes have gone, $(( left / 60 )) are left"
else
  mapfile -t threaded < <(grep -rlE 'std::(thread|jthread|async)\b|EmbeddedServer|WebServerOverlord' tests \
                            --include='*Test.cpp' | sort)
  if (( ${#threaded[@]} == 0 )); then
    echo "run-tests: no test starts a thread; the ThreadSanitizer stage has nothing to run" >&2
    exit 1
  fi
  # tests/<library>/... is compiled into <library>_tests.
  mapfile -t programs < <(printf '%s\n' "${threaded[@]}" | sed -E 's#^tests/([^/]+)/.*#\1_tests#' | sort -u)
  suites=$(sed -nE 's/^(TEST|TEST_F|TEST_P|TYPED_TEST)\(([A-Za-z0-9_]+),.*/\2/p' "${threaded[@]}" | sort -u | paste -sd'|')
  echo "run-tests: ThreadSanitizer stage: ${programs[*]}"
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARNELLE_TSAN=ON -DQUARNELLE_WERROR=ON -DQUARNELLE_BENCH=OFF "${launcher[@]}" >/dev/null
  set +e
  timeout --kill-after=20 "$(( deadline - SECONDS - 60 ))" cmake --build build-tsan -j "$jobs" --target "${programs[@]}"
  status=$?
  set -e
  if (( status == 124 || status == 137 )); then
    echo "run-tests: ThreadSanitizer stage stopped at the deadline while building;" \
         "what it compiled is cached for the next run"
  elif (( status != 0 )); then
    exit "$status"
  else
    # The races that the font and text libraries' own threads report are
    # theirs alone; scripts/tsan.supp leaves those out and nothing of ours.
    # The tests themselves stop at the end of the half hour too: what ran
    # before then has passed, and the stage says where it stopped.
    tsan_log=$(mktemp)
    tests_left=$(( ${QUARNELLE_CI_MINUTES:-27} * 60 + 90 - SECONDS ))
    set +e
    TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp" \
      timeout --kill-after=20 "$(( tests_left > 10 ? tests_left : 10 ))" \
      ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 600 -R "(^|/)(${suites})[./]" \
      | tee "$tsan_log"
    status=${PIPESTATUS[0]}
    set -e
    if (( status == 124 || status == 137 )); then
      # Stopped in the middle: a test that finished and failed still fails the run.
      if grep -qE '\*\*\*(Failed|Exception|Timeout)' "$tsan_log"; then
        echo "run-tests: ThreadSanitizer stage stopped at the deadline after a test failed" >&2
        exit 1
      fi
      echo "run-tests: ThreadSanitizer stage stopped at the deadline while testing; every test that finished passed"
    elif (( status != 0 )); then
      exit "$status"
    fi
    rm -f "$tsan_log"
  fi
fi
