#!/usr/bin/env bash
# require-wine.sh: the first step of every benchmark under Wine. Installs what is missing and
# stops (status 3, saying why) where Wine cannot run 32-bit programs: the benchmarks are not run
# in the emulated x86 machine either, since an emulated processor's times say nothing of a real
# one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
if ! why=$(tools/wine-run.sh --check); then
  echo "cannot run the benchmark here: $why." >&2
  echo "It is not run in the emulated x86 machine either: times of an emulated processor say nothing of a real one." >&2
  exit 3
fi
