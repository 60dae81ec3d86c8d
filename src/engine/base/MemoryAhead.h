#pragma once

#include <cstddef>

/// Asking memory ahead for what a walk over many objects will read soon, so that the object it reaches is in the
/// cache rather than waited on. A request is only a hint: it changes no result, and asking for memory that is not
/// there is harmless.
namespace Engine {

inline constexpr size_t CacheLineBytes = 64;

/// Asks memory for every cache line of the `bytes` at `begin`.
inline void AskForLines(const void* begin, size_t bytes) noexcept
{
    const char* const start = static_cast<const char*>(begin);
    for (size_t offset = 0; offset < bytes; offset += CacheLineBytes)
        __builtin_prefetch(start + offset);
    if (bytes > 0)
        __builtin_prefetch(start + bytes - 1);
}

/// Asks memory for every cache line of `object`.
template <typename T> void AskForMemory(const T& object) noexcept
{
    AskForLines(&object, sizeof(T));
}

} // namespace Engine
