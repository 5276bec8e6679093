#!/usr/bin/env bash
# try-examples.sh [--arch 32|64] PAGE.md...
# Runs the examples of some reference pages (tools/reference/*.md, or pages being written
# elsewhere) as the test suite runs every example: the generator extracts them, the Windows
# build adds them as the tests try.<action>-<n> with the same definitions as example.<action>-<n>
# (scratch folder, files, time-outs, the X display where an example asks for it), and
# tools/wine-suite.sh runs them: the 64-bit build natively (--arch 64, the quick way), the
# 32-bit product (the default) natively or in the emulated x86 machine. The last line is
# "N passed, M failed".
set -uo pipefail
cd "$(dirname "$0")/.."
arch=32
if [ "${1:-}" = --arch ]; then arch=$2; shift 2; fi
[ $# -gt 0 ] || { echo "usage: tools/try-examples.sh [--arch 32|64] PAGE.md..."; exit 2; }
gen=build/native/tools/gen_actions
[ -x "$gen" ] || { cmake --preset native >/dev/null && cmake --build --preset native --target gen_actions >/dev/null; } || exit 1
work=build/win$arch/try-examples
rm -rf "$work"
mkdir -p "$work/pages"
for page in "$@"; do cp "$page" "$work/pages/"; done
"$gen" "$work/pages" --try "$work/examples" || exit 1
cmake --preset "win$arch" -DQV_TRY_EXAMPLES="$PWD/$work/examples" >/dev/null || exit 1
bash tools/wine-suite.sh --arch "$arch" -R '^(x11\.)?try\.'
status=$?
cmake --preset "win$arch" -DQV_TRY_EXAMPLES= >/dev/null  # the build's own tests only again
exit $status
