#!/usr/bin/env bash
# Runs every test from a fresh checkout: installs what is missing, builds the portable code
# natively (unit tests under ASan and UBSan, fuzz targets, the emulated machine's own tests) and
# runs it, then builds the Windows side in both widths and runs each under Wine
# (tools/wine-suite.sh): the 64-bit test build natively under wine64, the 32-bit product
# directly or in the emulated x86 machine where this kernel runs no 32-bit code. Before the
# last line it prints one count line per width; the last line is the total, "N passed,
# M failed". A width whose tests could not run at all counts as a failure, with its reason.
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/budget.sh
started=$SECONDS
jobs=${QV_JOBS:-2}
# The whole command's budget on two processors with the 32-bit side emulated; each part has its
# own (tools/budget.sh, README "Timing the test command").
total_budget=40 native_budget=8
[ "$(tools/wine-run.sh --route 32)" != native ] || total_budget=25

bash tools/setup.sh || { echo "set-up failed"; echo "0 passed, 1 failed"; exit 1; }
echo "Set-up took $((SECONDS - started)) s."

passed=0 failed=0 notes=()
# add_counts LOG: adds the last "N passed, M failed" line of LOG to the totals.
add_counts() {
  local line
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed' "$1" | tail -1)
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + $(sed -E 's/^([0-9]+) passed.*/\1/' <<<"$line")))
  failed=$((failed + $(sed -E 's/^[0-9]+ passed, ([0-9]+) failed.*/\1/' <<<"$line")))
  [[ $line == *"("* ]] && notes+=("${line#*(}")
}

log=$(mktemp)
trap 'budget_stop_watch; rm -f "$log"' EXIT

# The portable code.
native_started=$SECONDS
budget_watch "the native build and suite" $native_budget
if { cmake --preset native >/dev/null && cmake --build --preset native; } >"$log" 2>&1; then
  echo "The native build took $((SECONDS - native_started)) s."
  ctest --preset native -j"$jobs" 2>&1 | tee "$log"
  tools/ctest-counts.sh "$log" >"$log.counts" || echo "0 passed, 1 failed" >"$log.counts"
  mv "$log.counts" "$log"
else
  tail -50 "$log"
  echo "build of the native code failed"
  echo "0 passed, 1 failed" >"$log"
fi
add_counts "$log"
native_counts=$(grep -E '^[0-9]+ passed, [0-9]+ failed' "$log" | tail -1)
budget_done "The native build and suite" $native_budget $native_started

# The Windows side under Wine, in both widths: the 64-bit one first, at native speed.
widths=()
for arch in 64 32; do
  bash tools/wine-suite.sh --arch $arch 2>&1 | tee "$log"
  add_counts "$log"
  widths+=("$(grep -E '^Wine suite, ' "$log" | tail -1)")
done

echo
budget_done "All tests" $total_budget $started "CI stops the command at $qv_ci_limit min"
echo "Native suite: $native_counts"
printf '%s\n' "${widths[@]}"
echo "$passed passed, $failed failed${notes[*]:+ (${notes[*]}}"
[ "$failed" -eq 0 ]
