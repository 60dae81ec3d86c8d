#include "game/store/StorePriceFormatter.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

Decimal D(std::string_view text)
{
    return *Decimal::Parse(text);
}

/// What the store service shows before a discount of `rate` percent: the amount rewritten, then the signs swapped.
std::string OriginPrice(std::string_view text, std::string_view value, float rate)
{
    const StorePriceFormatter formatter;
    const Decimal price = D(value);
    const Decimal origin = price / (Decimal(1) - Decimal::FromFloat(rate) / Decimal(100));
    return formatter.NormalizeCurrencySymbols(formatter.ReplaceAmount(text, price, origin));
}

TEST(StorePriceFormatterTest, ADiscountedPriceIsWrittenInTheStoresOwnStyle)
{
    struct Case {
        const char* text;
        const char* value;
        float rate;
        const char* expected;
    };
    const Case cases[] = {
        { "\u20A91,200", "1200", 20, "\\1,500" },
        { "\u20A91,200", "1200", 30, "\\1,714" },
        { "$4.99", "4.99", 50, "$9.98" },
        { "$0.99", "0.99", 70, "$3.30" },
        { "US$1,099.00", "1099", 20, "US$1,373.75" },
        { "1.234,56 \u20AC", "1234.56", 50, "2.469,12 \u20AC" },
        { "R$ 4,99", "4.99", 50, "R$ 9,98" },
        { "\u00A5120", "120", 20, "\uFFE5150" },
        { "1\u00A0234,56 z\u0142", "1234.56", 50, "2\u00A0469,12 z\u0142" }, // a no-break space groups
        { "\uFFE61,000,000", "1000000", 50, "\\2,000,000" },
        // Texts it cannot read come back as they are (the signs still swapped).
        { "\u20A91,200", "1199", 20, "\\1,200" }, // the digits do not give the value
        { "1 month $4.99", "4.99", 50, "1 month $4.99" }, // digits in two places make one run
        { "\u0664.\u0669\u0669 $", "4.99", 50, "\u0664.\u0669\u0669 $" }, // Arabic-Indic digits
        { "$4.99 \uFF15", "4.99", 50, "$4.99 \uFF15" }, // one full-width digit anywhere is enough
        { "12,34,567", "1234567", 50, "12,34,567" }, // groups of two are not a grouping it knows
        { "free", "0", 50, "free" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OriginPrice(c.text, c.value, c.rate), c.expected) << c.text << " at " << c.rate;
}

TEST(StorePriceFormatterTest, EmptyTextsAndTextsWithoutSignsPassThrough)
{
    const StorePriceFormatter formatter;
    EXPECT_EQ(formatter.NormalizeCurrencySymbols(""), "");
    EXPECT_EQ(formatter.ReplaceAmount("", D("1"), D("2")), "");
    EXPECT_EQ(formatter.NormalizeCurrencySymbols("$1.00"), "$1.00");
    EXPECT_EQ(formatter.NormalizeCurrencySymbols("\u20A9 \uFFE6 \u00A5 \uFFE5"), "\\ \\ \uFFE5 \uFFE5");
}

TEST(StorePriceFormatterTest, DecimalsRoundHalvesAwayFromZeroAndCompareByValue)
{
    EXPECT_EQ(D("1099"), D("1099.00"));
    EXPECT_LT(D("4.98"), D("4.99"));
    EXPECT_EQ(D("2.5").Round(0).ToFixed(0), "3");
    EXPECT_EQ(D("-2.5").Round(0).ToFixed(0), "-3");
    EXPECT_EQ(D("2.449").Round(1).ToFixed(2), "2.40");
    EXPECT_EQ((D("1") / D("3")).ToFixed(4), "0.3333");
    EXPECT_EQ((D("2") / D("3")).ToFixed(4), "0.6667");
    EXPECT_EQ(Decimal::FromFloat(20.f).ToString(), "20");
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1"); // not 0.100000001490116
    EXPECT_FALSE(Decimal::Parse("1.2.3"));
    EXPECT_FALSE(Decimal::Parse(""));
    EXPECT_FALSE(Decimal::Parse("1e5"));
    EXPECT_THROW(D("1") / D("0"), std::domain_error);
}

} // namespace
} // namespace Morvane::Template
