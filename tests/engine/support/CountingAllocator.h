#pragma once
// Replaces the global allocation functions with ones that count, so that a test can show a stretch of
// frames allocates nothing. Include it in exactly one source file of a test program: the definitions
// are the program's one replacement of operator new.

#include <cstdlib>
#include <new>

namespace vorn::testing {
// Every allocation of the program so far.
inline long allocations = 0;

inline void* countedAllocation(std::size_t size) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
}  // namespace vorn::testing

void* operator new(std::size_t size) {
    if (void* p = vorn::testing::countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = vorn::testing::countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return vorn::testing::countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return vorn::testing::countedAllocation(size);
}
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
