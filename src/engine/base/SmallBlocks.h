#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// A sanitizer brings an allocator of its own, which must see every allocation: the program's replaces none there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MORVANE_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define MORVANE_SANITIZER_ALLOCATOR 1
#endif
#endif
#ifndef MORVANE_SANITIZER_ALLOCATOR
#define MORVANE_SANITIZER_ALLOCATOR 0
#endif

namespace Engine {

/// The small blocks of one thread, the main one: size classes in odd multiples of 16 bytes, which cut runs out of one
/// reserved range whose 2 MiB regions the kernel is asked to back with large pages. The objects that the frame's
/// walks read lie on a handful of large pages instead of on thousands of small ones.
///
/// Only the owning thread takes and gives, without locks. A block of its freed on another thread goes onto a list
/// that the owner takes back when a class runs dry. A block is never handed back to the system: a freed one serves
/// the next block of its class.
class SmallBlocks {
public:
    /// The process's one instance, there before any constructor runs and never destroyed.
    static SmallBlocks& Instance() noexcept;

    /// The largest size served; larger blocks come from the C allocator.
    static constexpr size_t MaxBytes = size_t(32) << 10;

    /// Reserves the range and makes the calling thread the owner. False when the range cannot be reserved, or when
    /// an owner was chosen before: the blocks stay with the first.
    bool Start() noexcept;

    /// Whether the calling thread is the owner.
    static bool Owned() noexcept;

    /// Whether `memory` lies in the reserved range, on any thread.
    bool Contains(const void* memory) const noexcept
    {
        // The size first: once it is there, so is the base it was stored after.
        const size_t reserved = _reserved.load(std::memory_order_acquire);
        return reinterpret_cast<uintptr_t>(memory) - _base.load(std::memory_order_relaxed) < reserved;
    }

    /// A block of at least `size` bytes, 16-byte aligned, for the owner only; null when the size is larger than
    /// `MaxBytes` or the range is used up.
    void* Take(size_t size) noexcept;

    /// Gives back a block that `Contains`, on any thread.
    void Give(void* memory) noexcept;

    /// The bytes of the blocks handed out and not given back, by their classes' sizes.
    size_t BytesInUse() const noexcept;

    /// The size of the class that serves `size` bytes (at most `MaxBytes`).
    static size_t ClassBytes(size_t size) noexcept;

private:
    static constexpr size_t ClassCount = 65; // as the table of SmallBlocks.cpp counts them
    // The runs of a class hold at least this many blocks, and are cut from the range in whole granules.
    static constexpr size_t BlocksPerRun = 8;
    static constexpr size_t RunGranule = size_t(64) << 10;
    static constexpr size_t RegionBytes = size_t(2) << 20;
    // The regions that a thread of the allocator's own touches ahead of the one in use.
    static constexpr size_t RegionsAhead = 2;
    // Address space only: a region's pages are there from its first touch.
    static constexpr size_t ReservedBytes = size_t(4) << 30;
    static constexpr size_t RunGranules = ReservedBytes / RunGranule;

    struct FreeBlock {
        FreeBlock* next;
    };

    struct SizeClass {
        FreeBlock* free = nullptr;
        std::byte* next = nullptr; // the part of the newest run not yet cut into blocks
        std::byte* end = nullptr;
    };

    void* TakeSlowly(size_t index) noexcept;
    bool NewRun(size_t index) noexcept;
    void TakeBackOtherThreadsFrees() noexcept;
    size_t ClassIndexOf(const void* block) const noexcept;
    void PopulateAhead() noexcept;

    std::atomic<uintptr_t> _base = 0;
    std::atomic<size_t> _reserved = 0; // zero before Start, so that nothing is contained
    std::atomic<bool> _started = false;
    std::byte* _nextRun = nullptr;
    SizeClass _classes[ClassCount];
    uint8_t _runClass[RunGranules] = {}; // the class of each granule of the runs cut so far
    std::atomic<size_t> _handedOut = 0; // written by the owner only
    std::atomic<size_t> _freedElsewhere = 0; // the bytes on the list below
    std::atomic<FreeBlock*> _freedElsewhereList = nullptr;
    std::atomic<uintptr_t> _populateUpTo = 0; // raised by the owner, for the thread that touches regions ahead

    static_assert(ClassCount <= 256, "a granule's class is kept in a byte");
    static_assert(RegionBytes % RunGranule == 0 && ReservedBytes % RegionBytes == 0);
};

} // namespace Engine
