// The allocation test programs' one replacement of the global allocation functions.

#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace vorn::testing {
long allocations = 0;
}  // namespace vorn::testing

namespace {
// Counts the request before malloc runs, so a failed one counts too. Failure comes back as null:
// the throwing forms of new turn it into std::bad_alloc, the nothrow forms pass it on.
void* countedAllocation(std::size_t size) noexcept {
    ++vorn::testing::allocations;
    // malloc(0) may return null, which would look like a failed allocation, so a request for 0
    // bytes asks for 1.
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
// The forms of new above take their memory from malloc, so free fits here; the count does not go
// down.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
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
