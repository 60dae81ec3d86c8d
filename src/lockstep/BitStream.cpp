/*
 * Handles the command stream's setup, failure state, wide values, strings and counts. The same
 * calls write or read, as `_writing` decides. A failure sticks until `ClearForWriting`; reads
 * meanwhile give zeros, so a walk can finish before its caller checks.
 */
#include "lockstep/BitStream.h"

#include <algorithm>

namespace Lockstep {

BitStream BitStream::ForReading(std::span<const std::byte> bytes)
{
    BitStream stream(false);
    stream._bytes.reserve(bytes.size() + sizeof(uint64_t));
    stream._bytes.assign(bytes.begin(), bytes.end());
    // The extra zero word lets `ReadBits` load eight bytes even at the last one; `_bitCount`
    // excludes it.
    stream._bytes.resize(bytes.size() + sizeof(uint64_t));
    stream._bitCount = bytes.size() * 8;
    return stream;
}

void BitStream::Fail(std::string reason)
{
    if (!_failed)
        _failure = std::move(reason);
    _failed = true;
}

void BitStream::ClearForWriting()
{
    _writing = true;
    _failed = false;
    _failure.clear();
    // `WriteBits` ORs into its bytes, so old ones must go; regrowth fills with zeros.
    _bytes.clear();
    _bitCount = 0;
    _bitPosition = 0;
}

void BitStream::WriteWide(uint64_t value, int bits)
{
    WriteBits(value, 32);
    WriteBits(value >> 32, bits - 32);
}

uint64_t BitStream::ReadWideOrPastEnd(int bits)
{
    // Checked before either half: a 64-bit read with 40 bits left consumes nothing.
    if (size_t(bits) > _bitCount - _bitPosition) {
        Fail("truncated command");
        return 0;
    }
    const uint64_t low = ReadBits(32);
    return low | (ReadBits(bits - 32) << 32);
}

void BitStream::Serialize(std::optional<std::string>& value)
{
    bool isNull = !value.has_value();
    Serialize(isNull);
    if (isNull) {
        value.reset();
        return;
    }
    if (_writing) {
        if (value->size() > 0xffff) {
            Fail("string longer than 65535 bytes");
            return;
        }
        uint64_t length = value->size();
        SerializeBits(length, 16);
        for (char c : *value)
            WriteBits(uint8_t(c), 8);
        return;
    }
    uint64_t length = 0;
    SerializeBits(length, 16);
    // Tested before allocating: length 100 needs 800 bits left.
    if (_failed || length * 8 > RemainingBits()) {
        Fail("truncated command");
        value.reset();
        return;
    }
    std::string text(length, '\0');
    for (auto& c : text)
        c = char(uint8_t(ReadBits(8)));
    value = std::move(text);
}

void BitStream::SerializeCount(int32_t& count, int32_t max)
{
    Serialize(count);
    // With max 10, -5 reads as 0 and 12 as 10, without failing.
    if (!_writing)
        count = std::clamp(count, 0, max);
}

} // namespace Lockstep
