#pragma once

// Replaces the global allocator of the test program that includes it, so that a test can show that a piece of work
// allocates nothing. Include it from one source file of a program only.

#include <atomic>
#include <cstddef>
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

// Every replaceable form goes through malloc and free, so that no library pairs this allocator's memory with another's
// (the sanitizers report a mismatch otherwise, as when the GL driver's compiler frees what it allocated).
namespace Engine::Testing::Detail {
inline void* CountedAllocate(std::size_t size, std::size_t alignment) noexcept
{
    ++g_allocations;
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
inline void* CountedAllocateOrThrow(std::size_t size, std::size_t alignment)
{
    if (void* memory = CountedAllocate(size, alignment))
        return memory;
    throw std::bad_alloc();
}
} // namespace Engine::Testing::Detail

void* operator new(std::size_t size)
{
    return Engine::Testing::Detail::CountedAllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size)
{
    return Engine::Testing::Detail::CountedAllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return Engine::Testing::Detail::CountedAllocateOrThrow(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return Engine::Testing::Detail::CountedAllocateOrThrow(size, std::size_t(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Engine::Testing::Detail::CountedAllocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Engine::Testing::Detail::CountedAllocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Engine::Testing::Detail::CountedAllocate(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Engine::Testing::Detail::CountedAllocate(size, std::size_t(alignment));
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
