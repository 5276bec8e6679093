#!/usr/bin/env bash
# The file search and folder size under Wine, beside a bare FindFirstFile/FindNextFile walk and
# `dir /s` over the same generated tree (files_bench.cpp).
#   bench/files/run.sh [files_bench options...]
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/setup.sh
if ! why=$(tools/wine-run.sh --check); then
  echo "cannot run the benchmark here: $why." >&2
  echo "It is not run in the emulated x86 machine either: times of an emulated processor say nothing of a real one." >&2
  exit 3
fi
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target files_bench zoVerudoduz >/dev/null
exec tools/wine-run.sh build/win32/wineprefix build/win32/bench/files/files_bench.exe "$@"
