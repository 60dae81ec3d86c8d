#include "engine/base/Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {
namespace {

// A sanitizer brings an allocator of its own; glibc's settings would only touch arenas nobody uses.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool OwnAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool OwnAllocator = false;
#else
constexpr bool OwnAllocator = true;
#endif
#else
constexpr bool OwnAllocator = true;
#endif

} // namespace

void ConfigureAllocator()
{
#if defined(__GLIBC__)
    if (!OwnAllocator)
        return;
    // glibc's default is eight arenas a core, and with some forty threads nearly every one gets its own arena,
    // each keeping what its thread freed. A few shared ones cost little contention at our allocation rates.
    ::mallopt(M_ARENA_MAX, AllocatorArenas);
#endif
}

void ReleaseFreeMemory()
{
#if defined(__GLIBC__)
    if (!OwnAllocator)
        return;
    ::malloc_trim(0);
#endif
}

} // namespace Engine
