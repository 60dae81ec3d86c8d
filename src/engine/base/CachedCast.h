#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace Engine {

namespace Detail {

/// One remembered answer of `dynamic_cast`: a part of an object whose virtual table is `table`, cast to `target`,
/// lies `shift` bytes from the answer, or has none when `shift` is `NoCast`. Written and read under a sequence
/// number (odd while a writer fills it), so any thread may use the table; a reader that meets a write in progress
/// asks `dynamic_cast` itself.
struct alignas(32) CastSlot {
    std::atomic<uint32_t> sequence { 0 };
    std::atomic<int32_t> shift { 0 };
    std::atomic<const void*> table { nullptr };
    std::atomic<const std::type_info*> target { nullptr };
};

inline constexpr int32_t NoCast = INT32_MIN;
inline constexpr int CastSlotBits = 13; // 8192 slots, 256 KB, shared by every pair of types and every thread

/// The table behind `CachedCast`, one for the process.
extern CastSlot g_castSlots[size_t(1) << CastSlotBits];

inline CastSlot& CastSlotFor(const void* table, const std::type_info* target) noexcept
{
    // Virtual tables and type records lie a few bytes apart in one library: mixed by multiplication, the high bits
    // spread them over the slots.
    const uint64_t key = uint64_t(reinterpret_cast<uintptr_t>(table)) * 0x9E3779B97F4A7C15ull
        ^ uint64_t(reinterpret_cast<uintptr_t>(target)) * 0xC2B2AE3D27D4EB4Full;
    return g_castSlots[key >> (64 - CastSlotBits)];
}

/// Remembers an answer unless another thread is writing the same slot.
void RememberCast(CastSlot& slot, const void* table, const std::type_info* target, int32_t shift) noexcept;

inline bool RecallCast(const CastSlot& slot, const void* table, const std::type_info* target, int32_t& shift) noexcept
{
    const uint32_t before = slot.sequence.load(std::memory_order_acquire);
    if (before & 1u)
        return false;
    if (slot.table.load(std::memory_order_relaxed) != table || slot.target.load(std::memory_order_relaxed) != target)
        return false;
    shift = slot.shift.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    return slot.sequence.load(std::memory_order_relaxed) == before;
}

} // namespace Detail

/// `dynamic_cast<T*>(object)` at the cost of a table look-up once a kind of object has been seen. Lookups by interface
/// in frame code (components of a node, handles seen through an interface) take this in place of a walk of the class
/// hierarchy on every call.
///
/// Why it holds: in the Itanium C++ ABI, which our compilers follow, the first word of a polymorphic part is its
/// virtual table, and one table serves one dynamic type seen from one part of it (offset to the whole object included;
/// an object under construction or destruction has tables of its own). So the distance from the part to the answer is
/// a function of (table, target type), remembered in one shared table. Elsewhere it is plain `dynamic_cast`.
/// Unsafe: like `dynamic_cast`, only for an object that is alive, or under construction or destruction in the
/// caller's thread; and no library holding virtual tables may be unloaded while the process runs.
template <typename T, typename U> T* CachedCast(U* object) noexcept
{
    static_assert(std::is_polymorphic_v<U>, "CachedCast reads the dynamic type of a polymorphic object");
    static_assert(!std::is_volatile_v<U>, "CachedCast reads the object's virtual table as plain memory");
    if constexpr (std::is_base_of_v<T, U>) {
        return object;
    } else {
#if defined(__GXX_ABI_VERSION)
        if (!object)
            return nullptr;
        const void* table;
        std::memcpy(&table, static_cast<const void*>(object), sizeof table);
        const std::type_info* target = &typeid(T);
        Detail::CastSlot& slot = Detail::CastSlotFor(table, target);
        const auto from = reinterpret_cast<uintptr_t>(object);
        if (int32_t shift; Detail::RecallCast(slot, table, target, shift))
            return shift == Detail::NoCast ? nullptr : reinterpret_cast<T*>(from + static_cast<uintptr_t>(shift));
        T* cast = dynamic_cast<T*>(object);
        if (!cast) {
            Detail::RememberCast(slot, table, target, Detail::NoCast);
        } else {
            const auto shift = static_cast<std::intptr_t>(reinterpret_cast<uintptr_t>(cast) - from);
            if (shift > INT32_MIN && shift <= INT32_MAX)
                Detail::RememberCast(slot, table, target, static_cast<int32_t>(shift));
        }
        return cast;
#else
        return dynamic_cast<T*>(object);
#endif
    }
}

} // namespace Engine
