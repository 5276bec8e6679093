#!/usr/bin/env bash
# Builds the plug-in and the substitute host, then runs the demo publication in it and shows
# what the plug-in did: every action with its result, the lines it played back into the
# publication, and the host variables at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target zoVerudoduz qvhost >/dev/null
if ! why=$(tools/wine-run.sh --check); then
  echo "The plug-in is built (build/win32/zoVerudoduz.nbr), but the demo cannot run here: $why." >&2
  exit 3
fi
run() { tools/wine-run.sh build/win32/wineprefix build/win32/host/qvhost.exe --utf8 "$@"; }
echo "== The plug-in as the host sees it"
run --info build/win32/zoVerudoduz.nbr
echo
echo "== demo/demo.nbs"
run --trace --vars build/win32/zoVerudoduz.nbr demo/demo.nbs
WINEPREFIX=$PWD/build/win32/wineprefix wineserver -k 2>/dev/null || true
echo
echo "The plug-in is build/win32/zoVerudoduz.nbr; its actions are listed in docs/actions.md."
