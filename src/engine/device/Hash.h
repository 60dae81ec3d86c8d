#pragma once

#include "engine/device/Bytes.h"

#include <array>

namespace Engine {

/// Digests and tags by value; `ToHex` writes them as text.
using Sha256Digest = std::array<std::uint8_t, 32>;
using Md5Digest = std::array<std::uint8_t, 16>;

/// Message digests and key derivation. MD5 and SHA-1 are broken for signatures: use them only where a stored
/// format or a peer requires them, never for a new check of authenticity.
class Hash final {
public:
    static Sha256Digest Sha256(ByteView data);
    static Md5Digest Md5(ByteView data);
    /// A tag over `data`; compare tags in constant time, never with `==` on attacker-chosen input.
    static Sha256Digest HmacSha256(ByteView key, ByteView data);
    /// `length` bytes of PBKDF2 with HMAC-SHA1 (RFC 8018). Throws `std::invalid_argument` for zero iterations.
    static Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);
};

} // namespace Engine
