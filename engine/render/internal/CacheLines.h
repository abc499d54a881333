// Handing memory written on one thread and read on others back to the writer. Once other cores
// have read a line, each holds a copy of it; the writer's next write to it must take every copy
// back first, one line at a time, and a recording thread writing a busy frame's records again
// stalls on each of them (it made the recording twice as long). Lines written back and dropped
// from every cache beforehand come from memory instead, in a stream the core fetches ahead.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

namespace eng {

// Writes the cache lines of an array back to memory and out of every core's cache.
inline void releaseLines(const void* data, size_t bytes) {
#if defined(__x86_64__) || defined(__i386__)
  const auto first = reinterpret_cast<uintptr_t>(data) & ~uintptr_t{63};
  const uintptr_t end = reinterpret_cast<uintptr_t>(data) + bytes;
  for (uintptr_t line = first; line < end; line += 64)
    _mm_clflush(reinterpret_cast<const void*>(line));
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace eng
