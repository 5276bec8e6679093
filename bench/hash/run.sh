#!/usr/bin/env bash
# End-to-end file hashing: qvGetFileHash timed inside the substitute host under Wine, beside the
# same engine over the same bytes in memory, a mapped view of the file hashed in place, the floor
# (only reading the file with ReadFile in the library's pieces), and the native peers run on the
# same file in the page cache: `openssl dgst -md5`, `openssl dgst -sha1`, a 64 KiB-chunked zlib
# CRC-32.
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
for arch in $widths; do
  tools/wine-run.sh build/win$arch/wineprefix build/win$arch/bench/hash/hash_bench.exe \
    "Z:$(pwd | tr / '\\')\\build\\win$arch\\zoVerudoduz.nbr" "$winfile" 3 >"$work/ours$arch"
  tools/wine-run.sh --stop build/win$arch/wineprefix
  python3 bench/hash/table.py "$work/ours$arch" "$size" "$(nproc)" \
    "openssl dgst -md5=$md5_peer" "openssl dgst -sha1=$sha1_peer" "zlib, 64 KiB chunks=$crc_peer"
done
