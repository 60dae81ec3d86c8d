/*
 * Runs NicknameSanitizer::Sanitize over a table of raw names, then over names with a two-unit
 * character near the length limit, and compares whole results.
 */
#include "game/matchmaking/NicknameSanitizer.h"

#include "engine/base/Utf16.h"

#include <gtest/gtest.h>

namespace {

using Morvane::Template::NicknameSanitizer;

TEST(NicknameSanitizer, CleansTrimsAndCutsToSixteenUnits)
{
    struct Case {
        std::optional<std::string> raw;
        std::string expected;
    };
    // Trimming comes before the cut: fifteen letters and an inner space fill sixteen units, so
    // that space stays at the end although leading and trailing ones are removed elsewhere.
    const Case cases[] = {
        { std::nullopt, "Player" },
        { "", "Player" },
        { " \t\\\x7f \xc2\x85", "Player" },
        { "Moon\nlight", "Moonlight" },
        { "  Back\\slash  ", "Backslash" },
        { "abcdefghijklmno pqrst", "abcdefghijklmno " },
        { "무르반의 밤", "무르반의 밤" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NicknameSanitizer::Sanitize(c.raw), c.expected) << (c.raw ? *c.raw : "null");
}

TEST(NicknameSanitizer, ACharacterBeyondTheBasicPlaneIsNeverCutInHalf)
{
    // Fifteen units, then a character of two units: keeping 16 units would split it.
    const std::string name = std::string(15, 'a') + "\xf0\x9f\x8c\x99" + "b";
    const std::string sanitized = NicknameSanitizer::Sanitize(name);
    EXPECT_EQ(sanitized, std::string(15, 'a'));
    // Fourteen units plus two make exactly sixteen, so here the character is kept whole and only
    // the "b" goes.
    EXPECT_EQ(NicknameSanitizer::Sanitize(std::string(14, 'a') + "\xf0\x9f\x8c\x99" + "b"),
        std::string(14, 'a') + "\xf0\x9f\x8c\x99");
    EXPECT_EQ(Engine::Utf16Length(NicknameSanitizer::Sanitize(std::string(20, 'x'))), 16u);
}

} // namespace
