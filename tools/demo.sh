#!/usr/bin/env bash
# Builds the plug-in and the substitute host, then runs the demo publication in it and shows
# what the plug-in did: every action with its result, the lines it played back into the
# publication, and the host variables at the end. Where this machine's kernel runs no 32-bit
# code, the demo runs in the emulated x86 machine (tools/vm); QV_WINE_ROUTE=emulated asks for
# that machine anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

# demo.sh --run: the demo itself, under Wine on this machine (or inside the emulated one).
if [ "${1:-}" = --run ]; then
  run() { tools/wine-run.sh build/win32/wineprefix build/win32/host/qvhost.exe --utf8 "$@"; }
  windows_path() { local p=${1//\//\\}; echo "Z:$p"; }  # as the plug-in sees a Linux path
  demo_dir=$(windows_path "$PWD/demo")
  echo "== The plug-in as the host sees it"
  run --info build/win32/zoVerudoduz.nbr
  echo
  echo "== demo/demo.nbs"
  run --trace-plugin --vars --set "[DemoDir]=$demo_dir" build/win32/zoVerudoduz.nbr demo/demo.nbs
  tools/wine-run.sh --stop build/win32/wineprefix
  if command -v Xvfb >/dev/null; then
    echo
    echo "== demo/pictures.nbs, on a virtual X display: pictures in build/demo-pictures"
    mkdir -p build/demo-pictures
    tools/wine-run.sh --x11 build/win32/wineprefix build/win32/host/qvhost.exe --utf8 --trace-plugin \
      --set "[DemoDir]=$demo_dir" --set "[PictureDir]=$(windows_path "$PWD/build/demo-pictures")" \
      build/win32/zoVerudoduz.nbr demo/pictures.nbs
  fi
  exit 0
fi

bash tools/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target zoVerudoduz qvhost >/dev/null
route=$(tools/wine-run.sh --route 32)  # the demo is the product: 32-bit
if [ "$route" = native ]; then
  bash tools/demo.sh --run
else
  echo "Starting an emulated x86 machine to run the demo: ${route#*: }."
  echo "The machine takes about 20 s to start; the first run there also makes a Wine prefix (1-2 min)."
  echo
  python3 tools/vm/vm.py run --timeout 1200 --share build/demo-pictures -- bash tools/demo.sh --run
fi
echo
echo "The plug-in is build/win32/zoVerudoduz.nbr; its actions are listed in docs/actions.md."
