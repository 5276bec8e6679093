#!/usr/bin/env bash
# run.sh MODE BUILD_DIR [qv_stress options...]
# Runs the stress driver (hostile, soak or unload) in a sandbox of its own: a fresh Wine prefix
# (headless, or on the X display QV_WINE_X11 names, where the notification area is real),
# a scratch folder the hostile paths point into, and its own HOME (the recycle bin lives there).
# Afterwards it checks that nothing outside the scratch folder was written, and stops every
# Wine process of the sandbox.
set -uo pipefail
mode=$1 build=$(realpath "$2"); shift 2
here=$(cd "$(dirname "$0")" && pwd)
sandbox=$build/stress-$mode
rm -rf "$sandbox"
mkdir -p "$sandbox/scratch/in" "$sandbox/outside" "$sandbox/home"
echo "sentinel" >"$sandbox/outside/sentinel.txt"
touch "$sandbox/.start"
sleep 1

win() { echo "Z:$(echo "$1" | tr / '\\')"; }
export HOME=$sandbox/home XDG_DATA_HOME=$sandbox/home/.local/share
"$here/../../tools/wine-run.sh" "$sandbox/prefix" "$build/tests/stress/qv_stress.exe" "$mode" \
  "$(win "$build/zoVerudoduz.nbr")" "$(win "$sandbox/scratch/in")\\" "$@" \
  2> >(grep -a --line-buffered -v 'Read access denied for device' >&2)
status=$?
"$here/../../tools/wine-run.sh" --stop "$sandbox/prefix"

# Written outside the scratch folder: anything newer than the start, but for the prefix itself
# and the recycle bin, where deleting into the bin moves things.
outside=$(find "$sandbox" -newer "$sandbox/.start" -not -path "$sandbox/prefix*" -not -path "$sandbox/scratch*" \
  -not -path "$sandbox/home/.local/share/Trash*" -not -type d | head -20)
if [ -n "$outside" ] || [ "$(cat "$sandbox/outside/sentinel.txt" 2>/dev/null)" != "sentinel" ]; then
  echo "written outside the scratch folder:"
  echo "$outside"
  status=7
fi
[ "$status" -eq 0 ] && rm -rf "$sandbox"
exit "$status"
