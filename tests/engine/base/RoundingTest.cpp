/*
 * Tests the conversions from double to integer types: five rounding rules on ordinary values, then
 * NaN, infinities and values beyond the target's range. Out of range the result is the nearest
 * limit and NaN gives 0, where a plain C++ cast would be undefined. A template repeats the edge
 * checks for eight integer types on Detail::Saturate itself.
 */
#include "engine/base/Rounding.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using namespace Engine;

// The cases fill these fields by position, so the order of the five results matters.
struct RoundingCase {
    double value;
    int32_t truncated, floored, ceiled, halfEven, halfAway;
};

TEST(Rounding, EachHelperRoundsItsOwnWay)
{
    // 2.5 tells the two half rules apart, to even giving 2 and away from zero 3, and -2.5 tells
    // truncation (-2) from floor (-3).
    const RoundingCase cases[] = {
        { 2.5, 2, 2, 3, 2, 3 },
        { 3.5, 3, 3, 4, 4, 4 },
        { -2.5, -2, -3, -2, -2, -3 },
        { -0.4, 0, -1, 0, 0, 0 },
        { 7.0, 7, 7, 7, 7, 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TruncateToInt(c.value), c.truncated);
        EXPECT_EQ(FloorToInt(c.value), c.floored);
        EXPECT_EQ(CeilToInt(c.value), c.ceiled);
        EXPECT_EQ(RoundHalfEvenToInt(c.value), c.halfEven);
        EXPECT_EQ(RoundHalfAwayToInt(c.value), c.halfAway);
    }
}

TEST(Rounding, NanAndOverflowAreDefined)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TruncateToInt(nan), 0);
    EXPECT_EQ(RoundHalfEvenToInt(inf), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(FloorToInt(-inf), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TruncateToInt<int64_t>(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TruncateToInt<int64_t>(-1e30), std::numeric_limits<int64_t>::min());
    // Wrapping would turn 300 into 44; clamping gives 255.
    EXPECT_EQ(CeilToInt<uint8_t>(300.0), 255);
    EXPECT_EQ(CeilToInt<uint8_t>(-3.0), 0);
}

// Each integer type saturates exactly at its edges: the bound (2 to the power of its value bits) and the value just
// below it, its minimum and the value just below that, plus the values every range shares.
template <typename Int> void ExpectSaturatesAtItsEdges()
{
    using Limits = std::numeric_limits<Int>;
    // For int8_t this is 128, for uint64_t 2 to the 64th. A power of two is exact in a double,
    // while the maximum of a 64-bit type is not.
    const double bound = std::ldexp(1.0, Limits::digits);
    EXPECT_EQ(Detail::SaturationBound<Int>, bound);

    const double inf = std::numeric_limits<double>::infinity();
    // For int64_t this is 1024 below the bound, since doubles of that size lie 1024 apart; for
    // int8_t it is just under 128 and truncates to 127.
    const double belowBound = std::nextafter(bound, 0.0);
    const double minimum = static_cast<double>(Limits::min());
    struct Case {
        double value;
        Int expected;
    };
    // For an unsigned type the value just below the minimum is the tiniest negative double, which
    // must give 0.
    const Case cases[] = {
        { 0.0, 0 },
        { 1.0, 1 },
        { -1.0, Limits::is_signed ? static_cast<Int>(-1) : Int{ 0 } },
        { bound, Limits::max() },
        { std::nextafter(bound, inf), Limits::max() },
        // Below the bound lies the largest double the type holds: the maximum itself for small types.
        { belowBound, static_cast<Int>(belowBound) },
        { minimum, Limits::min() },
        { std::nextafter(minimum, -inf), Limits::min() },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { inf, Limits::max() },
        { -inf, Limits::min() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(Detail::Saturate<Int>(c.value), c.expected);
    }
}

TEST(Rounding, SaturatesAtTheEdgesOfEachIntegerType)
{
    ExpectSaturatesAtItsEdges<int8_t>();
    ExpectSaturatesAtItsEdges<uint8_t>();
    ExpectSaturatesAtItsEdges<int16_t>();
    ExpectSaturatesAtItsEdges<uint16_t>();
    ExpectSaturatesAtItsEdges<int32_t>();
    ExpectSaturatesAtItsEdges<uint32_t>();
    ExpectSaturatesAtItsEdges<int64_t>();
    ExpectSaturatesAtItsEdges<uint64_t>();
    EXPECT_EQ(Detail::Saturate<int32_t>(2147483647.0), std::numeric_limits<int32_t>::max());
    // This is 2 to the 64th minus 2048, the largest double below the bound, so it must come back
    // unchanged and not as the maximum.
    EXPECT_EQ(Detail::Saturate<uint64_t>(18446744073709549568.0), 18446744073709549568ULL);
}

} // namespace
