#include "engine/base/SmallBlocks.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>
#include <new>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Engine {
namespace {

// Initial-exec: the flag is read on every allocation, and this library is loaded with the program, never opened later.
[[gnu::tls_model("initial-exec")]] constinit thread_local bool t_owner = false;

constinit SmallBlocks g_blocks;

// Each class is the one before and an eighth of its power of two, at least 32 bytes more: steps of 32 up to 512, then
// eight classes a doubling, so that no block is more than an eighth larger than asked. Starting at 16 in steps of
// multiples of 32, every class is an odd multiple of 16, so that the same field of the blocks of one class falls on
// every set of the caches in turn: blocks a power of two apart would all put it on a few sets, and a walk over them
// would evict itself.
constexpr size_t NextClassBytes(size_t bytes)
{
    return bytes + std::max<size_t>(32, std::bit_floor(bytes) / 8);
}

struct ClassTable {
    uint32_t bytes[256] = {}; // of each class
    uint8_t byGranules[SmallBlocks::MaxBytes / 16 + 1] = {}; // the class of each size, in granules rounded up
    size_t count = 0;
};

constexpr ClassTable MakeClassTable()
{
    ClassTable table;
    size_t bytes = 16;
    for (size_t granules = 0; granules < std::size(table.byGranules); ++granules) {
        if (granules * 16 > bytes)
            bytes = NextClassBytes(bytes);
        if (table.count == 0 || table.bytes[table.count - 1] != bytes)
            table.bytes[table.count++] = uint32_t(bytes);
        table.byGranules[granules] = uint8_t(table.count - 1);
    }
    return table;
}

constexpr ClassTable Classes = MakeClassTable();

constexpr size_t ClassOf(size_t size)
{
    return Classes.byGranules[(size + 15) / 16];
}

constexpr size_t BytesOfClass(size_t index)
{
    return Classes.bytes[index];
}

static_assert(BytesOfClass(ClassOf(1)) == 16 && BytesOfClass(ClassOf(17)) == 48 && BytesOfClass(ClassOf(529)) == 592);
static_assert(BytesOfClass(ClassOf(SmallBlocks::MaxBytes)) >= SmallBlocks::MaxBytes);

} // namespace

SmallBlocks& SmallBlocks::Instance() noexcept
{
    return g_blocks;
}

bool SmallBlocks::Owned() noexcept
{
    return t_owner;
}

size_t SmallBlocks::ClassBytes(size_t size) noexcept
{
    static_assert(Classes.count == ClassCount);
    return BytesOfClass(ClassOf(size));
}

bool SmallBlocks::Start() noexcept
{
#if defined(__linux__)
    if (_started.exchange(true))
        return false;
    // Reserved a region larger and trimmed to a range that starts on a region's boundary, so that each region can be
    // one large page. No page is there before its first touch.
    void* mapped = mmap(nullptr, ReservedBytes + RegionBytes, PROT_READ | PROT_WRITE,
        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return false;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t base = (start + RegionBytes - 1) & ~(uintptr_t(RegionBytes) - 1);
    const uintptr_t end = start + ReservedBytes + RegionBytes;
    if (base > start)
        munmap(mapped, base - start);
    if (end > base + ReservedBytes)
        munmap(reinterpret_cast<void*>(base + ReservedBytes), end - (base + ReservedBytes));
    madvise(reinterpret_cast<void*>(base), ReservedBytes, MADV_HUGEPAGE);
    _nextRun = reinterpret_cast<std::byte*>(base);
    _populateUpTo.store(base + RegionsAhead * RegionBytes, std::memory_order_relaxed);
    _base.store(base, std::memory_order_relaxed);
    _reserved.store(ReservedBytes, std::memory_order_release);
    t_owner = true;
    try {
        std::thread([this] { PopulateAhead(); }).detach();
    } catch (...) {
        // Then the owner's first touch makes each region.
    }
    return true;
#else
    return false;
#endif
}

void SmallBlocks::PopulateAhead() noexcept
{
#if defined(__linux__)
    // The kernel clears a large page on its first touch, which can take milliseconds: this thread has the regions
    // ahead of the one in use made, so that a frame seldom waits on that. Making them changes nothing in them, so it
    // may meet the owner cutting blocks there.
    uintptr_t done = _base.load(std::memory_order_relaxed);
    for (;;) {
        const uintptr_t wanted = _populateUpTo.load(std::memory_order_relaxed);
        if (wanted <= done) {
            _populateUpTo.wait(wanted, std::memory_order_relaxed);
            continue;
        }
        madvise(reinterpret_cast<void*>(done), wanted - done, MADV_POPULATE_WRITE);
        done = wanted;
    }
#endif
}

void* SmallBlocks::Take(size_t size) noexcept
{
    if (size > MaxBytes)
        return nullptr;
    const size_t index = ClassOf(size);
    SizeClass& sizeClass = _classes[index];
    void* block = sizeClass.free;
    if (block)
        sizeClass.free = sizeClass.free->next;
    else if (!(block = TakeSlowly(index)))
        return nullptr;
    _handedOut.store(_handedOut.load(std::memory_order_relaxed) + BytesOfClass(index), std::memory_order_relaxed);
    return block;
}

void* SmallBlocks::TakeSlowly(size_t index) noexcept
{
    SizeClass& sizeClass = _classes[index];
    if (_freedElsewhereList.load(std::memory_order_relaxed)) {
        TakeBackOtherThreadsFrees();
        if (FreeBlock* block = sizeClass.free) {
            sizeClass.free = block->next;
            return block;
        }
    }
    const size_t bytes = BytesOfClass(index);
    if (size_t(sizeClass.end - sizeClass.next) < bytes && !NewRun(index))
        return nullptr;
    std::byte* block = sizeClass.next;
    sizeClass.next += bytes;
    return block;
}

bool SmallBlocks::NewRun(size_t index) noexcept
{
    const uintptr_t base = _base.load(std::memory_order_relaxed);
    const size_t runBytes = (std::max(RunGranule, BlocksPerRun * BytesOfClass(index)) + RunGranule - 1) / RunGranule
        * RunGranule;
    const size_t first = (reinterpret_cast<uintptr_t>(_nextRun) - base) / RunGranule;
    if (first * RunGranule + runBytes > ReservedBytes)
        return false;
    std::fill_n(_runClass + first, runBytes / RunGranule, uint8_t(index));
    _classes[index].next = _nextRun;
    _classes[index].end = _nextRun + runBytes;
    _nextRun += runBytes;
    // Keep the regions ahead of the newest run made.
    const uintptr_t ahead = std::min(
        (reinterpret_cast<uintptr_t>(_nextRun) - base + (RegionsAhead + 1) * RegionBytes - 1) / RegionBytes
            * RegionBytes,
        ReservedBytes);
    if (base + ahead > _populateUpTo.load(std::memory_order_relaxed)) {
        _populateUpTo.store(base + ahead, std::memory_order_relaxed);
        _populateUpTo.notify_one();
    }
    return true;
}

size_t SmallBlocks::ClassIndexOf(const void* block) const noexcept
{
    return _runClass[(reinterpret_cast<uintptr_t>(block) - _base.load(std::memory_order_relaxed)) / RunGranule];
}

void SmallBlocks::Give(void* memory) noexcept
{
    const size_t index = ClassIndexOf(memory);
    if (t_owner) {
        _classes[index].free = new (memory) FreeBlock { _classes[index].free };
        _handedOut.store(_handedOut.load(std::memory_order_relaxed) - BytesOfClass(index), std::memory_order_relaxed);
        return;
    }
    // The run's class was written before any of its blocks was handed out, so before this one reached this thread.
    _freedElsewhere.fetch_add(BytesOfClass(index), std::memory_order_relaxed);
    auto* block = new (memory) FreeBlock { _freedElsewhereList.load(std::memory_order_relaxed) };
    while (!_freedElsewhereList.compare_exchange_weak(
        block->next, block, std::memory_order_release, std::memory_order_relaxed)) { }
}

void SmallBlocks::TakeBackOtherThreadsFrees() noexcept
{
    // The owner takes the whole list at once, so a block cannot leave it and come back while another thread pushes.
    FreeBlock* block = _freedElsewhereList.exchange(nullptr, std::memory_order_acquire);
    size_t bytes = 0;
    while (block) {
        FreeBlock* next = block->next;
        const size_t index = ClassIndexOf(block);
        block->next = _classes[index].free;
        _classes[index].free = block;
        bytes += BytesOfClass(index);
        block = next;
    }
    _freedElsewhere.fetch_sub(bytes, std::memory_order_relaxed);
    _handedOut.store(_handedOut.load(std::memory_order_relaxed) - bytes, std::memory_order_relaxed);
}

size_t SmallBlocks::BytesInUse() const noexcept
{
    // Read on any thread: while the owner takes blocks back the two may be a moment apart.
    const size_t handedOut = _handedOut.load(std::memory_order_relaxed);
    const size_t freedElsewhere = _freedElsewhere.load(std::memory_order_relaxed);
    return handedOut > freedElsewhere ? handedOut - freedElsewhere : 0;
}

} // namespace Engine

#if !MORVANE_SANITIZER_ALLOCATOR
// The program's global operator new and delete. The owning thread's small sizes come from its blocks; everything else
// (other threads, larger sizes, alignments past 16) from the C allocator. A free finds its owner by the address.
//
// Each form that the standard defines through another calls that one, as the default ones do, so that a program
// which replaces some forms with its own (a test counting allocations) stays consistent. They are weak, so that such
// a program links with its forms in place of these.
namespace {

constexpr size_t SmallAlignment = 16;

void* FromCAllocator(size_t size, size_t alignment)
{
    size = size ? size : 1;
    for (;;) {
        void* memory = alignment <= SmallAlignment
            ? std::malloc(size)
            : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        if (memory)
            return memory;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* Allocate(size_t size, size_t alignment)
{
    if (alignment <= SmallAlignment && Engine::t_owner)
        if (void* block = Engine::g_blocks.Take(size))
            return block;
    return FromCAllocator(size, alignment);
}

void Free(void* memory) noexcept
{
    if (Engine::g_blocks.Contains(memory))
        Engine::g_blocks.Give(memory);
    else
        std::free(memory);
}

} // namespace

[[gnu::weak]] void* operator new(size_t size)
{
    return Allocate(size, SmallAlignment);
}

[[gnu::weak]] void* operator new(size_t size, std::align_val_t alignment)
{
    return Allocate(size, size_t(alignment));
}

[[gnu::weak]] void operator delete(void* memory) noexcept
{
    Free(memory);
}

[[gnu::weak]] void operator delete(void* memory, std::align_val_t) noexcept
{
    Free(memory);
}

[[gnu::weak]] void* operator new[](size_t size)
{
    return ::operator new(size);
}

[[gnu::weak]] void* operator new[](size_t size, std::align_val_t alignment)
{
    return ::operator new(size, alignment);
}

[[gnu::weak]] void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

[[gnu::weak]] void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

[[gnu::weak]] void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

[[gnu::weak]] void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new[](size, alignment);
    } catch (...) {
        return nullptr;
    }
}

[[gnu::weak]] void operator delete[](void* memory) noexcept
{
    ::operator delete(memory);
}

[[gnu::weak]] void operator delete(void* memory, size_t) noexcept
{
    ::operator delete(memory);
}

[[gnu::weak]] void operator delete[](void* memory, size_t) noexcept
{
    ::operator delete[](memory);
}

[[gnu::weak]] void operator delete[](void* memory, std::align_val_t alignment) noexcept
{
    ::operator delete(memory, alignment);
}

[[gnu::weak]] void operator delete(void* memory, size_t, std::align_val_t alignment) noexcept
{
    ::operator delete(memory, alignment);
}

[[gnu::weak]] void operator delete[](void* memory, size_t, std::align_val_t alignment) noexcept
{
    ::operator delete[](memory, alignment);
}

[[gnu::weak]] void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    ::operator delete(memory);
}

[[gnu::weak]] void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    ::operator delete[](memory);
}

[[gnu::weak]] void operator delete(void* memory, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    ::operator delete(memory, alignment);
}

[[gnu::weak]] void operator delete[](void* memory, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    ::operator delete[](memory, alignment);
}
#endif
