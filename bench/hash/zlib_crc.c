/* CRC-32 of a file with zlib, read in 64 KiB chunks: the peer of the plug-in's file CRC-32. */
#include <stdio.h>
#include <zlib.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* f = fopen(argv[1], "rb");
  if (!f) return 1;
  static unsigned char chunk[65536];
  uLong crc = crc32(0L, Z_NULL, 0);
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) crc = crc32(crc, chunk, (uInt)n);
  fclose(f);
  printf("%08lX\n", crc);
  return 0;
}
