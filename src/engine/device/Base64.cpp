/*
 * Turns bytes into Base64 text and back, three bytes to four digits of six bits each. Encoding
 * indexes the alphabet directly, while decoding uses a reverse table built from the same alphabet
 * at compile time, so the two directions cannot disagree. Both gather a group in one 32-bit
 * integer and treat a short last group apart.
 */
#include "engine/device/Base64.h"

#include <array>

namespace Engine {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t Invalid = -1;

constexpr std::array<std::int8_t, 256> MakeValues()
{
    std::array<std::int8_t, 256> values {};
    // Zero is the value of 'A', so characters outside the alphabet need a mark of their own.
    values.fill(Invalid);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        values[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}

constexpr auto Values = MakeValues();

} // namespace

std::string Base64::Encode(ByteView bytes)
{
    std::string text;
    // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text.push_back(Alphabet[(group >> 18) & 63]);
        text.push_back(Alphabet[(group >> 12) & 63]);
        text.push_back(Alphabet[(group >> 6) & 63]);
        text.push_back(Alphabet[group & 63]);
    }
    const auto rest = bytes.size() - i;
    // The lone byte's 8 bits are filled with zeros to 12, hence two digits: 0x4D becomes "TQ==".
    if (rest == 1) {
        const std::uint32_t group = bytes[i] << 16;
        text.push_back(Alphabet[(group >> 18) & 63]);
        text.push_back(Alphabet[(group >> 12) & 63]);
        text.append("==");
    } else if (rest == 2) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text.push_back(Alphabet[(group >> 18) & 63]);
        text.push_back(Alphabet[(group >> 12) & 63]);
        text.push_back(Alphabet[(group >> 6) & 63]);
        text.push_back('=');
    }
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Padding counts only in the last group; an '=' anywhere else is looked up like a digit
        // and refused.
        const bool last = i + 4 == text.size();
        const auto digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            std::int8_t value = 0;
            if (j < digits) {
                value = Values[static_cast<unsigned char>(text[i + j])];
                if (value == Invalid)
                    return std::nullopt;
            }
            // Padded places shift in zeros, so the first byte sits at bit 16 in short groups too.
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (digits > 2)
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (digits > 3)
            bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

} // namespace Engine
