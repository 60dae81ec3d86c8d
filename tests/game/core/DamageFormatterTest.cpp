/*
 * Checks the short text shown for large numbers and the escaping of text placed in a mail link.
 */
#include "game/core/util/DamageFormatter.h"

#include "game/core/EmailSender.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

TEST(DamageFormatterTest, AbbreviatesWithCutFractions)
{
    struct Case {
        int64_t value;
        const char* text;
    };
    // At most three digits are kept, the rest is cut and not rounded, and trailing zeros go: 12345
    // is 12.345K and gives 12.3K, 99999 stays at 99.9K, and 1009 is 1.009K and gives 1K. T is the
    // largest suffix, so beyond it the whole part just grows. Negative values give 0, INT64_MIN
    // included, which has no positive counterpart to format.
    for (const Case c : {
             Case { 999, "999" },
             Case { 1000, "1K" },
             Case { 1009, "1K" },
             Case { 1050, "1.05K" },
             Case { 1090, "1.09K" },
             Case { 1100, "1.1K" },
             Case { 1234, "1.23K" },
             Case { 1500, "1.5K" },
             Case { 12000, "12K" },
             Case { 12345, "12.3K" },
             Case { 99999, "99.9K" },
             Case { 100000, "100K" },
             Case { 123456, "123K" },
             Case { 999999, "999K" },
             Case { 1000000, "1M" },
             Case { 2500000000, "2.5B" },
             Case { -5, "0" },
             Case { 1000000000000000, "1000T" },
             Case { INT64_MAX, "9223372T" },
             Case { INT64_MIN, "0" },
         })
        EXPECT_EQ(DamageFormatter::ToDamageString(c.value), c.text) << c.value;
    EXPECT_EQ(DamageFormatter::ToDamageString(int32_t { 1234 }), "1.23K");
    const AbbreviatedNumber number = DamageFormatter::ToAbbreviated(1050);
    EXPECT_EQ(number.Whole, 1);
    EXPECT_EQ(number.Fraction, 5);
    // The digit count carries the leading zero: fraction 5 over two digits is .05, where 5 alone
    // would read as 1.5K.
    EXPECT_EQ(number.FractionDigits, 2);
    EXPECT_EQ(number.Suffix, "K");
}

TEST(DamageFormatterTest, MailPartsAreFormEncodedWithSpacesAsPercent20)
{
    // Plain form encoding writes a space as +, which a mail program may show literally; a real
    // plus sign becomes %2B.
    EXPECT_EQ(EmailSender::EscapeURL("Bug Report / Inquiries"), "Bug%20Report%20%2F%20Inquiries");
    EXPECT_EQ(EmailSender::EscapeURL("a+b\n"), "a%2Bb%0A");
}

} // namespace
} // namespace Morvane::Template
