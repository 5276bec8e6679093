#!/usr/bin/env bash
# wine-suite.sh [--arch 32|64] [CTEST_ARGS...]
# Builds one width of the Windows side (plug-in, substitute host, Wine tests) and runs its tests
# under Wine, the way tools/wine-run.sh --route says this machine runs that width:
#   --arch 32 (the default): the product. Directly where this machine runs 32-bit x86 programs,
#             otherwise in the emulated x86 machine (tools/vm/vm.py), booted once for the run.
#   --arch 64: the 64-bit test build, directly under wine64 on any x86-64 machine.
# CTEST_ARGS choose tests as ctest does, e.g.
#   tools/wine-suite.sh --arch 64 -R MouseMonitor      one suite at native speed
# The last two lines are "Wine suite, W-bit, ROUTE: N passed, M failed" and the same counts
# alone (tests as ctest counts them; a machine or build that fails counts as one failure).
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/budget.sh
started=$SECONDS

arch=32
if [ "${1:-}" = --arch ]; then arch=$2; shift 2; fi
case "$arch" in 32 | 64) ;; *) echo "wine-suite.sh: --arch takes 32 or 64" >&2; exit 2 ;; esac
build=build/win$arch
route=$(tools/wine-run.sh --route "$arch")
how=${route%%:*}

finish() {  # finish PASSED FAILED [REASON]
  echo "Wine suite, $arch-bit, $how: ${1} passed, ${2} failed${3:+ ($3)}"
  echo "${1} passed, ${2} failed${3:+ ($3)}"
  [ "$2" -eq 0 ]
  exit
}
[ "$how" != none ] || finish 0 1 "${route#none: }"

log=$(mktemp)
trap 'budget_stop_watch; rm -f "$log"' EXIT
emulated=OFF
[ "$how" = native ] || emulated=ON
if ! { cmake --preset "win$arch" -DQV_EMULATED=$emulated >/dev/null && cmake --build --preset "win$arch"; } >"$log" 2>&1; then
  tail -50 "$log"
  finish 0 1 "the $arch-bit Windows build failed"
fi
echo "The $arch-bit Windows build took $((SECONDS - started)) s."
tests_started=$SECONDS

# Time-outs are the tests' own (QV_TIME_SCALE in the build). Natively two tests run at once:
# the tests of one prefix hold its lock, so only tests of different prefixes overlap. In the
# emulated machine one at a time, so that its two processors serve one test's timing.
# Budgets of the tests (tools/budget.sh): the whole command on two processors with the 32-bit
# side emulated must stay within 40 min (README, "Timing the test command").
jobs=2 budget=10
[ "$how" = native ] || jobs=1 budget=25
what="the $arch-bit Wine tests"
budget_watch "$what" $budget
ctest_command=(ctest --test-dir "$build" --output-on-failure -j$jobs "$@")
if [ "$how" = native ]; then
  QV_WINE_ARCH=$arch "${ctest_command[@]}" 2>&1 | tee "$log"
  # Stop every Wine process the tests started.
  for prefix in "$build"/wineprefix*/; do
    QV_WINE_ARCH=$arch tools/wine-run.sh --stop "${prefix%/}"
  done
else
  echo "Running the $arch-bit Wine tests in an emulated x86 machine (${route#emulated: })."
  echo "It takes about 20 s to start; each Wine program then runs about ten times slower than natively."
  # One hour at most, so that a hung machine still leaves CI time to report.
  python3 tools/vm/vm.py run --timeout "${QV_VM_TIMEOUT:-3600}" -- env QV_WINE_ARCH=$arch "${ctest_command[@]}" 2>&1 | tee "$log"
  machine=${PIPESTATUS[0]}
fi

budget_done "The $arch-bit Wine tests" $budget $tests_started "$how, $(( (SECONDS - started + 59) / 60 )) min with the build"
if ! counts=$(tools/ctest-counts.sh "$log"); then
  if [ "$how" = emulated ]; then
    finish 0 1 "the Wine tests did not run: the emulated machine ended with status $machine, see above"
  fi
  finish 0 1 "ctest printed no summary"
fi
passed=${counts%% passed*}
failed=${counts#* passed, }
finish "$passed" "${failed%% failed*}"
