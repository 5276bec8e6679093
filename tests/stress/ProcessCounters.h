// What the process holds, counted the ways that work under Wine (where GetGuiResources,
// GetProcessHandleCount and the memory counters read 0): windows by enumeration, GDI objects
// and kernel handles by probing, threads from a snapshot, committed memory by walking the
// address space.
#pragma once

#include <windows.h>

#include <string>

namespace qvstress {

struct ProcessCounters {
  int windows = 0;        // top-level and message windows of this process
  int gdiObjects = 0;
  int kernelHandles = 0;
  int threads = 0;
  SIZE_T committed = 0;   // bytes of committed private memory

  static ProcessCounters Now();
  std::string Text() const;
};

}  // namespace qvstress
