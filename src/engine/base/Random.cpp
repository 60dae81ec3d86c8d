/*
 * Turns a 64-bit seed into four state words and derives every draw from NextUInt32(), which
 * advances them. A sequence therefore repeats only if the same calls follow the same seed or
 * restored state, since some draws take a varying number of steps.
 */
#include "engine/base/Random.h"

#include <random>

namespace Engine {

namespace {

uint32_t Rotate(uint32_t value, int bits)
{
    // `bits` must be 1 to 31: at 0 the right shift would be by 32, which is undefined.
    return (value << bits) | (value >> (32 - bits));
}

uint64_t SplitMix(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t SystemSeed()
{
    std::random_device device;
    return (uint64_t { device() } << 32) | device();
}

} // namespace

Random& Random::Shared()
{
    static Random shared(SystemSeed());
    return shared;
}

Random& Random::View()
{
    static Random view(SystemSeed());
    return view;
}

void Random::Seed(uint64_t seed)
{
    // Each call advances `seed`, the local copy, so the two halves differ.
    const uint64_t a = SplitMix(seed), b = SplitMix(seed);
    _state = { static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
        static_cast<uint32_t>(b >> 32) };
}

void Random::SetState(const State& state)
{
    _state = state;
    // An all-zero state would repeat zero for ever.
    if (_state == State {})
        Seed(0);
}

uint32_t Random::NextUInt32()
{
    const uint32_t result = Rotate(_state[1] * 5, 7) * 9;
    const uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotate(_state[3], 11);
    return result;
}

int32_t Random::Range(int32_t min, int32_t max)
{
    // An empty range returns without a draw, so the sequence does not move.
    if (max <= min)
        return min;
    // Widened first, because the full int32_t range would overflow a signed 32-bit difference.
    const uint32_t span = static_cast<uint32_t>(int64_t { max } - int64_t { min });
    // Lemire's method: unbiased, usually without a division.
    uint64_t product = uint64_t { NextUInt32() } * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span: for a span of 6 it is 4, so low words 0 to 3 are redrawn and each
        // result keeps equally many inputs.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = uint64_t { NextUInt32() } * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(int64_t { min } + static_cast<int64_t>(product >> 32));
}

float Random::Value()
{
    // 2^24 + 1 evenly likely steps, so that 0 and 1 both occur.
    constexpr uint32_t steps = (1u << 24) + 1;
    // The high word is 0 to 2^24, whole numbers that a float holds exactly.
    const uint32_t step = static_cast<uint32_t>((uint64_t { NextUInt32() } * steps) >> 32);
    return static_cast<float>(step) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

RandomPoint Random::InsideUnitCircle()
{
    for (;;) {
        const float x = Value() * 2 - 1;
        const float y = Value() * 2 - 1;
        // Points in the square's corners are drawn again; scaling them inward instead would spoil
        // the even spread.
        if (x * x + y * y <= 1)
            return { x, y };
    }
}

} // namespace Engine
