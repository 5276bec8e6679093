#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]
# Runs a Windows program under Wine in a headless prefix of its own (null graphics driver),
# creating the prefix on first use. The Russian locale gives ANSI code page 1251 and OEM 866,
# which the plug-in's texts assume. A crash ends the program at once instead of waiting in
# the debugger.
# With QV_WINE_X11=:N the program runs instead on the X display :N (Xvfb, see xvfb-fixture.sh)
# in a second prefix, PREFIX-x11, that keeps Wine's X11 driver: the notification area needs it.
# wine-run.sh --check exits 3, saying why, when Wine cannot run 32-bit programs on this machine.
set -euo pipefail

# Wine runs a 32-bit Windows program as a 32-bit Linux process. A kernel built or booted without
# IA-32 emulation (CONFIG_IA32_EMULATION off, or ia32_emulation=false) refuses every such process
# with "Exec format error", and no Wine test can start.
if [ "${1:-}" = --check ]; then
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then exit 0; fi
  if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    echo "this kernel does not run 32-bit x86 programs (IA-32 emulation is off: $(uname -r)), so Wine cannot start them"
  else
    echo "Wine's 32-bit loader /usr/lib/wine/wine does not start (is wine32:i386 installed?)"
  fi
  exit 3
fi

prefix=$(realpath -m "$1"); shift
x11=${QV_WINE_X11:-}
if [ -n "$x11" ]; then
  prefix="$prefix-x11"
  export DISPLAY=$x11
fi
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d;mscoree=d;mshtml=d${QV_DLLOVERRIDES:+;$QV_DLLOVERRIDES}"
locale=${QV_LC_ALL:-ru_RU.UTF-8}
if [ ! -f "$prefix/.qv-ready" ]; then
  mkdir -p "$prefix"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.qv-ready" ]; then
    env LC_ALL="$locale" wineboot -i >/dev/null 2>&1
    [ -n "$x11" ] || wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.qv-ready"
  fi
  flock -u 9
fi
exec env LC_ALL="$locale" wine "$@"
