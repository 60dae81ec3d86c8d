#include "engine/base/CachedCast.h"

namespace Engine::Detail {

// Zero-initialised before any code runs, so the first look-up needs no guard. Plain static memory: a thread-local
// table would be paid for by every thread of the process, and the answers are the same for all of them.
CastSlot g_castSlots[size_t(1) << CastSlotBits];

void RememberCast(CastSlot& slot, const void* table, const std::type_info* target, int32_t shift) noexcept
{
    uint32_t sequence = slot.sequence.load(std::memory_order_relaxed);
    if ((sequence & 1u) || !slot.sequence.compare_exchange_strong(sequence, sequence + 1, std::memory_order_acquire))
        return;
    std::atomic_thread_fence(std::memory_order_release);
    slot.table.store(table, std::memory_order_relaxed);
    slot.target.store(target, std::memory_order_relaxed);
    slot.shift.store(shift, std::memory_order_relaxed);
    slot.sequence.store(sequence + 2, std::memory_order_release);
}

} // namespace Engine::Detail
