/*
 * Checks number parsing that answers with an empty optional, never a partial or clamped number, in
 * a strict form and in a lenient one that first drops outer blanks and one leading plus.
 */
#include "engine/base/NumberParse.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(NumberParseTest, TakesOnlyTheWholeTextAndLenientlyAlsoBlanksAndAPlus)
{
    struct Case {
        std::string_view text;
        std::optional<int32_t> strict;
        std::optional<int32_t> lenient;
    } const cases[] = {
        { "42", 42, 42 }, { "-7", -7, -7 }, { "+7", std::nullopt, 7 }, { " \t12\t", std::nullopt, 12 },
        { "+-3", std::nullopt, -3 }, // the plus goes, the minus is the number's
        { "++3", std::nullopt, std::nullopt }, { "12a", std::nullopt, std::nullopt },
        { "1 2", std::nullopt, std::nullopt }, { "", std::nullopt, std::nullopt }, { "+", std::nullopt, std::nullopt },
        { "  ", std::nullopt, std::nullopt }, { "2147483648", std::nullopt, std::nullopt }, // out of range
        { "5\r\n", std::nullopt, std::nullopt }, // line breaks are not blanks unless named
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber<int32_t>(c.text), c.strict) << "'" << c.text << "'";
        EXPECT_EQ(ParseNumberLeniently<int32_t>(c.text), c.lenient) << "'" << c.text << "'";
    }
    // The second argument replaces the set of characters that are trimmed, here by one that holds
    // line breaks.
    EXPECT_EQ(ParseNumberLeniently<int32_t>("5\r\n", AsciiSpaces), 5);
    EXPECT_EQ(ParseNumber<uint8_t>("255"), 255);
    EXPECT_EQ(ParseNumber<uint8_t>("256"), std::nullopt);
    // A minus is refused for an unsigned type; wrapping would give 18446744073709551615.
    EXPECT_EQ(ParseNumber<uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseNumber<float>("1.5e2"), 150.0f);
    EXPECT_EQ(ParseNumber<double>(".5"), 0.5);
    // The f suffix belongs to C++ literals, so it is left over text and fails the parse.
    EXPECT_EQ(ParseNumber<float>("1.5f"), std::nullopt);
}

} // namespace
} // namespace Engine
