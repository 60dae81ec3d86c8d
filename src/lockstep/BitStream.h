#pragma once

#include "lockstep/EntityHandle.h"
#include "lockstep/Fixed.h"
#include "lockstep/FixedVector2.h"

#include <cstddef>
#include <cstdint>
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

    void Serialize(bool& value);
    void Serialize(uint8_t& value);
    void Serialize(int32_t& value);
    void Serialize(int64_t& value);
    void Serialize(Fixed& value) { Serialize(value.Raw); }
    void Serialize(FixedVector2& value);
    void Serialize(EntityHandle& value);
    /// One bit that is 1 for a null string, then a 16-bit UTF-8 byte length and the bytes. A writer refuses text
    /// longer than 65535 bytes by failing.
    void Serialize(std::optional<std::string>& value);
    /// A list count: written as given, read clamped to 0..max, so that a reader never allocates for more.
    void SerializeCount(int32_t& count, int32_t max);

    void SerializeBits(uint64_t& value, int bits);

    size_t BitLength() const { return _writing ? _bitCount : _bitPosition; }
    size_t RemainingBits() const { return _writing ? 0 : (_bitCount - _bitPosition); }
    /// The written bytes; the last one is padded with zero bits.
    const std::vector<std::byte>& Bytes() const { return _bytes; }
    void ClearForWriting();

private:
    explicit BitStream(bool writing)
        : _writing(writing)
    {
    }

    void WriteBits(uint64_t value, int bits);
    uint64_t ReadBits(int bits);

    bool _writing;
    bool _failed = false;
    std::string _failure;
    std::vector<std::byte> _bytes;
    size_t _bitCount = 0;
    size_t _bitPosition = 0;
};

} // namespace Lockstep
