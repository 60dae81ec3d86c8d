#pragma once

// Counts every allocation of the program that includes it, for the figures of steady frames and ticks. Include it
// in one source file of a benchmark program only: it replaces the global operator new and delete.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations { 0 };

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
