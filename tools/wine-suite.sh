#!/usr/bin/env bash
# wine-suite.sh [CTEST_ARGS...]
# Builds the Windows side (plug-in, substitute host, Wine tests) and runs its tests under Wine:
# directly where this machine runs 32-bit x86 programs, otherwise in the emulated x86 machine
# (tools/vm/vm.py), booted once for the whole run. CTEST_ARGS choose tests as ctest does, e.g.
#   tools/wine-suite.sh -R MouseMonitor          one suite, for day-to-day work
# The last line is "N passed, M failed" (tests as ctest counts them; a machine or build that
# fails counts as one failure). QV_WINE_ROUTE=emulated uses the emulated machine on any machine.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS

if [ "${QV_WINE_ROUTE:-}" = emulated ]; then
  route=emulated why="QV_WINE_ROUTE=emulated"
elif why=$(tools/wine-run.sh --check); then
  route=native
else
  route=emulated
fi
emulated=OFF
[ "$route" = native ] || emulated=ON

finish() {  # finish PASSED FAILED [REASON]
  echo "${1} passed, ${2} failed${3:+ ($3)}"
  [ "$2" -eq 0 ]
  exit
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset win32 -DQV_EMULATED=$emulated >/dev/null && cmake --build --preset win32; } >"$log" 2>&1; then
  tail -50 "$log"
  finish 0 1 "the Windows build failed"
fi

# Time-outs are the tests' own (QV_TIME_SCALE in the build).
ctest_command=(ctest --test-dir build/win32 --output-on-failure -j1 "$@")
if [ "$route" = native ]; then
  "${ctest_command[@]}" 2>&1 | tee "$log"
  # Stop every Wine process the tests started.
  for prefix in "$root"/build/win32/wineprefix*/; do
    WINEPREFIX=${prefix%/} wineserver -k 2>/dev/null
  done
else
  echo "Running the Wine tests in an emulated x86 machine ($why)."
  echo "It takes about 20 s to start; each Wine program then runs about ten times slower than natively."
  # One hour at most, so that a hung machine still leaves CI time to report.
  python3 tools/vm/vm.py run --timeout "${QV_VM_TIMEOUT:-3600}" -- "${ctest_command[@]}" 2>&1 | tee "$log"
  machine=${PIPESTATUS[0]}
fi

minutes=$(( (SECONDS - started + 59) / 60 ))
echo "The Wine tests took $minutes min ($route$([ "$route" = native ] || echo ", budget 45 min"))."
if ! counts=$(tools/ctest-counts.sh "$log"); then
  if [ "$route" = emulated ]; then
    finish 0 1 "the Wine tests did not run: the emulated machine ended with status $machine, see above"
  fi
  finish 0 1 "ctest printed no summary"
fi
echo "$counts"
[[ $counts == *" 0 failed" ]]
