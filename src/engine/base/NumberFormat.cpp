/*
 * Turns numbers into text under standard patterns such as "F2" or custom ones such as "#,##0.00",
 * and fills numbered placeholders in a format string with such texts. A pattern is first tried as
 * a standard one; otherwise a finite value is laid out by walking the pattern twice, once to learn
 * its shape and once to write. Fixed and custom output works on decimal digit strings, so rounding
 * is done before layout, while general output starts from significant digits and an exponent.
 * Unsupported pattern letters and unclosed placeholders raise FormatError. No state outlives a
 * call.
 */
#include "engine/base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <optional>

namespace Engine {

namespace {

/// A number as decimal digits: sign, integer digits (no leading zeros, "0" for none) and fraction digits.
struct Digits {
    bool negative = false;
    std::string whole = "0";
    std::string fraction;

    // Looks at the digits left after rounding, so -0.001 shown with two decimals counts as zero
    // and loses its minus sign.
    bool IsZero() const
    {
        return whole.find_first_not_of('0') == std::string::npos
            && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// With no point in the text, as when zero decimals were asked for, the whole text is the integer
// part and the fraction is empty.
void SplitFixed(const std::string& text, Digits& digits)
{
    const size_t point = text.find('.');
    digits.whole = text.substr(0, point);
    digits.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
}

/// Adds one unit in the last place of "123.45"-like text.
std::string IncrementLast(std::string text)
{
    // The carry runs leftward past the point: "9.99" turns into "0.00", and the 1 put in front
    // makes it "10.00".
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.')
            continue;
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    return "1" + text;
}

/// The exact value rounded to `decimals` places, halves away from zero. fmt rounds exactly but halves to even, so
/// an exact half is found by the digits beyond and rounded up by hand.
std::string FixedText(double magnitude, int decimals)
{
    // One digit more than asked for shows whether a half is possible: an exact half must end in 5
    // here.
    const std::string oneMore = fmt::format("{:.{}f}", magnitude, decimals + 1);
    if (oneMore.back() == '5') {
        // A double has at most 1074 fraction digits, so this text is exact. 0.125 to two places is
        // a true half and becomes 0.13; 1.005 is stored slightly below its half, fails the
        // comparison and is left to fmt, which gives 1.00.
        const std::string exact = fmt::format("{:.{}f}", magnitude, decimals + 1100);
        const size_t cut = oneMore.size();
        if (exact.compare(0, cut, oneMore) == 0 && exact.find_first_not_of('0', cut) == std::string::npos) {
            std::string kept = oneMore.substr(0, cut - 1);
            // With no decimals, 2.5 loses its 5 and leaves "2.", so the point must go too before
            // the result becomes "3".
            if (kept.back() == '.')
                kept.pop_back();
            return IncrementLast(kept);
        }
    }
    return fmt::format("{:.{}f}", magnitude, decimals);
}

// Only the magnitude is rounded, with the sign kept apart, so halves move away from zero on both
// sides. The sign bit also marks -0.0 as negative, which Signed later suppresses.
Digits FromDouble(double value, int decimals)
{
    Digits digits;
    digits.negative = std::signbit(value);
    SplitFixed(FixedText(std::fabs(value), decimals), digits);
    return digits;
}

// An integer needs no rounding: its fraction is just `decimals` zeros, so `decimals` must not be
// negative.
Digits FromInteger(bool negative, uint64_t magnitude, int decimals)
{
    Digits digits;
    digits.negative = negative;
    digits.whole = std::to_string(magnitude);
    digits.fraction.assign(static_cast<size_t>(decimals), '0');
    return digits;
}

std::string Grouped(const std::string& whole)
{
    std::string out;
    const size_t count = whole.size();
    for (size_t i = 0; i < count; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in "1234567"
        // before index 1 (six left) and index 4 (three left).
        if (i > 0 && (count - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

std::string Signed(const Digits& digits, std::string body)
{
    return digits.negative && !digits.IsZero() ? "-" + body : body;
}

/// Shortest or n-significant-digit scientific digits of a finite value: mantissa digits and decimal exponent.
void Significant(double magnitude, int precision, bool isFloat, std::string& mantissa, int& exponent)
{
    char buffer[64];
    // `precision` counts all significant digits but to_chars counts those after the point, hence
    // the minus one below. Without a precision, a float is narrowed back first: the shortest
    // digits of the widened double would show 0.1f as 0.10000000149011612.
    std::to_chars_result result;
    if (precision > 0)
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision - 1);
    else if (isFloat)
        result = std::to_chars(
            buffer, buffer + sizeof buffer, static_cast<float>(magnitude), std::chars_format::scientific);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, result.ptr);
    const size_t e = text.find('e');
    mantissa.clear();
    for (char c : text.substr(0, e))
        if (c != '.')
            mantissa += c;
    // from_chars accepts a minus sign but not a plus, so a plus is stepped over: "1.5e+07" gives
    // 7.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    // Dropping trailing zeros makes the precision an upper limit: 1.5 under "G4" keeps the digits
    // "15". General relies on this to tell whole numbers from fractions.
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
}

std::string General(double value, int precision, bool isFloat)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // This also catches -0.0, which is written without a minus sign.
    if (value == 0)
        return "0";
    std::string mantissa;
    int exponent = 0;
    Significant(std::fabs(value), precision, isFloat, mantissa, exponent);
    const int limit = precision > 0 ? precision : 15;
    std::string body;
    // Scientific form is for exponents outside -4 up to the limit. Under "G3", 123456 has digits
    // "123" and exponent 5, so it becomes "1.23E+05"; 0.000012 has exponent -5 and becomes
    // "1.2E-05".
    if (exponent >= limit || exponent < -4) {
        body = mantissa.substr(0, 1);
        if (mantissa.size() > 1)
            body += "." + mantissa.substr(1);
        body += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    } else if (exponent < 0) {
        // An exponent of -4 puts three zeros after the point: digits "12" give "0.00012".
        body = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    } else if (static_cast<int>(mantissa.size()) <= exponent + 1) {
        // The digits end at or before the units place, so zeros fill the gap: "12" with exponent 3
        // is "1200".
        body = mantissa + std::string(static_cast<size_t>(exponent + 1) - mantissa.size(), '0');
    } else {
        body = mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "."
            + mantissa.substr(static_cast<size_t>(exponent + 1));
    }
    return value < 0 ? "-" + body : body;
}

struct Standard {
    char letter;
    std::optional<int> precision;
};

// Decides between the two pattern kinds: an empty result tells the caller to treat the pattern as
// custom. "F2" is standard, while "#,##0" starts with no letter and "kg 0" has more than digits
// after its letter. An empty pattern means general format.
std::optional<Standard> ParseStandard(std::string_view pattern)
{
    if (pattern.empty())
        return Standard { 'G', std::nullopt };
    const char letter = pattern.front();
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
        return std::nullopt;
    const auto rest = pattern.substr(1);
    // At most two digits are accepted, so the stoi below can neither fail nor overflow.
    if (rest.size() > 2 || rest.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Clearing this bit makes an ASCII letter upper case, so "f2" and "F2" are the same.
    Standard standard { static_cast<char>(letter & ~0x20), std::nullopt };
    if (!rest.empty())
        standard.precision = std::stoi(std::string(rest));
    return standard;
}

/// A custom pattern's shape: where its digits go and how many decimals it shows.
struct Custom {
    int minWhole = 0; // integer digits always shown
    int wholePlaceholders = 0;
    // Set by the last '0' after the point, so "0.#0" requires two decimals and "0.0#" only one.
    int requiredDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool percent = false;
};

// First walk over a custom pattern. It must skip quoted and escaped characters just as ApplyCustom
// does, or the placeholder counts would not match what the second walk meets.
Custom Analyse(std::string_view pattern)
{
    Custom shape;
    bool inFraction = false, seenZero = false, seenDigit = false;
    int fractionIndex = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
            continue;
        }
        switch (c) {
        case '\'':
        case '"':
            quote = c;
            break;
        case '\\':
            ++i;
            break;
        case '%':
            shape.percent = true;
            break;
        case '.':
            inFraction = true;
            break;
        case ',':
            // A comma asks for grouping only between digit placeholders before the point; anywhere
            // else it has no effect on the shape.
            if (!inFraction && seenDigit && i + 1 < pattern.size() && (pattern[i + 1] == '0' || pattern[i + 1] == '#'))
                shape.grouping = true;
            break;
        case '0':
        case '#':
            seenDigit = true;
            if (inFraction) {
                ++fractionIndex;
                shape.maxDecimals = fractionIndex;
                if (c == '0')
                    shape.requiredDecimals = fractionIndex;
            } else {
                ++shape.wholePlaceholders;
                seenZero = seenZero || c == '0';
                // From the first '0' on, every integer placeholder is a shown digit: "#,##0" needs
                // one, "0,###" needs four.
                if (seenZero)
                    ++shape.minWhole;
            }
            break;
        default:
            break;
        }
    }
    if (!seenDigit)
        throw FormatError(fmt::format("\"{}\" has no digit placeholder", pattern));
    return shape;
}

std::string ApplyCustom(std::string_view pattern, const Custom& shape, Digits digits)
{
    // Decimals past the required ones are optional, so their trailing zeros go: 1.5 under "0.0##"
    // arrives with "500" and keeps "5".
    while (static_cast<int>(digits.fraction.size()) > shape.requiredDecimals && !digits.fraction.empty()
        && digits.fraction.back() == '0')
        digits.fraction.pop_back();
    // Integers arrive with no fraction, so the required decimals are filled in here.
    if (static_cast<int>(digits.fraction.size()) < shape.requiredDecimals)
        digits.fraction.resize(static_cast<size_t>(shape.requiredDecimals), '0');
    // Zero has no integer digits of its own, so "#" prints nothing for it and "0" gets its digit
    // from the padding below.
    std::string whole = digits.whole == "0" ? std::string() : digits.whole;
    // Padding comes before grouping so that the added zeros are grouped too: 12 under "0,000"
    // becomes "0012", then "0,012".
    if (static_cast<int>(whole.size()) < shape.minWhole)
        whole.insert(0, static_cast<size_t>(shape.minWhole) - whole.size(), '0');
    if (shape.grouping)
        whole = Grouped(whole);

    std::string out;
    bool inFraction = false, wroteWhole = false;
    size_t fractionAt = 0;
    int wholeSeen = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        switch (c) {
        case '\'':
        case '"':
            quote = c;
            break;
        case '\\':
            if (i + 1 < pattern.size())
                out += pattern[++i];
            break;
        case '.':
            // Reached with nothing written when no placeholder stands before the point: 12.5 under
            // ".00" still gives "12.50".
            if (!inFraction && !wroteWhole) {
                out += whole;
                wroteWhole = true;
            }
            // The point is dropped when no decimals are left, so 3 under "0.##" is "3".
            if (!inFraction && !digits.fraction.empty())
                out += '.';
            inFraction = true;
            break;
        case ',':
            break;
        case '0':
        case '#':
            if (inFraction) {
                if (fractionAt < digits.fraction.size())
                    out += digits.fraction[fractionAt++];
            } else if (shape.grouping) {
                // A grouped number is written whole at its first placeholder, because its commas
                // would upset the digit-by-digit count used below.
                if (!wroteWhole) {
                    out += whole;
                    wroteWhole = true;
                }
            } else {
                // Placeholder k shows the digit k places after the first one it can hold; the first placeholder
                // also takes every digit beyond the placeholders' count.
                const long offset = static_cast<long>(whole.size()) - shape.wholePlaceholders;
                const long k = wholeSeen++;
                // For 12345 under "00-00" the offset is 1: the first placeholder writes "12", the
                // second "3", and after the dash come "4" and "5", giving "123-45". A negative
                // offset leaves the first placeholders empty.
                if (k == 0 && offset >= 0)
                    out += whole.substr(0, static_cast<size_t>(offset + 1));
                else if (k > 0 && offset + k >= 0)
                    out += whole[static_cast<size_t>(offset + k)];
                wroteWhole = wholeSeen == shape.wholePlaceholders;
            }
            break;
        default:
            out += c;
            break;
        }
    }
    const bool zero = digits.IsZero();
    // The minus goes before everything, literals included: -5 under "$0.00" is "-$5.00".
    return digits.negative && !zero ? "-" + out : out;
}

// Multiplies by 100 by moving the point two places in the text, so large integers lose no digits
// to a double. 5 becomes "500"; 0 becomes "000" and is cut back to "0", the form ApplyCustom tests
// for.
Digits Scaled(Digits digits, bool percent)
{
    if (!percent)
        return digits;
    std::string all = digits.whole + digits.fraction;
    const size_t point = digits.whole.size() + 2;
    all.resize(std::max(all.size(), point), '0');
    digits.whole = all.substr(0, point);
    digits.fraction = all.substr(point);
    const size_t first = digits.whole.find_first_not_of('0');
    digits.whole = first == std::string::npos ? "0" : digits.whole.substr(first);
    return digits;
}

std::string FormatFloating(double value, std::string_view pattern, bool isFloat)
{
    if (auto standard = ParseStandard(pattern)) {
        switch (standard->letter) {
        case 'G':
        case 'R':
            // A precision of 0 means shortest digits, and R gets that whatever number follows it.
            return General(value, standard->letter == 'G' ? standard->precision.value_or(0) : 0, isFloat);
        case 'F':
        case 'N': {
            if (!std::isfinite(value))
                return General(value, 0, isFloat);
            const Digits digits = FromDouble(value, standard->precision.value_or(2));
            const std::string whole = standard->letter == 'N' ? Grouped(digits.whole) : digits.whole;
            return Signed(digits, digits.fraction.empty() ? whole : whole + "." + digits.fraction);
        }
        case 'D':
            throw FormatError("the D format is for integers");
        default:
            throw FormatError(fmt::format("unsupported number format \"{}\"", pattern));
        }
    }
    // NaN and the infinities have no digits to place, so the custom pattern and its literals are
    // passed over.
    if (!std::isfinite(value))
        return General(value, 0, isFloat);
    const Custom shape = Analyse(pattern);
    // Percent scales before rounding.
    const double scaled = shape.percent ? value * 100 : value;
    return ApplyCustom(pattern, shape, FromDouble(scaled, shape.maxDecimals));
}

// Works on sign and magnitude so that signed and unsigned 64-bit values share one path.
std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view pattern)
{
    if (auto standard = ParseStandard(pattern)) {
        const Digits digits = FromInteger(negative, magnitude, 0);
        switch (standard->letter) {
        case 'G':
        case 'R':
            // Only a number with more digits than asked for goes through a double, and it comes
            // out in scientific form: 12345 under "G2" is "1.2E+04".
            if (standard->precision && *standard->precision > 0
                && static_cast<int>(digits.whole.size()) > *standard->precision)
                return General(negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude),
                    *standard->precision, false);
            return Signed(digits, digits.whole);
        case 'D': {
            std::string whole = digits.whole;
            const size_t width = static_cast<size_t>(standard->precision.value_or(0));
            // The width counts digits without the sign, so -5 under "D3" is "-005".
            if (whole.size() < width)
                whole.insert(0, width - whole.size(), '0');
            return Signed(digits, whole);
        }
        case 'F':
        case 'N': {
            const int decimals = standard->precision.value_or(2);
            const Digits fixed = FromInteger(negative, magnitude, decimals);
            const std::string whole = standard->letter == 'N' ? Grouped(fixed.whole) : fixed.whole;
            return Signed(fixed, decimals > 0 ? whole + "." + fixed.fraction : whole);
        }
        default:
            throw FormatError(fmt::format("unsupported number format \"{}\"", pattern));
        }
    }
    const Custom shape = Analyse(pattern);
    return ApplyCustom(pattern, shape, Scaled(FromInteger(negative, magnitude, 0), shape.percent));
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern)
{
    return FormatFloating(value, pattern, false);
}

std::string FormatNumber(float value, std::string_view pattern)
{
    // Widening to double is exact; the flag keeps general output to the shortest digits that
    // identify the float.
    return FormatFloating(value, pattern, true);
}

std::string FormatNumber(int64_t value, std::string_view pattern)
{
    // Negating as unsigned avoids overflow for the lowest int64_t, whose magnitude,
    // 9223372036854775808, does not fit the signed type.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInteger(value < 0, magnitude, pattern);
}

std::string FormatNumber(uint64_t value, std::string_view pattern)
{
    return FormatInteger(false, value, pattern);
}

std::string FormatArg::Write(std::string_view pattern) const
{
    return std::visit(
        [&](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // The pattern applies to numbers alone; for a bool or a text it is ignored.
            if constexpr (std::is_same_v<T, bool>)
                return std::string(FormatBool(value));
            else if constexpr (std::is_same_v<T, std::string_view>)
                return std::string(value);
            else
                return FormatNumber(value, pattern);
        },
        _value);
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError(fmt::format("\"{}\": a closing brace without an opening one", format));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The placeholder ends at the first closing brace, so a pattern cannot contain one.
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos)
            throw FormatError(fmt::format("\"{}\": a placeholder is not closed", format));
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;

        std::string_view pattern;
        // The pattern is cut off before the comma is looked for, so the comma in "{0:#,##0}" is
        // not taken for an alignment.
        if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (const size_t comma = item.find(','); comma != std::string_view::npos) {
            auto text = item.substr(comma + 1);
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
            // The minus is read by hand as the mark for left alignment, and the number after it is
            // the width.
            const bool left = !text.empty() && text.front() == '-';
            const auto [end, error] = std::from_chars(text.data() + left, text.data() + text.size(), width);
            if (error != std::errc() || end != text.data() + text.size())
                throw FormatError(fmt::format("\"{}\": a bad alignment", format));
            width = left ? -width : width;
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        size_t index = 0;
        // Parsing must consume the whole item, so names, negative numbers and leading spaces are
        // refused.
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || error != std::errc() || end != item.data() + item.size())
            throw FormatError(fmt::format("\"{}\": \"{{{}}}\" is not a placeholder", format, item));
        if (index >= args.size())
            throw FormatError(fmt::format("\"{}\" asks for argument {} of {}", format, index, args.size()));
        std::string text = args[index].Write(pattern);
        // The width is a minimum: longer text is not cut. "{0,-6:F2}" with 1.5 gives "1.50" and
        // two spaces; a width of 6 puts the spaces first.
        const size_t padding = static_cast<size_t>(width < 0 ? -width : width);
        if (text.size() < padding)
            text = width < 0 ? text + std::string(padding - text.size(), ' ')
                             : std::string(padding - text.size(), ' ') + text;
        out += text;
    }
    return out;
}

} // namespace Engine
