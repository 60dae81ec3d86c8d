#pragma once

#include "lockstep/EntityHandle.h"
#include "lockstep/Fixed.h"
#include "lockstep/FixedVector2.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Lockstep {

/// The wire form of commands: one walk that either writes or reads, so a command lists its fields once. Bits are
/// packed least significant first. Reading past the end, or a command calling Fail, marks the stream failed: every
/// later read yields zeros, and the decoder then drops the whole command, the same way on every client.
class BitStream {
public:
    static BitStream ForWriting() { return BitStream(true); }
    static BitStream ForReading(std::span<const std::byte> bytes);

    bool IsReading() const { return !_writing; }
    bool IsWriting() const { return _writing; }
    bool Failed() const { return _failed; }
    const std::string& FailureReason() const { return _failure; }
    /// Marks the stream failed; the first reason is kept.
    void Fail(std::string reason);

    // The fixed-width fields are written and read here, in the header, so that a command's walk over a busy tick's
    // thousands of fields makes no call for each.
    void Serialize(bool& value)
    {
        uint64_t bit = value ? 1 : 0;
        SerializeBits(bit, 1);
        value = bit != 0;
    }
    void Serialize(uint8_t& value)
    {
        uint64_t bits = value;
        SerializeBits(bits, 8);
        value = uint8_t(bits);
    }
    void Serialize(int32_t& value)
    {
        uint64_t bits = uint32_t(value);
        SerializeBits(bits, 32);
        value = int32_t(uint32_t(bits));
    }
    /// The low 32 bits, then the high 32 bits.
    void Serialize(int64_t& value)
    {
        uint64_t low = uint64_t(value) & 0xffffffffu;
        uint64_t high = uint64_t(value) >> 32;
        SerializeBits(low, 32);
        SerializeBits(high, 32);
        value = int64_t(low | (high << 32));
    }
    void Serialize(Fixed& value) { Serialize(value.Raw); }
    void Serialize(FixedVector2& value)
    {
        Serialize(value.X);
        Serialize(value.Y);
    }
    void Serialize(EntityHandle& value)
    {
        Serialize(value.Index);
        Serialize(value.Version);
    }
    /// One bit that is 1 for a null string, then a 16-bit UTF-8 byte length and the bytes. A writer refuses text
    /// longer than 65535 bytes by failing.
    void Serialize(std::optional<std::string>& value);
    /// A list count: written as given, read clamped to 0..max, so that a reader never allocates for more.
    void SerializeCount(int32_t& count, int32_t max);
    /// A list: its count as SerializeCount, then that many entries, each through `entry`. A reader grows `items` to
    /// the count and keeps what stands past it, so a command read again reuses its lists; a writer refuses a count
    /// over `max` or beyond the list by failing, for a reader would take the rest of the command for entries.
    template <typename T, typename Entry>
    void SerializeList(int32_t& count, std::vector<T>& items, int32_t max, Entry&& entry)
    {
        SerializeCount(count, max);
        if (_writing && (count > max || count > int32_t(items.size()))) {
            Fail("list of " + std::to_string(count) + " entries over its limit or its length");
            return;
        }
        if (!_writing && items.size() < size_t(count))
            items.resize(size_t(count));
        for (int32_t i = 0; i < count && !_failed; ++i)
            entry(items[size_t(i)]);
    }

    void SerializeBits(uint64_t& value, int bits)
    {
        if (_writing)
            WriteBits(value, bits);
        else
            value = ReadBits(bits);
    }

    size_t BitLength() const { return _writing ? _bitCount : _bitPosition; }
    size_t RemainingBits() const { return _writing ? 0 : (_bitCount - _bitPosition); }
    /// The written bytes, the last one padded with zero bits; or those being read.
    std::span<const std::byte> Bytes() const { return { _bytes.data(), (_bitCount + 7) / 8 }; }
    void ClearForWriting();

private:
    explicit BitStream(bool writing)
        : _writing(writing)
    {
    }

    /// A value and its offset in its first byte fit in one word up to 56 bits.
    static constexpr int MaxWordBits = 56;

    void WriteBits(uint64_t value, int bits)
    {
        if (bits <= 0)
            return;
        if (bits > MaxWordBits) {
            WriteWide(value, bits);
            return;
        }
        const size_t byteIndex = _bitCount / 8;
        const int bitInByte = int(_bitCount % 8);
        _bitCount += size_t(bits);
        // The bits, least significant first, shifted to where they start in their first byte, go into the word there:
        // the bytes past the written ones are zeros, kept a word ahead and grown by doubling.
        if (_bytes.size() - byteIndex < sizeof(uint64_t))
            _bytes.resize(std::max(2 * _bytes.size(), byteIndex + 2 * sizeof(uint64_t)));
        const uint64_t placed = (value & ((uint64_t(1) << bits) - 1)) << bitInByte;
        StoreWord(byteIndex, LoadWord(byteIndex) | placed);
    }
    uint64_t ReadBits(int bits)
    {
        if (_failed || bits <= 0)
            return 0;
        if (bits > MaxWordBits || size_t(bits) > _bitCount - _bitPosition)
            return ReadWideOrPastEnd(bits);
        // The read bytes are followed by a word of zeros, so the word at the value's first byte is always there.
        const size_t byteIndex = _bitPosition / 8;
        const int bitInByte = int(_bitPosition % 8);
        _bitPosition += size_t(bits);
        return (LoadWord(byteIndex) >> bitInByte) & ((uint64_t(1) << bits) - 1);
    }
    /// More than `MaxWordBits`: the low 32 bits, then the rest.
    void WriteWide(uint64_t value, int bits);
    /// A read of more than `MaxWordBits`, or one that passes the end and fails the stream.
    uint64_t ReadWideOrPastEnd(int bits);

    /// The eight bytes from `at`, the first the least significant.
    uint64_t LoadWord(size_t at) const noexcept
    {
        uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, _bytes.data() + at, sizeof(word));
        } else {
            for (size_t i = 0; i < sizeof(word); ++i)
                word |= uint64_t(uint8_t(_bytes[at + i])) << (8 * i);
        }
        return word;
    }
    void StoreWord(size_t at, uint64_t word) noexcept
    {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(_bytes.data() + at, &word, sizeof(word));
        } else {
            for (size_t i = 0; i < sizeof(word); ++i)
                _bytes[at + i] = std::byte(uint8_t(word >> (8 * i)));
        }
    }

    bool _writing;
    bool _failed = false;
    std::string _failure;
    std::vector<std::byte> _bytes;
    size_t _bitCount = 0;
    size_t _bitPosition = 0;
};

} // namespace Lockstep
