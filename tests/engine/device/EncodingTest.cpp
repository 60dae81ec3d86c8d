/*
 * Pins down the text encodings and random sources of the device layer with fixed pairs of input
 * and output. Encoders are compared with exact text, and the parsers for Base64 and GUIDs must
 * also refuse near misses by returning nothing. Random values are checked for form and for being
 * different, as their content can't be foretold.
 */
#include "Hex.h"
#include "engine/device/Base64.h"
#include "engine/device/Guid.h"
#include "engine/device/SecureRandom.h"
#include "engine/device/Url.h"

#include <gtest/gtest.h>
#include <set>

namespace Engine {
namespace {

TEST(Base64Test, MatchesRfc4648AndRoundTrips)
{
    // One, two and three input bytes give two, one and no padding signs. The last case consists of
    // the 6-bit values 62, 63, 62, 63, which reach both signs of the alphabet, '+' and '/'.
    const std::pair<std::string_view, std::string_view> cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
        { "\xfb\xff\xbf", "+/+/" },
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), ToBytes(plain)) << encoded;
    }
}

TEST(Base64Test, MalformedTextIsRefused)
{
    // Missing or misplaced padding, joined encodings, white space and the URL alphabet's '-' and
    // '_' are refused, not skipped or repaired.
    for (const auto* text : { "Zg", "Zg=", "Z===", "Zm=v", "Zg==Zg==", "Zm9v YmFy", "Zm9v\nYmFy", "Zm9-", "Zm9_" })
        EXPECT_FALSE(Base64::Decode(text)) << text;
}

TEST(GuidTest, NewGuidsAreRandomVersion4InBothTextForms)
{
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const auto guid = Guid::New();
        const auto text = guid.ToString();
        ASSERT_EQ(text.size(), 36u);
        // Counting the dashes, index 14 holds the version digit and index 19 the variant, whose
        // two top bits are 10: hence 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string_view("89ab").find(text[19]), std::string_view::npos) << text;
        for (const auto i : { 8, 13, 18, 23 })
            EXPECT_EQ(text[i], '-');
        const auto compact = guid.ToCompactString();
        ASSERT_EQ(compact.size(), 32u);
        EXPECT_EQ(compact.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(Guid::Parse(text), guid);
        EXPECT_EQ(Guid::Parse(compact), guid);
        seen.insert(compact);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(GuidTest, ParsesEitherCaseAndRefusesOtherText)
{
    const auto guid = Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->ToCompactString(), "00112233445566778899aabbccddeeff");
    // Bytes keep the order of the text, so the last pair, FF, is byte 15.
    EXPECT_EQ(guid->Data()[15], 0xFF);
    EXPECT_TRUE(Guid().IsEmpty());
    for (const auto* text : { "", "00112233-4455-6677-8899-aabbccddeef", "0011223344556677-8899-aabbccddeeff0",
             "00112233_4455_6677_8899_aabbccddeeff", "g0112233445566778899aabbccddeeff",
             "{00112233-4455-6677-8899-aabbccddeeff}" })
        EXPECT_FALSE(Guid::Parse(text)) << text;
}

TEST(UrlTest, EscapesComponentsAndForms)
{
    struct Case {
        std::string_view plain;
        std::string_view component;
        std::string_view form;
    };
    // The two forms differ in three characters: a space is %20 or '+', '~' is escaped in forms
    // alone, and '*' in components alone.
    const Case cases[] = {
        { "abcXYZ019", "abcXYZ019", "abcXYZ019" },
        { "-._~*", "-._~%2A", "-._%7E*" },
        { "a b+c/d?e=f&g", "a%20b%2Bc%2Fd%3Fe%3Df%26g", "a+b%2Bc%2Fd%3Fe%3Df%26g" },
        { "\n", "%0A", "%0A" },
        { "버그 é", "%EB%B2%84%EA%B7%B8%20%C3%A9", "%EB%B2%84%EA%B7%B8+%C3%A9" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Url::Escape(c.plain), c.component);
        EXPECT_EQ(Url::EscapeForm(c.plain), c.form);
    }
}

TEST(SecureRandomTest, FillsFreshBytes)
{
    const auto a = SecureRandom::Next(32);
    const auto b = SecureRandom::Next(32);
    ASSERT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(SecureRandom::Next(0).empty());
}

} // namespace
} // namespace Engine
