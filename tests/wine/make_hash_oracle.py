#!/usr/bin/env python3
"""Makes the files the hash tests read, and their digests from independent tools:
coreutils md5sum and sha1sum, Python's zlib.crc32, and the quick checksum computed here from
its definition (the sum of the little-endian 32-bit words from the middle of the file).

usage: make_hash_oracle.py FOLDER   -> FOLDER/*.bin and FOLDER/digests.tsv
"""
import os
import random
import subprocess
import sys
import zlib

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
rng = random.Random(20261212)

sizes = [0, 1, 3, 4, 11, 12, 55, 56, 63, 64, 65, 119, 120, 128, 4095, 4096, 4097,
         65535, 65536, 65537, 1048575, 1048576, 1048577, 3000017, 9437189]


def tool(name, path):
    return subprocess.run([name, path], check=True, capture_output=True, text=True).stdout.split()[0].upper()


def middle_checksum(path, size):
    n = size // 4
    if n == 0:
        return None  # too short: the action reports a read error
    start = n // 2
    count = min(500, n - 1 - start)
    with open(path, 'rb') as f:
        f.seek(4 * start)
        data = f.read(4 * count)
    return str(sum(int.from_bytes(data[i:i + 4], 'little') for i in range(0, len(data), 4)) % 2**32)


rows = []
for size in sizes:
    name = f'size{size}.bin'
    path = os.path.join(folder, name)
    with open(path, 'wb') as f:
        f.write(rng.randbytes(size))
    rows.append((name, size))

# A file whose CRC-32 has leading zero digits.
for i in range(1 << 20):
    data = b'crc' + i.to_bytes(4, 'little')
    if zlib.crc32(data) < 0x01000000:
        with open(os.path.join(folder, 'lowcrc.bin'), 'wb') as f:
            f.write(data)
        rows.append(('lowcrc.bin', len(data)))
        break

# A sparse file above 4 GiB: the quick checksum's window is placed by the true size.
big = os.path.join(folder, 'sparse4g.bin')
big_size = 2**32 + 12
with open(big, 'wb') as f:
    f.truncate(big_size)
    start = 4 * ((big_size // 4) // 2)
    f.seek(start)
    f.write(rng.randbytes(2000))

with open(os.path.join(folder, 'digests.tsv'), 'w') as out:
    for name, size in rows:
        path = os.path.join(folder, name)
        with open(path, 'rb') as f:
            crc = zlib.crc32(f.read())
        out.write('\t'.join([name, tool('md5sum', path), f'{crc:08X}', tool('sha1sum', path),
                             middle_checksum(path, size) or '-']) + '\n')
    out.write('\t'.join(['sparse4g.bin', '-', '-', '-', middle_checksum(big, big_size)]) + '\n')
