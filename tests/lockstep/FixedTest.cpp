/*
 * Pins down the 48.16 fixed-point numbers to exact raw values, because lockstep play needs
 * bit-identical results on every machine. One raw unit is 1/65536, so nearly all expectations
 * compare `Raw` integers instead of decimals. Most tests walk a table of inputs and expected
 * results, with `SCOPED_TRACE` naming the row that failed. The last test swaps the table for
 * pseudo-random inputs and checks `Sqrt` against a slow bisection that is simple enough to verify
 * by reading.
 */
#include "lockstep/Fixed.h"

#include "lockstep/FixedVector2.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace Lockstep;
using namespace Lockstep::Literals;

// Raw form of 1.0, which is 65536. A decimal becomes raw by multiplying with it: 0.7 x 65536 =
// 45875.2, stored as 45875, and 0.1 x 65536 = 6553.6, stored as 6554.
constexpr int64_t One = Fixed::RawOne;

TEST(Fixed, DecimalLiteralsRoundToTheNearestRawValue)
{
    // The literals are evaluated at compile time, while the table below sends the same texts
    // through `Parse` at run time, so both paths must round alike.
    static_assert((0.7_fx).Raw == 45875);
    static_assert((0.1_fx).Raw == 6554);
    static_assert((0.01_fx).Raw == 655);
    // An empty `raw` means that `Parse` has to refuse the text. Too large a number is refused as
    // well, unlike arithmetic, which wraps.
    const struct {
        const char* text;
        std::optional<int64_t> raw;
    } cases[] = {
        { "0.7", 45875 },
        { "0.1", 6554 },
        { "0.01", 655 },
        { "-0.7", -45875 },
        { "1.5", One + One / 2 },
        { "12", 12 * One },
        { ".5", One / 2 },
        { "0.0000076293945", 0 }, // just below half a raw unit
        { "0.00000762939453125", 1 }, // exactly half a raw unit: away from zero
        { "-0.00000762939453125", -1 },
        { "", std::nullopt },
        { "-", std::nullopt },
        { "1e3", std::nullopt },
        { "0.5f", std::nullopt },
        { "1.2.3", std::nullopt },
        { "999999999999999999999", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Fixed::Parse(c.text);
        // Stops the test on a disagreement, so `*c.raw` below is read only when it holds a value.
        ASSERT_EQ(parsed.has_value(), c.raw.has_value());
        if (parsed)
            EXPECT_EQ(parsed->Raw, *c.raw);
    }
}

TEST(Fixed, ArithmeticRoundsAsSpecifiedAndWrapsInsteadOfTrapping)
{
    // Counts in raw units, not whole numbers: `raw(1)` is 1/65536 and `raw(One / 2)` is 0.5.
    const auto raw = [](int64_t r) { return Fixed::FromRaw(r); };
    const int64_t min = std::numeric_limits<int64_t>::min();
    // All results are computed while the table is built, before the first trace label exists, so
    // an operation that traps ends the test without naming its row. Worked row: raw -3 x 32768 =
    // -98304, plus 32768 is -65536, and shifted right by 16 gives -1.
    const struct {
        const char* what;
        Fixed result;
        int64_t expected;
    } cases[] = {
        // (a x b + 32768) >> 16 rounds half up, also for negative products.
        { "1.5 x 1.5", 1.5_fx * 1.5_fx, 2 * One + One / 4 },
        { "half a raw unit rounds up", raw(1) * raw(One / 2), 1 },
        { "minus half a raw unit rounds up to 0", raw(-1) * raw(One / 2), 0 },
        { "just below minus half rounds down", raw(-3) * raw(One / 2), -1 },
        { "0.1 x 0.1", 0.1_fx * 0.1_fx, 655 },
        // (a << 16) / b truncates toward zero.
        { "1 / 3", Fixed::One() / Fixed::FromInt(3), 21845 },
        { "-1 / 3", -Fixed::One() / Fixed::FromInt(3), -21845 },
        { "7 / 2", Fixed::FromInt(7) / Fixed::FromInt(2), 3 * One + One / 2 },
        { "division by zero gives zero", Fixed::FromInt(5) / Fixed::Zero(), 0 },
        { "min / raw -1 wraps", raw(min) / raw(-1), 0 },
        { "raw x integer", raw(3) * int64_t(7), 21 },
        // Values past 2^47 wrap like two's complement.
        { "max + 1 wraps to min", Fixed::MaxValue() + raw(1), min },
        { "a product past 2^47 wraps", Fixed::FromInt(int64_t(1) << 32) * Fixed::FromInt(int64_t(1) << 16),
            int64_t(uint64_t(1) << 48 << 16) },
        { "shift of an integer past 2^47 wraps", Fixed::FromInt(int64_t(1) << 48), 0 },
        { "abs of min stays min", Fixed::MinValue().Abs(), min },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.Raw, c.expected);
    }
}

TEST(Fixed, RoundingToIntegersAndSquareRoots)
{
    // Rounding to integers sends halves up, not away from zero: 2.5 gives 3 but -2.5 gives -2.
    // Parsing differs, as it rounds halves away from zero.
    const struct {
        Fixed value;
        int64_t floor, ceiling, round;
    } roundings[] = {
        { 2.5_fx, 2, 3, 3 },
        { -2.5_fx, -3, -2, -2 },
        { -0.1_fx, -1, 0, 0 },
        { 3.0_fx, 3, 3, 3 },
        { Fixed::FromRaw(1), 0, 1, 0 },
    };
    for (const auto& c : roundings) {
        SCOPED_TRACE(c.value.Raw);
        EXPECT_EQ(c.value.FloorToInt(), c.floor);
        EXPECT_EQ(c.value.CeilingToInt(), c.ceiling);
        EXPECT_EQ(c.value.RoundToInt(), c.round);
        EXPECT_EQ(c.value.Floor().Raw, c.floor * One);
    }
    // The root of a raw value r is floor(sqrt(r x 65536)), since the result must carry the 16
    // fraction bits again. Raw 1 thus gives sqrt(65536) = 256. Negative input gives 0.
    const struct {
        Fixed value;
        int64_t raw;
    } roots[] = {
        { 4.0_fx, 2 * One },
        { 2.0_fx, 92681 }, // sqrt(2) = 1.41421... rounded down
        { 0.25_fx, One / 2 },
        { Fixed::FromRaw(1), 256 },
        { Fixed::Zero(), 0 },
        { -4.0_fx, 0 },
        { Fixed::MaxValue(), 777472127993 },
        // Both sides of the switch from 64-bit to 128-bit digits.
        { Fixed::FromRaw((int64_t(1) << 48) - 1), 4294967295 },
        { Fixed::FromRaw(int64_t(1) << 48), 4294967296 },
        { Fixed::FromRaw(12345678901234), 899492308 },
        { Fixed::FromRaw((int64_t(1) << 62) + 12345), 549755813888 },
    };
    for (const auto& c : roots) {
        SCOPED_TRACE(c.value.Raw);
        EXPECT_EQ(c.value.Sqrt().Raw, c.raw);
    }
    // 9 + 16 = 25 has an exact root, so strict equality is justified here.
    EXPECT_EQ((FixedVector2 { 3.0_fx, 4.0_fx }).Magnitude(), 5.0_fx);
    // Quotients truncate: 0.6 and 0.8 come out one raw unit low.
    EXPECT_EQ((FixedVector2 { 3.0_fx, 4.0_fx }).Normalized(),
        (FixedVector2 { Fixed::FromRaw(39321), Fixed::FromRaw(52428) }));
}

TEST(Fixed, SquareRootsAreExactFloorsEverywhere)
{
    // The reference: the largest r with r x r <= raw << 16, by bisection in 128 bits.
    const auto reference = [](int64_t raw) {
        const unsigned __int128 n = static_cast<unsigned __int128>(raw) << 16;
        // The root of any positive raw value lies below 2^40, because raw < 2^63 makes the scaled
        // value smaller than 2^79.
        uint64_t low = 0, high = uint64_t(1) << 40;
        while (low < high) {
            // The midpoint rounds up. With `high` equal to `low + 1`, rounding down would pick
            // `low` again and the loop would never end.
            const uint64_t mid = low + (high - low + 1) / 2;
            if (static_cast<unsigned __int128>(mid) * mid <= n)
                low = mid;
            else
                high = mid - 1;
        }
        return int64_t(low);
    };
    // A fixed, nonzero start for the xorshift steps below: every run tests the same values, and a
    // state of zero would stay zero forever.
    uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The shift of 1 to 62 bits clears the sign bit and spreads the inputs over small and
        // large magnitudes alike.
        int64_t raw = int64_t(state >> (1 + state % 62));
        if (i % 3 == 0) {
            // Next to a perfect square of the scaled value, where an estimate is most likely to be off by one.
            const int64_t root = int64_t(state % (uint64_t(1) << 31));
            // Steps from 2 below to 2 above the square. For root 65536 the square scales down to
            // 65536, so raw values 65534 to 65538 are tried.
            raw = (root * root >> 16) + int64_t(i % 5) - 2;
        }
        // Small roots give zero or less here, and the reference would read a negative value as a
        // huge unsigned one.
        if (raw <= 0)
            continue;
        ASSERT_EQ(Fixed::FromRaw(raw).Sqrt().Raw, reference(raw)) << raw;
    }
}

} // namespace
