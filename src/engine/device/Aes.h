#pragma once

#include "engine/device/Bytes.h"

#include <optional>

namespace Engine {

/// How the last block of an AES-CBC text is filled.
enum class AesPadding {
    /// The input is a whole number of blocks; nothing is added or removed.
    None,
    /// Zero bytes fill the last block; decrypting removes every trailing zero byte, so a plain text that ends in
    /// zeros loses them. An empty input stays empty.
    Zero,
    /// PKCS #7: always adds 1 to 16 bytes that each hold the count; decrypting checks and removes them.
    Pkcs7,
};

/// AES-256 in CBC mode. Keys are 32 bytes and IVs 16. Unsafe on its own: CBC without a tag over the cipher text
/// can be altered undetected, so senders add a MAC (see `Hash::HmacSha256`), and an IV must not repeat under one
/// key unless the format demands it.
class Aes final {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    /// Throws `std::invalid_argument` for a wrong key or IV size, or for `None` with a partial block.
    static Bytes EncryptCbc(ByteView key, ByteView iv, ByteView plain, AesPadding padding);
    /// Empty when the cipher text is not a whole number of blocks or its PKCS #7 padding is wrong.
    /// Throws `std::invalid_argument` for a wrong key or IV size.
    static std::optional<Bytes> DecryptCbc(ByteView key, ByteView iv, ByteView cipher, AesPadding padding);
};

} // namespace Engine
