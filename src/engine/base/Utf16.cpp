/*
 * Decodes UTF-8 one code point at a time and builds the other text operations on that one decoder.
 * NextCodePoint drives the loops that convert, count, hash, cut and trim, so these agree on how
 * malformed bytes are read and how many units they take. No state is kept between calls: the
 * position lives in the caller's variable, and the views returned by cutting and trimming point
 * into the caller's text. AppendUtf8 is the encoder for the opposite direction.
 */
#include "engine/base/Utf16.h"

#include <algorithm>
#include <iterator>

namespace Engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

size_t UnitsOf(char32_t codePoint)
{
    return codePoint > 0xFFFF ? 2 : 1;
}

// First code points of the blocks of ten decimal digits (category Nd).
constexpr char32_t DigitBlocks[] = {
    0x0030,
    0x0660,
    0x06F0,
    0x07C0,
    0x0966,
    0x09E6,
    0x0A66,
    0x0AE6,
    0x0B66,
    0x0BE6,
    0x0C66,
    0x0CE6,
    0x0D66,
    0x0DE6,
    0x0E50,
    0x0ED0,
    0x0F20,
    0x1040,
    0x1090,
    0x17E0,
    0x1810,
    0x1946,
    0x19D0,
    0x1A80,
    0x1A90,
    0x1B50,
    0x1BB0,
    0x1C40,
    0x1C50,
    0xA620,
    0xA8D0,
    0xA900,
    0xA9D0,
    0xA9F0,
    0xAA50,
    0xABF0,
    0xFF10,
    0x104A0,
    0x10D30,
    0x11066,
    0x110F0,
    0x11136,
    0x111D0,
    0x112F0,
    0x11450,
    0x114D0,
    0x11650,
    0x116C0,
    0x11730,
    0x118E0,
    0x11950,
    0x11C50,
    0x11D50,
    0x11DA0,
    0x11F50,
    0x16A60,
    0x16AC0,
    0x16B50,
    0x1D7CE,
    0x1D7D8,
    0x1D7E2,
    0x1D7EC,
    0x1D7F6,
    0x1E140,
    0x1E2F0,
    0x1E4F0,
    0x1E950,
    0x1FBF0,
};

} // namespace

bool NextCodePoint(std::string_view text, size_t& position, char32_t& codePoint)
{
    if (position >= text.size())
        return false;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position);
    size_t length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        ++position;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        // The marker bits of the lead byte give the length and its other bits start the value;
        // minimum is the smallest code point that needs this length.
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte, or a byte from 0xF8 up, cannot start a sequence.
        codePoint = Replacement;
        ++position;
        return true;
    }
    // The sequence runs past the end of the text. Stepping over the lead alone lets the next call
    // look at the following bytes afresh, so valid text after a bad lead is not swallowed.
    if (position + length > text.size()) {
        codePoint = Replacement;
        ++position;
        return true;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(position + i);
        if ((next & 0xC0) != 0x80) {
            codePoint = Replacement;
            ++position;
            return true;
        }
        // Six bits join per continuation byte: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and encoded surrogates. C0 80 decodes
    // to 0, below its minimum of 0x80, and so reads as two U+FFFD.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        codePoint = Replacement;
        ++position;
        return true;
    }
    codePoint = value;
    position += length;
    return true;
}

std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    char32_t point;
    for (size_t position = 0; NextCodePoint(text, position, point);)
        points.push_back(point);
    return points;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Replacing such values first keeps the output valid UTF-8 whatever the caller passes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = Replacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

size_t Utf16Length(std::string_view text)
{
    size_t units = 0;
    char32_t point;
    for (size_t position = 0; NextCodePoint(text, position, point);)
        units += UnitsOf(point);
    return units;
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for the whole result: a sequence never yields more units than it has bytes (four
    // bytes give two units, a bad byte gives one).
    out.reserve(text.size());
    char32_t point;
    for (size_t position = 0; NextCodePoint(text, position, point);) {
        if (point > 0xFFFF) {
            // Splits the 20 bits left after the subtraction into two surrogates: U+1F600 leaves
            // 0xF600, which gives 0xD83D and 0xDE00.
            point -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (point >> 10));
            out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        } else {
            out += static_cast<char16_t>(point);
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate counts as a pair only with a low one right behind it; a lone half goes
        // to AppendUtf8, which replaces it.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t { unit } - 0xD800) << 10) + (char32_t { text[i + 1] } - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

uint32_t Utf16Fnv1a(std::string_view text)
{
    uint32_t hash = 2166136261u;
    // Takes a whole 16-bit unit per step; feeding the two bytes separately would give another
    // hash. The result equals hashing ToUtf16 of the text, without building that string.
    const auto mix = [&](char16_t unit) {
        hash ^= unit;
        hash *= 16777619u;
    };
    char32_t point;
    for (size_t position = 0; NextCodePoint(text, position, point);) {
        if (point > 0xFFFF) {
            point -= 0x10000;
            mix(static_cast<char16_t>(0xD800 + (point >> 10)));
            mix(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            mix(static_cast<char16_t>(point));
        }
    }
    return hash;
}

std::string_view CutToUtf16Units(std::string_view text, size_t maxUnits)
{
    size_t units = 0, position = 0;
    char32_t point;
    // position moves up only after a character has fitted, so on break it still marks the start of
    // the one that did not. With a limit of 2, "a" followed by U+1F600 counts 1, then 3, and is
    // cut after "a".
    for (size_t next = 0; NextCodePoint(text, next, point); position = next) {
        units += UnitsOf(point);
        if (units > maxUnits)
            break;
    }
    if (units <= maxUnits)
        return text;
    return text.substr(0, position);
}

bool IsUnicodeWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsUnicodeDigit(char32_t c)
{
    // Finds the last block starting at or before c, which needs the table in ascending order.
    // U+0663 lands on 0x0660 with offset 3 and is a digit; U+003A is 10 past 0x0030 and is not.
    // Below U+0030 there is no earlier block to read.
    const auto* after = std::upper_bound(std::begin(DigitBlocks), std::end(DigitBlocks), c);
    return after != std::begin(DigitBlocks) && c - *(after - 1) < 10;
}

std::string_view TrimUnicode(std::string_view text)
{
    size_t start = 0, position = 0;
    char32_t point;
    // The decoder has already passed the first visible character when the loop stops, so start,
    // set only after white space, still points at it.
    while (NextCodePoint(text, position, point) && IsUnicodeWhiteSpace(point))
        start = position;
    size_t end = start;
    // Scans forward, since the decoder cannot step back, and remembers the end of the last visible
    // character. Text made up of white space leaves end equal to start and gives an empty view.
    for (position = start; NextCodePoint(text, position, point);)
        if (!IsUnicodeWhiteSpace(point))
            end = position;
    return text.substr(start, end - start);
}

} // namespace Engine
