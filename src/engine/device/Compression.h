#pragma once

#include "engine/device/Bytes.h"

#include <optional>

namespace Engine {

/// The container around a deflate stream.
enum class CompressionFormat {
    Gzip, ///< RFC 1952: the 0x1F 0x8B header and a CRC-32 trailer
    Zlib, ///< RFC 1950: a two-byte header and an Adler-32 trailer
    Deflate, ///< RFC 1951: the bare stream
};

/// Deflate compression over zlib. Decompressing refuses output past a limit, so a small hostile download cannot
/// fill the memory.
class Compression final {
public:
    static constexpr std::size_t DefaultOutputLimit = 256u << 20; // bytes

    /// Empty when the stream is damaged, truncated, of another format, or would exceed `outputLimit` bytes.
    /// Concatenated gzip members are read as one stream; bytes after the end of a zlib or bare stream are refused.
    static std::optional<Bytes> Decompress(
        ByteView data, CompressionFormat format, std::size_t outputLimit = DefaultOutputLimit);
    /// `level` from 0 (store) to 9 (smallest); 6 is zlib's balance of time and size.
    static Bytes Compress(ByteView data, CompressionFormat format, int level = 6);
    /// True when the bytes begin with the gzip signature.
    static bool IsGzip(ByteView data) { return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B; }
};

} // namespace Engine
