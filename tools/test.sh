#!/usr/bin/env bash
# Runs every test from a fresh checkout: installs what is missing, builds the portable code
# natively (unit tests under ASan and UBSan, fuzz targets) and the plug-in, the substitute host
# and the Wine tests for Windows, runs both suites and prints the total as its last line.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${QV_JOBS:-2}

bash tools/setup.sh || { echo "set-up failed"; echo "0 passed, 1 failed"; exit 1; }

passed=0 failed=0 notice=
# run_suite PRESET JOBS [CTEST_ARGS...]: builds the preset, runs its tests (or those the ctest
# arguments choose) and adds them to the totals.
run_suite() {
  local preset=$1 jobs=$2 log
  shift 2
  local ctest_args=("$@")
  [ ${#ctest_args[@]} -gt 0 ] || ctest_args=(--preset "$preset")
  log=$(mktemp)
  if ! { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset"; } >"$log" 2>&1; then
    tail -50 "$log"
    echo "build of $preset failed"
    failed=$((failed + 1))
    return
  fi
  ctest "${ctest_args[@]}" -j"$jobs" 2>&1 | tee "$log"
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -z "$line" ]; then
    echo "ctest of $preset printed no summary"
    failed=$((failed + 1))
  else
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  rm -f "$log"
}

run_suite native "$jobs"
# One at a time under Wine: the tests share one desktop (foreground window, pointer, clipboard,
# broadcasts), and a test that waits on another's window would only measure the wait.
if why=$(tools/wine-run.sh --check); then
  run_suite win32 1
else
  # Nothing of the Windows side can run here: build it all the same, run the checks that only
  # read the built files, and say plainly that the rest was not run (QV_REQUIRE_WINE=1 makes
  # that a failure).
  # (A folder of its own: ctest would otherwise try to list the Google tests through Wine.)
  run_suite win32 1 --test-dir build/win32/tests/pe --output-on-failure
  notice="the Wine tests were not run: $why"
  echo "$notice"
  [ -n "${QV_REQUIRE_WINE:-}" ] && failed=$((failed + 1))
fi

# Stop every Wine process the tests started.
if [ -d "$root/build/win32/wineprefix" ]; then
  WINEPREFIX="$root/build/win32/wineprefix" wineserver -k 2>/dev/null
  WINEPREFIX="$root/build/win32/wineprefix" wineserver -w 2>/dev/null
fi

echo "$passed passed, $failed failed${notice:+ ($notice)}"
[ "$failed" -eq 0 ]
