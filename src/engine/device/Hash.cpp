/*
 * Computes digests, keyed tags and derived keys through OpenSSL. The two plain digests share one
 * template, and a failure reported by the library becomes an exception, so callers never receive a
 * partly filled result.
 */
#include "engine/device/Hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <stdexcept>

namespace Engine {
namespace {

// `Size` must be the digest length of `type`: OpenSSL writes the whole digest into the array
// before the length is compared.
template <std::size_t Size> std::array<std::uint8_t, Size> Digest(const EVP_MD* type, ByteView data)
{
    std::array<std::uint8_t, Size> digest {};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, type, nullptr) != 1 || length != Size)
        throw std::runtime_error("digest failed");
    return digest;
}

} // namespace

Sha256Digest Hash::Sha256(ByteView data)
{
    return Digest<32>(EVP_sha256(), data);
}

Md5Digest Hash::Md5(ByteView data)
{
    return Digest<16>(EVP_md5(), data);
}

Sha256Digest Hash::HmacSha256(ByteView key, ByteView data)
{
    Sha256Digest tag {};
    unsigned int length = 0;
    // OpenSSL wants a non-null key pointer even for an empty key.
    static constexpr std::uint8_t noKey = 0;
    const auto* keyData = key.empty() ? &noKey : key.data();
    // `HMAC` returns null on failure and otherwise reports the bytes written, 32 for SHA-256.
    if (!HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), data.data(), data.size(), tag.data(), &length)
        || length != tag.size())
        throw std::runtime_error("HMAC-SHA256 failed");
    return tag;
}

Bytes Hash::Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length)
{
    if (iterations < 1)
        throw std::invalid_argument("PBKDF2 needs at least one iteration");
    // The size of the buffer sets how much is derived, in blocks of 20 bytes: 32 bytes take two
    // blocks, each running all the iterations.
    Bytes output(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
            salt.data(), static_cast<int>(salt.size()), iterations, static_cast<int>(length), output.data())
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return output;
}

} // namespace Engine
