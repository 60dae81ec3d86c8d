/*
 * Turns integers, texts and byte runs into little-endian bytes and reads them back under limits
 * the caller gives. The writer's wider integers are built from single bytes, so the layout does
 * not depend on the machine's byte order. The reader's reads go through `Take`, which alone moves
 * the position; once the failure flag is set it hands out nothing more, so a decoder can read on
 * and check the flag afterwards.
 */
#include "relay/Wire.h"

#include <cstring>

namespace Relay {

void WireWriter::U16(uint16_t value)
{
    U8(uint8_t(value));
    U8(uint8_t(value >> 8));
}

void WireWriter::U32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        U8(uint8_t(value >> shift));
}

void WireWriter::U64(uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        U8(uint8_t(value >> shift));
}

// Both the prefix and the copied bytes use the capped length, so a text over 65535 bytes is cut
// there and the prefix still matches what follows it.
void WireWriter::Text(std::string_view text)
{
    const size_t length = std::min<size_t>(text.size(), 0xFFFF);
    U16(uint16_t(length));
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    _bytes.insert(_bytes.end(), data, data + length);
}

void WireWriter::Blob(std::span<const std::byte> bytes)
{
    U32(uint32_t(bytes.size()));
    Raw(bytes);
}

bool WireReader::Take(size_t count, const std::byte*& data)
{
    // Compares with what is left instead of adding `count` to the position, because a huge count
    // could wrap that sum. The position never passes the size, so the subtraction cannot wrap.
    if (_failed || _bytes.size() - _position < count) {
        _failed = true;
        return false;
    }
    data = _bytes.data() + _position;
    _position += count;
    return true;
}

uint8_t WireReader::U8()
{
    const std::byte* data = nullptr;
    return Take(1, data) ? uint8_t(data[0]) : 0;
}

bool WireReader::Bool()
{
    // Only 0 and 1 are accepted; a 2 fails the reader and reads as false.
    const uint8_t value = U8();
    if (value > 1)
        _failed = true;
    return value == 1;
}

uint16_t WireReader::U16()
{
    const std::byte* data = nullptr;
    if (!Take(2, data))
        return 0;
    return uint16_t(uint16_t(data[0]) | uint16_t(data[1]) << 8);
}

uint32_t WireReader::U32()
{
    const std::byte* data = nullptr;
    if (!Take(4, data))
        return 0;
    uint32_t value = 0;
    // Starts at the last byte, the highest one: 34 12 00 00 becomes 0x1234.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint32_t(data[i]);
    return value;
}

uint64_t WireReader::U64()
{
    const std::byte* data = nullptr;
    if (!Take(8, data))
        return 0;
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | uint64_t(data[i]);
    return value;
}

std::string WireReader::Text(size_t maxBytes)
{
    const uint16_t length = U16();
    const std::byte* data = nullptr;
    // Failing before `Take` makes it refuse, so an overlong text is neither copied nor stepped
    // over.
    if (length > maxBytes)
        _failed = true;
    if (!Take(length, data))
        return {};
    std::string text(reinterpret_cast<const char*>(data), length);
    if (!IsValidUtf8(text)) {
        _failed = true;
        return {};
    }
    return text;
}

std::vector<std::byte> WireReader::Blob(size_t maxBytes)
{
    const uint32_t length = U32();
    const std::byte* data = nullptr;
    if (length > maxBytes)
        _failed = true;
    if (!Take(length, data))
        return {};
    return { data, data + length };
}

uint32_t WireReader::Count(uint32_t max)
{
    const uint32_t count = U32();
    // An excessive count comes back as zero, so a decoding loop bounded by it does not run at all.
    if (count > max) {
        _failed = true;
        return 0;
    }
    return _failed ? 0 : count;
}

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = uint8_t(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t code = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // The lead byte and its `extra` followers must all be present: E2 82 at the end of a text
        // leaves two bytes where three are needed.
        if (text.size() - i <= size_t(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = uint8_t(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each follower adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = code << 6 | (next & 0x3F);
        }
        // Indexed by the number of followers; a smaller value had a shorter form. C0 80 decodes to
        // 0, below 0x80, and is refused.
        static constexpr uint32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

} // namespace Relay
