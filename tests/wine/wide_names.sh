#!/usr/bin/env bash
# The substitute host's MakeFile and MakeFolder lines, checked from Linux: a script in code page
# 1251 makes names the code page cannot spell (\uXXXX escapes, a surrogate pair among them),
# names ending in a dot or a space, and a path longer than MAX_PATH; the files hold the
# script's bytes.
#   wide_names.sh HOST PLUGIN PREFIX
set -euo pipefail
host=$1 plugin=$2 prefix=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/qv-wide-names.XXXXXX)
trap 'rm -rf "$work"' EXIT
win() { echo "Z:$(echo "$1" | tr / '\\')"; }
fail() { echo "FAIL: $*"; exit 1; }

deep=$(printf 'folder%02d/' $(seq 1 30))  # 30 steps of 9 characters: 270, past MAX_PATH
deep_win=$(echo "$deep" | tr / '\\')
script=$(cat <<'SCRIPT'

MakeFolder "Отчёты\\u4E2D\u6587"
MakeFile "Отчёты\\u4E2D\u6587\\uD83D\uDE00 улыбка.txt" "привет"
MakeFile "ends with a dot." "dot"
MakeFile "ends with a space " "space"
MakeFolder "folder ends with a dot."
MakeFile "DEEPdeep.txt" "deep"
MakeFile "empty.txt" ""
SCRIPT
)
printf '%s\n' "${script//DEEP/$deep_win}" | iconv -f UTF-8 -t CP1251 >"$work/names.nbs"
mkdir "$work/run"
(cd "$work/run" && "$source_dir/tools/wine-run.sh" "$prefix" "$host" "$(win "$plugin")" "$(win "$work/names.nbs")") ||
  fail "qvhost failed"

check_file() {  # NAME TEXT: the file holds TEXT in code page 1251
  [[ -f $work/run/$1 ]] || { ls -laR "$work/run" | head -20; fail "no file '$1'"; }
  cmp -s <(printf '%s' "$2" | iconv -f UTF-8 -t CP1251) "$work/run/$1" || fail "'$1' holds $(od -c "$work/run/$1" | head -3)"
}
[[ -d $work/run/Отчёты/中文 ]] || fail "no folder Отчёты/中文"
check_file "Отчёты/中文/😀 улыбка.txt" "привет"
check_file "ends with a dot." "dot"
check_file "ends with a space " "space"
[[ -d "$work/run/folder ends with a dot." ]] || fail "no folder 'folder ends with a dot.'"
check_file "${deep}deep.txt" "deep"
check_file "empty.txt" ""
path="Z:$(echo "$work/run/${deep}deep.txt" | tr / '\\')"
(( ${#path} > 260 )) || fail "the deep path has only ${#path} characters"
echo "made: Отчёты/中文/😀 улыбка.txt, names ending in a dot and a space, a path of ${#path} characters"
