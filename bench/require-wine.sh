#!/usr/bin/env bash
# require-wine.sh: the first step of every benchmark under Wine. Installs what is missing and
# prints the widths whose programs run natively here, one a line: 64 (the test build, under
# wine64, on any x86-64 machine) and 32 (the product, where this kernel runs 32-bit code).
# Stops (status 3, saying why) where neither does: the benchmarks are not run in the emulated
# x86 machine, since an emulated processor's times say nothing of a real one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh >&2
widths=()
for arch in 64 32; do
  route=$(tools/wine-run.sh --route $arch)
  if [ "$route" = native ]; then
    widths+=($arch)
  else
    echo "the $arch-bit build is not measured here: ${route#*: }." >&2
  fi
done
if [ ${#widths[@]} -eq 0 ]; then
  echo "cannot run the benchmark here: no width runs natively (emulated times say nothing of a real processor)." >&2
  exit 3
fi
printf '%s\n' "${widths[@]}"
