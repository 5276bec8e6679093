"""Prints bench/hash's table from hash_bench's rows and the peers' times.

   table.py ROWS SIZE_MIB CORES "PEER NAME=SECONDS" x3 (MD5, SHA-1, CRC-32 in that order)

For each engine: its time over the bytes in memory, qvGetFileHash on the file, their ratio, a
mapped view hashed in place, the native peer, and the bound the file time cannot beat with its
limit: the engine itself (when hashing is slower than reading, the reading thread keeps ahead),
or the read floor (when reading is slower); CRC-32 splits reading and hashing over one reader
per core, so its bound is (floor + in memory) / readers, or the time of the same reads on as
many readers at once where the cores share too little memory bandwidth to read faster.
"""
import sys


def ratio(a, b, width):
    """a / b in `width` columns; "-" where b is below the clock's resolution (a 0 in the rows)."""
    return f"{a / b:{width}.2f}" if b > 0 else f"{'-':>{width}}"


rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
size, cores = int(sys.argv[2]), int(sys.argv[3])
peers = [arg.rsplit("=", 1) for arg in sys.argv[4:7]]
info = {row[0]: row[1:] for row in rows if row[0] != "engine"}
engines = [row[1:] for row in rows if row[0] == "engine"]
floor = float(info["floor"][0])
readers, floor_on_readers = int(info["floor on readers"][0]), float(info["floor on readers"][1])
piece, ahead, source = info["layout"]

print(f"\nFile digests, {size} MiB file in the page cache, {info['width'][0]}-bit build natively under Wine, "
      f"{info['processor'][0]}, {cores} cores (seconds, best of 3)")
print(f"read layout: {int(piece) >> 10} KiB pieces, {ahead} read ahead (level-2 cache size from {source}); "
      f"floor: ReadFile alone {floor:.3f} s, on {readers} readers at once {floor_on_readers:.3f} s")
print(f"{'engine':<7}{'memory':>8}{'file':>8}{'file/mem':>9}{'mapped':>8}  {'peer':<22}{'peer s':>7}"
      f"{'file/peer':>10}{'file/floor':>11}{'bound':>7}  limit")
for (mode, memory, ours, mapped, digest, in_memory, in_view), (peer, peer_s) in zip(engines, peers):
    memory, ours, mapped, peer_s = float(memory), float(ours), float(mapped), float(peer_s)
    if mode == "CRC32" and readers > 1:
        shared = (floor + memory) / readers
        bound = max(shared, floor_on_readers)
        limit = (f"read floor + engine, shared by {readers} readers" if shared >= floor_on_readers
                 else f"read floor on {readers} readers at once")
    else:
        bound, limit = max(memory, floor), ("engine in memory" if memory >= floor else "read floor")
    agree = "" if digest == in_view and in_memory in (digest, "(part)") else "  DIGESTS DIFFER"
    print(f"{mode:<7}{memory:8.3f}{ours:8.3f}{ratio(ours, memory, 9)}{mapped:8.3f}  {peer:<22}{peer_s:7.3f}"
          f"{ratio(ours, peer_s, 10)}{ratio(ours, floor, 11)}{bound:7.3f}  {limit}{agree}")
