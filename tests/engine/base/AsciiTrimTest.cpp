#include "engine/base/AsciiTrim.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(AsciiTrimTest, TakesOnlyTheGivenSpacesFromEitherEnd)
{
    struct Case {
        std::string_view text;
        std::string_view spaces;
        std::string_view trimmed;
    } const cases[] = {
        { " \t1, 2\t ", AsciiBlanks, "1, 2" },
        { "5\r\n", AsciiBlanks, "5\r\n" }, // a line break is not padding within a line
        { "\r\n  Linux 6.1\n", AsciiSpaces, "Linux 6.1" }, { " \t\r\n", AsciiSpaces, "" }, { "", AsciiSpaces, "" },
        { "\u3000가\u3000", AsciiSpaces, "\u3000가\u3000" }, // wide spaces are text
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimAscii(c.text, c.spaces), c.trimmed) << "'" << c.text << "'";
    static_assert(TrimAscii("  a b ") == "a b");
}

} // namespace
} // namespace Engine
