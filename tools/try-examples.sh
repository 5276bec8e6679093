#!/usr/bin/env bash
# try-examples.sh PAGE.md... 
# Runs the examples of some reference pages (tools/reference/*.md) as the test suite does, in
# the substitute host under Wine (in the emulated x86 machine where the kernel runs no 32-bit
# code), with the plug-in already built in build/win32, and prints PASS or the difference for
# each (an example that takes more than two minutes fails). For writing pages; the test suite
# runs every example as example.<action>-<n>.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
[ $# -gt 0 ] || { echo "usage: tools/try-examples.sh tools/reference/PAGE.md..."; exit 2; }
gen=build/native/tools/gen_actions
[ -x "$gen" ] || cmake --build --preset native --target gen_actions >/dev/null || exit 1
work=$(mktemp -d /tmp/qv-try.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pages"
for page in "$@"; do cp "$page" "$work/pages/"; done
"$gen" "$work/pages" --try "$work/examples" || exit 1

cat >"$work/run.sh" <<INNER
#!/usr/bin/env bash
cd "$root"
prefix=$root/build/win32/wineprefix
tools/wine-run.sh --server \$prefix >/dev/null
passed=0 failed=0
for script in "$work"/examples/*.nbs; do
  name=\$(basename "\$script" .nbs)
  run=$root/tools/wine-run.sh
  grep -qx '# display: x11' "\$script" && run="$root/tools/wine-run.sh;--x11"
  if out=\$(cmake -DRUN="\$run" -DPREFIX=\$prefix -DHOST=$root/build/win32/host/qvhost.exe \\
      -DPLUGIN=$root/build/win32/zoVerudoduz.nbr -DSCRIPT="\$script" -DTIME_SCALE=1 \\
      -DWORKDIR="$work/scratch/\$name" -DFILES=$root/tools/reference/files \\
      -P tests/scripts/RunScript.cmake 2>&1); then
    echo "PASS \$name"; passed=\$((passed + 1))
  else
    echo "FAIL \$name"; echo "--- expected"; cat "$work/examples/\$name.expected"; echo "--- \$out"
    failed=\$((failed + 1))
  fi
done
tools/wine-run.sh --stop \$prefix >/dev/null
echo "\$passed passed, \$failed failed"
INNER
chmod +x "$work/run.sh"
if [ "$(tools/wine-run.sh --route 32)" = native ]; then
  "$work/run.sh"
else
  # A second machine folder (build/vm2, a copy of build/vm) lets two page runs go at once, one
  # per core: wait for whichever is free first. QV_VM_DIR chooses one.
  if [ -z "${QV_VM_DIR:-}" ] && [ -d build/vm2 ]; then
    until flock -n build/vm/machine.lock true 2>/dev/null && export QV_VM_DIR=$root/build/vm ||
          flock -n build/vm2/machine.lock true 2>/dev/null && export QV_VM_DIR=$root/build/vm2; do
      sleep $((RANDOM % 5 + 1))
    done
    export QV_VM_MEMORY=${QV_VM_MEMORY:-6144}
  fi
  python3 tools/vm/vm.py run --timeout 1800 -- "$work/run.sh"
fi
