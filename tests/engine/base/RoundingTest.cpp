#include "engine/base/Rounding.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace Engine;

struct RoundingCase {
    double value;
    int32_t truncated, floored, ceiled, halfEven, halfAway;
};

TEST(Rounding, EachHelperRoundsItsOwnWay)
{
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
    EXPECT_EQ(CeilToInt<uint8_t>(300.0), 255);
    EXPECT_EQ(CeilToInt<uint8_t>(-3.0), 0);
}

} // namespace
