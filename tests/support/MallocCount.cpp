// Counting replacements of glibc's allocator entry points: they forward to glibc's own
// implementations and count while a MallocCount lives, on every thread.
#include "support/MallocCount.h"

#include <atomic>
#include <cstddef>

namespace {

std::atomic<int> g_counting{0};
std::atomic<long> g_calls{0};

}  // namespace

namespace testsupport {

MallocCount::MallocCount() : _start(g_calls.load()) {
  g_counting.fetch_add(1);
}

MallocCount::~MallocCount() {
  g_counting.fetch_sub(1);
}

long MallocCount::count() const {
  return g_calls.load() - _start;
}

}  // namespace testsupport

#if TS_MALLOC_COUNTING
namespace {

void Count() {
  if (g_counting.load(std::memory_order_relaxed) > 0)
    g_calls.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  Count();
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
#endif
