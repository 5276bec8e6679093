#!/usr/bin/env bash
# End-to-end file hashing: qvGetFileHash timed inside the substitute host under Wine, beside
# `openssl dgst -md5`, `openssl dgst -sha1` and a 64 KiB-chunked zlib CRC-32 run natively on the
# same file (in the page cache), and beside the floor: only reading the file in the same pieces.
# Each width that runs natively here is measured (64-bit under wine64 everywhere; the 32-bit
# product where the kernel runs 32-bit code), one table each.
#   bench/hash/run.sh [SIZE_MIB]      (default 1024)
set -euo pipefail
cd "$(dirname "$0")/../.."
size=${1:-1024}
widths=$(bash bench/require-wine.sh) || exit 3
for arch in $widths; do
  cmake --preset win$arch >/dev/null
  cmake --build --preset win$arch --target hash_bench zoVerudoduz >/dev/null
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 bench/hash/zlib_crc.c -lz -o "$work/zlib_crc"
file=$work/data.bin
head -c $((size * 1024 * 1024)) /dev/urandom >"$file"
cat "$file" >/dev/null  # into the page cache

best() {  # best wall time of 3 runs of a command, in seconds
  python3 -c "
import subprocess, sys, time
best = 1e9
for _ in range(3):
    start = time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
    best = min(best, time.perf_counter() - start)
print(f'{best:.3f}')" "$@"
}
md5_peer=$(best openssl dgst -md5 "$file")
sha1_peer=$(best openssl dgst -sha1 "$file")
crc_peer=$(best "$work/zlib_crc" "$file")

winfile="Z:$(echo "$file" | tr / '\\')"
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
for arch in $widths; do
ours=$(tools/wine-run.sh build/win$arch/wineprefix build/win$arch/bench/hash/hash_bench.exe \
       "Z:$(pwd | tr / '\\')\\build\\win$arch\\zoVerudoduz.nbr" "$winfile" 3)
tools/wine-run.sh --stop build/win$arch/wineprefix

get() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' <<<"$ours"; }
floor=$(get "read-only floor")
printf '\nFile hashing, %d MiB file in the page cache, %d-bit build natively under Wine, %s (seconds, best of 3)\n' "$size" "$arch" "$cpu"
printf '%-8s %10s %24s %10s %16s %12s\n' engine qvGetFileHash peer "peer time" "ours/peer" "ours/floor"
row() {
  python3 -c "import sys; o,p,f=map(float,sys.argv[3:6]); print(f'{sys.argv[1]:<8} {o:10.3f} {sys.argv[2]:>24} {p:10.3f} {o/p:16.2f} {o/f:12.2f}')" "$@"
}
row MD5 "openssl dgst -md5" "$(get MD5)" "$md5_peer" "$floor"
row SHA1 "openssl dgst -sha1" "$(get SHA1)" "$sha1_peer" "$floor"
row CRC32 "zlib, 64 KiB chunks" "$(get CRC32)" "$crc_peer" "$floor"
python3 -c "import sys; print(f'{\"floor\":<8} {float(sys.argv[1]):10.3f}   (reading only, same pieces, same host)')" "$floor"
done
