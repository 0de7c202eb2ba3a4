// Counting replacements of the global operator new and delete. They are linked into a test
// program only when it uses AllocationCount (this file's other symbols), and count only the
// calls of a thread while it has counting on.
#include "support/AllocationCount.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// One flag and one counter per thread, so counting needs no lock and other threads' allocations
// stay out of it.
thread_local bool t_counting = false;
// Never reset: an AllocationCount remembers where it started and reports the difference.
thread_local long t_allocations = 0;

void Count() {
  if (t_counting) ++t_allocations;
}

void* Allocate(std::size_t size) {
  Count();
  // A request for zero bytes must still give a pointer that is not null, and malloc(0) may return
  // null, so at least one byte is asked for.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  // With size 20 and alignment 16, (20 + 15) / 16 * 16 gives 32. A size of 0 is raised to 1 first
  // and gives 16, so the request is never empty.
  auto a = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// Reports failure by returning null, so it calls malloc itself instead of going through Allocate,
// which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the program, so a failed allocation is
  // turned into the null that this form promises.
  try {
    return AllocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// Each form of new above gets its memory from malloc or aligned_alloc, and free accepts both, so
// all the deletes can be alike. Freeing null does nothing, and frees are not counted.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
// The size is only a hint from the caller, and free does not need it.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
// Memory from aligned_alloc goes back through plain free, so the alignment is not needed either.
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace testsupport {

// The start value is read before counting is switched on, so the count begins at zero.
AllocationCount::AllocationCount() : _start(t_allocations) {
  t_counting = true;
}

AllocationCount::~AllocationCount() {
  t_counting = false;
}

// Can be read again and again while the object lives. Freed memory does not lower it.
long AllocationCount::count() const {
  return t_allocations - _start;
}

}  // namespace testsupport
