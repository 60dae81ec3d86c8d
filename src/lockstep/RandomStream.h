#pragma once

#include <cstdint>

namespace Lockstep {

/// The match's one deterministic random stream (a permuted congruential generator). It is part of the state, so
/// rollback and snapshots restore it with everything else. Callers use the top 16 bits of each draw.
struct RandomStream {
    uint64_t State = 0;
    uint64_t Increment = 1;

    static constexpr RandomStream FromSeed(int32_t seed)
    {
        RandomStream stream;
        stream.Increment = (uint64_t(uint32_t(seed)) << 1) | 1;
        stream.State = 0;
        stream.NextUInt32();
        stream.State += 0x853c49e6748fea9bULL ^ uint64_t(uint32_t(seed));
        stream.NextUInt32();
        return stream;
    }

    constexpr uint32_t NextUInt32()
    {
        const uint64_t old = State;
        State = old * 6364136223846793005ULL + Increment;
        const uint32_t xorShifted = uint32_t(((old >> 18) ^ old) >> 27);
        const uint32_t rotation = uint32_t(old >> 59);
        return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
    }

    /// floor(count x (draw >> 16) / 65536), at most count - 1: the pick the simulation uses for lists; 0 for an
    /// empty list (still drawing, so that the stream advances alike).
    constexpr int32_t NextIndex(int32_t count)
    {
        const uint64_t high = NextUInt32() >> 16;
        if (count <= 0)
            return 0;
        const int64_t index = int64_t((uint64_t(count) * high) >> 16);
        return index >= count ? count - 1 : int32_t(index);
    }
};

} // namespace Lockstep
