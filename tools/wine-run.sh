#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]
# The one place that decides how a Windows program of this project runs: runs it under Wine in
# a headless prefix of its own (null graphics driver), creating the prefix on first use. The
# Russian locale gives ANSI code page 1251 and OEM 866, which the plug-in's texts assume, and
# Cyrillic file names; the Linux locale ru_RU.UTF-8 must exist for those (tools/setup.sh makes
# it), and nothing starts without it. A crash ends the program at once instead of waiting in the
# debugger. Without arguments, or with --help, it prints its usage.
#
# Width: a 64-bit program (the win64 test build) runs under Wine's 64-bit loader in a 64-bit
# prefix, a 32-bit one (the product) under the 32-bit loader in a 32-bit prefix. The width is
# read from the program's own header; where there is no program (--server), QV_WINE_ARCH (32 or
# 64, default 32) says it. A prefix keeps the width it was made with.
#
# With QV_WINE_X11=:N the program runs instead on the X display :N (Xvfb, see xvfb-fixture.sh)
# in a second prefix, PREFIX-x11, that keeps Wine's X11 driver: the notification area needs it.
# wine-run.sh --check [ARCH] exits 3, saying why, when Wine cannot run ARCH-bit programs (32 by
# default) directly on this machine.
# wine-run.sh --route ARCH prints how ARCH-bit programs run here: "native", or "emulated: WHY"
# (the emulated x86 machine, tools/vm, where this kernel runs no 32-bit code, or where
# QV_WINE_ROUTE=emulated asks for it), or "none: WHY". Every script asks this, none decides again.
# wine-run.sh --server PREFIX makes the prefix if needed and starts its Wine server, which then
# stays until wine-run.sh --stop PREFIX: programs run one after another start faster with it.
# --stop is the one way a prefix's Wine processes are stopped.
# wine-run.sh --x11 PREFIX PROGRAM [ARGS...] starts a virtual X display (Xvfb) on a free
# number, runs the program there in PREFIX-x11 (as QV_WINE_X11 would), and then stops that
# prefix's Wine processes and the display: nothing is left running.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: tools/wine-run.sh PREFIX PROGRAM [ARGS...]   run a Windows program in the prefix PREFIX
       tools/wine-run.sh --x11 PREFIX PROGRAM [ARGS...]   the same on a virtual X display
       tools/wine-run.sh --server PREFIX                  make the prefix, start its Wine server
       tools/wine-run.sh --stop PREFIX                    stop every Wine process of the prefix
       tools/wine-run.sh --check [32|64]                  exit 3, saying why, where Wine cannot
                                                          run programs of that width here
       tools/wine-run.sh --route [32|64]                  print how programs of that width run
                                                          here: native, emulated: WHY, none: WHY
The prefix is made on first use (headless: Wine's null graphics driver), with the width of the
program (32 or 64, read from its header). Programs run with LC_ALL=ru_RU.UTF-8: Windows code
pages 1251 and 866, and Cyrillic file names, which need that Linux locale (tools/setup.sh
makes it). Example:
  tools/wine-run.sh build/win32/wineprefix build/win32/host/qvhost.exe --trace \
      build/win32/zoVerudoduz.nbr script.nbs
USAGE
}
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  "") usage >&2; exit 2 ;;
esac

loader_of() { [ "$1" = 64 ] && echo /usr/lib/wine/wine64 || echo /usr/lib/wine/wine; }

# Wine runs a 32-bit Windows program as a 32-bit Linux process. A kernel built or booted without
# IA-32 emulation (CONFIG_IA32_EMULATION off, or ia32_emulation=false) refuses every such process
# with "Exec format error", and no 32-bit Wine program can start. 64-bit programs run under
# wine64 on any x86-64 kernel.
check() {
  local arch=$1
  if "$(loader_of "$arch")" --version >/dev/null 2>&1; then return 0; fi
  if [ "$arch" = 64 ]; then
    echo "Wine's 64-bit loader $(loader_of 64) does not start (is wine64 installed?)"
  elif ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    echo "this kernel does not run 32-bit x86 programs (IA-32 emulation is off: $(uname -r)), so Wine cannot start them"
  else
    echo "Wine's 32-bit loader $(loader_of 32) does not start (is wine32:i386 installed?)"
  fi
  return 3
}
if [ "${1:-}" = --check ]; then
  check "${2:-32}" || exit 3
  exit 0
fi
if [ "${1:-}" = --route ]; then
  arch=${2:-32}
  if [ "$arch" = 32 ] && [ "${QV_WINE_ROUTE:-}" = emulated ]; then
    echo "emulated: QV_WINE_ROUTE=emulated"
  elif why=$(check "$arch"); then
    echo native
  elif [ "$arch" = 32 ]; then
    echo "emulated: $why"
  else
    echo "none: $why"
  fi
  exit 0
fi

# pe_width FILE: 32 or 64 for a Windows program, nothing for anything else. The header is read
# with one program (each costs a tenth of a second or more in the emulated x86 machine, where
# every test starts this script): the first bytes, in which the PE header of a mingw-w64
# program begins; one whose header lies further on is read again there.
pe_width() {
  [ -f "$1" ] || return 0
  local bytes offset machine
  bytes=($(od -An -v -tu1 -N512 "$1" 2>/dev/null)) || return 0
  [ ${#bytes[@]} -ge 64 ] || return 0
  offset=$(( bytes[60] | bytes[61] << 8 | bytes[62] << 16 | bytes[63] << 24 ))
  if [ $((offset + 6)) -le ${#bytes[@]} ]; then
    machine=$(( bytes[offset + 4] | bytes[offset + 5] << 8 ))
  else
    bytes=($(od -An -v -tu1 -j$((offset + 4)) -N2 "$1" 2>/dev/null)) || return 0
    [ ${#bytes[@]} -eq 2 ] || return 0
    machine=$(( bytes[0] | bytes[1] << 8 ))
  fi
  case "$machine" in 332) echo 32 ;; 34404) echo 64 ;; esac  # 0x14c i386, 0x8664 x86-64
}

if [ "${1:-}" = --x11 ]; then
  shift
  [ $# -ge 2 ] || { echo "usage: wine-run.sh --x11 PREFIX PROGRAM [ARGS...]" >&2; exit 2; }
  here=$(dirname "$(realpath "$0")")
  display=
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "wine-run.sh: no free X display number in 90..140" >&2; exit 1; }
  command -v Xvfb >/dev/null || { echo "wine-run.sh: Xvfb is not installed (tools/setup.sh installs it)" >&2; exit 3; }
  width=$(pe_width "$2")
  export QV_WINE_ARCH=${width:-${QV_WINE_ARCH:-32}}
  "$here/xvfb-fixture.sh" start "$display" "$1" >&2 || exit 1
  trap '"$here/xvfb-fixture.sh" stop "$display" "$1" >/dev/null 2>&1' EXIT
  status=0
  QV_WINE_X11=":$display" "$0" "$@" || status=$?
  exit $status
fi

mode=run
case "${1:-}" in --server | --stop) mode=${1#--}; shift ;; esac
case "$mode:$#" in
  run:0 | run:1) usage >&2; exit 2 ;;
  *:0) echo "usage: wine-run.sh --$mode PREFIX" >&2; exit 2 ;;
esac
case "$1" in -*) echo "wine-run.sh: unknown option $1" >&2; usage >&2; exit 2 ;; esac
case "$1" in  # absolute, as realpath -m makes it; without starting it where it is already
  /../* | /./* | /*/../* | /*/./* | */.. | */. | *//*) prefix=$(realpath -m "$1") ;;
  /*) prefix=${1%/} ;;
  *) prefix=$(realpath -m "$1") ;;
esac
shift
arch=${QV_WINE_ARCH:-32}
[ "$mode" != run ] || [ $# -eq 0 ] || arch=$(pe_width "$1") || true
[ -n "$arch" ] || arch=${QV_WINE_ARCH:-32}
loader=$(loader_of "$arch")
x11=${QV_WINE_X11:-}
if [ -n "$x11" ]; then
  prefix="$prefix-x11"
  export DISPLAY=$x11
fi
export WINEPREFIX=$prefix WINEARCH=win$arch WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d;mscoree=d;mshtml=d${QV_DLLOVERRIDES:+;$QV_DLLOVERRIDES}"
locale=${QV_LC_ALL:-ru_RU.UTF-8}

if [ "$mode" = stop ]; then
  wineserver -k 2>/dev/null || true  # none running is fine
  wineserver -w 2>/dev/null || true
  exit 0
fi

# Wine converts file names between Windows and Linux in the character set of the locale: where
# the locale does not exist that is ASCII, and every file or folder with a Cyrillic name fails
# (cannot be made, found or opened), although the code pages are right. So no program starts
# without it.
if [ -n "$(LC_ALL=$locale locale 2>&1 >/dev/null)" ]; then
  echo "wine-run.sh: this machine lacks the locale $locale (see locale -a), without which Wine" >&2
  echo "cannot map Cyrillic file and folder names to Linux names: such files could not be made," >&2
  echo "found or opened. tools/setup.sh makes it; by hand: localedef -i ru_RU -f UTF-8 ru_RU.UTF-8" >&2
  exit 3
fi

# new_prefix DIR: a prefix made by wineboot, headless unless it is for the X display.
new_prefix() {
  WINEPREFIX=$1 env LC_ALL="$locale" "$loader" wineboot -i >/dev/null 2>&1
  [ -n "$x11" ] || WINEPREFIX=$1 "$loader" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  WINEPREFIX=$1 wineserver -w
}
# ready DIR: makes the prefix DIR once, under a lock, by whoever comes first. Where Wine cannot
# run at all, that is where it shows first: say so and how to get round it.
ready() {
  local dir=$1 make=$2
  if [ -f "$dir/.qv-ready" ]; then
    local made
    read -r made <"$dir/.qv-ready" || true
    if [ "${made:-32}" != "$arch" ]; then
      echo "wine-run.sh: $dir is a ${made:-32}-bit prefix; a $arch-bit program needs a prefix of its own" >&2
      exit 2
    fi
    return
  fi
  if ! why=$(check "$arch"); then
    echo "wine-run.sh: Wine cannot run here: $why." >&2
    echo "Run it in the emulated x86 machine instead: python3 tools/vm/vm.py run -- tools/wine-run.sh ..." >&2
    exit 3
  fi
  mkdir -p "$dir"
  (
    flock 9
    if [ ! -f "$dir/.qv-ready" ]; then
      $make "$dir"
      echo "$arch" >"$dir/.qv-ready"
    fi
  ) 9>"$dir.lock"
}
# Where wineboot is slow (the emulated test machine: a minute or two), QV_WINE_TEMPLATES names a
# folder that keeps one freshly booted prefix of each kind between runs; new prefixes are
# copies of it.
copy_template() {
  local width=${arch/32/}  # the 32-bit templates keep their first names
  local template=$QV_WINE_TEMPLATES/headless$width
  [ -z "$x11" ] || template=$QV_WINE_TEMPLATES/x11$width
  ready "$template" new_prefix
  rm -rf "$1" && cp -a "$template" "$1" && rm -f "$1/.qv-ready"
}
if [ -n "${QV_WINE_TEMPLATES:-}" ]; then
  ready "$prefix" copy_template
else
  ready "$prefix" new_prefix
fi
# On the X display no window manager runs, so Wine is told to draw the frames, title bars and
# caption buttons of top-level windows itself, as Windows does, instead of leaving them to a
# manager that is not there; the buttons are the glyphs of Marlett (Debian's fonts-wine), which
# this Wine does not load from its own fonts folder, so the prefix gets a copy. Done once in
# each X prefix, those made before this rule included.
marlett=/usr/share/wine/fonts/marlett.ttf
if [ -n "$x11" ] && [ ! -f "$prefix/.qv-frames" ]; then
  "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  [ ! -f "$marlett" ] || cp "$marlett" "$prefix/drive_c/windows/Fonts/"
  touch "$prefix/.qv-frames"
fi
if [ "$mode" = server ]; then
  # Detached from the caller's output, which a test fixture waits on: the server, and the
  # services that Wine's first process starts and that live as long as the server. Started by
  # a later program instead, they would hold that program's output open.
  wineserver -p </dev/null >/dev/null 2>&1
  env LC_ALL="$locale" "$loader" cmd /c exit </dev/null >/dev/null 2>&1
  exit 0
fi
export LC_ALL=$locale
exec "$loader" "$@"
