// Counts the calls of malloc, calloc, realloc and the aligned allocators that the whole process
// makes (every thread, every library: SDL's scratch surfaces too) while a MallocCount lives.
// The test support library carries counting replacements of the C allocator (glibc), which
// forward to glibc's own and count only while a MallocCount lives; in a sanitizer build, which
// brings its own allocator, there are none: `available` is false and nothing is counted.
#pragma once

#include <cstddef>  // __GLIBC__ on glibc

// Whether the counting replacements are built (1) or not (0).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
#define TS_MALLOC_COUNTING 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TS_MALLOC_COUNTING 0
#endif
#endif
#ifndef TS_MALLOC_COUNTING
#define TS_MALLOC_COUNTING 1
#endif

namespace testsupport {

class MallocCount {
 public:
  static constexpr bool available = TS_MALLOC_COUNTING == 1;

  MallocCount();
  ~MallocCount();
  MallocCount(const MallocCount&) = delete;
  MallocCount& operator=(const MallocCount&) = delete;
  // Calls since this count started.
  long count() const;

 private:
  long _start;
};

}  // namespace testsupport
