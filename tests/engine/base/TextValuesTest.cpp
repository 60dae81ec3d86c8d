/*
 * Checks three base utilities by their results: text handling measured in UTF-16 code units,
 * colour parsing and printing, and a seeded random generator. The text and colour cases compare
 * against fixed values, so a change in hashing, cutting or rounding shows at once. The random
 * cases replay sequences from equal seeds or a saved state. The last one also reseeds the
 * process-wide shared and view generators and leaves them that way.
 */
#include "engine/base/Color.h"
#include "engine/base/Random.h"
#include "engine/base/Utf16.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Engine;

TEST(Utf16, CountsHashesAndCutsInUtf16Units)
{
    const std::string mixed = "a한😀"; // 1 + 1 + 2 units
    EXPECT_EQ(Utf16Length(mixed), 4u);
    EXPECT_EQ(ToUtf16(mixed), u"a한😀");
    EXPECT_EQ(FromUtf16(u"a한😀"), mixed);
    // An unpaired surrogate has no UTF-8 form, so it comes out as the replacement character
    // U+FFFD.
    EXPECT_EQ(FromUtf16(std::u16string(1, char16_t { 0xD800 })), "\xEF\xBF\xBD");

    EXPECT_EQ(Utf16Fnv1a(""), 2166136261u);
    EXPECT_EQ(Utf16Fnv1a("a"), 0xE40C292Cu); // one unit, the same as one byte 'a'
    uint32_t manual = 2166136261u;
    // Three rounds, one for 한 and two for the emoji's surrogate pair; hashing the UTF-8 bytes
    // would take seven and give another value.
    for (char16_t unit : std::u16string(u"한😀")) {
        manual ^= unit;
        manual *= 16777619u;
    }
    EXPECT_EQ(Utf16Fnv1a("한😀"), manual);

    EXPECT_EQ(CutToUtf16Units(mixed, 3), "a한"); // the emoji would be split
    EXPECT_EQ(CutToUtf16Units(mixed, 4), mixed);
    EXPECT_EQ(CutToUtf16Units(mixed, 0), "");

    // The literal is split because a hex escape takes every hex digit after it, and the 'a' would
    // become part of it.
    EXPECT_EQ(CodePoints("\xFF"
                         "a")
                  .size(),
        2u);
    EXPECT_EQ(CodePoints("\xFF"
                         "a")[0],
        U'\xFFFD');
}

TEST(Utf16, UnicodeTrimAndDigits)
{
    EXPECT_EQ(TrimUnicode("\u3000 \t닉네임\u00A0\n"), "닉네임");
    EXPECT_EQ(TrimUnicode("   "), "");
    EXPECT_EQ(TrimUnicode("a b"), "a b");
    for (char32_t digit : { U'0', U'9', U'\u0663', U'\uFF13', U'\u0E55' })
        EXPECT_TRUE(IsUnicodeDigit(digit)) << static_cast<uint32_t>(digit);
    // '/' and ':' sit just outside '0' to '9'; superscript two, one fifth and the ideograph for
    // one have numeric meaning but are not decimal digits.
    for (char32_t other : { U'a', U'/', U':', U'\u00B2', U'\u2155', U'\u4E00' })
        EXPECT_FALSE(IsUnicodeDigit(other)) << static_cast<uint32_t>(other);
}

TEST(Color, HtmlFormsParseAndPrint)
{
    struct Case {
        const char* text;
        uint32_t rgba;
    };
    // Short forms double each digit, so #F008 becomes FF 00 00 88, and a form without alpha is
    // opaque.
    const Case cases[] = {
        { "#FF4B37", 0xFF4B37FF },
        { "#5dff40", 0x5DFF40FF },
        { "#F00", 0xFF0000FF },
        { "#F008", 0xFF000088 },
        { "#00CBFF80", 0x00CBFF80 },
        { "orange", 0xFFA500FF },
        { "Grey", 0x808080FF },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto color = Color::ParseHtml(c.text);
        // Must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(color.has_value());
        EXPECT_EQ(color->ToPacked(), c.rgba);
    }
    for (const char* bad : { "", "#", "#12", "#12345", "#GG0000", "FF0000", "rose" })
        EXPECT_FALSE(Color::ParseHtml(bad).has_value()) << bad;

    EXPECT_EQ((Color { 1.0f, 75 / 255.0f, 55 / 255.0f, 1 }).ToHtmlRgb(), "FF4B37");
    // Channels are clamped, then rounded: 0.5 * 255 = 127.5 gives 80, 2.0 gives FF and -1.0 gives
    // 00.
    EXPECT_EQ((Color { 0.5f, 2.0f, -1.0f, 0.5f }).ToHtmlRgba(), "80FF0080");
}

TEST(Random, SeededSequencesRepeatAndStayInRange)
{
    Random first(42), second(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(first.NextUInt32(), second.NextUInt32());

    const Random::State saved = first.GetState();
    const int32_t a = first.Range(0, 1000);
    const float b = first.Value();
    first.SetState(saved);
    EXPECT_EQ(first.Range(0, 1000), a);
    EXPECT_EQ(first.Value(), b);

    Random random(7);
    std::set<int32_t> seen;
    bool sawZero = false, sawOne = false;
    // With uniform draws, about two of 200000 fall within 1e-5 of each end. The fixed seed makes
    // the outcome repeatable, but another seed, count or extra draw in the loop could miss an end.
    for (int i = 0; i < 200000; ++i) {
        const int32_t value = random.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const float ranged = random.Range(2.0f, 4.0f);
        ASSERT_GE(ranged, 2.0f);
        ASSERT_LE(ranged, 4.0f);
        const RandomPoint point = random.InsideUnitCircle();
        ASSERT_LE(point.x * point.x + point.y * point.y, 1.0f);
        sawZero = sawZero || unit < 1e-5f;
        sawOne = sawOne || unit > 1 - 1e-5f;
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(sawZero && sawOne);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
    // The span, 2^32 - 1, does not fit in int32_t.
    EXPECT_EQ(random.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, TheViewsDrawsLeaveTheRulesSequenceAlone)
{
    // A seeded run's rules draw the same numbers however often the view draws between them, even from one seed.
    ASSERT_NE(&Random::View(), &Random::Shared());
    Random::Shared().Seed(42);
    Random::View().Seed(42);
    Random rules(42);
    for (int i = 0; i < 100; ++i) {
        for (int draws = 0; draws < i % 4; ++draws) {
            Random::View().NextUInt32();
            Random::View().Range(0, 2);
            Random::View().Range(-1.0f, 1.0f);
            Random::View().InsideUnitCircle();
        }
        ASSERT_EQ(Random::Shared().Range(0, 1000), rules.Range(0, 1000)) << "draw " << i;
    }
    // Equal states also rule out an extra draw that the compared values had not yet shown.
    EXPECT_EQ(Random::Shared().GetState(), rules.GetState());

    // Reseeding the rules' generator leaves the view's where it was.
    const Random::State view = Random::View().GetState();
    Random::Shared().Seed(7);
    EXPECT_EQ(Random::View().GetState(), view);
}

} // namespace
