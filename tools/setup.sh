#!/usr/bin/env bash
# Installs everything a fresh Debian 12 needs to build and test the plug-in.
# Idempotent and non-interactive: packages already present are left alone.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  g++-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64 mingw-w64-x86-64-dev  # the 64-bit test build (win64)
  wine wine32:i386 wine64
  googletest
  xvfb xauth
  fonts-wine  # Wine's own fonts: Marlett draws the caption buttons of the pictures on the X display
  zlib1g-dev libssl-dev libdeflate-dev pkgconf
  liblnk-utils
  python3
  locales  # the Russian locale below
  qemu-system-x86 busybox-static e2fsprogs  # the emulated x86 machine (tools/vm)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Linux locale ru_RU.UTF-8. tools/wine-run.sh runs Wine with LC_ALL=ru_RU.UTF-8, which gives
# the Windows code pages 1251 and 866 whether or not the locale exists; but Wine converts file
# names between Windows and Linux in the locale's character set, and without the locale that is
# ASCII: every file or folder with a Cyrillic name then fails. Listed in /etc/locale.gen, so
# that a later reconfiguration of the locales package makes it again.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  if ! grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ru_RU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen --keep-existing >/dev/null
  if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
    echo "setup.sh: the locale ru_RU.UTF-8 could not be made (locale-gen)" >&2
    exit 1
  fi
fi
