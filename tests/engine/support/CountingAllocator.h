#pragma once
// Counts every allocation of the program, so that a test can show a stretch of frames allocates
// nothing. The counting replacement of the global allocation functions (CountingAllocator.cpp) is
// linked only into the allocation test programs ("*_alloc_test.cpp"): it hands new and delete to
// malloc and free, which hides new/delete mismatches from AddressSanitizer, so the other programs
// keep the sanitizer's own.

namespace vorn::testing {
// Every allocation of the program so far.
extern long allocations;
}  // namespace vorn::testing
