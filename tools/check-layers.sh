#!/usr/bin/env bash
# check-layers.sh [SOURCE_DIR]
# The include rule of the plug-in's sources (README, "Layout": every arrow points down):
#   frame/                          includes only frame/: the exports and the dispatcher reach
#                                   the routines through the catalogue's declarations
#   text/                           frame/ and text/
#   windows/ monitors/ desktop/     frame/, text/ and its own folder; an actions file also the
#   files/                          layers of other folders, which it calls
#   host/                           frame/ and host/ (the substitute host shares the owner
#                                   types and the border rules, never the plug-in's code)
# No file includes an actions file. That portable files include no Win32 header is proven by
# the native build, which compiles every one of them.
# What reaches the publication (README, "What an action leaves in the publication"): the
# compiler holds every write and line to a port (frame/Port.h: the host's write services are
# reachable from it only); no plug-in source but frame/Catalogue.def spells a host variable of fixed name
# ("[qv…]", "[LastError]", "[AppTitle]", "[PubLeft]", "[PubTop]", "….WinHandle]") in a string,
# nor a line of script it plays ("GoSub …", "SetVar …", "AlertBox …": QV_LINE rows),
# and none but the readers of frame/Action.cpp asks the host for a variable (a routine reads
# the variables its rows declare through its arguments).
# Words an action reads (README, "What an action leaves in the publication"): every keyword
# table of the plug-in is named under the actions that read it (QV_WORDS rows of
# frame/Catalogue.def), and no word is compared by hand outside a table.
# File names (README, "One rule per concern at the border"): no plug-in source calls a system
# function that takes or gives a file or folder name in the ANSI code page; the wide forms are
# called on the paths of frame/PathsWin32.h.
# Names (README, "One naming rule"): no source is a grab-bag (Utils, Helpers, Misc), and a file
# of a group folder that includes a header of the system has Win32 in its name.
# Prints each breach; the exit status is 1 when there is one.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 1
bad=0
for file in {frame,text,windows,monitors,desktop,files,host}/*.{cpp,h}; do
  [ -e "$file" ] || continue
  folder=${file%%/*}
  case $folder in
    frame) allowed='frame' ;;
    text) allowed='frame|text' ;;
    host) allowed='frame|host' ;;
    *) allowed="frame|text|$folder" ;;
  esac
  while IFS= read -r included; do
    target=${included%%/*}
    if [[ $included == *Actions.* ]]; then
      echo "$file: includes $included (an actions file)"
      bad=1
    elif ! [[ $target =~ ^($allowed)$ ]] && ! [[ $file == *Actions.cpp && $included == *Win32.h ]]; then
      echo "$file: includes $included (the rule for $folder/: $allowed)"
      bad=1
    fi
  done < <(sed -nE 's/^#include "([a-z]+\/[^"]+)".*/\1/p' "$file")
done
while IFS= read -r hit; do
  echo "$hit (a variable of fixed name is declared in frame/Catalogue.def)"
  bad=1
done < <(grep -nE '"[^"]*(\[(qv[A-Za-z]+|LastError|AppTitle|PubLeft|PubTop)|\.WinHandle)\]' \
  {frame,text,windows,monitors,desktop,files}/*.{cpp,h} | grep -v '^[^:]*:[0-9]*: *//')
while IFS= read -r hit; do
  echo "$hit (a line of script is declared in frame/Catalogue.def, QV_LINE)"
  bad=1
done < <(grep -nE '"(GoSub|SetVar|AlertBox) ' {frame,text,windows,monitors,desktop,files}/*.{cpp,h} |
  grep -v '^[^:]*:[0-9]*: *//')
while IFS= read -r hit; do
  echo "$hit (a host variable is read through ActionArgs::Read, declared by a QV_READS row)"
  bad=1
done < <(grep -nE 'host::GetVar\(' {frame,text,windows,monitors,desktop,files}/*.{cpp,h} |
  grep -v '^frame/Action\.cpp:' | grep -v '^[^:]*:[0-9]*: *//')
while IFS=: read -r file line table; do
  if ! grep -qE "^QV_WORDS\([A-Za-z]+, [A-Za-z]+, ([a-z]+::)?$table\)" frame/Catalogue.def; then
    echo "$file:$line: $table (a word table is named under the actions that read it, QV_WORDS in frame/Catalogue.def)"
    bad=1
  fi
done < <(grep -noE 'constexpr [^=]*Keyword<[^=]*[ >]k[A-Za-z0-9]+' {frame,text,windows,monitors,desktop,files}/*.{cpp,h} |
  sed -E 's/^([^:]*):([0-9]*):.*[ >](k[A-Za-z0-9]+)$/\1:\2:\3/')
while IFS= read -r hit; do
  echo "$hit (a word is compared through a keyword table, frame/Keywords.h)"
  bad=1
done < <(grep -nE '(SameTextAscii|ListHasItem|LinesHaveItem)\([^;]*"[A-Za-z]' \
  {frame,text,windows,monitors,desktop,files}/*.{cpp,h} | grep -v '^[^:]*:[0-9]*: *//')
for file in {frame,text,windows,monitors,desktop,files,host}/*{Util,Helper,Misc}*; do
  [ -e "$file" ] || continue
  echo "$file: a grab-bag name (a file is named for the type or concern it holds)"
  bad=1
done
while IFS= read -r file; do
  echo "$file: includes a header of the system (such a file has Win32 in its name)"
  bad=1
done < <(grep -lE '^#include <(windows|commdlg|objbase|objidl|process|shellapi|shobjidl|tlhelp32|wininet|winioctl|winnetwk)\.h>' \
  {text,windows,monitors,desktop,files}/*.{cpp,h} | grep -v 'Win32\.')
while IFS= read -r hit; do
  echo "$hit (a file name reaches the system in wide form, through frame/PathsWin32.h)"
  bad=1
done < <(grep -nE '\b(FindFirstFile(Ex)?A|FindNextFileA|CreateFileA|GetFileAttributes(Ex)?A|SetFileAttributesA|GetFullPathNameA|GetShortPathNameA|GetLongPathNameA|SHFileOperationA|ShellExecute(Ex)?A|DeleteFileA|RemoveDirectoryA|CreateDirectoryA|GetModuleFileNameExA|GetVolumePathNameA|QueryFullProcessImageNameA)\(' \
  {text,windows,monitors,desktop,files}/*.{cpp,h} frame/PathsWin32.cpp | grep -v '^[^:]*:[0-9]*: *//')
exit $bad
