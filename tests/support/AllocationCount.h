// Counts the heap allocations (operator new, every form) that the current thread makes while an
// AllocationCount lives; other threads and malloc calls go uncounted. Using it links counting
// replacements of the global operator new and delete into the test program.
#pragma once

namespace testsupport {

class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  // Allocations since this count started.
  long count() const;

 private:
  long _start;
};

}  // namespace testsupport
