#!/usr/bin/env bash
# Runs every test from a fresh checkout: installs what is missing, builds the portable code
# natively (unit tests under ASan and UBSan, fuzz targets, the emulated machine's own tests) and
# runs it, then builds the Windows side and runs it under Wine (tools/wine-suite.sh: directly,
# or in the emulated x86 machine where this kernel runs no 32-bit code). The last line is the
# total, "N passed, M failed"; the Wine tests that could not run at all count as a failure.
set -uo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
jobs=${QV_JOBS:-2}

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
trap 'rm -f "$log"' EXIT

# The portable code.
if { cmake --preset native >/dev/null && cmake --build --preset native; } >"$log" 2>&1; then
  ctest --preset native -j"$jobs" 2>&1 | tee "$log"
  tools/ctest-counts.sh "$log" >"$log.counts" || echo "0 passed, 1 failed" >"$log.counts"
  mv "$log.counts" "$log"
else
  tail -50 "$log"
  echo "build of the native code failed"
  echo "0 passed, 1 failed" >"$log"
fi
add_counts "$log"

# The Windows side under Wine.
bash tools/wine-suite.sh 2>&1 | tee "$log"
add_counts "$log"

minutes=$(( (SECONDS - started + 59) / 60 ))
echo "All tests took $minutes min (budget for CI: 75 min)."
echo "$passed passed, $failed failed${notes[*]:+ (${notes[*]}}"
[ "$failed" -eq 0 ]
