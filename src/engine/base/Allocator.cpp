#include "engine/base/Allocator.h"

#include "engine/base/SmallBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

void ConfigureAllocator()
{
    if (MORVANE_SANITIZER_ALLOCATOR)
        return;
#if defined(__GLIBC__)
    // glibc's default is eight arenas a core, and with some forty threads nearly every one gets its own arena,
    // each keeping what its thread freed. A few shared ones cost little contention at our allocation rates.
    ::mallopt(M_ARENA_MAX, AllocatorArenas);
#endif
    SmallBlocks::Instance().Start();
}

void ReleaseFreeMemory()
{
    if (MORVANE_SANITIZER_ALLOCATOR)
        return;
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

size_t HeapBytesInUse()
{
    size_t bytes = SmallBlocks::Instance().BytesInUse();
#if defined(__GLIBC__)
    const struct mallinfo2 heap = ::mallinfo2();
    bytes += heap.uordblks + heap.hblkhd;
#endif
    return bytes;
}

} // namespace Engine
