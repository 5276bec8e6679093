#!/usr/bin/env bash
# The file search and folder size under Wine, beside a bare walk with the wide calls and
# `dir /s` over the same generated tree (files_bench.cpp).
# Each width that runs natively here is measured (64-bit under wine64 everywhere; the 32-bit
# product where the kernel runs 32-bit code).
#   bench/files/run.sh [files_bench options...]
set -euo pipefail
cd "$(dirname "$0")/../.."
widths=$(bash bench/require-wine.sh) || exit 3
for arch in $widths; do
  cmake --preset win$arch >/dev/null
  cmake --build --preset win$arch --target files_bench zoVerudoduz >/dev/null
  echo "== $arch-bit build, natively under Wine"
  tools/wine-run.sh build/win$arch/wineprefix build/win$arch/bench/files/files_bench.exe "$@"
  tools/wine-run.sh --stop build/win$arch/wineprefix
done
