#pragma once

#include "engine/device/Bytes.h"
#include "engine/device/Hash.h"

#include <optional>
#include <string>
#include <string_view>

/// The backend seal, shared by the game's transport, the local backend and the sealed pending-match record.
/// A sealed text is Base64 of IV (16 bytes) + AES-256-CBC cipher text with zero padding + HMAC-SHA256 tag (32 bytes)
/// over the cipher text alone. One key serves both cipher and tag: the SHA-256 of the password.
/// Unsafe: the tag does not cover the IV, and zero padding drops trailing zero bytes of the plain text; both are
/// part of the wire format that peers rely on.
class CavrixCrypto final {
public:
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t TagSize = 32;

    static Engine::Sha256Digest Key(std::string_view password);
    /// A new IV from the secure source every time, so two seals of one text differ.
    static std::string Encrypt(std::string_view plaintext, std::string_view password);
    /// The plain text, unpacked from gzip when it was packed; empty on any failure. The tag is checked before
    /// anything is decrypted.
    static std::optional<std::string> TryDecrypt(std::string_view base64, std::string_view password);
    /// Compares the whole length, so the time taken does not tell where the first difference lies.
    static bool FixedTimeEquals(Engine::ByteView a, Engine::ByteView b);
    /// The bytes as text; a text that is Base64 of a gzip stream comes back unpacked.
    static std::string MaybeGunzip(Engine::ByteView payload);
    /// Only digits, ASCII letters, '+', '/' and '='; the empty text counts as true.
    static bool IsBase64(std::string_view text);
};
