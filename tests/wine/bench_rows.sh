#!/usr/bin/env bash
# The benchmarks on small inputs: their rows come out, and what they measured agrees with
# independent oracles. No time is checked.
#   hash:  hash_bench's digests of a 3 MB file against md5sum, sha1sum and zlib's crc32, and
#          the table bench/hash/table.py prints from its rows;
#   files: files_bench's folder size and "*.txt" count over a 2,000-file tree against find.
#   bench_rows.sh hash|files PROGRAM PLUGIN PREFIX
set -euo pipefail
kind=$1 program=$2 plugin=$3 prefix=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/qv-bench-rows.XXXXXX)
trap 'rm -rf "$work"' EXIT
win() { echo "Z:$(echo "$1" | tr / '\\')"; }
run() { "$source_dir/tools/wine-run.sh" "$prefix" "$program" "$@" | tr -d '\r'; }
fail() { echo "FAIL: $*"; exit 1; }

case $kind in
hash)
  head -c 3000000 /dev/urandom >"$work/data.bin"
  run "$(win "$plugin")" "$(win "$work/data.bin")" 1 >"$work/rows"
  cat "$work/rows"
  md5=$(md5sum "$work/data.bin" | cut -d' ' -f1)
  sha1=$(sha1sum "$work/data.bin" | cut -d' ' -f1)
  crc=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$work/data.bin")
  for expected in "MD5 $md5" "SHA1 $sha1" "CRC32 $crc"; do
    set -- $expected
    # The plug-in's file digest, the engine in memory and the mapped view: each the oracle's.
    got=$(awk -F'\t' -v e="$1" '$1 == "engine" && $2 == e { print tolower($6 " " $7 " " $8) }' "$work/rows")
    [[ $got == "$2 $2 $2" ]] || fail "$1: '$got', oracle $2"
  done
  python3 "$source_dir/bench/hash/table.py" "$work/rows" 3 "$(nproc)" "md5=1" "sha1=1" "crc=1" | tee "$work/table"
  for row in MD5 SHA1 CRC32; do grep -q "^$row " "$work/table" || fail "no $row row"; done
  ! grep -q DIFFER "$work/table" || fail "digests differ"
  ;;
files)
  run "$(win "$plugin")" "$(win "$work/tree")" 1 >"$work/out"
  cat "$work/out"
  size=$(sed -n 's/^qvFolderSize = \([0-9]*\) bytes.*/\1/p' "$work/out")
  found=$(sed -n 's/.*qvFindFiles \*\.txt = \([0-9]*\) results.*/\1/p' "$work/out")
  want_size=$(find "$work/tree" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  want_found=$(find "$work/tree" -type f -name '*.txt' | wc -l)
  [[ $size == "$want_size" ]] || fail "qvFolderSize $size, find says $want_size"
  [[ $found == "$want_found" && $found -gt 0 ]] || fail "qvFindFiles found $found, find says $want_found"
  for row in "walk (floor)" "qvFolderSize  " "qvFindFiles \"\*.txt\"" "cmd /c dir"; do
    grep -q "^$row\|^FindFirstFileExW/FindNextFileW $row" "$work/out" || fail "no row: $row"
  done
  ;;
*) fail "unknown benchmark $kind" ;;
esac
echo "bench rows: $kind ok"
