#!/usr/bin/env bash
# check-namespaces.sh [SOURCE_DIR]
# The namespace rule of the plug-in's sources (README, "Layout"):
#   <Group>Actions.cpp                      qv::actions
#   any other file of windows/, monitors/,  qv::<folder>: qv::windows, qv::monitors,
#   desktop/ or files/                      qv::desktop, qv::files
#   frame/ and text/, shared by all groups  qv, or a namespace inside it that frame/ keeps for
#                                           one concern (qv::host, qv::lifecycle, ...)
# The outermost named namespace a file opens must be its one; anonymous namespaces and those
# opened inside the file's own are free, and so are the C++ library's (__gnu_cxx).
# Prints each file that breaks the rule; the exit status is the number of them (at most 1).
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 1
bad=0
for file in {windows,monitors,desktop,files,frame,text}/*.{cpp,h}; do
  [ -e "$file" ] || continue
  folder=${file%%/*}
  case $file in
    *Actions.cpp) allowed='qv::actions' ;;
    frame/* | text/*) allowed='qv|qv::[a-z]+' ;;
    *) allowed="qv::$folder" ;;
  esac
  # Namespaces open and close at the start of a line ("}  // namespace ..." closes one).
  depth=0
  while IFS= read -r line; do
    if [[ $line =~ ^namespace\ ([A-Za-z_:0-9]*)\ ?\{ ]]; then
      name=${BASH_REMATCH[1]}
      if [ "$depth" -eq 0 ] && [ -n "$name" ] && [ "$name" != __gnu_cxx ] && ! [[ $name =~ ^($allowed)$ ]]; then
        echo "$file: namespace $name (the rule: $allowed)"
        bad=1
      fi
      [[ $line == *\}* ]] || depth=$((depth + 1))
    elif [[ $line =~ ^\}\ *//\ namespace ]]; then
      depth=$((depth - 1))
    fi
  done <"$file"
done
exit $bad
