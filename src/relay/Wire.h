#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Relay {

/// Writes the relay's messages: little-endian integers, length-prefixed texts and byte runs.
class WireWriter {
public:
    void U8(uint8_t value) { _bytes.push_back(std::byte(value)); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value) { U32(uint32_t(value)); }
    void U64(uint64_t value);
    /// A 16-bit byte length, then the UTF-8 bytes; callers keep texts within their own limits.
    void Text(std::string_view text);
    /// A 32-bit length, then the bytes.
    void Blob(std::span<const std::byte> bytes);
    void Raw(std::span<const std::byte> bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }

    const std::vector<std::byte>& Bytes() const { return _bytes; }
    std::vector<std::byte> Take() { return std::move(_bytes); }
    size_t Size() const { return _bytes.size(); }

private:
    std::vector<std::byte> _bytes;
};

/// Reads what WireWriter wrote, from bytes a peer sent. Reading past the end or a length over its limit marks the
/// reader failed; every later read yields zero or empty, so a decoder checks `Failed()` once at the end.
class WireReader {
public:
    explicit WireReader(std::span<const std::byte> bytes)
        : _bytes(bytes)
    {
    }

    uint8_t U8();
    bool Bool();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return int32_t(U32()); }
    uint64_t U64();
    /// Fails for a text longer than `maxBytes` or one that is not valid UTF-8.
    std::string Text(size_t maxBytes);
    std::vector<std::byte> Blob(size_t maxBytes);
    /// A count that must not exceed `max`; the reader fails otherwise.
    uint32_t Count(uint32_t max);

    void Fail() { _failed = true; }
    bool Failed() const { return _failed; }
    bool AtEnd() const { return _position == _bytes.size(); }
    /// True when everything was read and nothing failed.
    bool Finished() const { return !_failed && AtEnd(); }

private:
    bool Take(size_t count, const std::byte*& data);

    std::span<const std::byte> _bytes;
    size_t _position = 0;
    bool _failed = false;
};

/// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

} // namespace Relay
