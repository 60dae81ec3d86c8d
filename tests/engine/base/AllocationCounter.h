#pragma once

// Replaces the global allocator of the test program that includes it, so that a test can show that a piece of work
// allocates nothing. Include it from one source file of a program only.

#include <atomic>
#include <cstdlib>
#include <new>

namespace Engine::Testing {
inline std::atomic<long> g_allocations { 0 };

/// Allocations made so far by the whole program.
inline long AllocationCount()
{
    return g_allocations.load();
}
} // namespace Engine::Testing

void* operator new(std::size_t size)
{
    ++Engine::Testing::g_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
