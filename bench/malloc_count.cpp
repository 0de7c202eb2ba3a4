// Counts the malloc, calloc and realloc calls of a whole process, every thread, for the benches'
// mallocs per steady frame (operator new goes through malloc, so it is counted too):
//   LD_PRELOAD=build/bench/libts_malloc_count.so build/bench/screens_bench --mallocs
// A bench reads the count through ts_malloc_count, looked up with dlsym, so a bench run without
// the preload has none. The calls go on to glibc's own allocator.
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
}

namespace {
std::atomic<unsigned long long> calls{0};
}

extern "C" {

__attribute__((visibility("default"))) void* malloc(size_t size) {
  calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

__attribute__((visibility("default"))) void* calloc(size_t count, size_t size) {
  calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}

__attribute__((visibility("default"))) void* realloc(void* p, size_t size) {
  calls.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}

__attribute__((visibility("default"))) unsigned long long ts_malloc_count() {
  return calls.load(std::memory_order_relaxed);
}
}
