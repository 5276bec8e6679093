#!/usr/bin/env bash
# The file search and folder size under Wine, beside a bare FindFirstFile/FindNextFile walk and
# `dir /s` over the same generated tree (files_bench.cpp).
#   bench/files/run.sh [files_bench options...]
set -euo pipefail
cd "$(dirname "$0")/../.."
bash bench/require-wine.sh || exit 3
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target files_bench zoVerudoduz >/dev/null
exec tools/wine-run.sh build/win32/wineprefix build/win32/bench/files/files_bench.exe "$@"
