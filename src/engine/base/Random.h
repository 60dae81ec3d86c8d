#pragma once

#include <array>
#include <cstdint>

namespace Engine {

/// A point of the plane, for random draws in the unit circle.
struct RandomPoint {
    float x = 0;
    float y = 0;
};

/// The engine's seeded pseudo-random generator (xoshiro128**). Two instances serve the game: the shared one draws
/// what the rules decide (a summon, a merge, a gamble, damage, spawns, a skill's chance), so that a run started with a
/// seed repeats; the view's one draws what only changes what is shown or heard (a pose, a number's drift, a pitch, a
/// trail's side), as often as frames and screens ask, without moving the rules' sequence. Components that need their
/// own stream take a Random& and tests pass a seeded one. Not for secrets, and not for the simulation, which rolls its
/// own deterministic numbers. Not thread-safe.
class Random {
public:
    /// The whole state, to save and restore a sequence.
    using State = std::array<uint32_t, 4>;

    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    /// The rules' generator, seeded from the system at start until someone reseeds it.
    static Random& Shared();
    /// The view's generator: its own instance, seeded from the system apart from the shared one.
    static Random& View();

    void Seed(uint64_t seed);
    State GetState() const { return _state; }
    void SetState(const State& state);

    uint32_t NextUInt32();
    /// An integer in [min, max); min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    /// A float in [0, 1], both ends included.
    float Value();
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// A point inside or on the unit circle, evenly spread.
    RandomPoint InsideUnitCircle();

private:
    State _state {};
};

} // namespace Engine
