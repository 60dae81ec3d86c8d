/*
 * Pins down the exact text that FormatNumber, FormatBool and Format give for numeric patterns.
 * Doubles are checked through a table of value, pattern and expected string, then integers, floats
 * and a bool one by one, then whole templates with numbered placeholders. The tests share no
 * state, so each can run alone.
 */
#include "engine/base/NumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace Engine;

TEST(NumberFormat, PatternsOfTheScreens)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // Rounding works on the exact binary value, and a true tie moves away from zero: 2.5 gives 3
    // and -2.5 gives -3. A negative value that rounds to zero loses its sign, so -0.001 under F2
    // is 0.00.
    const Case cases[] = {
        { 1234.5678, "F1", "1234.6" },
        { 1234.5678, "F4", "1234.5678" },
        { 2.5, "F0", "3" },
        { -2.5, "F0", "-3" },
        { 0.125, "F2", "0.13" }, // an exact half rounds away from zero
        { 2.675, "F2", "2.67" }, // 2.675 is 2.67499999... in binary
        { 1.0, "F", "1.00" },
        { -0.001, "F2", "0.00" },
        { 1234567.891, "N0", "1,234,568" },
        { 1234.5, "N1", "1,234.5" },
        { -999.5, "N0", "-1,000" },
        { 3.14159, "0.##", "3.14" },
        { 3.1, "0.##", "3.1" },
        { 3.0, "0.##", "3" },
        { 0.00005, "0.####", "0.0001" },
        { 12.34567, "0.####", "12.3457" },
        { 7.6, "0", "8" },
        { 5, "00", "05" },
        { 123, "00", "123" },
        { 0.5, "#.##", ".5" },
        { 0.256, "0.#%", "25.6%" },
        { 1234567, "#,##0", "1,234,567" },
        { 42, "0'x'", "42x" },
        { 9.5, "'Lv.'0", "Lv.10" },
        { 12, "0'.'0", "1.2" }, // a quoted point is text, not the decimal point
        { 0.0001, "G", "0.0001" },
        { 0.1, "", "0.1" },
        { 1e20, "G", "1E+20" },
        { 0.00001234, "G", "1.234E-05" },
        { 123456.0, "G", "123456" },
        { 1.0 / 3.0, "G7", "0.3333333" },
        { 1234567.0, "G3", "1.23E+06" },
        { std::nan(""), "F2", "NaN" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
    }
}

TEST(NumberFormat, IntegersAndSinglePrecision)
{
    EXPECT_EQ(FormatNumber(7, "D2"), "07");
    EXPECT_EQ(FormatNumber(-7, "D3"), "-007");
    EXPECT_EQ(FormatNumber(int64_t { 1234567 }, "N0"), "1,234,567");
    // The minimum has no positive counterpart in int64_t, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::min(), ""), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(std::numeric_limits<uint64_t>::max(), "D"), "18446744073709551615");
    EXPECT_EQ(FormatNumber(25, "0.##"), "25");
    EXPECT_EQ(FormatNumber(3, "0.0"), "3.0");
    EXPECT_EQ(FormatNumber(5, "F1"), "5.0");
    EXPECT_EQ(FormatNumber(1, "0%"), "100%");

    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    // A float gets the fewest digits that read back as the same float. Widened to double first, a
    // third would print as 0.3333333432674408.
    EXPECT_EQ(FormatNumber(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(FormatNumber(1.0f / 3.0f, "G7"), "0.3333333");
    EXPECT_EQ(FormatNumber(16.5f, "F1"), "16.5");
    EXPECT_EQ(FormatBool(true), "True");
    // D is for integers: a double is refused, not rounded.
    EXPECT_THROW(FormatNumber(1.5, "D2"), FormatError);
}

TEST(NumberFormat, CompositeFillsPlaceholdersAndReportsMismatches)
{
    EXPECT_EQ(Format("{0}.{1:00}{2}", 1, 5, "K"), "1.05K");
    EXPECT_EQ(Format("{0:0}%", 12.5), "13%");
    EXPECT_EQ(Format("{1} / {0:D2} {{x}}", 3, "max"), "max / 03 {x}");
    EXPECT_EQ(Format("[{0,5}] [{0,-5}]", 42), "[   42] [42   ]");
    EXPECT_EQ(Format("{0} {1}", true, 0.25f), "True 0.25");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");

    // With two arguments the valid indexes are 0 and 1, so {2} fails even when a good placeholder
    // stands before it.
    for (const char* bad : { "{2}", "{0", "{x}", "}", "{0:D2} {2}", "{0:Q}" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Format(bad, 1, 2), FormatError);
    }
}

} // namespace
