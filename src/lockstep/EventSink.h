#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace Lockstep {

/// A simulation event: a trivially copyable record with `static constexpr int32_t EventId` and
/// `static constexpr bool Synced`. A synced event reaches the presentation once, from the verified tick; an unsynced
/// one is also raised on predicted ticks and reaches the presentation at once.
template <typename T>
concept SimulationEvent = std::is_trivially_copyable_v<T> && requires {
    { T::EventId } -> std::convertible_to<int32_t>;
    { T::Synced } -> std::convertible_to<bool>;
};

/// Collects the events of one tick in raise order. Its storage is kept between ticks, so a steady tick allocates
/// nothing here.
class EventSink {
public:
    /// Queues the event; a synced event raised on a predicted tick is dropped. Returns whether it was queued.
    template <SimulationEvent T> bool Raise(const T& event)
    {
        if (T::Synced && _predicted)
            return false;
        const size_t words = (sizeof(T) + 7) / 8;
        const size_t offset = _used;
        if (offset + words > _arena.size())
            _arena.resize(std::max<size_t>(_arena.size() * 2, offset + words + 256));
        // The last word is zeroed first, so that the bytes past the record compare equal between raises.
        _arena[offset + words - 1] = 0;
        std::memcpy(_arena.data() + offset, &event, sizeof(T));
        _used = offset + words;
        _records.push_back({ T::EventId, uint32_t(offset), uint32_t(sizeof(T)), T::Synced });
        return true;
    }

    void Clear()
    {
        _records.clear();
        _used = 0;
    }
    void SetPredicted(bool predicted) { _predicted = predicted; }

    size_t Count() const { return _records.size(); }
    int32_t TypeAt(size_t i) const { return _records[i].Type; }
    bool SyncedAt(size_t i) const { return _records[i].Synced; }
    const void* DataAt(size_t i) const { return _arena.data() + _records[i].Offset; }
    /// Identifies a raise within its tick by type, content and how many equal raises came before it, so that a
    /// re-simulated tick can recognise events already shown while two equal hits stay two.
    uint64_t KeyAt(size_t i) const;

    template <SimulationEvent T> const T* As(size_t i) const
    {
        return TypeAt(i) == T::EventId ? static_cast<const T*>(DataAt(i)) : nullptr;
    }

private:
    struct Record {
        int32_t Type;
        uint32_t Offset;
        uint32_t Size;
        bool Synced;
    };
    uint64_t ContentHash(size_t i) const;

    std::vector<Record> _records;
    std::vector<uint64_t> _arena;
    size_t _used = 0;
    bool _predicted = false;
};

} // namespace Lockstep
