// Counts every heap allocation of the benchmark program that includes it (include it in one source
// only: it replaces the global operator new).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_alloc {

inline std::atomic<long long> allocations{0};

inline void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

// Allocations since the program started.
inline long long Count() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench_alloc

void* operator new(std::size_t size) {
    return bench_alloc::Allocate(size);
}
void* operator new[](std::size_t size) {
    return bench_alloc::Allocate(size);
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
