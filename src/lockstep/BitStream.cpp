#include "lockstep/BitStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Lockstep {

BitStream BitStream::ForReading(std::span<const std::byte> bytes)
{
    BitStream stream(false);
    stream._bytes.assign(bytes.begin(), bytes.end());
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
    _bytes.clear();
    _bitCount = 0;
    _bitPosition = 0;
}

void BitStream::WriteBits(uint64_t value, int bits)
{
    if (bits <= 0)
        return;
    // More than 56 bits may not fit beside the offset in one word: the low 32 go first.
    if (bits > 56) {
        WriteBits(value, 32);
        WriteBits(value >> 32, bits - 32);
        return;
    }
    const int bitInByte = int(_bitCount % 8);
    _bitCount += size_t(bits);
    // The bits, least significant first, shifted to where they start in the last byte written, which holds the bits
    // before them unless they begin a byte; the bytes after it are new. Appended a byte at a time: a resize that
    // fills the new bytes with zeros costs several times the whole write.
    uint64_t placed = (value & ((uint64_t(1) << bits) - 1)) << bitInByte;
    if (bitInByte != 0) {
        _bytes.back() |= std::byte(uint8_t(placed));
        placed >>= 8;
    }
    for (size_t added = (_bitCount + 7) / 8 - _bytes.size(); added > 0; --added) {
        _bytes.push_back(std::byte(uint8_t(placed)));
        placed >>= 8;
    }
}

uint64_t BitStream::ReadBits(int bits)
{
    if (_failed || bits <= 0)
        return 0;
    if (size_t(bits) > _bitCount - _bitPosition) {
        Fail("truncated command");
        return 0;
    }
    if (bits > 56) {
        const uint64_t low = ReadBits(32);
        return low | (ReadBits(bits - 32) << 32);
    }
    const size_t byteIndex = _bitPosition / 8;
    const int bitInByte = int(_bitPosition % 8);
    _bitPosition += size_t(bits);
    const uint64_t mask = (uint64_t(1) << bits) - 1;
    const std::byte* in = _bytes.data() + byteIndex;
    uint64_t word = 0;
    // Away from the end one load brings every byte the value lies in: its offset and at most 56 bits fit in a word.
    if constexpr (std::endian::native == std::endian::little) {
        if (_bytes.size() - byteIndex >= sizeof(word)) {
            std::memcpy(&word, in, sizeof(word));
            return (word >> bitInByte) & mask;
        }
    }
    const size_t count = size_t(bitInByte + bits + 7) / 8;
    for (size_t i = 0; i < count; ++i)
        word |= uint64_t(uint8_t(in[i])) << (8 * i);
    return (word >> bitInByte) & mask;
}

void BitStream::SerializeBits(uint64_t& value, int bits)
{
    if (_writing)
        WriteBits(value, bits);
    else
        value = ReadBits(bits);
}

void BitStream::Serialize(bool& value)
{
    uint64_t bit = value ? 1 : 0;
    SerializeBits(bit, 1);
    value = bit != 0;
}

void BitStream::Serialize(uint8_t& value)
{
    uint64_t bits = value;
    SerializeBits(bits, 8);
    value = uint8_t(bits);
}

void BitStream::Serialize(int32_t& value)
{
    uint64_t bits = uint32_t(value);
    SerializeBits(bits, 32);
    value = int32_t(uint32_t(bits));
}

void BitStream::Serialize(int64_t& value)
{
    // The low 32 bits, then the high 32 bits.
    uint64_t low = uint64_t(value) & 0xffffffffu;
    uint64_t high = uint64_t(value) >> 32;
    SerializeBits(low, 32);
    SerializeBits(high, 32);
    value = int64_t(low | (high << 32));
}

void BitStream::Serialize(FixedVector2& value)
{
    Serialize(value.X);
    Serialize(value.Y);
}

void BitStream::Serialize(EntityHandle& value)
{
    Serialize(value.Index);
    Serialize(value.Version);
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
    if (!_writing)
        count = std::clamp(count, 0, max);
}

} // namespace Lockstep
